// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The keys of the preferences store, declared once. Keys built at run time are
// the prefix followed by a number in decimal ("RdTabDefBuf" + row). What each
// holds, and who writes and reads it: docs/glossary.md.
#pragma once

namespace keys {
inline constexpr const char* SelSoundFlag = "SelSoundFlag";
inline constexpr const char* RdProgressCleanFlag = "RdProgressCleanFlag";
inline constexpr const char* SelNewStep = "SelNewStep";
inline constexpr const char* RdLevel = "RdLevel";
inline constexpr const char* RdStyle = "RdStyle";
inline constexpr const char* RdStep = "RdStep";
inline constexpr const char* RdScore = "RdScore";
inline constexpr const char* RdTotal = "RdTotal";
inline constexpr const char* RdHint = "RdHint";
inline constexpr const char* RdReshuffle = "RdReshuffle";
inline constexpr const char* RdTabDefBufPrefix = "RdTabDefBuf";
// The size of the stored board (columns and rows of tiles). Older files lack
// them: the board of a continued run then takes its size from the screen.
inline constexpr const char* RdColumns = "RdColumns";
inline constexpr const char* RdRows = "RdRows";
inline constexpr const char* RecordCountPrefix = "RecordCount";
inline constexpr const char* RecordScorePrefix = "RecordScore";
}  // namespace keys
