# Fails when a file of the engine includes anything from the editor or a
# deliverable: the engine is built and tested on its own, and the arrows
# point from the deliverables to the editor to the engine, never back.
# usage: cmake -DENGINE_DIR=<path to engine/> -P CheckEngineIncludes.cmake
file(GLOB_RECURSE sources "${ENGINE_DIR}/*.h" "${ENGINE_DIR}/*.cpp")
set(offending "")

foreach(source ${sources})
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](editor|vst|rtas)/")
    foreach(line ${lines})
        file(RELATIVE_PATH name "${ENGINE_DIR}" "${source}")
        list(APPEND offending "engine/${name}: ${line}")
    endforeach()
endforeach()

if(offending)
    list(JOIN offending "\n" report)
    message(FATAL_ERROR "The engine must not include the editor or a deliverable:\n${report}")
endif()
