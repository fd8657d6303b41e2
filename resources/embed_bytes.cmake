# cmake -DINPUT=file -DOUTPUT=file.cpp -DSYMBOL=Name -P embed_bytes.cmake
# Writes the bytes of INPUT as the array SYMBOL and their count as SYMBOL with Size appended.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Sixteen bytes a line keeps the file readable.
string(REPEAT "0x[0-9a-f][0-9a-f]," 16 line)
string(REGEX REPLACE "(${line})" "\\1\n  " bytes "${bytes}")
get_filename_component(source "${INPUT}" NAME)
file(WRITE "${OUTPUT}"
  "// Made from ${source} by embed_bytes.cmake.\n"
  "extern const unsigned char ${SYMBOL}[] = {\n  ${bytes}\n};\n"
  "extern const unsigned ${SYMBOL}Size = ${size};\n")
