# Fails when a folder of the editor includes a folder above it. The editor's
# arrows run one way, from the product editor down to the look:
#
#   look <- base <- controls, wave <- overlays <- assembly <- product editor
#
# The overlays are built from the controls' buttons and labels; the controls
# and the waveform view know nothing of each other. A folder may include its
# own files and those of the folders below it; nothing includes the product
# editor (the files directly in editor/) but itself, and nothing in the editor
# includes a deliverable. A new folder has to be given its place here.
# usage: cmake -DEDITOR_DIR=<path to editor/> -P CheckEditorIncludes.cmake
set(level_look 0)
set(level_base 1)
set(level_controls 2)
set(level_wave 2)
set(level_overlays 3)
set(level_assembly 4)
set(level_product 5)

# The folder of a path below editor/; the files directly in it are the product editor's.
function(editor_folder path result)
    string(FIND "${path}" "/" slash)
    if(slash EQUAL -1)
        set(${result} product PARENT_SCOPE)
    else()
        string(SUBSTRING "${path}" 0 ${slash} folder)
        set(${result} ${folder} PARENT_SCOPE)
    endif()
endfunction()

file(GLOB_RECURSE sources "${EDITOR_DIR}/*.h" "${EDITOR_DIR}/*.cpp")
set(offending "")

foreach(source ${sources})
    file(RELATIVE_PATH name "${EDITOR_DIR}" "${source}")
    editor_folder("${name}" from)

    if(NOT DEFINED level_${from})
        list(APPEND offending "editor/${name}: the folder '${from}' has no place in the editor's order")
        continue()
    endif()

    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" included "${line}")

        if(included MATCHES "^(vst|rtas)/" OR included MATCHES "\\.\\./")
            list(APPEND offending "editor/${name}: ${line}")
        elseif(included MATCHES "^editor/")
            string(SUBSTRING "${included}" 7 -1 inside)
            editor_folder("${inside}" to)

            if(NOT to STREQUAL from AND (NOT DEFINED level_${to} OR NOT level_${to} LESS level_${from}))
                list(APPEND offending "editor/${name}: ${line}")
            endif()
        endif()
    endforeach()
endforeach()

if(offending)
    list(JOIN offending "\n" report)
    message(FATAL_ERROR "An editor folder includes one that is not below it:\n${report}")
endif()
