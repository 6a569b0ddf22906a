// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The game's version, for whatever shows it (--version, the About page). It
// is written once, as the project version in CMakeLists.txt, which hands it
// to every library that links pp_state; the release files that repeat it are
// held to it by tests/release.
#pragma once

#include <string_view>

#ifndef PAIRPATH_VERSION
#error "PAIRPATH_VERSION comes from the build (CMakeLists.txt, project VERSION)"
#endif

namespace version {
inline constexpr std::string_view kVersion = PAIRPATH_VERSION;
}  // namespace version
