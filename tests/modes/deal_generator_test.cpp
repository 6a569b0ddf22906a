// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The deals by number and by date: fixed boards for fixed numbers and dates
// (the same on every machine and build), whole pairs, a linkable pair on
// every first board, and the days' own kinds.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "modes/deal_date.hpp"
#include "modes/deal_generator.hpp"

namespace {

using modes::DealBoard;
using modes::DealKind;
using tile_sets::TileSet;

// Rows from row 1 upwards, one character per column: kinds 1..26 are
// 'A'..'Z', 27..34 'a'..'h'.
std::vector<std::string> Rows(const DealBoard& b) {
  std::vector<std::string> rows;
  for (int y = 1; y <= b.rows; ++y) {
    std::string row;
    for (int x = 1; x <= b.columns; ++x) {
      const int k = b.kind[x][y];
      row += k <= 26 ? static_cast<char>('A' + k - 1) : static_cast<char>('a' + k - 27);
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(DealGenerator, FixedNumbersDealFixedBoards) {
  struct Case {
    int number;
    DealKind kind;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {1,
       {TileSet::Mahjong, 0},
       {"WEHYgYEW", "YcaDODYg", "aEYHEcDD", "FgJHFWcc", "DaWgaaHW", "YEWcgOJJ", "JOFFOOOH",
        "JaJHDgcE"}},
      {424242,
       {TileSet::Animal, 1},
       {"NHIYfIVgYUVA", "VAOUOFQWRJKc", "QcUVhOIQhHQH", "NeWOWRfPfIHO", "gFghUgeAPUWV",
        "PWfKAPehVOPF", "IKcRhcJIcKAJ", "HNcghQHeFYRR", "feeQgKUNNYFK", "AFRfYPJJWNJY"}},
      {999999,
       {TileSet::Summer, 2},
       {"ZTLRWBfVahTL", "IDYEbGDIBRUC", "FgMfFbUKAQZg", "UPKhOEKeXWcQ", "RdCAYDHdfKgI",
        "XQYYFObQZSRN", "ATPOGGPXSHeV", "BNgBhPNLVOMd", "ScCWcSfcGFhZ", "XEbHUeaVTAMa",
        "WCeMLaEdIHND"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    const DealBoard b = modes::NumberedDeal(c.number, c.kind);
    EXPECT_EQ(Rows(b), c.rows);
  }
}

TEST(DealGenerator, FixedDatesDealFixedKindsAndBoards) {
  struct Case {
    const char* date;
    DealKind kind;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"2027-01-04",
       {TileSet::Summer, 1},
       {"QFATGHXQcKUW", "NAFDZHNNaWcO", "YFYVHaIaUDYF", "VVXZPUDPUcTa", "AHZHNGPTKWKX",
        "XQWYGTDOQOWZ", "XQFXIUIFHUNI", "PYADZcVATOcD", "YAaKVPQcVZPW", "TGOKaGIKOGNI"}},
      {"2028-02-29",
       {TileSet::Summer, 0},
       {"SSJJHOLc", "JLRXHRHc", "cLHJfCeH", "fSeeOXeX", "CXecHRfC", "CJfOcLLc", "SfRLCeOS",
        "CJRXXSfR"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    const pp::LocalDate date = *modes::ParseIsoDate(c.date);
    EXPECT_EQ(modes::DailyKind(date), c.kind);
    EXPECT_EQ(Rows(modes::DailyBoard(date)), c.rows);
  }
}

// Every deal holds whole pairs of kinds 1..34 on its whole board, and has a
// pair to link from the start (else the board would re-deal it with the
// game's own random source).
TEST(DealGenerator, EveryDealIsWholePairsWithALinkablePair) {
  for (int level = 0; level < 3; ++level) {
    for (int number = 1; number <= 400; number += 7) {
      const DealBoard b = modes::NumberedDeal(number, {tile_sets::kAll[number % 3], level});
      const modes::BoardSize size = modes::DealSize(level);
      ASSERT_EQ(b.columns, size.columns);
      ASSERT_EQ(b.rows, size.rows);
      std::map<int, int> counts;
      board::CellGrid index{};
      for (int x = 0; x < 50; ++x)
        for (int y = 0; y < 50; ++y) {
          const int k = b.kind[x][y];
          const bool inside = x >= 1 && x <= b.columns && y >= 1 && y <= b.rows;
          ASSERT_EQ(k != 0, inside) << x << "," << y;
          if (!inside) continue;
          ASSERT_GE(k, 1);
          ASSERT_LE(k, 34);
          ++counts[k];
          index[x][y] = 1;
        }
      for (auto [k, n] : counts) EXPECT_EQ(n % 2, 0) << "kind " << k;
      EXPECT_GT(board::CountPairs(index, b.kind, b.columns + 1, b.rows + 1).amount, 0);
    }
  }
}

TEST(DealGenerator, NumbersSetsAndLevelsEachDealTheirOwnBoard) {
  const DealKind easy{TileSet::Mahjong, 0};
  EXPECT_EQ(modes::NumberedDeal(77, easy), modes::NumberedDeal(77, easy));
  EXPECT_NE(modes::NumberedDeal(77, easy), modes::NumberedDeal(78, easy));
  EXPECT_NE(modes::NumberedDeal(77, easy), modes::NumberedDeal(77, {TileSet::Animal, 0}));
  EXPECT_NE(Rows(modes::NumberedDeal(77, {TileSet::Mahjong, 1})),
            Rows(modes::NumberedDeal(77, {TileSet::Mahjong, 2})));
}

// Within two months every tile set and every difficulty comes up, and the
// next day is another deal.
TEST(DealGenerator, DaysGoThroughEverySetAndDifficulty) {
  std::map<int, int> sets, levels;
  const long first = modes::DayNumber({2027, 1, 1});
  for (long d = first; d < first + 60; ++d) {
    const DealKind k = modes::DailyKind(modes::DateOfDay(d));
    ++sets[static_cast<int>(k.set)];
    ++levels[k.level];
    EXPECT_NE(Rows(modes::DailyBoard(modes::DateOfDay(d))),
              Rows(modes::DailyBoard(modes::DateOfDay(d + 1))));
  }
  EXPECT_EQ(sets.size(), 3u);
  EXPECT_EQ(levels.size(), 3u);
}

TEST(DealDate, TextDayNumbersAndParsing) {
  EXPECT_EQ(modes::IsoDate({2027, 1, 4}), "2027-01-04");
  EXPECT_EQ(modes::DayNumber({1970, 1, 1}), 0);
  EXPECT_EQ(modes::DayNumber({2027, 1, 4}) - modes::DayNumber({2026, 12, 31}), 4);
  for (long d = -1000; d < 30000; d += 13) {
    const pp::LocalDate date = modes::DateOfDay(d);
    ASSERT_EQ(modes::DayNumber(date), d);
    ASSERT_TRUE(modes::ParseIsoDate(modes::IsoDate(date)).has_value());
  }
  const auto leap = modes::ParseIsoDate("2028-02-29");
  ASSERT_TRUE(leap);
  EXPECT_EQ(leap->day, 29);
  for (const char* bad : {"2027-02-29", "2027-13-01", "2027-00-10", "2027-1-4", "27-01-04x", "",
                          "2027/01/04", "abcd-ef-gh", "0000-01-01"})
    EXPECT_FALSE(modes::ParseIsoDate(bad).has_value()) << bad;
}

}  // namespace
