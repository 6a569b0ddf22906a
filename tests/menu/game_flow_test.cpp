// The whole game in the scripted mode, from launch: the start-up scene moves
// on to the menu, a tile set and a difficulty start a run, the first stage is
// cleared pair by pair, a bonus card is turned, Next starts the second stage
// and the prize is granted when its clock starts.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The real binary in the scripted mode, fed one line at a time; each dump is
// read back before the next command, as a program driving the game would.
class ScriptedGame {
 public:
  explicit ScriptedGame(const fs::path& dataDir) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    const std::string dir = dataDir.string();
    std::vector<std::string> args = {PAIRPATH_BINARY, "--headless", "--seed",   "1",
                                     "--data-dir",    dir,          "--script", "-"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const bool spawned =
        posix_spawn(&pid_, PAIRPATH_BINARY, &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    toGame_ = in[1];
    fromGame_ = out[0];
    if (!spawned) pid_ = -1;
  }
  ~ScriptedGame() {
    if (toGame_ >= 0) close(toGame_);
    if (fromGame_ >= 0) close(fromGame_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  bool running() const { return pid_ > 0; }

  void Send(const std::string& line) {
    const std::string text = line + "\n";
    size_t done = 0;
    while (done < text.size()) {
      const ssize_t n = write(toGame_, text.data() + done, text.size() - done);
      if (n <= 0) return;
      done += static_cast<size_t>(n);
    }
  }
  // Sends a dump command and parses its line; null when the game has stopped.
  json Dump(const std::string& command = "dump state") {
    Send(command);
    std::string line;
    char c;
    while (read(fromGame_, &c, 1) == 1) {
      if (c == '\n') return json::parse(line, nullptr, false);
      line += c;
    }
    return nullptr;
  }
  // Quits the game and returns its exit status.
  int Quit() {
    Send("quit");
    close(toGame_);
    toGame_ = -1;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int toGame_ = -1;
  int fromGame_ = -1;
};

class GameFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A game that stops early closes its end of the pipe; the test reports
    // it instead of dying of the signal.
    std::signal(SIGPIPE, SIG_IGN);
    dir_ = fs::temp_directory_path() / ("pairpath-flow-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(GameFlowTest, LaunchMenuRunStageBonusAndNextStageWithThePrize) {
  ScriptedGame game(dir_);
  ASSERT_TRUE(game.running());

  // Start -> Menu 0.75 s after launch.
  game.Send("until scene == Menu 5");
  json s = game.Dump();
  ASSERT_TRUE(s.is_object()) << "the game stopped before the menu";
  EXPECT_GE(s["time"].get<double>(), 0.75 - 1e-4);
  EXPECT_LE(s["time"].get<double>(), 0.75 + 1.0 / 60 + 1e-4);
  EXPECT_EQ(s["StartScript.Langauge"], "English");

  // A tile set, then a difficulty: a new easy run.
  game.Send("click MenuGroup/Canvas/PbPlayMahjong");
  game.Send("frames 1");
  game.Send("click MenuGroup/Canvas/PbEasy");
  game.Send("until scene == MainGame 5");
  game.Send("until PlayScript.StartRunFlag == true 10");
  s = game.Dump();
  ASSERT_TRUE(s.is_object()) << "the stage did not start";
  EXPECT_EQ(s["MenuScript.SelStyle"], 0);
  EXPECT_EQ(s["MenuScript.SelLevel"], 0);
  EXPECT_EQ(s["PlayScript.CardAmount"], 64);

  // Clear the board: each time, tap the pair the board counted as linkable.
  for (int pairs = 0; pairs <= 40; ++pairs) {
    s = game.Dump();
    ASSERT_TRUE(s.is_object()) << "the game stopped after " << pairs << " pairs";
    if (s["PlayScript.FinalFlag"] != 0) break;
    game.Send("tap-cell " + s["MakeCube.enPairHitX1"].dump() + " " +
              s["MakeCube.enPairHitY1"].dump());
    game.Send("frames 8");
    game.Send("tap-cell " + s["MakeCube.enPairHitX2"].dump() + " " +
              s["MakeCube.enPairHitY2"].dump());
    game.Send("frames 20");
  }
  ASSERT_EQ(s["PlayScript.FinalFlag"], 1) << "the stage was not won";
  EXPECT_EQ(s["PlayScript.CardAmount"], 0);

  // The bonus round: four cards; one is turned once the guard has run out.
  game.Send("until PlayScript.GameOverType == 210 10");
  game.Send("until BonusScript.BusyTime <= 0 2");
  s = game.Dump();
  ASSERT_TRUE(s.is_object()) << "no bonus round";
  ASSERT_EQ(s["BonusScript.cards"].size(), 4u);
  const std::string card = s["BonusScript.cards"][1];
  const int prize = card.back() - '0';
  game.Send("tap-object " + card);
  game.Send("frames 1");
  s = game.Dump();
  EXPECT_EQ(s["BonusScript.SeledFlag"], true);
  EXPECT_EQ(s["PlayScript.SeledBonusFlag"], true);
  EXPECT_EQ(s["PlayScript.SeledBonusValue"], prize);
  game.Send("until BonusScript.SeledCardOpened == true 2");

  // Next: the second stage keeps the prize until its clock starts.
  game.Send("frames 180");
  game.Send("click FinalGroup/MidPass/Canvas/PbNext");
  game.Send("until MenuScript.SelStep == 1 5");
  s = game.Dump();
  ASSERT_TRUE(s.is_object()) << "Next did not start the second stage";
  EXPECT_EQ(s["PlayScript.SeledBonusValue"], prize);
  game.Send("until PlayScript.StartRunFlag == true 10");
  s = game.Dump();
  ASSERT_TRUE(s.is_object()) << "the second stage did not start";
  EXPECT_EQ(s["PlayScript.SeledBonusValue"], -1);
  if (prize <= 3) {
    const float seconds = 5.0f * static_cast<float>(prize + 1);
    EXPECT_NEAR(s["MenuScript.CurrentRunTime"].get<float>(), -seconds, 0.05f);
  } else {
    EXPECT_EQ(s[prize == 4 ? "MenuScript.HintCount" : "MenuScript.ReshuffleCount"], 4);
  }

  // Each start of a stage showed the interstitial loaded on arrival in the menu.
  const json ads = game.Dump("dump ads");
  int shows = 0;
  for (const json& call : ads) shows += call.get<std::string>().rfind("Show interstitial", 0) == 0;
  EXPECT_EQ(shows, 2);
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
