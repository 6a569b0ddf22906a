# Writes a C++ source holding the window icon (data/pairpath.svg drawn as a PNG
# at build time), so the window shows the desktop icon's own picture.
# Called with -DOUT=file.cpp -DPNG=icon.png.
file(READ ${PNG} hex HEX)
string(LENGTH "${hex}" hexlength)
math(EXPR size "${hexlength} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
set(body "// Made by data/embed_icon.cmake from data/pairpath.svg.\n")
string(APPEND body "#include \"app/window_icon.hpp\"\n\nnamespace app {\n")
string(APPEND body "const unsigned char kWindowIconPng[] = {${bytes}};\n")
string(APPEND body "const int kWindowIconPngSize = ${size};\n}  // namespace app\n")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
  if(old STREQUAL body)
    return()
  endif()
endif()
file(WRITE ${OUT} "${body}")
