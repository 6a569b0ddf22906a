// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The game's translations, compiled from po/*.po at build time (msgfmt) and
// carried in the program as bytes; see po/README.md.
#pragma once

#include <cstddef>

struct CompiledCatalog {
  const char* code;  // the .po file's name: "zh_CN", "zh_TW", "fr", ...
  const unsigned char* bytes;
  std::size_t size;
};

extern const CompiledCatalog kCompiledCatalogs[];
extern const int kCompiledCatalogCount;
