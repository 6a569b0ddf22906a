// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The real game on a data directory that cannot be written: on a read-only
// file system, and on a disk that is full at start or fills during play. Each
// needs a tmpfs of its own; without the right to mount one the tests skip.
#include <sys/mount.h>

#include <fstream>
#include <string>
#include <vector>

#include "crash/game_process.hpp"

namespace {

using nlohmann::json;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A small tmpfs mounted on a fresh directory, unmounted at the end.
class SmallDisk {
 public:
  SmallDisk() {
    if (mount("tmpfs", dir_.path().c_str(), "tmpfs", 0, "size=512k,mode=0755") == 0)
      mounted_ = true;
  }
  ~SmallDisk() {
    if (mounted_) umount2(dir_.path().c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  std::string path() const { return dir_.path(); }
  bool MakeReadOnly() {
    return mount("tmpfs", dir_.path().c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=512k") == 0;
  }
  // Writes a file until the disk has no room left.
  void Fill() {
    std::ofstream out(dir_.path() + "/filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (out.write(block.data(), block.size())) out.flush();
  }

 private:
  crash::TempDir dir_;
  bool mounted_ = false;
};

struct Outcome {
  int status;
  std::string out, err;
};

// Runs a whole script on `data` and collects what it said.
Outcome RunScript(const std::string& data, const std::string& script, const std::string& errFile) {
  std::filesystem::remove(errFile);
  pp::test::ChildProcess game(PAIRPATH_BINARY, {"--headless", "--data-dir", data, "--script", "-"},
                              {errFile, {}});
  game.Send(script);
  game.CloseInput();
  Outcome o;
  std::string line;
  while (game.ReadLine(line)) o.out += line + "\n";
  o.status = game.Wait();
  o.err = ReadAll(errFile);
  return o;
}

// A run stored for Continue, and the menu that offers it.
constexpr const char* kStoreRun = "prefs set RdProgressCleanFlag int 2\nprefs set RdStep int 3\n";
constexpr const char* kMenuOffer =
    "until scene == Menu 5\nframes 2\nprefs get RdStep\ndump state\n";

bool OffersContinue(const std::string& out) {
  const auto lines = out.find('\n');
  if (lines == std::string::npos) return false;
  const json step = json::parse(out.substr(0, lines), nullptr, false);
  const json state = json::parse(out.substr(lines + 1), nullptr, false);
  return step.value("RdStep", 0) == 3 && state.is_object() &&
         state.value("MenuScript.SavedFileFlag", false);
}

TEST(FullOrReadOnlyDisk, AReadOnlyDirectoryStillOffersContinueAndSaysNothingIsSaved) {
  SmallDisk disk;
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs CAP_SYS_ADMIN)";
  crash::TempDir io;
  const std::string data = disk.path() + "/data";
  ASSERT_EQ(RunScript(data, kStoreRun, io.path() + "/err").status, 0);
  ASSERT_TRUE(disk.MakeReadOnly());
  const std::vector<std::string> before = Names(data);

  const Outcome look = RunScript(data, kMenuOffer, io.path() + "/err");
  EXPECT_EQ(look.status, 0) << look.err;  // nothing changed, nothing lost
  EXPECT_TRUE(OffersContinue(look.out)) << look.out;
  EXPECT_NE(look.err.find("prefs: " + data +
                          " is read-only; the saved game can be continued, but progress and "
                          "settings will not be saved"),
            std::string::npos)
      << look.err;

  const Outcome play = RunScript(data, "prefs set RdStep int 4\n", io.path() + "/err");
  EXPECT_EQ(play.status, 5);
  EXPECT_NE(play.err.find("progress could not be saved: " + data + " is read-only"),
            std::string::npos)
      << play.err;
  EXPECT_EQ(Names(data), before);
}

TEST(FullOrReadOnlyDisk, AFullDiskIsNamedAtStartAndWhenItFillsDuringPlay) {
  SmallDisk disk;
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs CAP_SYS_ADMIN)";
  crash::TempDir io;
  const std::string data = disk.path() + "/data";
  ASSERT_EQ(RunScript(data, kStoreRun, io.path() + "/err").status, 0);

  {
    // The disk fills while the game runs: its saves fail until it leaves.
    std::filesystem::remove(io.path() + "/err");
    pp::test::ChildProcess game(PAIRPATH_BINARY,
                                {"--headless", "--data-dir", data, "--script", "-"},
                                {io.path() + "/err", {}});
    ASSERT_TRUE(game.Ask("prefs get RdStep").is_object());
    disk.Fill();
    std::string big(3000, 'r');
    for (int i = 0; i < 60; ++i)
      game.Send("prefs set Row" + std::to_string(i) + " string " + big + "\n");
    game.Send("frames 3\n");
    game.CloseInput();
    EXPECT_EQ(game.Wait(), 5);
    const std::string err = ReadAll(io.path() + "/err");
    EXPECT_NE(err.find("the disk holding " + data + " is full; will try again"), std::string::npos)
        << err;
    EXPECT_NE(err.find("progress could not be saved: the disk holding " + data + " is full"),
              std::string::npos)
        << err;
  }

  // Started on the full disk: the saved run is still there to continue.
  const std::vector<std::string> before = Names(data);
  const Outcome look = RunScript(data, kMenuOffer, io.path() + "/err");
  EXPECT_EQ(look.status, 0) << look.err;
  EXPECT_TRUE(OffersContinue(look.out)) << look.out;
  EXPECT_NE(look.err.find("prefs: the disk holding " + data +
                          " is full; the saved game can be continued, but progress and settings "
                          "will not be saved"),
            std::string::npos)
      << look.err;
  EXPECT_EQ(Names(data), before);
}

}  // namespace
