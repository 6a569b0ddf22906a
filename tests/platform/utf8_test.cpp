// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The engine's one UTF-8 codec: what decodes, what becomes U+FFFD, and that
// encoding gives back what decoding took.
#include "platform/utf8.hpp"

#include <gtest/gtest.h>

namespace {

// Feeds byte strings to DecodeUtf8 and code points to EncodeUtf8, and compares the results with
// exact expected strings. Decoding is checked from a table of good and bad input, encoding against
// known bytes and by decoding the result again. Values outside the Unicode scalar range are kept
// apart, because they come back as U+FFFD and cannot round trip.
TEST(Utf8Test, DecodesValidTextAndReplacesEveryBadByte) {
  struct Case {
    const char* what;
    std::string in;
    std::u32string out;
  };
  // One U+FFFD stands for one bad byte, not for one bad sequence: E5 85 followed by "a" gives two
  // of them and keeps the "a". Some literals are split because a hex escape would take a following
  // "a" or "b" as another digit.
  const Case cases[] = {
      {"empty", "", U""},
      {"ASCII", "ab", U"ab"},
      {"two bytes", "\xc3\xa9", U"\u00e9"},
      {"three bytes", "\xe5\x85\xb3\xe5\x8d\xa1", U"\u5173\u5361"},
      {"four bytes", "\xf0\x9f\x90\xbc", U"\U0001F43C"},
      {"the last code point", "\xf4\x8f\xbf\xbf", U"\U0010FFFF"},
      {"a byte no character starts with",
       "a\xff"
       "b",
       U"a\uFFFDb"},
      {"a lone continuation byte",
       "\x80"
       "a",
       U"\uFFFDa"},
      {"cut short, then ASCII",
       "\xe5\x85"
       "a",
       U"\uFFFD\uFFFDa"},
      {"cut short at the end", "\xf0\x9f\x90", U"\uFFFD\uFFFD\uFFFD"},
      {"overlong two bytes", "\xc0\xaf", U"\uFFFD\uFFFD"},
      {"overlong three bytes", "\xe0\x80\xaf", U"\uFFFD\uFFFD\uFFFD"},
      {"overlong four bytes", "\xf0\x80\x80\xaf", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"a surrogate", "\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},
      {"past U+10FFFF", "\xf4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"a five-byte lead", "\xf8\x88\x80\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(pp::DecodeUtf8(c.in), c.out) << c.what;
}

TEST(Utf8Test, EncodesScalarValuesAndRoundTrips) {
  const std::u32string text = U"a\u00e9\u5173\U0001F43C\U0010FFFF";
  EXPECT_EQ(pp::EncodeUtf8(text), "a\xc3\xa9\xe5\x85\xb3\xf0\x9f\x90\xbc\xf4\x8f\xbf\xbf");
  EXPECT_EQ(pp::DecodeUtf8(pp::EncodeUtf8(text)), text);
  // Both sides of each change in encoded length (7F/80, 7FF/800, FFFF/10000) and of the surrogate
  // gap (D7FF/E000). The string is built by count, so U+0000 stays in it.
  for (char32_t c : {U'\0', char32_t{0x7F}, char32_t{0x80}, char32_t{0x7FF}, char32_t{0x800},
                     char32_t{0xD7FF}, char32_t{0xE000}, char32_t{0xFFFF}, char32_t{0x10000}})
    EXPECT_EQ(pp::DecodeUtf8(pp::EncodeUtf8(std::u32string(1, c))), std::u32string(1, c))
        << static_cast<unsigned>(c);
}

TEST(Utf8Test, WhatNoCharacterCanCarryIsEncodedAsTheReplacement) {
  // The first and last surrogate, the first value past U+10FFFF and the largest 32-bit value; the
  // expected bytes are U+FFFD itself.
  for (char32_t c : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}, char32_t{0xFFFFFFFF}})
    EXPECT_EQ(pp::EncodeUtf8(std::u32string(1, c)), "\xef\xbf\xbd") << static_cast<unsigned>(c);
}

}  // namespace
