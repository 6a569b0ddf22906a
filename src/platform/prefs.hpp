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
  // A store backed by DIR/prefs.sqlite3. A damaged file is moved aside as
  // prefs.sqlite3.damaged-<time>; a directory that cannot be written gives an
  // in-memory store. Both log one clear line.
  static std::unique_ptr<Prefs> OpenFile(const std::string& dataDir);
  // The default data directory: $XDG_DATA_HOME/pairpath, else
  // ~/.local/share/pairpath.
  static std::string DefaultDataDir();

  std::int32_t GetInt(std::string_view key) const;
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
  bool pendingWrites() const { return !dirty_.empty() || !updates_.empty(); }

 private:
  struct Store;
  std::map<std::string, PrefValue, std::less<>> values_;
  std::map<std::string, PrefValue, std::less<>> dirty_;
  // Rules in the order given, per key; written after dirty_.
  std::map<std::string, std::vector<IntRule>, std::less<>> updates_;
  std::unique_ptr<Store> store_;
};

}  // namespace pp
