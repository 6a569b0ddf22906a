// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Numbers as the shortest decimal text that reads back as the same value
// ("0.1", not "0.100000001"), the same on every standard library.
#pragma once

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <version>

namespace pp {

template <class T>
std::string ShortestText(T value) {
  char buf[64];
#if defined(__cpp_lib_to_chars)
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
#else
  // Libraries without floating-point to_chars (the browser build's): the
  // fewest significant digits that read back exactly, written plainly unless
  // the exponent form is shorter, as to_chars chooses.
  const double v = static_cast<double>(value);
  int digits = 1;
  for (; digits < 17; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, v);
    if (static_cast<T>(std::strtod(buf, nullptr)) == value) break;
  }
  std::snprintf(buf, sizeof buf, "%.*e", digits - 1, v);
  const char* e = std::strchr(buf, 'e');
  const int exponent = e ? std::atoi(e + 1) : 0;
  char plain[400];
  std::snprintf(plain, sizeof plain, "%.*f", digits - 1 - exponent > 0 ? digits - 1 - exponent : 0,
                v);
  return std::strlen(plain) <= std::strlen(buf) ? std::string(plain) : std::string(buf);
#endif
}

}  // namespace pp
