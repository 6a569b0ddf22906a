// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Translations of the texts a game draws, served from compiled GNU gettext
// catalogs (.mo files) that the game hands over as bytes. The process locale
// is never consulted: the game picks the catalog for its device language, so
// the same lookup works where no system locale files exist (a browser).
//
// The English text is the message id; a text without a translation, or no
// catalog at all, reads as itself.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pp {

// One parsed .mo file: message id -> translation (singular forms only).
class Catalog {
 public:
  // Null, with the reason in `problem`, when the bytes are no .mo file.
  static std::optional<Catalog> FromMo(std::string_view bytes, std::string* problem = nullptr);

  // The translation, or null when the catalog has none (or an empty one).
  const std::string* Find(std::string_view msgid) const;
  std::size_t size() const { return messages_.size(); }

 private:
  std::map<std::string, std::string, std::less<>> messages_;
};

// The catalogs a game ships, by locale code ("zh_CN", "zh_TW", "fr"), and the
// one in use.
class Translations {
 public:
  // Registers compiled catalog bytes (kept by reference: they must outlive
  // this object, as static data does). A damaged catalog is skipped with the
  // reason in the returned text; empty means it was taken.
  std::string Add(std::string code, std::string_view moBytes);
  // Chooses the catalog of a device language as the platform names it
  // ("ChineseSimplified", "French"); a language without one chooses none, so
  // every text stays English. Returns the code chosen, or "" for none.
  std::string Choose(std::string_view deviceLanguage);
  // The chosen catalog's translation of `msgid`, else `msgid` itself.
  std::string Translate(std::string_view msgid) const;
  const std::string& chosen() const { return chosenCode_; }
  std::vector<std::string> codes() const;

 private:
  std::map<std::string, Catalog, std::less<>> catalogs_;
  const Catalog* chosen_ = nullptr;
  std::string chosenCode_;
};

// Locale codes to try for a device language, best first: "ChineseSimplified"
// -> zh_CN, zh; "ChineseTraditional" -> zh_TW, zh_HK, zh; plain "Chinese" is
// taken as simplified; "French" -> fr. Empty for English and unknown names.
std::vector<std::string> CatalogCodesFor(std::string_view deviceLanguage);

// Marks a literal as a message id where a table holds it and it is translated
// at its use (po/update finds both this and Tr).
constexpr const char* TrId(const char* english) { return english; }

// Replaces each "%s" of a translated text with the next of `args`, in order.
std::string FormatText(std::string_view text, const std::vector<std::string>& args);

}  // namespace pp
