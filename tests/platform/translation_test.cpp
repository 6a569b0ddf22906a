// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "platform/translation.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pp {
namespace {

// A compiled catalog as msgfmt writes it (without the optional hash table),
// in either byte order.
std::string MakeMo(std::vector<std::pair<std::string, std::string>> messages,
                   bool bigEndian = false) {
  std::string out;
  auto word = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      const int shift = bigEndian ? 8 * (3 - i) : 8 * i;
      out.push_back(static_cast<char>((v >> shift) & 0xff));
    }
  };
  const auto n = static_cast<std::uint32_t>(messages.size());
  // The header is seven words, 28 bytes, and each table has 8 bytes per message, a length and an
  // offset. With one message the tables start at 28 and 36 and the strings at 44.
  const std::uint32_t ids = 28, texts = ids + 8 * n;
  std::uint32_t data = texts + 8 * n;
  // The magic number is written in the chosen byte order like the other words, which lets a reader
  // tell the two orders apart.
  word(0x950412de), word(0), word(n), word(ids), word(texts), word(0), word(data);
  std::string strings;
  std::vector<std::uint32_t> idAt, textAt;
  // Offsets count from the start of the file and are taken before the string is appended. The
  // closing zero byte is stored but not counted in the length.
  for (auto& [id, text] : messages) idAt.push_back(data + strings.size()), strings += id + '\0';
  for (auto& [id, text] : messages) textAt.push_back(data + strings.size()), strings += text + '\0';
  for (std::uint32_t i = 0; i < n; ++i) word(messages[i].first.size()), word(idAt[i]);
  for (std::uint32_t i = 0; i < n; ++i) word(messages[i].second.size()), word(textAt[i]);
  return out + strings;
}

TEST(Catalog, ReadsBothByteOrdersAndSkipsHeaderAndEmptyTranslations) {
  for (bool big : {false, true}) {
    // The plural entry gives its byte counts because a plain literal would end at the first zero
    // byte: 4 + 1 + 5 = 10, and 3 + 1 + 3 = 7 in UTF-8.
    const std::string mo = MakeMo({{"", "Content-Type: text/plain; charset=UTF-8\n"},
                                   {"Easy", "简单"},
                                   {"Hard", ""},
                                   {std::string("Tile\0Tiles", 10), std::string("牌\0牌", 7)}},
                                  big);
    std::optional<Catalog> c = Catalog::FromMo(mo);
    ASSERT_TRUE(c) << big;
    EXPECT_EQ(c->size(), 2u);
    ASSERT_NE(c->Find("Easy"), nullptr);
    EXPECT_EQ(*c->Find("Easy"), "简单");
    EXPECT_EQ(c->Find("Hard"), nullptr);  // untranslated
    EXPECT_EQ(c->Find(""), nullptr);      // the header is no message
    ASSERT_NE(c->Find("Tile"), nullptr);  // a plural entry keeps its singular form
    EXPECT_EQ(*c->Find("Tile"), "牌");
  }
}

TEST(Catalog, DamagedBytesAreRefusedWithAReason) {
  std::string good = MakeMo({{"Easy", "简单"}});
  std::string pointsOutside = good;
  // In little-endian order byte 43 is the highest of the offset, so 0x7f there puts it near two
  // thousand million.
  pointsOutside[43] = '\x7f';  // the translation's offset (bytes 40..43) beyond the end
  // The first 10 bytes hold the magic number but not the whole header; 40 bytes hold the header
  // but not the tables, which end at 44.
  const std::pair<std::string, std::string> cases[] = {
      {"", "bad magic"},
      {"hello world, not a catalog at all", "bad magic"},
      {good.substr(0, 10), "cut short"},
      {good.substr(0, 40), "outside"},
      {pointsOutside, "outside"},
  };
  for (const auto& [bytes, why] : cases) {
    std::string problem;
    EXPECT_FALSE(Catalog::FromMo(bytes, &problem));
    EXPECT_NE(problem.find(why), std::string::npos) << problem;
  }
}

TEST(Translations, ChoosesTheCatalogOfTheDeviceLanguage) {
  static const std::string simplified = MakeMo({{"Easy", "简单"}, {"Back", "返回"}});
  static const std::string traditional = MakeMo({{"Easy", "簡單"}});
  static const std::string french = MakeMo({{"Easy", "Facile"}});
  Translations t;
  EXPECT_EQ(t.Add("zh_CN", simplified), "");
  EXPECT_EQ(t.Add("zh_TW", traditional), "");
  EXPECT_EQ(t.Add("fr", french), "");
  EXPECT_NE(t.Add("xx", "garbage"), "");  // skipped, with a reason
  // Codes come back sorted, not in the order added, and the refused one is absent.
  EXPECT_EQ(t.codes(), (std::vector<std::string>{"fr", "zh_CN", "zh_TW"}));

  const std::pair<const char*, const char*> cases[][2] = {
      {{"ChineseSimplified", "zh_CN"}, {"Easy", "简单"}},
      {{"Chinese", "zh_CN"}, {"Easy", "简单"}},
      {{"ChineseTraditional", "zh_TW"}, {"Easy", "簡單"}},
      {{"French", "fr"}, {"Easy", "Facile"}},
      {{"English", ""}, {"Easy", "Easy"}},
      {{"German", ""}, {"Easy", "Easy"}},  // no catalog: English
      {{"Unknown", ""}, {"Easy", "Easy"}},
  };
  // One object serves all cases in turn, so each Choose must replace the last: English after
  // French has to give "Easy" again, not "Facile". An empty code means no catalog is in use.
  for (const auto& c : cases) {
    EXPECT_EQ(t.Choose(c[0].first), c[0].second) << c[0].first;
    EXPECT_EQ(t.Translate(c[1].first), c[1].second) << c[0].first;
  }
  t.Choose("ChineseTraditional");
  EXPECT_EQ(t.Translate("Back"), "Back");  // a text the catalog lacks stays English
}

TEST(Translations, FormatTextFillsEachPlaceholderInOrder) {
  EXPECT_EQ(FormatText("Best %s", {"120"}), "Best 120");
  EXPECT_EQ(FormatText("%s / %s", {"1", "2"}), "1 / 2");
  EXPECT_EQ(FormatText("%s and %s", {"1"}), "1 and ");  // too few: left empty
  // A percent sign without an s after it is plain text, and the spare argument is dropped.
  EXPECT_EQ(FormatText("100%", {"1"}), "100%");
}

}  // namespace
}  // namespace pp
