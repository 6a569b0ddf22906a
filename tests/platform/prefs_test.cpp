// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The SQLite prefs store: values by type, commit points, damaged and
// unusable files, hostile keys, and a writer killed in the middle of commits.
#include "platform/prefs.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "support/temp_dir.hpp"
#include "support/test_engine.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using pp::DataDirLock;
using pp::Prefs;

// ---- the killed writer --------------------------------------------------
// The kill test runs this binary again with kKillChildEnv set to a data
// directory. The child never reaches main: it writes frames of kFrameKeys keys,
// all holding the frame number, commits each, and reports every committed frame
// number on stdout until it is killed.
constexpr const char* kKillChildEnv = "PAIRPATH_PREFS_KILL_CHILD";
constexpr int kFrameKeys = 200;

std::string FrameKey(int k) { return "frame" + std::to_string(k); }

[[noreturn]] void RunKillChild(const char* dir) {
  auto prefs = Prefs::OpenFile(dir);
  if (!prefs->persistent()) _exit(3);
  std::int32_t frame = prefs->GetInt(FrameKey(0));
  for (;;) {
    ++frame;
    for (int k = 0; k < kFrameKeys; ++k) prefs->SetInt(FrameKey(k), frame);
    prefs->Commit();
    if (prefs->pendingWrites()) _exit(4);
    if (write(STDOUT_FILENO, &frame, sizeof frame) != sizeof frame) _exit(5);
  }
}

[[maybe_unused]] const bool kIsKillChild = [] {
  if (const char* dir = std::getenv(kKillChildEnv)) RunKillChild(dir);
  return false;
}();

// ---- fixture ------------------------------------------------------------

class PrefsTest : public ::testing::Test {
 protected:
  std::string File() const { return dir_ + "/prefs.sqlite3"; }

  // The store's error lines logged so far.
  std::vector<std::string> PrefsErrors() const {
    std::vector<std::string> out;
    for (const auto& line : engine_.log())
      if (line.error && line.text.rfind("prefs:", 0) == 0) out.push_back(line.text);
    return out;
  }

  std::vector<std::string> DamagedCopies() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_)) {
      std::string name = e.path().filename().string();
      if (name.rfind("prefs.sqlite3.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
          name.find("-shm") == std::string::npos)
        out.push_back(name);
    }
    return out;
  }

  void WriteFile(const std::string& path, const std::string& bytes) const {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }

  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  pp::test::TestEngine engine_;
  pp::test::TempDir scratch_{"pp-prefs"};
  std::string dir_ = scratch_.path();
};

// ---- values -------------------------------------------------------------

TEST_F(PrefsTest, EveryTypeRoundTripsAndAbsentKeysReadEmpty) {
  const std::string text = "Pair \"Path\" \xE4\xB8\xAD\xE6\x96\x87";
  {
    auto prefs = Prefs::OpenFile(dir_);
    ASSERT_TRUE(prefs->persistent());
    prefs->SetInt("max", INT32_MAX);
    prefs->SetInt("min", INT32_MIN);
    prefs->SetFloat("float", -1234.5678f);
    prefs->SetString("text", text);
    prefs->SetString("empty", "");
    prefs->SetInt("retyped", 7);
    prefs->SetString("retyped", "seven");
    prefs->Commit();
  }
  Prefs memory;
  auto file = Prefs::OpenFile(dir_);
  memory.SetInt("max", INT32_MAX);
  memory.SetInt("min", INT32_MIN);
  memory.SetFloat("float", -1234.5678f);
  memory.SetString("text", text);
  memory.SetString("empty", "");
  memory.SetInt("retyped", 7);
  memory.SetString("retyped", "seven");

  for (Prefs* prefs : {&memory, file.get()}) {
    SCOPED_TRACE(prefs->persistent() ? "file" : "memory");
    EXPECT_EQ(prefs->GetInt("max"), INT32_MAX);
    EXPECT_EQ(prefs->GetInt("min"), INT32_MIN);
    EXPECT_EQ(prefs->GetFloat("float"), -1234.5678f);
    EXPECT_EQ(prefs->GetString("text"), text);
    EXPECT_TRUE(prefs->HasKey("empty"));
    EXPECT_EQ(prefs->Get("retyped"), pp::PrefValue(std::string("seven")));
    EXPECT_EQ(prefs->Get("float"), pp::PrefValue(-1234.5678f));
    // Absent keys, and keys read as another type, read as 0 or "".
    EXPECT_FALSE(prefs->HasKey("absent"));
    EXPECT_EQ(prefs->Get("absent"), std::nullopt);
    EXPECT_EQ(prefs->GetInt("absent"), 0);
    EXPECT_EQ(prefs->GetFloat("absent"), 0.0f);
    EXPECT_EQ(prefs->GetString("absent"), "");
    EXPECT_EQ(prefs->GetInt("text"), 0);
    EXPECT_EQ(prefs->GetString("max"), "");
  }
  EXPECT_TRUE(PrefsErrors().empty());
}

TEST_F(PrefsTest, WritesAreSeenAtOnceAndReachTheFileOnlyAtCommit) {
  auto writer = Prefs::OpenFile(dir_);
  writer->SetInt("RdStep", 3);
  writer->SetString("RdTabDefBuf0", "0123456789:;<=>?");
  EXPECT_EQ(writer->GetInt("RdStep"), 3);
  EXPECT_TRUE(writer->pendingWrites());
  EXPECT_FALSE(Prefs::OpenFile(dir_)->HasKey("RdStep"));

  EXPECT_EQ(writer->savedCommits(), 0u);
  writer->Commit();
  EXPECT_FALSE(writer->pendingWrites());
  EXPECT_EQ(writer->savedCommits(), 1u);
  writer->Commit();  // nothing changed: nothing written, nothing to copy anywhere
  EXPECT_EQ(writer->savedCommits(), 1u);
  auto reader = Prefs::OpenFile(dir_);
  EXPECT_EQ(reader->GetInt("RdStep"), 3);
  EXPECT_EQ(reader->GetString("RdTabDefBuf0"), "0123456789:;<=>?");

  // A later frame's change replaces the stored value.
  writer->SetInt("RdStep", 4);
  writer->Commit();
  EXPECT_EQ(writer->savedCommits(), 2u);
  EXPECT_EQ(Prefs::OpenFile(dir_)->GetInt("RdStep"), 4);
}

TEST_F(PrefsTest, KeysAndValuesThatLookLikeSqlAreStoredVerbatim) {
  const std::string key = "x'); DROP TABLE prefs;--";
  const std::string value = "'; DELETE FROM prefs; SELECT '\"";
  {
    auto prefs = Prefs::OpenFile(dir_);
    prefs->SetInt("plain", 1);
    prefs->SetString(key, value);
    prefs->SetInt(value, 2);
    prefs->Commit();
  }
  auto prefs = Prefs::OpenFile(dir_);
  EXPECT_EQ(prefs->GetString(key), value);
  EXPECT_EQ(prefs->GetInt(value), 2);
  EXPECT_EQ(prefs->GetInt("plain"), 1);
}

// ---- damaged and unusable files -----------------------------------------

// A real prefs file whose pages after the first are overwritten.
std::string CorruptDatabase(const std::string& scratchDir) {
  {
    auto prefs = Prefs::OpenFile(scratchDir);
    for (int i = 0; i < 400; ++i) prefs->SetString("key" + std::to_string(i), std::string(64, 'v'));
    prefs->Commit();
  }
  std::ifstream in(scratchDir + "/prefs.sqlite3", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + 7);
  return bytes;
}

TEST_F(PrefsTest, DamagedFileIsMovedAsideWithOneLineAndTheStoreStartsFresh) {
  std::mt19937 rng(1);
  std::string garbage(8192, '\0');
  for (char& c : garbage) c = static_cast<char>(rng());
  const std::string scratch = dir_ + "/scratch";
  struct Case {
    const char* name;
    std::string bytes;
    bool strayWal;
  };
  const Case cases[] = {
      {"random bytes with a stray log", garbage, true},
      {"short text", "not a database", false},
      {"database with overwritten pages", CorruptDatabase(scratch), false},
  };
  size_t round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine_.ClearLog();
    WriteFile(File(), c.bytes);
    if (c.strayWal) WriteFile(File() + "-wal", garbage);

    auto prefs = Prefs::OpenFile(dir_);
    ASSERT_TRUE(prefs->persistent());
    EXPECT_FALSE(prefs->HasKey("key0"));
    auto errors = PrefsErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("damaged"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("moved it aside"), std::string::npos) << errors[0];

    // Every damaged copy is kept, even two within one second.
    auto copies = DamagedCopies();
    ASSERT_EQ(copies.size(), ++round);
    bool kept = false;
    for (const auto& name : copies) kept |= ReadFile(dir_ + "/" + name) == c.bytes;
    EXPECT_TRUE(kept);

    prefs->SetInt("fresh", 5);
    prefs->Commit();
    prefs.reset();
    EXPECT_EQ(Prefs::OpenFile(dir_)->GetInt("fresh"), 5);
    EXPECT_EQ(PrefsErrors().size(), 1u);
    fs::remove(File() + "-wal");
    fs::remove(File() + "-shm");
  }
}

TEST_F(PrefsTest, UnusableDataDirGivesAnInMemoryStoreAndOneLine) {
  WriteFile(dir_ + "/plain-file", "x");
  fs::create_directories(dir_ + "/dir-in-the-way/prefs.sqlite3");
  const std::string cases[] = {
      dir_ + "/plain-file/pairpath",  // a directory under a regular file
      dir_ + "/plain-file",           // the data dir is a regular file
      dir_ + "/dir-in-the-way",       // the prefs file is a directory
  };
  for (const auto& dataDir : cases) {
    SCOPED_TRACE(dataDir);
    engine_.ClearLog();
    auto prefs = Prefs::OpenFile(dataDir);
    EXPECT_FALSE(prefs->persistent());
    auto errors = PrefsErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("settings will not be saved"), std::string::npos) << errors[0];

    // The game runs on with its settings in memory.
    prefs->SetInt("SelSoundFlag", 1);
    prefs->Commit();
    EXPECT_EQ(prefs->GetInt("SelSoundFlag"), 1);
    EXPECT_FALSE(prefs->pendingWrites());
    EXPECT_EQ(PrefsErrors().size(), 1u);
  }
}

// ---- a killed writer ------------------------------------------------------

// Reads up to EOF; returns the last whole frame number reported (0 if none).
std::int32_t LastReported(int fd, std::int32_t last) {
  std::int32_t frame;
  ssize_t n;
  while ((n = read(fd, &frame, sizeof frame)) == sizeof frame) last = frame;
  return last;
}

struct StoredFrame {
  bool intact = false;
  int keys = 0;
  std::int32_t first = 0;
  bool uniform = true;
};

// Checks the file with SQLite itself, not through the store under test.
StoredFrame InspectFile(const std::string& path) {
  StoredFrame out;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return out;
  }
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr);
  if (sqlite3_step(stmt) == SQLITE_ROW)
    out.intact = std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) == "ok";
  sqlite3_finalize(stmt);
  sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key LIKE 'frame%'", -1, &stmt, nullptr);
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    std::int32_t v = sqlite3_column_int(stmt, 0);
    if (out.keys++ == 0) out.first = v;
    out.uniform &= v == out.first;
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return out;
}

TEST_F(PrefsTest, WriterKilledMidCommitLeavesOneWholeFrame) {
  std::mt19937 rng(2024);
  std::string envEntry = std::string(kKillChildEnv) + "=" + dir_;
  std::vector<char*> env;
  for (char** e = environ; *e; ++e) env.push_back(*e);
  env.push_back(envEntry.data());
  env.push_back(nullptr);
  char self[] = "/proc/self/exe";
  char* argv[] = {self, nullptr};

  std::int32_t previous = 0;
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, self, &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    ASSERT_EQ(spawned, 0);

    // Wait for the first commit of this run, then kill at a random moment.
    std::int32_t reported = 0;
    ASSERT_EQ(read(fds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 30000));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited with " << WEXITSTATUS(status);
    reported = LastReported(fds[0], reported);
    close(fds[0]);

    StoredFrame stored = InspectFile(File());
    EXPECT_TRUE(stored.intact);
    EXPECT_EQ(stored.keys, kFrameKeys);
    EXPECT_TRUE(stored.uniform);
    // The last reported frame, or the one whose commit finished just before
    // the kill and had no time to be reported.
    EXPECT_TRUE(stored.first == reported || stored.first == reported + 1)
        << "stored " << stored.first << ", last reported " << reported;
    EXPECT_GT(stored.first, previous);
    previous = stored.first;
  }
  EXPECT_EQ(Prefs::OpenFile(dir_)->GetInt(FrameKey(kFrameKeys - 1)), previous);
}

// ---- rules worked out inside the commit -----------------------------------

TEST_F(PrefsTest, RulesBuildOnWhatTheFileHoldsWhenTheyAreWritten) {
  auto a = Prefs::OpenFile(dir_);
  auto b = Prefs::OpenFile(dir_);
  const auto plusOne = [](std::int32_t stored) { return stored + 1; };
  const auto best = [](std::int32_t score) {
    return [score](std::int32_t stored) { return std::max(stored, score); };
  };
  // Each copy read an empty file; both count a run and store a best.
  a->UpdateInt("count", plusOne);
  a->UpdateInt("best", best(20830));
  EXPECT_EQ(a->GetInt("count"), 1);  // seen at once
  a->Commit();
  b->UpdateInt("count", plusOne);
  b->UpdateInt("best", best(20350));
  b->Commit();
  EXPECT_EQ(b->GetInt("count"), 2);
  EXPECT_EQ(b->GetInt("best"), 20830);
  // A value set in the same frame is what a rule builds upon; a value set
  // after a rule replaces it.
  b->SetInt("set", 5);
  b->UpdateInt("set", plusOne);
  b->UpdateInt("replaced", plusOne);
  b->SetInt("replaced", 40);
  b->Commit();
  EXPECT_FALSE(b->pendingWrites());
  a.reset();
  b.reset();
  auto file = Prefs::OpenFile(dir_);
  EXPECT_EQ(file->GetInt("count"), 2);
  EXPECT_EQ(file->GetInt("best"), 20830);
  EXPECT_EQ(file->GetInt("set"), 6);
  EXPECT_EQ(file->GetInt("replaced"), 40);
  // In memory the rule works on the value held.
  Prefs memory;
  memory.SetInt("count", 7);
  memory.UpdateInt("count", plusOne);
  EXPECT_EQ(memory.GetInt("count"), 8);
}

// One game per data directory: a second lock on it is refused while the first
// is held, and taken again once it goes.
TEST_F(PrefsTest, ADataDirectoryIsLockedByOneHolderAtATime) {
  DataDirLock::Outcome first, second, third, missing;
  auto lock = DataDirLock::Take(dir_ + "/data", first);
  EXPECT_EQ(first, DataDirLock::Outcome::kTaken);
  EXPECT_EQ(DataDirLock::Take(dir_ + "/data", second), nullptr);
  EXPECT_EQ(second, DataDirLock::Outcome::kHeldElsewhere);
  lock.reset();
  EXPECT_NE(DataDirLock::Take(dir_ + "/data", third), nullptr);
  EXPECT_EQ(third, DataDirLock::Outcome::kTaken);
  WriteFile(dir_ + "/file", "x");
  EXPECT_EQ(DataDirLock::Take(dir_ + "/file/data", missing), nullptr);
  EXPECT_EQ(missing, DataDirLock::Outcome::kNoDirectory);
  // No file is made for the lock.
  EXPECT_TRUE(fs::is_empty(dir_ + "/data"));
}

}  // namespace
