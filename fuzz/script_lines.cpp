// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// libFuzzer entry point: fuzz::ScriptLines, the target test_fuzz runs on generated inputs.
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_targets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const fuzz::Problems problems = fuzz::ScriptLines(data, size);
  for (const std::string& p : problems) std::fprintf(stderr, "ScriptLines: %s\n", p.c_str());
  if (!problems.empty()) std::abort();
  return 0;
}
