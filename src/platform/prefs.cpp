// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The preferences store on SQLite. Every value lives in memory; the file is a
// copy that Commit() brings up to date in one transaction, so a crash at any
// moment leaves either the previous frame's values or this frame's, never a mix.
// The file runs in WAL mode with synchronous=NORMAL: a commit costs no fsync,
// and a killed process loses at most the frames since the last checkpoint of
// the operating system, never the consistency of the file.
#include "platform/prefs.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <thread>

#include "platform/engine.hpp"

namespace pp {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "prefs.sqlite3";

// The type column: which alternative of PrefValue a row holds.
enum StoredType : int { kTypeInt = 1, kTypeFloat = 2, kTypeString = 3 };

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";
constexpr const char* kSelectOne = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)";

// The prefs store is often opened before the engine exists (the engine takes
// it in its constructor), so its lines go to stderr until then.
void Report(const std::string& line) {
  if (Engine::Exists()) {
    Engine::Get().LogError(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
  }
}

// Runs a statement without parameters; false (and `error` set) on failure.
bool Exec(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  return false;
}

// How opening the file went.
enum class OpenOutcome {
  kOk,
  kDamaged,   // not a database, one that fails its check, or not our table: move it aside
  kBusy,      // another program holds the file's lock: try again shortly
  kUnusable,  // cannot be opened or written: read it if possible, save nothing
};

// How the file is opened: for the game's own use, or only to read what it
// holds when it cannot be written (read-only, full or locked), in which case
// a file another program keeps locked is read as it stands on disk.
enum class OpenMode { kWrite, kRead, kReadAsIs };

bool IsDamageCode(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A path in an SQLite file URI: the characters that URIs reserve escaped.
std::string UriPath(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

// A free name for the damaged copy; a second damage within the same second
// must not overwrite the first copy.
std::string DamagedName(const std::string& path) {
  std::string base =
      path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string name = base;
  std::error_code ec;
  for (int n = 2; fs::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
  return name;
}

// One row of (key, type, value) into `values`. A row of a type we never
// write is skipped: the file is ours, so such a row can only come from
// outside, and the key then reads as absent.
// An integer beyond 32 bits is brought to the nearest 32-bit value, and kept
// whole in `beyond` when given.
void ReadRow(sqlite3_stmt* stmt, std::map<std::string, PrefValue, std::less<>>& values,
             std::map<std::string, std::int64_t, std::less<>>* beyond = nullptr) {
  const char* k = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
  switch (sqlite3_column_int(stmt, 1)) {
    case kTypeInt: {
      const sqlite3_int64 stored = sqlite3_column_int64(stmt, 2);
      const sqlite3_int64 v =
          std::clamp<sqlite3_int64>(stored, std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max());
      if (v != stored && beyond) beyond->insert_or_assign(key, stored);
      values.insert_or_assign(std::move(key), static_cast<std::int32_t>(v));
      break;
    }
    case kTypeFloat:
      values.insert_or_assign(std::move(key), static_cast<float>(sqlite3_column_double(stmt, 2)));
      break;
    case kTypeString: {
      const char* s = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
      values.insert_or_assign(
          std::move(key),
          std::string(s ? s : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 2))));
      break;
    }
    default:
      break;
  }
}

// A table's name in SQL: the caller's constants, checked, then quoted.
bool IsTableName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}
std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

}  // namespace

struct Prefs::Store {
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* selectOne = nullptr;
  std::string path;
  // Integers the file holds beyond 32 bits, whole (values_ has them clamped).
  std::map<std::string, std::int64_t, std::less<>> beyond;
  bool failing = false;      // the last commit failed; its line is already logged
  int lastCode = SQLITE_OK;  // extended code of the last failure
  // The upsert of each table beside prefs that is open.
  std::map<std::string, sqlite3_stmt*, std::less<>> tableUpserts;

  ~Store() { Close(); }

  void Close() {
    for (auto& [name, stmt] : tableUpserts) sqlite3_finalize(stmt);
    tableUpserts.clear();
    sqlite3_finalize(upsert);
    upsert = nullptr;
    sqlite3_finalize(selectOne);
    selectOne = nullptr;
    if (db) sqlite3_close(db);
    db = nullptr;
  }

  // Opens `path`, checks it and reads every row into `values`. On failure the
  // connection is closed and `error` says why.
  OpenOutcome Open(std::map<std::string, PrefValue, std::less<>>& values, std::string& error,
                   OpenMode mode = OpenMode::kWrite) {
    int rc = SQLITE_OK;
    if (mode == OpenMode::kWrite) {
      rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    } else {
      // As is: no lock is taken and no log file read, so a file another
      // program holds (or that sits where nothing can be written) still reads.
      const std::string uri =
          "file:" + UriPath(path) + (mode == OpenMode::kReadAsIs ? "?immutable=1" : "");
      rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    }
    if (rc != SQLITE_OK) {
      error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
      lastCode = db ? sqlite3_extended_errcode(db) : rc;
      Close();
      return OpenOutcome::kUnusable;
    }
    sqlite3_extended_result_codes(db, 1);
    // Another program may hold the write lock for a moment.
    sqlite3_busy_timeout(db, 200);

    OpenOutcome outcome = Check(error);
    if (outcome == OpenOutcome::kOk) outcome = CheckShape(error);
    if (outcome == OpenOutcome::kOk && mode == OpenMode::kWrite) outcome = Prepare(error);
    if (outcome == OpenOutcome::kOk) outcome = Load(values, error);
    if (outcome != OpenOutcome::kOk || mode != OpenMode::kWrite) Close();
    if (outcome != OpenOutcome::kOk) values.clear();
    return outcome;
  }

  OpenOutcome Failure(std::string& error) {
    error = sqlite3_errmsg(db);
    return Classify();
  }

  // What the connection's last failure means for the open.
  OpenOutcome Classify() {
    lastCode = sqlite3_extended_errcode(db);
    const int primary = lastCode & 0xff;
    if (IsDamageCode(lastCode)) return OpenOutcome::kDamaged;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return OpenOutcome::kBusy;
    return OpenOutcome::kUnusable;
  }

  // The game's table is (key TEXT PRIMARY KEY, type, value). One of another
  // shape (another program's, or without the key that makes a save replace
  // its rows) is damage to us; an absent one reads as empty.
  OpenOutcome CheckShape(std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &stmt, nullptr) != SQLITE_OK)
      return Failure(error);
    std::string shape;
    beyond.clear();
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      const unsigned char* name = sqlite3_column_text(stmt, 1);
      shape += std::string(name ? reinterpret_cast<const char*>(name) : "") +
               (sqlite3_column_int(stmt, 5) == 1 ? "*" : "") + " ";
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return Failure(error);
    if (shape.empty() || shape == "key* type value ") return OpenOutcome::kOk;
    error = "its prefs table is not the game's (columns " + shape.substr(0, shape.size() - 1) + ")";
    return OpenOutcome::kDamaged;
  }

  // The quick check reads every page once; a garbage file fails before it
  // with "file is not a database".
  OpenOutcome Check(std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) != SQLITE_OK)
      return Failure(error);
    OpenOutcome outcome = OpenOutcome::kOk;
    beyond.clear();
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      std::string line = text ? reinterpret_cast<const char*>(text) : "";
      if (line != "ok") {
        if (error.empty()) error = "quick check: " + line;
        outcome = OpenOutcome::kDamaged;
      }
    }
    if (rc != SQLITE_DONE) outcome = Failure(error);
    sqlite3_finalize(stmt);
    return outcome;
  }

  OpenOutcome Prepare(std::string& error) {
    if (!Exec(db, "PRAGMA journal_mode=WAL", error) ||
        !Exec(db, "PRAGMA synchronous=NORMAL", error) || !Exec(db, kSchema, error))
      return Classify();
    if (sqlite3_prepare_v2(db, kUpsert, -1, &upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, kSelectOne, -1, &selectOne, nullptr) != SQLITE_OK)
      return Failure(error);
    return OpenOutcome::kOk;
  }

  OpenOutcome Load(std::map<std::string, PrefValue, std::less<>>& values, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    const int prepared = sqlite3_prepare_v2(db, kSelectAll, -1, &stmt, nullptr);
    // A file that cannot be written and has no table yet holds nothing.
    if (prepared != SQLITE_OK && sqlite3_db_readonly(db, "main") == 1 &&
        std::string(sqlite3_errmsg(db)).starts_with("no such table"))
      return OpenOutcome::kOk;
    if (prepared != SQLITE_OK) {
      // A database of someone else's making, without our columns.
      error = sqlite3_errmsg(db);
      return OpenOutcome::kDamaged;
    }
    beyond.clear();
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) ReadRow(stmt, values, &beyond);
    OpenOutcome outcome = rc == SQLITE_DONE ? OpenOutcome::kOk : Failure(error);
    sqlite3_finalize(stmt);
    return outcome;
  }

  bool Bind(const std::string& key, const PrefValue& value) { return Bind(upsert, key, value); }

  static bool Bind(sqlite3_stmt* upsert, const std::string& key, const PrefValue& value) {
    sqlite3_reset(upsert);
    sqlite3_clear_bindings(upsert);
    if (sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC) !=
        SQLITE_OK)
      return false;
    int rc = SQLITE_OK;
    if (auto* i = std::get_if<std::int32_t>(&value)) {
      rc = sqlite3_bind_int(upsert, 2, kTypeInt);
      if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert, 3, *i);
    } else if (auto* f = std::get_if<float>(&value)) {
      rc = sqlite3_bind_int(upsert, 2, kTypeFloat);
      if (rc == SQLITE_OK) rc = sqlite3_bind_double(upsert, 3, static_cast<double>(*f));
    } else {
      const auto& s = std::get<std::string>(value);
      rc = sqlite3_bind_int(upsert, 2, kTypeString);
      if (rc == SQLITE_OK)
        rc = sqlite3_bind_text(upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    return rc == SQLITE_OK;
  }

  bool Upsert(const std::string& key, const PrefValue& value) { return Upsert(upsert, key, value); }

  static bool Upsert(sqlite3_stmt* upsert, const std::string& key, const PrefValue& value) {
    const bool ok = Bind(upsert, key, value) && sqlite3_step(upsert) == SQLITE_DONE;
    sqlite3_reset(upsert);
    return ok;
  }

  // The shape of table `name`: "" when absent, else each column's name
  // followed by "*" when it is the primary key, and a blank.
  bool Shape(std::string_view name, std::string& shape, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    const std::string sql = "PRAGMA table_info(" + Quoted(name) + ")";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      error = sqlite3_errmsg(db);
      return false;
    }
    shape.clear();
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      const unsigned char* column = sqlite3_column_text(stmt, 1);
      shape += std::string(column ? reinterpret_cast<const char*>(column) : "") +
               (sqlite3_column_int(stmt, 5) == 1 ? "*" : "") + " ";
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
    return rc == SQLITE_DONE;
  }

  // Reads the rows of table `name` (none when it is absent: it is made at
  // its first write, so reading alone leaves the file as it was); false when
  // it has another shape than ours (`error` says which) or cannot be read.
  bool OpenTable(std::string_view name, Rows& rows, std::string& error) {
    std::string shape;
    if (!Shape(name, shape, error)) return false;
    if (shape.empty()) return true;
    if (shape != "key* type value ") {
      error = "columns " + shape.substr(0, shape.size() - 1);
      return false;
    }
    sqlite3_stmt* stmt = nullptr;
    const std::string select = "SELECT key, type, value FROM " + Quoted(name);
    if (sqlite3_prepare_v2(db, select.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      error = sqlite3_errmsg(db);
      return false;
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) ReadRow(stmt, rows);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
      error = sqlite3_errmsg(db);
      rows.clear();
      return false;
    }
    return true;
  }

  // OpenTable on a file that cannot be written, opened as is for the read
  // alone: no lock, no log file, nothing made beside it.
  bool ReadTableAsIs(std::string_view name, Rows& rows, std::string& error) {
    const std::string uri = "file:" + UriPath(path) + "?immutable=1";
    const int rc =
        sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    const bool read = rc == SQLITE_OK && OpenTable(name, rows, error);
    if (rc != SQLITE_OK) error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    Close();
    return read;
  }

  // The upsert of table `name`, made (with the table) at its first write.
  sqlite3_stmt* TableUpsert(std::string_view name) {
    if (auto it = tableUpserts.find(name); it != tableUpserts.end()) return it->second;
    const std::string table = Quoted(name);
    const std::string create = "CREATE TABLE IF NOT EXISTS " + table +
                               "(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
    std::string error;
    if (!Exec(db, create.c_str(), error)) return nullptr;
    sqlite3_stmt* up = nullptr;
    const std::string sql =
        "INSERT OR REPLACE INTO " + table + "(key, type, value) VALUES(?1, ?2, ?3)";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &up, nullptr) != SQLITE_OK) return nullptr;
    tableUpserts.insert_or_assign(std::string(name), up);
    return up;
  }

  bool RenameTable(std::string_view name, std::string_view aside, std::string& error) {
    if (auto it = tableUpserts.find(name); it != tableUpserts.end()) {
      sqlite3_finalize(it->second);
      tableUpserts.erase(it);
    }
    const std::string sql = "ALTER TABLE " + Quoted(name) + " RENAME TO " + Quoted(aside);
    return Exec(db, sql.c_str(), error);
  }

  // The integer stored under `key` now, inside the running transaction.
  bool ReadInt(const std::string& key, std::int32_t& value) {
    value = 0;
    sqlite3_reset(selectOne);
    if (sqlite3_bind_text(selectOne, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC) !=
        SQLITE_OK)
      return false;
    const int rc = sqlite3_step(selectOne);
    if (rc == SQLITE_ROW && sqlite3_column_int(selectOne, 0) == kTypeInt) {
      const sqlite3_int64 v = sqlite3_column_int64(selectOne, 1);
      value = static_cast<std::int32_t>(std::clamp<sqlite3_int64>(
          v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    }
    sqlite3_reset(selectOne);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
  }

  // Writes every change in one transaction, then every rule on the value it
  // finds there (`results` gets what they wrote); false (and `error`) when the
  // transaction was rolled back.
  bool Write(const std::map<std::string, PrefValue, std::less<>>& changes,
             const std::map<std::string, std::vector<IntRule>, std::less<>>& updates,
             const std::map<std::string, Table, std::less<>>& tables,
             std::map<std::string, std::int32_t>& results, std::string& error) {
    if (!Exec(db, "BEGIN IMMEDIATE", error)) {
      lastCode = sqlite3_extended_errcode(db);
      return false;
    }
    bool ok = true;
    for (const auto& [key, value] : changes) ok = ok && Upsert(key, value);
    for (const auto& [name, table] : tables) {
      if (!ok || table.dirty.empty()) continue;
      sqlite3_stmt* up = TableUpsert(name);
      ok = up != nullptr;
      for (const auto& [key, value] : table.dirty) ok = ok && Upsert(up, key, value);
    }
    for (const auto& [key, rules] : updates) {
      std::int32_t value = 0;
      ok = ok && ReadInt(key, value);
      if (!ok) break;
      for (const IntRule& rule : rules) value = rule(value);
      ok = Upsert(key, value);
      results[key] = value;
    }
    if (!ok) error = sqlite3_errmsg(db);
    if (!ok || !Exec(db, "COMMIT", error)) {
      lastCode = sqlite3_extended_errcode(db);
      std::string ignored;
      Exec(db, "ROLLBACK", ignored);
      results.clear();
      return false;
    }
    return true;
  }
};

std::unique_ptr<DataDirLock> DataDirLock::Take(const std::string& dir, Outcome& outcome) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    outcome = Outcome::kNoDirectory;
    return nullptr;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    close(fd);
    outcome = why == EWOULDBLOCK ? Outcome::kHeldElsewhere : Outcome::kNoDirectory;
    return nullptr;
  }
  outcome = Outcome::kTaken;
  return std::unique_ptr<DataDirLock>(new DataDirLock(fd));
}

DataDirLock::~DataDirLock() { close(fd_); }

Prefs::Prefs() = default;

Prefs::~Prefs() {
  // Changes made after the last frame (or by a caller that never ran one)
  // still reach the file.
  Commit();
}

namespace {

// What stands in the way of saving, in words a player understands.
std::string Trouble(int code, const std::string& dir, const std::string& path,
                    const std::string& raw) {
  const int primary = code & 0xff;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return "another program is using " + path;
  struct statvfs disk {};
  if (primary == SQLITE_FULL || (statvfs(dir.c_str(), &disk) == 0 && disk.f_bavail == 0))
    return "the disk holding " + dir + " is full";
  if (primary == SQLITE_READONLY || access(dir.c_str(), W_OK) != 0 ||
      (access(path.c_str(), F_OK) == 0 && access(path.c_str(), W_OK) != 0))
    return dir + " is read-only";
  return "cannot use " + path + " (" + raw + ")";
}

// The files a writable open may make (the file and its logs): those that were
// not there before are removed when the open fails, so a directory that
// cannot hold the store is left as it was.
struct Leftovers {
  std::vector<std::string> made;
  explicit Leftovers(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
      std::error_code ec;
      if (!fs::exists(path + suffix, ec)) made.push_back(path + suffix);
    }
  }
  void Remove() const {
    for (const std::string& file : made) {
      std::error_code ec;
      fs::remove(file, ec);
    }
  }
};

constexpr int kBusyTries = 20;  // with kBusyPause: about two seconds
constexpr auto kBusyPause = std::chrono::milliseconds(100);

}  // namespace

std::unique_ptr<Prefs> Prefs::NotSaving(std::string problem) {
  auto prefs = std::make_unique<Prefs>();
  Report("prefs: " + problem + "; progress and settings will not be saved");
  prefs->notSaving_ = std::move(problem);
  return prefs;
}

std::unique_ptr<Prefs> Prefs::OpenFile(const std::string& dataDir) {
  auto prefs = std::make_unique<Prefs>();
  const std::string dir = dataDir.empty() ? std::string(".") : dataDir;
  const std::string path = (fs::path(dir) / kFileName).string();

  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return NotSaving("cannot make the data directory " + dir + " (" + ec.message() + ")");

  auto store = std::make_unique<Store>();
  store->path = path;
  std::string error;
  const Leftovers leftovers(path);
  OpenOutcome outcome = store->Open(prefs->values_, error);
  // Another program may hold the file for a moment (a backup, a second copy
  // started on another path to the same directory).
  for (int tries = 1; outcome == OpenOutcome::kBusy && tries < kBusyTries; ++tries) {
    std::this_thread::sleep_for(kBusyPause);
    error.clear();
    outcome = store->Open(prefs->values_, error);
  }

  if (outcome == OpenOutcome::kDamaged) {
    // Keep the damaged copy for whoever wants to look at it, together with its
    // log files, so that the fresh file does not pick up their pages.
    const std::string aside = DamagedName(path);
    fs::rename(path, aside, ec);
    if (ec) {
      return NotSaving(path + " is damaged (" + error + ") and cannot be moved aside (" +
                       ec.message() + ")");
    }
    for (const char* suffix : {"-wal", "-shm"}) {
      std::error_code ignored;
      if (fs::exists(path + suffix, ignored)) {
        fs::rename(path + suffix, aside + suffix, ignored);
        if (ignored) fs::remove(path + suffix, ignored);
      }
    }
    Report("prefs: " + path + " is damaged (" + error + "); moved it aside to " + aside +
           " and started with fresh settings");
    error.clear();
    outcome = store->Open(prefs->values_, error);
  }

  // A full disk may still open (the logs have room), but no save would land.
  struct statvfs disk {};
  if (outcome == OpenOutcome::kOk && statvfs(dir.c_str(), &disk) == 0 && disk.f_bavail == 0) {
    outcome = OpenOutcome::kUnusable;
    store->lastCode = SQLITE_FULL;
    prefs->values_.clear();
  }

  if (outcome != OpenOutcome::kOk) {
    // The store cannot be written: read what it holds, so that a saved run
    // can still be continued, and say that nothing will be saved.
    std::string problem = Trouble(store->lastCode, dir, path, error);
    store->Close();
    leftovers.Remove();
    std::string ignored;
    if (fs::exists(path, ec) &&
        store->Open(prefs->values_, ignored, OpenMode::kRead) != OpenOutcome::kOk) {
      ignored.clear();
      store->Open(prefs->values_, ignored, OpenMode::kReadAsIs);
    }
    leftovers.Remove();
    Report("prefs: " + problem +
           (prefs->values_.empty() ? "; progress and settings will not be saved"
                                   : "; the saved game can be continued, but progress and "
                                     "settings will not be saved"));
    prefs->notSaving_ = std::move(problem);
    prefs->beyond_ = std::move(store->beyond);
    if (fs::exists(path, ec)) prefs->readOnly_ = std::move(store);
    return prefs;
  }
  prefs->beyond_ = std::move(store->beyond);
  prefs->store_ = std::move(store);
  return prefs;
}

std::string Prefs::DataDirFrom(const char* xdgDataHome, const char* home, const char* passwdHome) {
  // A relative XDG_DATA_HOME is to be ignored: it would move with the
  // current directory.
  if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/pairpath";
  for (const char* h : {home, passwdHome})
    if (h && h[0] == '/') return std::string(h) + "/.local/share/pairpath";
  return {};
}

std::string Prefs::DefaultDataDir() {
  const passwd* user = getpwuid(getuid());
  return DataDirFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"),
                     user ? user->pw_dir : nullptr);
}

std::string Prefs::savingProblem() const {
  if (!notSaving_.empty()) return notSaving_;
  if (store_ && store_->failing) return failing_;
  return {};
}

bool Prefs::unsavedChanges() const { return pendingWrites() || unsaved_; }

void Prefs::Changed(std::string_view key, const PrefValue& value) {
  if (store_) {
    dirty_.insert_or_assign(std::string(key), value);
    if (auto it = updates_.find(key); it != updates_.end()) updates_.erase(it);
  } else if (!notSaving_.empty()) {
    unsaved_ = true;
  }
}

std::optional<PrefValue> Prefs::Get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool Prefs::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::int32_t Prefs::GetInt(std::string_view key) const {
  auto it = values_.find(key);
  if (it != values_.end())
    if (auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
  return 0;
}

std::int64_t Prefs::GetStoredInt(std::string_view key) const {
  if (auto it = beyond_.find(key); it != beyond_.end()) return it->second;
  return GetInt(key);
}

float Prefs::GetFloat(std::string_view key) const {
  auto it = values_.find(key);
  if (it != values_.end())
    if (auto* v = std::get_if<float>(&it->second)) return *v;
  return 0;
}

std::string Prefs::GetString(std::string_view key) const {
  auto it = values_.find(key);
  if (it != values_.end())
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return {};
}

void Prefs::UpdateInt(std::string_view key, IntRule rule) {
  if (auto it = beyond_.find(key); it != beyond_.end()) beyond_.erase(it);
  const std::int32_t value = rule(GetInt(key));
  const bool same = GetInt(key) == value && HasKey(key);
  values_.insert_or_assign(std::string(key), value);
  if (!store_) {
    if (!notSaving_.empty() && !same) unsaved_ = true;
    return;
  }
  // A value set earlier in this frame is what the rule builds upon here; the
  // file is read again for the commit, so the rule alone goes there.
  if (auto it = dirty_.find(key); it != dirty_.end()) {
    const PrefValue set = it->second;
    dirty_.erase(it);
    updates_[std::string(key)].push_back([set](std::int32_t) {
      const auto* i = std::get_if<std::int32_t>(&set);
      return i ? *i : 0;
    });
  }
  updates_[std::string(key)].push_back(std::move(rule));
}

void Prefs::Set(std::string_view key, PrefValue value) {
  if (auto it = beyond_.find(key); it != beyond_.end()) beyond_.erase(it);
  auto it = values_.find(key);
  // Without a file, storing the value already held loses nothing.
  if (!store_ && it != values_.end() && it->second == value) return;
  Changed(key, value);
  values_.insert_or_assign(std::string(key), std::move(value));
}

void Prefs::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }

void Prefs::SetFloat(std::string_view key, float value) { Set(key, value); }

void Prefs::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

void Prefs::Commit() {
  if (!store_ || !pendingWrites()) return;
  std::string error;
  std::map<std::string, std::int32_t> results;
  if (store_->Write(dirty_, updates_, tables_, results, error)) {
    dirty_.clear();
    updates_.clear();
    for (auto& [name, table] : tables_) table.dirty.clear();
    // What the rules found in the file may be ahead of this store's memory.
    for (auto& [key, value] : results) values_.insert_or_assign(key, value);
    store_->failing = false;
    ++savedCommits_;
    return;
  }
  // The changes stay pending and the next frame tries again; one line per
  // run of failures, not one per frame.
  if (!store_->failing) {
    const std::string dir = fs::path(store_->path).parent_path().string();
    failing_ = Trouble(store_->lastCode, dir.empty() ? "." : dir, store_->path, error);
    Report("prefs: cannot save to " + store_->path + ": " + failing_ + "; will try again");
  }
  store_->failing = true;
}

bool Prefs::persistent() const { return store_ != nullptr; }

bool Prefs::pendingWrites() const {
  if (!dirty_.empty() || !updates_.empty()) return true;
  return std::any_of(tables_.begin(), tables_.end(),
                     [](const auto& t) { return !t.second.dirty.empty(); });
}

Prefs::TableOpen Prefs::OpenTable(std::string_view name) {
  if (auto it = tables_.find(name); it != tables_.end())
    return it->second.ours ? TableOpen::kReady : TableOpen::kNotOurs;
  Table& table = tables_[std::string(name)];
  std::string error;
  // A name that SQL would read as more than a name is refused outright.
  assert(IsTableName(name));
  if (!IsTableName(name)) {
    table.ours = false;
    Report("prefs: no table can be named " + std::string(name));
    return TableOpen::kNotOurs;
  }
  const bool read = store_      ? store_->OpenTable(name, table.values, error)
                    : readOnly_ ? readOnly_->ReadTableAsIs(name, table.values, error)
                                : true;
  if (!read) {
    // The caller says what it does about it, in its own line.
    table.ours = false;
    table.values.clear();
    return TableOpen::kNotOurs;
  }
  return TableOpen::kReady;
}

bool Prefs::TableOpened(std::string_view name) const { return tables_.contains(name); }

const Prefs::Rows& Prefs::TableRows(std::string_view name) const {
  static const Rows kNone;
  auto it = tables_.find(name);
  return it == tables_.end() ? kNone : it->second.values;
}

void Prefs::SetTableValue(std::string_view name, std::string_view key, PrefValue value) {
  auto it = tables_.find(name);
  assert(it != tables_.end());
  if (it == tables_.end() || !it->second.ours) return;
  Table& table = it->second;
  auto old = table.values.find(key);
  if (old != table.values.end() && old->second == value) return;
  if (store_)
    table.dirty.insert_or_assign(std::string(key), value);
  else if (!notSaving_.empty())
    unsaved_ = true;
  table.values.insert_or_assign(std::string(key), std::move(value));
}

std::string Prefs::SetTableAside(std::string_view name, std::string& error) {
  Table& table = tables_[std::string(name)];
  if (!IsTableName(name)) {
    table.ours = false;
    error = "no table can be named " + std::string(name);
    return {};
  }
  table = Table{};
  const std::string base =
      std::string(name) + "_aside_" + std::to_string(static_cast<long long>(std::time(nullptr)));
  if (!store_) return base;
  // Changes already made go first, in their own commit.
  Commit();
  std::string aside = base;
  std::string shape;
  for (int n = 2; store_->Shape(aside, shape, error) && !shape.empty(); ++n)
    aside = base + "_" + std::to_string(n);
  if (error.empty() && store_->RenameTable(name, aside, error)) return aside;
  table.ours = false;
  return {};
}

}  // namespace pp
