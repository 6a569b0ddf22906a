// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "app/options.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <random>
#include <string_view>

#include "look/help_text.hpp"
#include "modes/deal_date.hpp"
#include "modes/mode_launch.hpp"
#include "state/version.hpp"

namespace app {

namespace {

bool ParseInt(std::string_view text, long long lo, long long hi, long long& out) {
  long long v = 0;
  // from_chars skips no blanks and takes no plus sign, and reports overflow through ec. Comparing
  // end with the end of the text rejects trailing characters, so "12x" fails although 12 was read.
  // The output is written only on success.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}

// "WxH" with both sides from 1 to 16384 pixels.
bool ParseSize(std::string_view text, int& w, int& h) {
  // "720x1280" splits at index 3 into 720 and 1280. "720x" fails on its empty second half and
  // "1x2x3" on "2x3". Neither side is stored unless both are good.
  size_t x = text.find('x');
  long long a = 0, b = 0;
  if (x == std::string_view::npos || !ParseInt(text.substr(0, x), 1, 16384, a) ||
      !ParseInt(text.substr(x + 1), 1, 16384, b))
    return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

// One option: its name, the name of its value (null for a flag), its help line
// and what it does to the options. `apply` returns false for a bad value.
struct OptionRow {
  std::string_view name;
  // Also tells the parser whether to take a value: a null here makes "--mute=1" an error and
  // leaves the next argument alone.
  const char* value;
  const char* help;
  bool (*apply)(Options& o, std::string_view v);
};

constexpr OptionRow kOptions[] = {
    {"--size", "WxH", "window size in pixels (default: portrait, 85% of the display height)",
     [](Options& o, std::string_view v) { return ParseSize(v, o.width, o.height); }},
    {"--fullscreen", nullptr, "fill the display",
     [](Options& o, std::string_view) {
       o.fullscreen = true;
       return true;
     }},
    {"--data-dir", "DIR", "where the settings and the saved run live",
     [](Options& o, std::string_view v) {
       o.dataDir = v;
       return !v.empty();
     }},
    {"--seed", "N", "seed of the random source (default: 1 without a window, else fresh)",
     [](Options& o, std::string_view v) {
       long long n = 0;
       if (!ParseInt(v, 0, 4294967295LL, n)) return false;
       o.seed = static_cast<std::uint32_t>(n);
       return true;
     }},
    {"--language", "NAME", "device language, e.g. English, ChineseSimplified",
     [](Options& o, std::string_view v) {
       o.language = v;
       return !v.empty();
     }},
    {"--mute", nullptr, "play no sound",
     [](Options& o, std::string_view) {
       o.mute = true;
       return true;
     }},
    {"--ads", "preview", "draw placeholder adverts",
     [](Options& o, std::string_view v) {
       o.adsPreview = true;
       return v == "preview";
     }},
    {"--screenshot", "FILE", "render offscreen and save a PNG after --frames frames (default 1)",
     [](Options& o, std::string_view v) {
       o.screenshotFile = v;
       return !v.empty();
     }},
    {"--frames", "N", "quit after N frames",
     [](Options& o, std::string_view v) {
       long long n = 0;
       if (!ParseInt(v, 1, 100000000, n)) return false;
       o.frames = static_cast<int>(n);
       return true;
     }},
    {"--headless", nullptr, "run without a window (with --script or --frames)",
     [](Options& o, std::string_view) {
       o.headless = true;
       return true;
     }},
    {"--script", "FILE|-", "run the commands of FILE, or of stdin (see docs/scripted-mode.md)",
     [](Options& o, std::string_view v) {
       o.scriptFile = v;
       return !v.empty();
     }},
    {"--screen", "WxH", "screen size without a window (default 720x1280)",
     [](Options& o, std::string_view v) { return ParseSize(v, o.screenWidth, o.screenHeight); }},
    {"--autoplay", nullptr, "play by itself; exit status 4 when the game breaks an invariant",
     [](Options& o, std::string_view) {
       o.autoplay = true;
       return true;
     }},
    {"--runs", "N", "with --autoplay: stop after N runs (default 1 with --headless, else none)",
     [](Options& o, std::string_view v) {
       long long n = 0;
       if (!ParseInt(v, 1, 100000000, n)) return false;
       o.runs = static_cast<int>(n);
       return true;
     }},
    {"--deal", "N", "start numbered deal N (1..999999) at once, Mahjong and Easy unless said",
     [](Options& o, std::string_view v) {
       long long n = 0;
       if (!ParseInt(v, modes::kFirstDealNumber, modes::kLastDealNumber, n)) return false;
       o.deal = static_cast<int>(n);
       return true;
     }},
    {"--tile-set", "mahjong|animal|summer", "with --deal: the tile set",
     [](Options& o, std::string_view v) {
       tile_sets::TileSet set;
       o.tileSet = v;
       return modes::SetOfName(v, set);
     }},
    {"--difficulty", "easy|medium|hard", "with --deal: the difficulty",
     [](Options& o, std::string_view v) {
       int level = 0;
       o.difficulty = v;
       return modes::LevelOfName(v, level);
     }},
    {"--relaxed", nullptr, "with --deal: relaxed play (no countdown; undo, redo, restart)",
     [](Options& o, std::string_view) {
       o.relaxed = true;
       return true;
     }},
    {"--daily", nullptr, "start today's daily deal at once",
     [](Options& o, std::string_view) {
       o.daily = true;
       return true;
     }},
    {"--date", "YYYY-MM-DD", "the day the daily deal goes by (default: today, local time)",
     [](Options& o, std::string_view v) {
       o.date = v;
       return modes::ParseIsoDate(v).has_value();
     }},
    {"--renderer", "auto|gpu|software",
     "how the window is drawn (auto: the GPU only with a hardware GL driver)",
     [](Options& o, std::string_view v) {
       o.renderer = v;
       return v == "auto" || v == "gpu" || v == "software";
     }},
    {"--frame-stats", nullptr, "print frame time statistics at exit",
     [](Options& o, std::string_view) {
       o.frameStats = true;
       return true;
     }},
    {"--frame-log", "FILE", "write each frame's wall and CPU time and scene to FILE",
     [](Options& o, std::string_view v) {
       o.frameLog = v;
       return !v.empty();
     }},
    {"--ad-banner-id", "ID", "banner advert unit",
     [](Options& o, std::string_view v) {
       o.adBannerId = std::string(v);
       return !v.empty();
     }},
    {"--ad-interstitial-id", "ID", "interstitial advert unit",
     [](Options& o, std::string_view v) {
       o.adInterstitialId = std::string(v);
       return !v.empty();
     }},
    {"--ad-app-id", "ID", "advert application id",
     [](Options& o, std::string_view v) {
       o.adAppId = std::string(v);
       return !v.empty();
     }},
};

// Starts from default options, so nothing parsed before the error reaches the caller.
ParsedCommandLine Fail(std::string error) {
  ParsedCommandLine r;
  r.action = CommandLineAction::kError;
  r.error = std::move(error);
  return r;
}

// Options that only make sense together.
std::string CheckCombination(const Options& o) {
  // A script may also drive a window (a scripted screenshot is taken when the
  // script ends, or after --frames frames).
  if (o.headless && o.scriptFile.empty() && o.frames == 0 && !o.autoplay)
    return "--headless needs --script or --frames";
  if (o.autoplay && !o.scriptFile.empty()) return "--autoplay and --script cannot be combined";
  if (o.runs >= 0 && !o.autoplay) return "--runs needs --autoplay";
  if ((!o.tileSet.empty() || !o.difficulty.empty() || o.relaxed) && o.deal == 0)
    return "--tile-set, --difficulty and --relaxed need --deal";
  if (o.daily && o.deal != 0) return "--daily and --deal cannot be combined";
  if (o.autoplay && (o.daily || o.deal != 0)) return "--autoplay plays classic runs, not deals";
  if (o.headless && !o.screenshotFile.empty()) return "--screenshot needs a window, not --headless";
  if (!o.scriptFile.empty() && o.frames != 0 && o.screenshotFile.empty())
    return "--frames and --script cannot be combined";
  return {};
}

}  // namespace

// --help and --version are answered only once the whole line has been read: a
// mistyped option beside them is still a mistake (a packaging script calling
// "--version --bogus" must not be told all went well).
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine result;
  CommandLineAction asked = CommandLineAction::kRun;  // the first of --help, --version
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (arg == "--help" || arg == "--version") {
      if (asked == CommandLineAction::kRun)
        asked = arg == "--help" ? CommandLineAction::kHelp : CommandLineAction::kVersion;
      continue;
    }

    std::string_view name = arg, value;
    bool inlineValue = false;
    if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      inlineValue = true;
    }
    const OptionRow* row = nullptr;
    for (const auto& s : kOptions)
      if (s.name == name) row = &s;
    if (!row) return Fail("unknown option " + std::string(arg));

    if (row->value) {
      if (!inlineValue) {
        if (i + 1 >= args.size()) return Fail(std::string(name) + " needs a value " + row->value);
        value = args[++i];
      }
    } else if (inlineValue) {
      return Fail(std::string(name) + " takes no value");
    }
    if (!row->apply(result.options, value))
      return Fail("bad value for " + std::string(name) + ": '" + std::string(value) +
                  "' (expected " + row->value + ")");
  }
  if (asked != CommandLineAction::kRun) return {asked, {}, {}};
  if (std::string error = CheckCombination(result.options); !error.empty()) return Fail(error);
  return result;
}

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return ParseCommandLine(args);
}

void StartDealIfAsked(const Options& o) {
  if (!o.date.empty()) modes::SetDealDate(modes::ParseIsoDate(o.date));
  if (o.daily) {
    modes::StartWhenMenuOpens([] { modes::StartDailyDeal(); });
  } else if (o.deal != 0) {
    modes::DealKind kind;
    if (!o.tileSet.empty()) modes::SetOfName(o.tileSet, kind.set);
    if (!o.difficulty.empty()) modes::LevelOfName(o.difficulty, kind.level);
    const modes::Pace pace = o.relaxed ? modes::Pace::Relaxed : modes::Pace::Timed;
    modes::StartWhenMenuOpens(
        [number = o.deal, kind, pace] { modes::StartNumberedDeal(number, kind, pace); });
  }
}

std::string UsageText() {
  std::string text =
      "usage: pairpath [options]\n"
      "Pair Path, a tile-linking puzzle. Without options it opens a window.\n\n";
  for (const auto& s : kOptions) {
    // The left column is padded to 32 characters; a longer one would keep its full text and push
    // its help to the right.
    std::string left = "  " + std::string(s.name) + (s.value ? std::string(" ") + s.value : "");
    if (left.size() < 32) left.resize(32, ' ');
    text += left + " " + s.help + "\n";
  }
  // These two are handled in the parser and have no row in kOptions, so their lines are written
  // and aligned by hand.
  text += "  --help                         print this text\n";
  text += "  --version                      print the version\n";
  text += "\nKeys in the window (a mouse or touch works throughout):\n";
  for (const look::KeyHelp& k : look::kKeyHelp) {
    std::string left = "  " + std::string(k.keys);
    if (left.size() < 16) left.resize(16, ' ');
    text += left + " " + k.action + "\n";
  }
  return text;
}

std::string VersionText() { return "pairpath " + std::string(version::kVersion) + "\n"; }

bool CanWriteFile(const std::string& path, std::string& why) {
  struct stat before {};
  const bool existed = stat(path.c_str(), &before) == 0;
  if (existed && S_ISDIR(before.st_mode)) {
    why = "it is a directory";
    return false;
  }
  // There is no O_TRUNC, so probing an existing file leaves its contents as they were.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  close(fd);
  if (!existed) unlink(path.c_str());
  return true;
}

std::uint32_t DefaultSeed(const Options& options) {
  // Without a fixed seed each call draws a new number, so a caller that needs the same seed twice
  // must keep the first result.
  if (options.seed) return *options.seed;
  if (options.headless || !options.screenshotFile.empty()) return 1;
  return std::random_device{}();
}

}  // namespace app
