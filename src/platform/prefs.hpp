// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The preferences store: integers, floats and strings by key. Writes are seen
// at once; they reach the SQLite file in one transaction per frame (Commit) and
// on quit. An absent key reads as 0 or "".
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pp {

// The exit status of a game that leaves with changes it could not save.
inline constexpr int kExitUnsavedProgress = 5;

using PrefValue = std::variant<std::int32_t, float, std::string>;

// One game per data directory: an exclusive lock on the directory itself,
// held while the object lives. No file is made for it, so a read-only
// directory is locked too, and the lock goes with the process however it ends.
class DataDirLock {
 public:
  enum class Outcome { kTaken, kHeldElsewhere, kNoDirectory };
  // Creates the directory when it is missing. kNoDirectory (null) when it
  // cannot be opened: the prefs store then says why.
  static std::unique_ptr<DataDirLock> Take(const std::string& dir, Outcome& outcome);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

 private:
  explicit DataDirLock(int fd) : fd_(fd) {}
  int fd_;
};

class Prefs {
 public:
  // An in-memory store (tests).
  Prefs();
  ~Prefs();
  // A store backed by DIR/prefs.sqlite3. A damaged file (or one whose prefs
  // table is not the game's) is moved aside as prefs.sqlite3.damaged-<time>.
  // A file that cannot be written (a read-only or full disk, another program
  // holding it) is read, so that its saved run can be continued, and nothing
  // is saved. Each case logs one clear line.
  static std::unique_ptr<Prefs> OpenFile(const std::string& dataDir);
  // An in-memory store that says, in one line, why nothing will be saved.
  static std::unique_ptr<Prefs> NotSaving(std::string problem);
  // The default data directory: $XDG_DATA_HOME/pairpath (when absolute),
  // else ~/.local/share/pairpath with HOME or, without one, the home of the
  // user's passwd entry. Empty when there is no home at all.
  static std::string DefaultDataDir();
  static std::string DataDirFrom(const char* xdgDataHome, const char* home, const char* passwdHome);

  std::int32_t GetInt(std::string_view key) const;
  // The integer as the file holds it: GetInt brings one beyond 32 bits (which
  // the game never writes) to the nearest 32-bit value; this gives it whole,
  // for a line that says what was stored.
  std::int64_t GetStoredInt(std::string_view key) const;
  float GetFloat(std::string_view key) const;
  std::string GetString(std::string_view key) const;
  std::optional<PrefValue> Get(std::string_view key) const;  // the stored type
  bool HasKey(std::string_view key) const;

  // A change worked out from the value in the file at the moment it is
  // written: `rule` gets the stored integer (0 when absent or of another
  // type) inside the commit's transaction, so another writer's change made
  // since this store was read is built upon, never overwritten. The value in
  // memory follows the rule at once, and again after the commit.
  using IntRule = std::function<std::int32_t(std::int32_t stored)>;
  void UpdateInt(std::string_view key, IntRule rule);

  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  // Writes every change since the last commit in one transaction.
  void Commit();
  // Backed by a file (false: in memory only, nothing is saved).
  bool persistent() const;
  // Changes that have not reached the file yet (a failed commit keeps them
  // for the next one).
  bool pendingWrites() const;
  // Why progress is not being saved, in a player's words ("the disk holding
  // DIR is full"); empty while it is (and for a store in memory by choice).
  std::string savingProblem() const;
  // Changes that will never reach the file unless things change: pending
  // writes, or any change made to a store that does not save.
  bool unsavedChanges() const;
  // Commits that wrote to the file so far (a browser copies the file to
  // persistent storage when this moves).
  std::uint64_t savedCommits() const { return savedCommits_; }

  // ---- tables beside "prefs" ------------------------------------------------
  // A table of the prefs' three columns beside them in the same file, for
  // data that must not mix with the prefs' keys. Its rows are read at the
  // first OpenTable of its name; its changes reach the file in the same
  // transaction as the prefs'. Names are lower-case letters, digits and '_'
  // (constants of the game, never outside input: a name cannot be bound).
  using Rows = std::map<std::string, PrefValue, std::less<>>;
  enum class TableOpen {
    kReady,    // rows read (none for a table that was not there)
    kNotOurs,  // a table of that name but of another shape: set it aside first
  };
  // Opens (and creates) the table; a second call answers as the first did.
  TableOpen OpenTable(std::string_view name);
  bool TableOpened(std::string_view name) const;
  // The rows in memory (empty for a table never opened or not ours).
  const Rows& TableRows(std::string_view name) const;
  void SetTableValue(std::string_view name, std::string_view key, PrefValue value);
  // Renames the table in the file to a free name, NAME_aside_<time>, keeping
  // all its rows there, and starts `name` empty and ours. Returns the name it
  // went to; "" (and `error`) when the file refused: the rows are then left
  // out of memory all the same, and nothing more is written to the table.
  std::string SetTableAside(std::string_view name, std::string& error);

 private:
  struct Table {
    Rows values;
    Rows dirty;
    bool ours = true;
  };
  struct Store;
  void Set(std::string_view key, PrefValue value);
  void Changed(std::string_view key, const PrefValue& value);
  std::map<std::string, PrefValue, std::less<>> values_;
  std::map<std::string, PrefValue, std::less<>> dirty_;
  std::map<std::string, std::int64_t, std::less<>> beyond_;  // see GetStoredInt
  // Rules in the order given, per key; written after dirty_.
  std::map<std::string, std::vector<IntRule>, std::less<>> updates_;
  std::unique_ptr<Store> store_;
  // A file that cannot be written but was read: the tables beside the prefs
  // are read from it when first opened, as the prefs were at the start.
  std::unique_ptr<Store> readOnly_;
  std::string notSaving_;  // why there is no store (empty: in memory by choice)
  std::string failing_;    // why the last commit failed
  bool unsaved_ = false;   // a change was made while notSaving_
  std::uint64_t savedCommits_ = 0;
  std::map<std::string, Table, std::less<>> tables_;
};

}  // namespace pp
