# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
# The long soak: a CTest test of its own with the label "soak", so that
# scripts/test (ctest -LE soak) leaves it out; run it with ctest -L soak.
if(TARGET test_soak)
  add_test(NAME soak_long
    COMMAND test_soak --gtest_also_run_disabled_tests --gtest_filter=LongSoak.*)
  set_tests_properties(soak_long PROPERTIES LABELS soak TIMEOUT 7200
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
