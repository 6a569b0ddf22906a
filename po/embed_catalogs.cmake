# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
# Writes a C++ source holding the compiled catalogs as byte arrays, so the game
# carries its translations wherever it runs (no locale directory is needed).
# Called with -DOUT=file.cpp -DCODES="zh_CN;zh_TW" -DFILES="a.mo;b.mo".
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/embed.cmake)
set(body "// Made by po/embed_catalogs.cmake from the compiled po/*.po files.\n")
string(APPEND body "#include \"scenes/compiled_catalogs.hpp\"\n\nnamespace {\n")
set(table "")
list(LENGTH CODES count)
set(i 0)
foreach(code mo IN ZIP_LISTS CODES FILES)
  file_as_bytes(${mo} bytes size)
  string(APPEND body "const unsigned char kCatalog${i}[] = {${bytes}};\n")
  string(APPEND table "    {\"${code}\", kCatalog${i}, ${size}},\n")
  math(EXPR i "${i} + 1")
endforeach()
string(APPEND body "}  // namespace\n\n")
if(count EQUAL 0)
  string(APPEND body "const CompiledCatalog kCompiledCatalogs[1] = {{\"\", nullptr, 0}};\n")
  string(APPEND body "const int kCompiledCatalogCount = 0;\n")
else()
  string(APPEND body "const CompiledCatalog kCompiledCatalogs[] = {\n${table}};\n")
  string(APPEND body "const int kCompiledCatalogCount = ${count};\n")
endif()
write_if_changed(${OUT} "${body}")
