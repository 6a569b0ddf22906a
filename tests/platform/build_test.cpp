// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// How the build compiled the code: the sanitizer build (PAIRPATH_ASSERTIONS)
// must keep assert() live even though its build type sets NDEBUG.
#include <gtest/gtest.h>

#include <cassert>

namespace {

#if PAIRPATH_ASSERTIONS
TEST(BuildDeathTest, AssertsRunWhereTheBuildAsksForThem) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(assert(false && "asserts are live"), "asserts are live");
}
#endif

}  // namespace
