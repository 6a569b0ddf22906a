// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The device language as the platform names it ("English", "French",
// "ChineseSimplified", "ChineseTraditional", ...), worked out from a POSIX
// locale on the desktop.
#pragma once

#include <string>
#include <string_view>

namespace pp {

// "zh_CN.UTF-8" -> "ChineseSimplified", "zh_TW" -> "ChineseTraditional",
// "fr_FR@euro" -> "French". Empty, "C" and "POSIX" give "English"; a language
// without a name here gives "Unknown".
std::string LanguageFromLocale(std::string_view locale);

// The ISO 639 code of a language the platform names ("French" -> "fr");
// empty for a name it does not know. The Chinese names give "zh".
std::string LanguageCode(std::string_view name);

// The first non-empty of LC_ALL, LC_MESSAGES and LANG, through
// LanguageFromLocale.
std::string DeviceLanguageFromEnvironment();

}  // namespace pp
