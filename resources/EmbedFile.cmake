# Writes a C++ source that holds the bytes of one file as an array.
# usage: cmake -DINPUT=file -DOUTPUT=file.cpp -DSYMBOL=name
#              [-DNAMESPACE=zb::resources] [-DHEADER=resources/EmbeddedResources.h]
#              -P EmbedFile.cmake
# The array is NAMESPACE::SYMBOL and its size SYMBOLSize, both declared in HEADER.
if(NOT NAMESPACE)
    set(NAMESPACE zb::resources)
endif()
if(NOT HEADER)
    set(HEADER resources/EmbeddedResources.h)
endif()
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hexLength)
if(hexLength EQUAL 0)
    message(FATAL_ERROR "${INPUT} is empty")
endif()
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
get_filename_component(name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${name} by resources/EmbedFile.cmake: do not edit.
#include \"${HEADER}\"

namespace ${NAMESPACE}
{
    alignas (16) const unsigned char ${SYMBOL}[] = {
    ${bytes}
    };

    const int ${SYMBOL}Size = (int) sizeof (${SYMBOL});
}
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
