// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "platform/translation.hpp"

#include <cstdint>

#include "platform/language.hpp"

namespace pp {

namespace {

// The .mo layout (GNU gettext): a magic number that also tells the byte
// order, a revision, the message count, then the offsets of two tables of
// (length, offset) pairs, one for the ids and one for the translations.
constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kMagicSwapped = 0xde120495;

class Reader {
 public:
  Reader(std::string_view bytes, bool swapped) : bytes_(bytes), swapped_(swapped) {}
  bool Word(std::size_t at, std::uint32_t& out) const {
    if (at > bytes_.size() || bytes_.size() - at < 4) return false;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      const auto b = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[at + i]));
      v |= swapped_ ? b << (8 * (3 - i)) : b << (8 * i);
    }
    out = v;
    return true;
  }
  // The string of table entry `i` of the table at `table`, up to its first
  // NUL (a plural entry keeps its singular form only).
  bool String(std::uint32_t table, std::uint32_t i, std::string_view& out) const {
    std::uint32_t length = 0, offset = 0;
    const std::size_t entry = static_cast<std::size_t>(table) + 8 * static_cast<std::size_t>(i);
    if (!Word(entry, length) || !Word(entry + 4, offset)) return false;
    if (offset > bytes_.size() || bytes_.size() - offset < length) return false;
    out = bytes_.substr(offset, length);
    out = out.substr(0, out.find('\0'));
    return true;
  }

 private:
  std::string_view bytes_;
  bool swapped_;
};

}  // namespace

std::optional<Catalog> Catalog::FromMo(std::string_view bytes, std::string* problem) {
  auto fail = [&](const char* why) -> std::optional<Catalog> {
    if (problem) *problem = why;
    return std::nullopt;
  };
  std::uint32_t magic = 0;
  if (!Reader(bytes, false).Word(0, magic) || (magic != kMagic && magic != kMagicSwapped))
    return fail("not a compiled message catalog (bad magic number)");
  const Reader r(bytes, magic == kMagicSwapped);
  std::uint32_t revision = 0, count = 0, ids = 0, texts = 0;
  if (!r.Word(4, revision) || !r.Word(8, count) || !r.Word(12, ids) || !r.Word(16, texts))
    return fail("catalog header cut short");
  if ((revision >> 16) > 1) return fail("catalog of an unknown major revision");
  Catalog catalog;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::string_view id, text;
    if (!r.String(ids, i, id) || !r.String(texts, i, text))
      return fail("catalog entry points outside the file");
    // The empty id is the catalog's header; an empty translation is none.
    if (!id.empty() && !text.empty()) catalog.messages_.emplace(id, text);
  }
  return catalog;
}

const std::string* Catalog::Find(std::string_view msgid) const {
  auto it = messages_.find(msgid);
  return it == messages_.end() ? nullptr : &it->second;
}

std::string Translations::Add(std::string code, std::string_view moBytes) {
  std::string problem;
  std::optional<Catalog> catalog = Catalog::FromMo(moBytes, &problem);
  if (!catalog) return "catalog " + code + " skipped: " + problem;
  // A map's nodes stay where they are, so a chosen catalog stays valid.
  catalogs_.insert_or_assign(std::move(code), std::move(*catalog));
  return "";
}

std::string Translations::Choose(std::string_view deviceLanguage) {
  chosen_ = nullptr;
  chosenCode_.clear();
  for (const std::string& code : CatalogCodesFor(deviceLanguage)) {
    if (auto it = catalogs_.find(code); it != catalogs_.end()) {
      chosen_ = &it->second;
      chosenCode_ = code;
      break;
    }
  }
  return chosenCode_;
}

std::string Translations::Translate(std::string_view msgid) const {
  if (chosen_)
    if (const std::string* text = chosen_->Find(msgid)) return *text;
  return std::string(msgid);
}

std::vector<std::string> Translations::codes() const {
  std::vector<std::string> out;
  for (const auto& entry : catalogs_) out.push_back(entry.first);
  return out;
}

std::vector<std::string> CatalogCodesFor(std::string_view deviceLanguage) {
  if (deviceLanguage == "ChineseTraditional") return {"zh_TW", "zh_HK", "zh"};
  if (deviceLanguage == "ChineseSimplified" || deviceLanguage == "Chinese")
    return {"zh_CN", "zh_SG", "zh"};
  const std::string code = LanguageCode(deviceLanguage);
  if (code.empty() || code == "en") return {};
  return {code};
}

std::string FormatText(std::string_view text, const std::vector<std::string>& args) {
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 's') {
      if (next < args.size()) out += args[next++];
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace pp
