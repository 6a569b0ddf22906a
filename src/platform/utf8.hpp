// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The engine's one UTF-8 codec, used by the UI texts, the glyph layout of the
// window and the stored board rows alike, so that all of them read the same
// bytes as the same characters. Decoding is strict: overlong forms, surrogates
// (U+D800..U+DFFF), code points past U+10FFFF and broken sequences do not
// decode; each byte that cannot start a character becomes U+FFFD and decoding
// goes on at the next byte.
#pragma once

#include <string>
#include <string_view>

namespace pp {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// A code point UTF-8 can carry: U+0000..U+10FFFF without the surrogates.
constexpr bool IsScalarValue(char32_t c) { return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF); }

std::u32string DecodeUtf8(std::string_view s);
// Appends one character; one that is no scalar value is appended as U+FFFD.
void AppendUtf8(std::string& out, char32_t c);
std::string EncodeUtf8(std::u32string_view s);

}  // namespace pp
