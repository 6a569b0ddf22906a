# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
# Writes a C++ source holding the window icon (data/pairpath.svg drawn as a PNG
# at build time), so the window shows the desktop icon's own picture.
# Called with -DOUT=file.cpp -DPNG=icon.png.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/embed.cmake)
file_as_bytes(${PNG} bytes size)
set(body "// Made by data/embed_icon.cmake from data/pairpath.svg.\n")
string(APPEND body "#include \"app/window_icon.hpp\"\n\nnamespace app {\n")
string(APPEND body "const unsigned char kWindowIconPng[] = {${bytes}};\n")
string(APPEND body "const int kWindowIconPngSize = ${size};\n}  // namespace app\n")
write_if_changed(${OUT} "${body}")
