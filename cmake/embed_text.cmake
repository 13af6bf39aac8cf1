# cmake -DIN=file -DOUT=file.cpp -P embed_text.cmake: a text file as a C++
# string constant (web::EmbeddedPatterns()).
file(READ ${IN} text HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${text}")
string(LENGTH "${text}" hexLength)
math(EXPR length "${hexLength} / 2")
file(WRITE ${OUT} "#include <string_view>\nnamespace web {\nstd::string_view EmbeddedPatterns() {\n    static const char kText[] = \"${escaped}\";\n    return {kText, ${length}};\n}\n}  // namespace web\n")
