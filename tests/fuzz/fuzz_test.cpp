// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Each fuzz target run for a fixed number of generated inputs: valid inputs
// mutated and mixed with bytes of any kind, from a fixed seed.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "fuzz/fuzz_targets.hpp"

namespace {

using Bytes = std::string;

// Repeatable random source for the generators below, stepping as SplitMix64 does: one 64-bit
// counter moves by a fixed odd constant and each output is a scramble of it. Every helper draws
// through Next(), so adding, removing or reordering a draw changes all that is generated after it
// from the same seed.
class Gen {
 public:
  explicit Gen(std::uint64_t seed) : state_(seed) {}
  std::uint32_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
  }
  // Gives 0 to n - 1. n must be above zero, since the remainder by zero is undefined; the unsigned
  // cast keeps the result from going negative.
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
  // Below(100) gives 0 to 99, so Chance(70) holds for 0 to 69, Chance(0) never holds and
  // Chance(100) always does.
  bool Chance(int percent) { return Below(100) < percent; }
  char Byte() { return static_cast<char>(Next() & 0xFF); }
  template <class T>
  const T& Pick(const std::vector<T>& v) {
    // The list must not be empty. The result refers into the list, so a caller passing a temporary
    // one has to copy the string within the same expression, as Name() does.
    return v[static_cast<size_t>(Below(static_cast<int>(v.size())))];
  }
  std::string Number() {
    static const std::vector<std::string> kNumbers = {
        "0", "1", "2", "9", "10", "12", "13", "20", "49", "50", "99", "100", "-1", "007", "1x"};
    // Seven times in ten a plain number from 0 to 13; otherwise a fixed text, among them a
    // negative, leading zeros and a digit followed by a letter.
    return Chance(70) ? std::to_string(Below(14)) : Pick(kNumbers);
  }
  // A name near the tile-name form, or any bytes (never a line break).
  std::string Name() {
    std::string s;
    // Of six equal draws two give the MJ form, one a fixed name, one the Bonus form, and 4 and 5
    // fall to the default of 0 to 23 bytes of any value.
    switch (Below(6)) {
      case 0:
      case 1:
        s = "MJ:" + Number() + ":" + Number() + ":" + Number();
        // The zero byte is built with a count because the literal "\0" would convert to an empty
        // string and add nothing.
        if (Chance(20)) s += Pick(std::vector<std::string>{":", ":5", "x", std::string(1, '\0')});
        break;
      case 2:
        s = Pick(std::vector<std::string>{"MJ:1:2", "MJ:::", "MJ::1:", ":::", "", "MJMask0",
                                          "MJMask1", "Scripts", "Main Camera", "MjMast",
                                          "Bonus_0_1_3", "MenuGroup/Canvas/pb_home"});
        break;
      case 3:
        // '/' and ':' are the characters just before '0' and just after '9', so they test both
        // edges of a digit check.
        s = "Bonus_" + Number() + "_" + Number() + "_" +
            Pick(std::vector<std::string>{"0", "3", "5", "6", "9", "/", ":", ""});
        break;
      default:
        for (int n = Below(24); n > 0; --n) s += Byte();
        break;
    }
    // Line() ends each operation with a line break, so one inside a name would split it into two
    // operations.
    for (char& c : s)
      if (c == '\n') c = ' ';
    return s;
  }

 private:
  std::uint64_t state_;
};

void RunTarget(const char* name, int inputs, std::uint64_t seed,
               const std::function<Bytes(Gen&)>& generate,
               fuzz::Problems (*target)(const std::uint8_t*, size_t)) {
  // One generator serves the whole run and is not seeded again per input, so input 5 can be
  // rebuilt only by generating inputs 0 to 4 first.
  Gen gen(seed);
  int failing = 0;
  for (int i = 0; i < inputs; ++i) {
    const Bytes input = generate(gen);
    const fuzz::Problems problems =
        target(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    // The count goes up only when there are problems, and goes on past three; only the first three
    // failing inputs are written out, so a broad failure doesn't flood the log.
    if (!problems.empty() && ++failing <= 3) {
      std::string text;
      for (const std::string& p : problems) text += "\n  " + p;
      ADD_FAILURE() << name << " input " << i << " (" << input.size() << " bytes):" << text;
    }
  }
  // Reports the full number of failing inputs, including those not written out above.
  EXPECT_EQ(failing, 0) << name;
}

// The count constructor keeps an operation byte of zero as a real character, which a C string
// would lose.
std::string Line(char op, const std::string& text) { return std::string(1, op) + text + "\n"; }

TEST(Fuzz, TileNamesIntoTheBoardBreakNothing) {
  RunTarget(
      "TileNames", 80, 11,
      [](Gen& g) {
        Bytes in;
        for (int i = 0; i < 4; ++i) in += g.Byte();
        // 16 to 39 operations. The count also runs down through n, whose lowest bit is used below.
        for (int n = 16 + g.Below(24); n > 0; --n) {
          // 0, 4, 8 or 12: two bits placed above the low two, which hold the operation. Operation
          // 1 with 4 gives the byte 5.
          const char frames = static_cast<char>(g.Below(4) << 2);
          // Out of ten: four remembered tiles, two real tiles, one operation 0, two operation 2
          // and one operation 3.
          const int kind = g.Below(10);
          // n & 1 changes from line to line, so neighbouring lines of this kind ask for different
          // tiles: n = 17 gives 0xC1 and n = 16 gives 0xC0.
          if (kind < 4)  // the remembered pair, first and second tile
            in += Line(static_cast<char>(1 | frames),
                       std::string(1, static_cast<char>(0xC0 | (n & 1))));
          else if (kind < 6)  // a real tile, cut short and followed by other bytes
            in +=
                Line(static_cast<char>(1 | frames), std::string(1, g.Byte()) + g.Byte() + g.Name());
          else if (kind < 7)
            in += Line(static_cast<char>(0 | frames), g.Name());
          else if (kind < 9)
            in += Line(static_cast<char>(2 | frames), g.Name());
          else
            in += Line(static_cast<char>(3 | frames), std::string(1, g.Byte()) + g.Byte());
        }
        return in;
      },
      fuzz::TileNames);
}

TEST(Fuzz, CardNamesIntoTheBonusRoundBreakNothing) {
  RunTarget(
      "CardNames", 40, 12,
      [](Gen& g) {
        Bytes in;
        for (int i = 0; i < 5; ++i) in += g.Byte();
        // 0 to 5 operations, so some inputs hold only the five leading bytes.
        for (int n = g.Below(6); n > 0; --n) {
          const char frames = static_cast<char>(g.Below(3) << 2);
          const int kind = g.Below(3);
          // Operation 0 has both low bits clear, so frames alone is the whole operation byte.
          if (kind == 0) in += Line(frames, g.Name());
          if (kind == 1)
            in +=
                Line(static_cast<char>(1 | frames), std::string(1, g.Byte()) + g.Byte() + g.Name());
          if (kind == 2)
            in += Line(static_cast<char>(2 | frames), std::string(1, g.Byte()) + g.Byte());
        }
        return in;
      },
      fuzz::CardNames);
}

TEST(Fuzz, StoredProgressFromOutsideBreaksNothing) {
  RunTarget(
      "StoredProgress", 120, 13,
      [](Gen& g) {
        // One leading byte, then 16 key entries, 16 row entries and one closing byte. Nothing
        // separates the entries, so a change to the size of one must be matched in
        // fuzz::StoredProgress or all later bytes are read out of place.
        Bytes in(1, g.Byte());
        for (int key = 0; key < 16; ++key) {
          // The type byte sets what follows: 0 has nothing (10%), 1 has one byte (60%), 2 has four
          // bytes (15%) and 3 has a length and that many bytes (15%). For type 1, key 0 is mostly
          // 2, and keys 1 to 4 are mostly 0 to 5 with an occasional 14 or 15.
          const int t = g.Below(100);
          if (t < 10) {
            in += '\0';
          } else if (t < 70) {
            in += '\1';
            // Mostly a continuable run of a real difficulty, tile set and stage.
            const bool telling = key == 0 ? g.Chance(80) : key <= 4 && g.Chance(70);
            in += telling ? static_cast<char>(key == 0       ? 2
                                              : g.Chance(90) ? g.Below(6)
                                                             : 14 + g.Below(2))
                          : g.Byte();
          } else if (t < 85) {
            in += '\2';
            for (int i = 0; i < 4; ++i) in += g.Byte();
          } else {
            in += '\3';
            // At most 23, so the length fits in its one byte; zero gives an empty text.
            const int n = g.Below(24);
            in += static_cast<char>(n);
            for (int i = 0; i < n; ++i) in += g.Byte();
          }
        }
        for (int y = 0; y < 16; ++y) {
          // Rows number their types differently from the keys: 1 is followed by 16 cell bytes
          // (70%), 2 by a length and its bytes (15%), 3 by four bytes (5%), and 0 by nothing
          // (10%).
          const int t = g.Below(100);
          if (t < 10) {
            in += '\0';
          } else if (t < 80) {
            in += '\1';
            // About six cells in ten are zero. The rest have the top bit set over a value of 0 to
            // 34, giving 0x80 to 0xA2.
            for (int x = 0; x < 16; ++x)
              in += g.Chance(60) ? '\0' : static_cast<char>(0x80 | g.Below(35));
          } else if (t < 95) {
            in += '\2';
            const int n = g.Below(40);
            in += static_cast<char>(n);
            for (int i = 0; i < n; ++i) in += g.Byte();
          } else {
            in += '\3';
            for (int i = 0; i < 4; ++i) in += g.Byte();
          }
        }
        in += g.Byte();
        return in;
      },
      fuzz::StoredProgress);
}

TEST(Fuzz, ScriptLinesBreakNothing) {
  // Static, so that the generator lambda can use the list without capturing it.
  static const std::vector<std::string> kLines = {
      "frames 60",
      "frames 3 0.5",
      "frames 0",
      "until scene == Menu 5",
      "until PlayScript.ReadyRunFlag == true 10",
      "until MakeCube.DefMaxX > 3 \"2\"",
      "click MenuGroup/Canvas/PbPlayMahjong",
      "click MenuGroup/Canvas/PbPlaySummer",
      "click MenuGroup/Canvas/PbEasy",
      "click MenuGroup/Canvas/PbHard",
      "click MenuGroup/Canvas/PbContinue",
      "click MenuGroup/Canvas/PbHelp",
      "click MenuGroup/Canvas/pb_home",
      "click MenuGroup/Canvas/pb_hint",
      "click MenuGroup/Canvas/pb_reshuffle",
      "click MenuGroup/Canvas/pb_pause",
      "click FinalGroup/MidPass/Canvas/PbNext",
      "tap 360 640",
      "tap -5 99999",
      "tap-cell 1 1",
      "tap-cell 2 1",
      "tap-cell 60 -3",
      "tap-object \"Main Camera\"",
      "tap-object MenuGroup/Canvas/TextLevel",
      "back",
      "prefs set RdProgressCleanFlag int 2",
      "prefs set RdLevel int 7",
      "prefs set RdTabDefBuf1 string 0RR0000000000000",
      "prefs set RdTabDefBuf2 string \"\"",
      "prefs get RdLevel",
      "send Scripts SeledObject string MJ:1:1:1",
      "send Scripts SetHint int 0",
      "send Scripts SetReshuffle int 0",
      "send Scripts BonusStart1",
      "send Scripts HideBonusCard",
      "send Scripts BonusSeledObject string Bonus_0_0_5",
      "send Scripts StartContinue",
      "send Scripts Start1",
      "send Scripts SetLine0 pos 1,2,3",
      "send Scripts StartLine float 0.4",
      "load-scene Menu",
      "load-scene MainGame",
      "load-scene Start",
      "dump state",
      "dump board",
      "dump objects MenuGroup",
      "dump log",
      "dump sounds",
      "dump ads",
      "quit",
      "# a comment",
      ""};
  // Words put in place of a line's last one: numbers just outside the 32-bit integer range,
  // floating-point extremes, an unclosed quote, a very long word and bytes that are not valid
  // UTF-8.
  static const std::vector<std::string> kWords = {"-1",
                                                  "0",
                                                  "2147483648",
                                                  "-2147483649",
                                                  "1e308",
                                                  "nan",
                                                  "inf",
                                                  "3.4e38",
                                                  "1e-45",
                                                  "\"\"",
                                                  "\"a b",
                                                  "#",
                                                  std::string(300, 'x'),
                                                  "\xff\xfe",
                                                  "MJ:1:1:1",
                                                  "==",
                                                  "<",
                                                  "int",
                                                  "pos",
                                                  "1,2",
                                                  "Scripts",
                                                  "string"};
  RunTarget(
      "ScriptLines", 200, 14,
      [](Gen& g) {
        Bytes in(1, g.Byte());
        // Six inputs in ten first click through the menu and wait for the run flag, so their later
        // lines act on a started game; the others start from the first line drawn.
        if (g.Chance(60))
          in +=
              "frames 45\nclick MenuGroup/Canvas/PbPlayAnimal\nframes 1\n"
              "click MenuGroup/Canvas/PbEasy\nuntil PlayScript.ReadyRunFlag == true 10\n";
        for (int n = 1 + g.Below(12); n > 0; --n) {
          std::string line = g.Pick(kLines);
          // Draws 3 and 4 change nothing, so two lines in five go in as they stand.
          switch (g.Below(5)) {
            case 0: {  // a word replaced
              const size_t space = line.rfind(' ');
              // Keeps everything up to the last space: "frames 60" with "-1" becomes "frames -1".
              // A line without a space, such as "quit", is replaced whole.
              line = (space == std::string::npos ? std::string() : line.substr(0, space + 1)) +
                     g.Pick(kWords);
              break;
            }
            case 1:  // cut short
              // The extra one lets the whole line survive and keeps Below() from getting zero when
              // the line is empty.
              line =
                  line.substr(0, static_cast<size_t>(g.Below(static_cast<int>(line.size()) + 1)));
              break;
            case 2:  // a byte changed
              // An empty line has no byte to change, and Below(0) would divide by zero.
              if (!line.empty())
                line[static_cast<size_t>(g.Below(static_cast<int>(line.size())))] = g.Byte();
              break;
            default:
              break;
          }
          // The changed byte may be a line break, which would turn one script line into two.
          for (char& c : line)
            if (c == '\n') c = ' ';
          in += line + "\n";
        }
        return in;
      },
      fuzz::ScriptLines);
}

}  // namespace
