// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Every command of the scripted mode: the table at the bottom names each one
// with its usage; the handlers above it check their arguments and act.
#include "app/script_commands.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <utility>

#include "app/dumps.hpp"
#include "modes/deal_date.hpp"
#include "modes/mode_launch.hpp"
#include "platform/physics.hpp"
#include "platform/ui.hpp"

namespace app {

namespace {

using nlohmann::json;
using R = StepResult;

// ---- argument parsing -------------------------------------------------------

bool ParseInt(const std::string& text, long long lo, long long hi, long long& out) {
  long long v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole word must be a number in range: a leading blank, a plus sign, trailing characters
  // and overflow all fail, and the output keeps its old value.
  if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}

// Parses in 64 bits first, so 2147483648 is refused instead of wrapping to a negative int.
bool ParseInt32(const std::string& text, int& out) {
  long long v = 0;
  if (!ParseInt(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v))
    return false;
  out = static_cast<int>(v);
  return true;
}

bool ParseDouble(const std::string& text, double& out) {
  // strtod would skip leading blanks, which a quoted word can hold, so they are refused here.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  // The end check rejects "1.5s"; isfinite rejects "nan", "inf" and values such as 1e999 that
  // overflow to infinity.
  if (end != text.c_str() + text.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool ParseFloat(const std::string& text, float& out) {
  double v = 0;
  // Casting a double beyond the float range is undefined, so 1e39 is refused before the cast. Tiny
  // values pass and may round to zero.
  if (!ParseDouble(text, v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(v);
  return true;
}

// "x,y,z"
bool ParseVec3(const std::string& text, pp::Vec3& out) {
  // For "1,2,3" the commas are at 1 and 3. A further comma stays in the last part, where
  // ParseFloat rejects it. On failure the output may already hold the leading parts, so callers
  // must discard it.
  size_t a = text.find(','), b = a == std::string::npos ? a : text.find(',', a + 1);
  if (b == std::string::npos) return false;
  return ParseFloat(text.substr(0, a), out.x) && ParseFloat(text.substr(a + 1, b - a - 1), out.y) &&
         ParseFloat(text.substr(b + 1), out.z);
}

// Every kFailed result needs a message, because RunLine asserts that one was set and prints it
// after the line number.
R Fail(ScriptedMode& mode, std::string message) {
  mode.SetFailure(std::move(message));
  return R::kFailed;
}

// ---- time -------------------------------------------------------------------

R Frames(ScriptedMode& mode, const CommandCall& call) {
  long long n = 0;
  float dt = kScriptFrameTime;
  if (call.count() < 1 || call.count() > 2 || !ParseInt(call[0], 0, 100000000, n))
    return R::kMalformed;
  // The sign is tested on the float, so a step like 1e-60 that rounds to zero is malformed too.
  if (call.count() == 2 && (!ParseFloat(call[1], dt) || dt <= 0)) return R::kMalformed;
  for (long long i = 0; i < n; ++i)
    if (!mode.Frame(dt)) break;  // the game quit by itself; later dumps still work
  return R::kContinue;
}

// Longer waits are a mistake in the script (and would overflow the frame count).
constexpr double kMaxWaitSeconds = 1e6;

enum class Op { kEq, kNe, kLt, kLe, kGt, kGe };

// Matches the whole word, so "=" or "=>" is not an operator and makes the line malformed.
bool ParseOp(const std::string& text, Op& op) {
  static constexpr std::pair<std::string_view, Op> kOps[] = {{"==", Op::kEq}, {"!=", Op::kNe},
                                                             {"<", Op::kLt},  {"<=", Op::kLe},
                                                             {">", Op::kGt},  {">=", Op::kGe}};
  for (auto [name, o] : kOps)
    if (text == name) {
      op = o;
      return true;
    }
  return false;
}

// VALUE of `until`: true/false, null, a number, else a string (a quoted word
// is always a string).
json ParseValue(const ScriptWord& word) {
  if (!word.quoted) {
    if (word.text == "true") return true;
    if (word.text == "false") return false;
    if (word.text == "null") return nullptr;
    double v = 0;
    // Every unquoted number becomes a double, so 5 and 5.0 are the same value; text that is not
    // entirely a number falls through to a string.
    if (ParseDouble(word.text, v)) return v;
  }
  return word.text;
}

// Used for doubles and for strings. Strings compare character by character, so "10" is less than
// "9".
template <class T>
bool Compare(const T& a, Op op, const T& b) {
  switch (op) {
    case Op::kEq:
      return a == b;
    case Op::kNe:
      return a != b;
    case Op::kLt:
      return a < b;
    case Op::kLe:
      return a <= b;
    case Op::kGt:
      return a > b;
    case Op::kGe:
      return a >= b;
  }
  return false;
}

// Numbers and truth values compare as numbers (true is 1), strings as text;
// values of different kinds are only ever unequal.
bool Holds(const json& field, Op op, const json& value) {
  auto numeric = [](const json& j) { return j.is_number() || j.is_boolean(); };
  auto number = [](const json& j) {
    return j.is_boolean() ? (j.get<bool>() ? 1.0 : 0.0) : j.get<double>();
  };
  // Integers are compared as doubles too; a field that is true satisfies both "== 1" and "> 0".
  if (numeric(field) && numeric(value)) return Compare(number(field), op, number(value));
  if (field.is_string() && value.is_string())
    return Compare(field.get_ref<const std::string&>(), op, value.get_ref<const std::string&>());
  // Two nulls count as equal, so <= and >= hold as well as ==.
  if (field.is_null() && value.is_null()) return op == Op::kEq || op == Op::kLe || op == Op::kGe;
  // Arrays and objects also end here, since ParseValue never builds one: such a field satisfies !=
  // against any value and nothing else.
  return op == Op::kNe;
}

// Tests the field before running each frame, so a condition that already holds costs no frame and
// a limit of 0 seconds is a single test. Running out of time is a failed command, not a malformed
// one.
R Until(ScriptedMode& mode, const CommandCall& call) {
  Op op{};
  double maxSeconds = 0;
  if (call.count() != 4 || !ParseOp(call[1], op) || !ParseDouble(call[3], maxSeconds) ||
      maxSeconds < 0 || maxSeconds > kMaxWaitSeconds)
    return R::kMalformed;
  const std::string& field = call[0];
  // Taken from the split line and not from call[2], because ParseValue needs to know whether the
  // word was quoted.
  const json value = ParseValue(call.line.words[call.first + 2]);
  // Rounds up to whole frames: 1 second gives 60 and 0.01 second gives 1. The small subtraction
  // keeps rounding noise just above a whole number from adding a frame.
  const long long maxFrames =
      static_cast<long long>(std::ceil(maxSeconds / kScriptFrameTime - 1e-6));

  // A field that is missing may appear later (the board's fields come with
  // the play scene), so it only counts as "does not hold yet".
  // Most fields are scalars; the grids and lists are only built for a field
  // that is one of them.
  const bool arrays =
      !DumpState(mode.engine(), false).contains(field) && DumpState(mode.engine()).contains(field);
  json current;
  bool present = false;
  for (long long frames = 0;; ++frames) {
    json state = DumpState(mode.engine(), arrays);
    auto it = state.find(field);
    present = it != state.end();
    // Copied out of the state, which ends with this pass of the loop, because the failure message
    // below still needs the last value.
    current = present ? *it : json();
    if (present && Holds(current, op, value)) return R::kContinue;
    // The limit is checked after the test, so a limit of 60 frames allows 61 tests. When Frame
    // returns false the loop ends without testing again.
    if (frames >= maxFrames || !mode.Frame(kScriptFrameTime)) break;
  }
  std::string why = mode.engine().quitDone() ? "the game has quit" : "it still does not hold";
  // The replace handler keeps bytes that are not UTF-8 from throwing while the message is built.
  std::string now =
      present ? field + " is " + current.dump(-1, ' ', false, json::error_handler_t::replace)
              : "there is no field " + field;
  return Fail(mode, "until " + field + " " + call[1] + " " + call[2] + ": " + why + " after " +
                        call[3] + " s (" + now + ")");
}

// ---- input ------------------------------------------------------------------

// Screen pixels from the top left, as scripts give them, to the engine's
// pixels from the bottom left.
void PressAt(ScriptedMode& mode, float x, float yDown) {
  // On a screen 1280 pixels high, a script's y of 100 becomes 1180.
  mode.engine().InjectPress(
      pp::Vec2(x, static_cast<float>(mode.engine().backend().ScreenHeight()) - yDown));
}

// Like the other input commands it only injects the event and runs no frame itself, so a script
// needs a frames or until command afterwards to see the effect.
R Tap(ScriptedMode& mode, const CommandCall& call) {
  float x = 0, y = 0;
  if (call.count() != 2 || !ParseFloat(call[0], x) || !ParseFloat(call[1], y)) return R::kMalformed;
  PressAt(mode, x, y);
  return R::kContinue;
}

// Does not go through PressAt: both positions used here already count y upward, and flipping them
// would press the mirrored point.
R TapObject(ScriptedMode& mode, const CommandCall& call) {
  if (call.count() != 1) return R::kMalformed;
  pp::GameObject* obj = mode.engine().world().Find(call[0]);
  if (!obj) return Fail(mode, "no object " + call[0]);
  // UI elements already live in screen pixels (y upward).
  if (obj->GetComponent<pp::UiRect>()) {
    mode.engine().InjectPress(pp::Vec2(obj->position().x, obj->position().y));
    return R::kContinue;
  }
  // Other objects have world positions, which only a camera can turn into a screen point, so a
  // scene without one makes the command fail.
  pp::GameObject* camera = pp::MainCamera();
  if (!camera) return Fail(mode, "no camera to see " + call[0] + " through");
  pp::Vec3 p = pp::WorldToScreenPoint(*camera, obj->position());
  mode.engine().InjectPress(pp::Vec2(p.x, p.y));
  return R::kContinue;
}

R TapCell(ScriptedMode& mode, const CommandCall& call) {
  int x = 0, y = 0;
  if (call.count() != 2 || !ParseInt32(call[0], x) || !ParseInt32(call[1], y)) return R::kMalformed;
  pp::Vec2 point;
  // The cell numbers are not checked against the board here; this handler fails only when no point
  // can be computed.
  if (!CellScreenPoint(x, y, point))
    return Fail(mode, "no board (or no camera) to find cell " + call[0] + " " + call[1] + " on");
  mode.engine().InjectPress(point);
  return R::kContinue;
}

// Addresses the button itself instead of a screen position. An inactive button is an error, so a
// script learns that the click could not happen.
R Click(ScriptedMode& mode, const CommandCall& call) {
  if (call.count() != 1) return R::kMalformed;
  pp::GameObject* obj = mode.engine().world().Find(call[0]);
  if (!obj || !obj->GetComponent<pp::UiButton>()) return Fail(mode, "no button " + call[0]);
  if (!obj->activeInHierarchy()) return Fail(mode, "button " + call[0] + " is not active");
  mode.engine().InjectClick(*obj);
  return R::kContinue;
}

R Back(ScriptedMode& mode, const CommandCall& call) {
  if (call.count() != 0) return R::kMalformed;
  mode.engine().InjectBackKey();
  return R::kContinue;
}

R KeyCommand(ScriptedMode& mode, const CommandCall& call) {
  if (call.count() != 1) return R::kMalformed;
  static constexpr std::pair<std::string_view, pp::Key> kKeys[] = {
      {"left", pp::Key::Left},
      {"right", pp::Key::Right},
      {"up", pp::Key::Up},
      {"down", pp::Key::Down},
      {"tab", pp::Key::Tab},
      {"shift-tab", pp::Key::BackTab},
      {"enter", pp::Key::Enter},
      {"space", pp::Key::Enter},
      {"f1", pp::Key::F1},
      {"ctrl-z", pp::Key::Undo},
      {"ctrl-shift-z", pp::Key::Redo},
      {"ctrl-y", pp::Key::Redo},
      {"f2", pp::Key::Restart},
      {"h", pp::Key::H},
      {"r", pp::Key::R},
      {"p", pp::Key::P},
      {"backspace", pp::Key::Backspace}};
  if (call[0] == "escape") {
    mode.engine().InjectBackKey();
    return R::kContinue;
  }
  if (call[0].size() == 1 && call[0][0] >= '0' && call[0][0] <= '9') {
    mode.engine().InjectKey(
        static_cast<pp::Key>(static_cast<int>(pp::Key::Digit0) + call[0][0] - '0'));
    return R::kContinue;
  }
  for (const auto& [name, key] : kKeys)
    if (call[0] == name) {
      mode.engine().InjectKey(key);
      return R::kContinue;
    }
  return R::kMalformed;
}

R Quit(ScriptedMode& mode, const CommandCall& call) {
  if (call.count() != 0) return R::kMalformed;
  mode.engine().Quit();
  // Run ends with the success status on this result and reads no further lines.
  return R::kQuit;
}

// ---- prefs, messages, scenes --------------------------------------------------

R PrefsSet(ScriptedMode& mode, const CommandCall& call) {
  if (call.count() < 3) return R::kMalformed;
  pp::Prefs& prefs = mode.engine().prefs();
  const std::string& key = call[0];
  const std::string& type = call[1];
  // Handled before the exact count check because a string may span several words. Rest keeps the
  // blanks between them as written, and drops the quotes only when the value is a single quoted
  // word.
  if (type == "string") {
    prefs.SetString(key, call.Rest(2));
    return R::kContinue;
  }
  if (call.count() != 3) return R::kMalformed;
  if (type == "int") {
    int v = 0;
    if (!ParseInt32(call[2], v)) return R::kMalformed;
    prefs.SetInt(key, v);
  } else if (type == "float") {
    float v = 0;
    if (!ParseFloat(call[2], v)) return R::kMalformed;
    prefs.SetFloat(key, v);
  } else {
    return R::kMalformed;
  }
  return R::kContinue;
}

R PrefsGet(ScriptedMode& mode, const CommandCall& call) {
  if (call.count() != 1) return R::kMalformed;
  // Stays null when the key is not stored, so a missing key prints as null and is not an error.
  json value;
  if (auto stored = mode.engine().prefs().Get(call[0])) {
    if (auto* i = std::get_if<std::int32_t>(&*stored))
      value = *i;
    else if (auto* f = std::get_if<float>(&*stored))
      value = DumpFloat(*f);
    else
      value = std::get<std::string>(*stored);
  }
  mode.Print(json{{call[0], value}});
  return R::kContinue;
}

R Send(ScriptedMode& mode, const CommandCall& call) {
  // Exactly three words would be a type without its value, which is malformed; with two, the
  // message goes out with the default argument.
  if (call.count() != 2 && call.count() < 4) return R::kMalformed;
  pp::MessageArg arg;
  if (call.count() >= 4) {
    const std::string& type = call[2];
    if (type == "string") {
      arg = call.Rest(3);
    } else if (call.count() != 4) {
      return R::kMalformed;
    } else if (type == "int") {
      int v = 0;
      if (!ParseInt32(call[3], v)) return R::kMalformed;
      arg = v;
    } else if (type == "float") {
      float v = 0;
      if (!ParseFloat(call[3], v)) return R::kMalformed;
      arg = v;
    } else if (type == "pos") {
      pp::Vec3 v{};
      if (!ParseVec3(call[3], v)) return R::kMalformed;
      arg = v;
    } else {
      return R::kMalformed;
    }
  }
  // Looked up only after the argument has been parsed, so a badly written line is reported as
  // malformed even when the object is missing too.
  pp::GameObject* obj = mode.engine().world().Find(call[0]);
  if (!obj) return Fail(mode, "no object " + call[0]);
  pp::SendMessage(pp::ObjectRef(obj), call[1], arg);
  return R::kContinue;
}

R LoadScene(ScriptedMode& mode, const CommandCall& call) {
  if (call.count() != 1) return R::kMalformed;
  // Checked first so that a misspelt scene name fails on its own line of the script.
  if (!mode.engine().world().HasScene(call[0])) return Fail(mode, "no scene " + call[0]);
  mode.engine().world().LoadScene(call[0]);
  return R::kContinue;
}

// ---- deals --------------------------------------------------------------------

R DateCommand(ScriptedMode& mode, const CommandCall& call) {
  if (call.count() != 1) return R::kMalformed;
  if (call[0] == "local") {
    modes::SetDealDate(std::nullopt);
    return R::kContinue;
  }
  const auto date = modes::ParseIsoDate(call[0]);
  if (!date) return R::kMalformed;
  modes::SetDealDate(*date);
  (void)mode;
  return R::kContinue;
}

// deal N [SET] [LEVEL] [timed|relaxed], the words in any order after N.
R DealCommand(ScriptedMode& mode, const CommandCall& call) {
  if (call.count() < 1 || call.count() > 4) return R::kMalformed;
  long long number = 0;
  if (!ParseInt(call[0], modes::kFirstDealNumber, modes::kLastDealNumber, number))
    return R::kMalformed;
  modes::DealKind kind;
  modes::Pace pace = modes::Pace::Timed;
  for (size_t i = 1; i < call.count(); ++i) {
    if (call[i] == "relaxed" || call[i] == "timed")
      pace = call[i] == "relaxed" ? modes::Pace::Relaxed : modes::Pace::Timed;
    else if (!modes::LevelOfName(call[i], kind.level) && !modes::SetOfName(call[i], kind.set))
      return R::kMalformed;
  }
  modes::StartNumberedDeal(static_cast<int>(number), kind, pace);
  (void)mode;
  return R::kContinue;
}

R DailyCommand(ScriptedMode& mode, const CommandCall& call) {
  if (call.count() != 0) return R::kMalformed;
  modes::StartDailyDeal();
  (void)mode;
  return R::kContinue;
}

R DumpDealCommand(ScriptedMode& mode, const CommandCall& call) {
  if (call.count() != 0) return R::kMalformed;
  mode.Print(DumpDeal(mode.engine()));
  return R::kContinue;
}

// ---- dumps ------------------------------------------------------------------

R DumpStateCommand(ScriptedMode& mode, const CommandCall& call) {
  if (call.count() != 0) return R::kMalformed;
  mode.Print(DumpState(mode.engine()));
  return R::kContinue;
}

R DumpObjectsCommand(ScriptedMode& mode, const CommandCall& call) {
  if (call.count() > 1) return R::kMalformed;
  mode.Print(DumpObjects(mode.engine(), call.count() == 1 ? call[0] : std::string()));
  return R::kContinue;
}

R DumpLog(ScriptedMode& mode, const CommandCall& call) {
  if (call.count() != 0) return R::kMalformed;
  json lines = json::array();
  // TakeLog empties the buffer, so each line is printed by one dump only and the next dump starts
  // after it.
  for (const auto& line : mode.TakeLog())
    lines.push_back({{"text", line.text}, {"error", line.error}});
  mode.Print(lines);
  return R::kContinue;
}

R DumpSounds(ScriptedMode& mode, const CommandCall& call) {
  if (call.count() != 0) return R::kMalformed;
  json plays = json::array();
  // Covers the plays since the previous dump, but no more than the engine's own history still
  // holds.
  for (const auto& p : mode.TakeSounds())
    plays.push_back({{"clip", p.clip}, {"volume", DumpFloat(p.volume)}, {"frame", p.frame}});
  mode.Print(plays);
  return R::kContinue;
}

R DumpBoardCommand(ScriptedMode& mode, const CommandCall& call) {
  if (call.count() != 0) return R::kMalformed;
  mode.Print(DumpBoard());
  return R::kContinue;
}

R DumpModesCommand(ScriptedMode& mode, const CommandCall& call) {
  if (call.count() != 0) return R::kMalformed;
  mode.Print(DumpModes());
  return R::kContinue;
}

R DumpAdsCommand(ScriptedMode& mode, const CommandCall& call) {
  if (call.count() != 0) return R::kMalformed;
  mode.Print(DumpAds());
  return R::kContinue;
}

constexpr ScriptCommand kCommands[] = {
    {"frames", "frames N [DT]", Frames},
    {"until", "until FIELD OP VALUE MAXSECONDS", Until},
    {"tap", "tap X Y", Tap},
    {"tap-object", "tap-object NAME", TapObject},
    {"tap-cell", "tap-cell X Y", TapCell},
    {"click", "click PATH", Click},
    {"back", "back", Back},
    {"key",
     "key left|right|up|down|tab|shift-tab|enter|space|f1|h|r|p|ctrl-z|ctrl-shift-z|ctrl-y|f2|"
     "0..9|backspace|escape",
     KeyCommand},
    {"quit", "quit", Quit},
    {"prefs set", "prefs set KEY int|float|string VALUE", PrefsSet},
    {"prefs get", "prefs get KEY", PrefsGet},
    {"send", "send OBJECT MESSAGE [int|float|string|pos VALUE]", Send},
    {"load-scene", "load-scene NAME", LoadScene},
    {"date", "date YYYY-MM-DD|local", DateCommand},
    {"deal", "deal N [mahjong|animal|summer] [easy|medium|hard] [timed|relaxed]", DealCommand},
    {"daily", "daily", DailyCommand},
    {"dump deal", "dump deal", DumpDealCommand},
    {"dump state", "dump state", DumpStateCommand},
    {"dump objects", "dump objects [PATHPREFIX]", DumpObjectsCommand},
    {"dump log", "dump log", DumpLog},
    {"dump sounds", "dump sounds", DumpSounds},
    {"dump board", "dump board", DumpBoardCommand},
    {"dump ads", "dump ads", DumpAdsCommand},
    {"dump modes", "dump modes", DumpModesCommand},
};

}  // namespace

// The table has static storage, so the span and pointers into it stay valid for the whole run.
std::span<const ScriptCommand> ScriptCommands() { return kCommands; }

}  // namespace app
