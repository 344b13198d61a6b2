# cmake -DINPUT=FILE -DOUTPUT=FILE.cpp -DNAME=symbol -P EmbedFile.cmake
#
# Writes FILE's bytes as a C++ array, so that a data file is part of the
# library that reads it and no program looks for it at run time:
#     extern const unsigned char NAME[];  extern const std::size_t NAME_size;
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n"
    bytes "${bytes}")
file(WRITE "${OUTPUT}" "// Generated from ${INPUT}; do not edit.\n#include <cstddef>\n"
    "extern const unsigned char ${NAME}[];\nextern const std::size_t ${NAME}_size;\n"
    "alignas(8) const unsigned char ${NAME}[] = {\n${bytes}};\nconst std::size_t ${NAME}_size = ${size};\n")
