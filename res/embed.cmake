# Writes the bytes of a compiled .res file as a C++ array the host layer finds its resources in.
file(READ ${IN} hex HEX)
string(LENGTH "${hex}" n)
math(EXPR size "${n} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE ${OUT} "// Generated from res/trelmowa.rc; do not edit.\n"
  "extern const unsigned char hostresdata[] = {${bytes}};\n"
  "extern const unsigned int hostressize = ${size};\n")
