// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "platform/language.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace pp {

namespace {

// ISO 639 codes and the platform's English names of the languages.
constexpr std::array<std::pair<std::string_view, std::string_view>, 47> kLanguages{{
    {"af", "Afrikaans"},
    {"ar", "Arabic"},
    {"be", "Belarusian"},
    {"bg", "Bulgarian"},
    {"bs", "SerboCroatian"},
    {"ca", "Catalan"},
    {"cs", "Czech"},
    {"da", "Danish"},
    {"de", "German"},
    {"el", "Greek"},
    {"en", "English"},
    {"es", "Spanish"},
    {"et", "Estonian"},
    {"eu", "Basque"},
    {"fi", "Finnish"},
    {"fo", "Faroese"},
    {"fr", "French"},
    {"he", "Hebrew"},
    {"hi", "Hindi"},
    {"hr", "SerboCroatian"},
    {"hu", "Hungarian"},
    {"id", "Indonesian"},
    {"in", "Indonesian"},
    {"is", "Icelandic"},
    {"it", "Italian"},
    {"iw", "Hebrew"},
    {"ja", "Japanese"},
    {"ko", "Korean"},
    {"lt", "Lithuanian"},
    {"lv", "Latvian"},
    {"nb", "Norwegian"},
    {"nl", "Dutch"},
    {"nn", "Norwegian"},
    {"no", "Norwegian"},
    {"pl", "Polish"},
    {"pt", "Portuguese"},
    {"ro", "Romanian"},
    {"ru", "Russian"},
    {"sk", "Slovak"},
    {"sl", "Slovenian"},
    {"sr", "SerboCroatian"},
    {"sv", "Swedish"},
    {"th", "Thai"},
    {"tr", "Turkish"},
    {"uk", "Ukrainian"},
    {"vi", "Vietnamese"},
    {"zh", "ChineseSimplified"},
}};

// The lambda takes unsigned char because std::tolower is undefined for the negative values a plain
// char may hold.
std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

std::string LanguageFromLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]; BCP 47 dashes are taken too.
  locale = locale.substr(0, locale.find_first_of(".@"));
  // Tested after the cut, so "C.UTF-8" gives English as well.
  if (locale.empty() || locale == "C" || locale == "POSIX") return "English";
  const size_t sep = locale.find_first_of("_-");
  const std::string language = Lower(locale.substr(0, sep));
  // Without a separator, sep + 1 would wrap to 0 and make the whole locale the rest.
  const std::string rest = sep == std::string_view::npos ? "" : Lower(locale.substr(sep + 1));

  if (language == "zh") {
    // Taiwan, Hong Kong and Macau write traditional characters, as does the
    // explicit script tag; everything else is simplified.
    const std::string territory = rest.substr(0, rest.find_first_of("_-"));
    // The territory is just the first part of the rest: "zh-Hant-HK" leaves "hant" there, and the
    // search for the script tag catches it.
    if (territory == "tw" || territory == "hk" || territory == "mo" ||
        rest.find("hant") != std::string::npos)
      return "ChineseTraditional";
    return "ChineseSimplified";
  }
  for (const auto& [code, name] : kLanguages)
    if (code == language) return std::string(name);
  return "Unknown";
}

std::string LanguageCode(std::string_view name) {
  if (name == "Chinese" || name == "ChineseSimplified" || name == "ChineseTraditional") return "zh";
  // Where codes share a name the first row wins, so row order matters: "Norwegian" gives "nb",
  // "Hebrew" gives "he".
  for (const auto& [code, known] : kLanguages)
    if (known == name) return std::string(code);
  return "";
}

std::string DeviceLanguageFromEnvironment() {
  // The first non-empty variable decides, even if its language turns out to be "Unknown".
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    if (value != nullptr && value[0] != '\0') return LanguageFromLocale(value);
  }
  return LanguageFromLocale("");
}

}  // namespace pp
