// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The unfinished run and the per-difficulty records in the prefs store. Rows of the board
// layout are strings of 16 characters, character x having the code 48 + kind.
#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

#include "platform/engine.hpp"
#include "platform/utf8.hpp"
#include "play/play_script.hpp"
#include "state/prefs_keys.hpp"

namespace {

using M = MenuScriptState;
using C = MakeCubeState;

constexpr int kStoredSide = 16;  // every board, its ring included, lies in 16 x 16 cells
constexpr char32_t kCodeOfEmpty = 48;

std::string Key(const char* prefix, int n) { return prefix + std::to_string(n); }

// A stored score or count. No run comes near the top of the integer range, so
// a value there is damage; it is brought down far enough that the points and
// prizes still to come cannot overflow.
int Restored(const pp::Prefs& prefs, const char* key) {
  constexpr int kMost = 1'000'000'000;
  // The line gives the value as the file holds it, also beyond 32 bits.
  const std::int64_t stored = prefs.GetStoredInt(key);
  if (stored <= kMost) return prefs.GetInt(key);
  pp::LogError(std::string("ReadProcress: stored ") + key + " " + std::to_string(stored) +
               " is out of range, reading " + std::to_string(kMost));
  return kMost;
}

// A stored text as a log line shows it: quoted, bytes that are not printable
// ASCII as \xNN, and no longer than a row and a little.
std::string Shown(std::string_view text) {
  constexpr size_t kMostShown = 40;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (size_t i = 0; i < text.size() && i < kMostShown; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  if (text.size() > kMostShown) out += "...";
  return out + "\"";
}

bool InTileSet(int kind) {
  const auto& kinds = C::TabDefInit;
  return kind != 0 && std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

}  // namespace

std::string EncodeRow(const std::array<int, 16>& kinds) {
  std::string row;
  row.reserve(kStoredSide);
  for (int kind : kinds) {
    const long long code = static_cast<long long>(kind) + kCodeOfEmpty;
    // Board kinds are 0..34 (ASCII). Anything a character cannot carry is stored empty.
    const bool valid = code >= 0 && pp::IsScalarValue(static_cast<char32_t>(code));
    pp::AppendUtf8(row, valid ? static_cast<char32_t>(code) : kCodeOfEmpty);
  }
  return row;
}

std::array<int, 16> DecodeRow(std::string_view row) {
  std::array<int, 16> kinds{};  // a short or absent row leaves its missing cells empty
  const std::u32string codes = pp::DecodeUtf8(row);
  const size_t n = std::min<size_t>(codes.size(), kStoredSide);
  for (size_t x = 0; x < n; ++x)
    kinds[x] = static_cast<int>(codes[x]) - static_cast<int>(kCodeOfEmpty);
  return kinds;
}

void PlayScript::WriteProgress(int /*rei*/) {
  pp::Prefs& prefs = pp::E().prefs();
  prefs.SetInt(keys::SelNewStep, SelNewStep);
  if (SelNewStep == 1 && !run_stage::IsLast(SelStep))
    SelStep += 1;  // the run goes on at the next stage
  prefs.SetInt(keys::RdProgressCleanFlag, 2);
  prefs.SetInt(keys::RdLevel, SelLevel0);
  prefs.SetInt(keys::RdStyle, SelStyle);
  prefs.SetInt(keys::RdStep, SelStep);
  prefs.SetInt(keys::RdScore, M::CurrentScore);
  prefs.SetInt(keys::RdTotal, M::CurrentTotalScore);
  prefs.SetInt(keys::RdHint, M::HintCount);
  prefs.SetInt(keys::RdReshuffle, M::ReshuffleCount);
  // The size beside the rows, so that the board is rebuilt whole at any screen shape.
  prefs.SetInt(keys::RdColumns, C::DefMaxX - 1);
  prefs.SetInt(keys::RdRows, C::DefMaxY - 1);

  int count = 0;
  for (int y = 0; y < kStoredSide; ++y) {
    std::array<int, 16> kinds{};
    for (int x = 0; x < kStoredSide; ++x) {
      kinds[x] = C::childCubeObjType[x][y];
      if (kinds[x] > 0) ++count;
    }
    prefs.SetString(Key(keys::RdTabDefBufPrefix, y), EncodeRow(kinds));
  }
  pp::Log("WriteProgress   count " + std::to_string(count));
}

void PlayScript::WriteCleanProgress(int /*rei*/) {
  pp::E().prefs().SetInt(keys::RdProgressCleanFlag, 1);
}

void PlayScript::ReadProcress() {
  const pp::Prefs& prefs = pp::E().prefs();
  SelLevel0 = prefs.GetInt(keys::RdLevel);
  SelStyle = prefs.GetInt(keys::RdStyle);
  SelStep = prefs.GetInt(keys::RdStep);
  SelNewStep = prefs.GetInt(keys::SelNewStep);
  M::SelLevel = SelLevel0;
  M::SelStyle = SelStyle;
  M::SelStep = SelStep;
  M::SelNewStep = SelNewStep;
  M::CurrentScore = Restored(prefs, keys::RdScore);
  M::CurrentTotalScore = Restored(prefs, keys::RdTotal);
  M::HintCount = Restored(prefs, keys::RdHint);
  M::ReshuffleCount = Restored(prefs, keys::RdReshuffle);
  for (int y = 0; y < kStoredSide; ++y) {
    const std::array<int, 16> kinds = DecodeRow(prefs.GetString(Key(keys::RdTabDefBufPrefix, y)));
    for (int x = 0; x < kStoredSide; ++x) C::childCubeObjType[x][y] = kinds[x];
  }
  C::ContinueColumns = prefs.GetInt(keys::RdColumns);
  C::ContinueRows = prefs.GetInt(keys::RdRows);
  pp::Log("ReadProcress SelNewStep " + std::to_string(SelNewStep));
}

// The game only ever stores kinds of its tile set, each an even number of
// times (tiles go in pairs). A layout with another character, or with a kind
// left an odd number of times, could never be cleared; what is wrong with it,
// naming the stored row, or empty when nothing is.
std::string PlayScript::StoredBoardFault() {
  const pp::Prefs& prefs = pp::E().prefs();
  std::map<int, int> count, firstRow;
  for (int y = 0; y < kStoredSide; ++y) {
    const std::string key = Key(keys::RdTabDefBufPrefix, y);
    const std::string row = prefs.GetString(key);
    const std::u32string codes = pp::DecodeUtf8(row);
    for (size_t x = 0; x < codes.size() && x < kStoredSide; ++x) {
      const auto kind = static_cast<long long>(codes[x]) - kCodeOfEmpty;
      if (kind == 0) continue;
      if (!InTileSet(static_cast<int>(kind)))
        return "stored " + key + " " + Shown(row) + " has cell " + std::to_string(x) +
               " outside the tile set";
      if (count[static_cast<int>(kind)]++ == 0) firstRow[static_cast<int>(kind)] = y;
    }
  }
  for (const auto& [kind, n] : count) {
    if (n % 2 == 0) continue;
    const std::string key = Key(keys::RdTabDefBufPrefix, firstRow[kind]);
    return "stored " + key + " " + Shown(prefs.GetString(key)) + " leaves kind " +
           std::to_string(kind) + " an odd number of times on the board (" + std::to_string(n) +
           ")";
  }
  return {};
}

void PlayScript::ReadRecord(int rei) {
  const pp::Prefs& prefs = pp::E().prefs();
  RecordCount = prefs.GetInt(Key(keys::RecordCountPrefix, rei));
  if (RecordCount >= 2000) RecordCount = 1999;
  RecordScore = prefs.GetInt(Key(keys::RecordScorePrefix, rei));
  // The game never stores a record below 0; one is read as none, and said.
  for (auto [key, value] : {std::pair{keys::RecordCountPrefix, &RecordCount},
                            std::pair{keys::RecordScorePrefix, &RecordScore}}) {
    if (*value >= 0) continue;
    pp::LogError("ReadRecord: stored " + Key(key, rei) + " " +
                 std::to_string(prefs.GetStoredInt(Key(key, rei))) + " is negative, reading 0");
    *value = 0;
  }
}

// Records are worked out from what the file holds when they are written, not
// from what was read at set-up: a record another writer stored meanwhile is
// built upon, and no writer lowers one.
bool PlayScript::WriteRecord(int rei, bool flag) {
  pp::Prefs& prefs = pp::E().prefs();
  if (flag) {
    if (RecordCount <= 999998) RecordCount += 1;
    const int counted = RecordCount;
    prefs.UpdateInt(Key(keys::RecordCountPrefix, rei), [counted](int stored) {
      return std::max(counted, std::min(stored, 1999) + 1);
    });
  }
  // A stored best of 9 or less gives way to any score.
  if (M::CurrentTotalScore <= RecordScore && RecordScore > 9) return false;
  const int score = M::CurrentTotalScore;
  prefs.UpdateInt(Key(keys::RecordScorePrefix, rei),
                  [score](int stored) { return score > stored || stored <= 9 ? score : stored; });
  pp::Log("WriteRecord " + std::to_string(rei) + " " + std::to_string(RecordCount) + " " +
          std::to_string(M::CurrentTotalScore));
  return true;
}
