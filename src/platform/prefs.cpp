// The preferences store on SQLite. Every value lives in memory; the file is a
// copy that Commit() brings up to date in one transaction, so a crash at any
// moment leaves either the previous frame's values or this frame's, never a mix.
// The file runs in WAL mode with synchronous=NORMAL: a commit costs no fsync,
// and a killed process loses at most the frames since the last checkpoint of
// the operating system, never the consistency of the file.
#include "platform/prefs.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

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
  kDamaged,   // not a database, or one that fails its check: move it aside
  kUnusable,  // cannot be opened or written: run in memory
};

bool IsDamageCode(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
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

}  // namespace

struct Prefs::Store {
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* selectOne = nullptr;
  std::string path;
  bool failing = false;  // the last commit failed; its line is already logged

  ~Store() { Close(); }

  void Close() {
    sqlite3_finalize(upsert);
    upsert = nullptr;
    sqlite3_finalize(selectOne);
    selectOne = nullptr;
    if (db) sqlite3_close(db);
    db = nullptr;
  }

  // Opens `path`, checks it and reads every row into `values`. On failure the
  // connection is closed and `error` says why.
  OpenOutcome Open(std::map<std::string, PrefValue, std::less<>>& values, std::string& error) {
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
      error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
      Close();
      return OpenOutcome::kUnusable;
    }
    sqlite3_extended_result_codes(db, 1);
    // Another copy of the game may hold the write lock for a moment.
    sqlite3_busy_timeout(db, 200);

    OpenOutcome outcome = Check(error);
    if (outcome == OpenOutcome::kOk) outcome = Prepare(error);
    if (outcome == OpenOutcome::kOk) outcome = Load(values, error);
    if (outcome != OpenOutcome::kOk) {
      values.clear();
      Close();
    }
    return outcome;
  }

  OpenOutcome Failure(std::string& error) {
    error = sqlite3_errmsg(db);
    return IsDamageCode(sqlite3_extended_errcode(db)) ? OpenOutcome::kDamaged
                                                      : OpenOutcome::kUnusable;
  }

  // The quick check reads every page once; a garbage file fails before it
  // with "file is not a database".
  OpenOutcome Check(std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) != SQLITE_OK)
      return Failure(error);
    OpenOutcome outcome = OpenOutcome::kOk;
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
      return IsDamageCode(sqlite3_extended_errcode(db)) ? OpenOutcome::kDamaged
                                                        : OpenOutcome::kUnusable;
    if (sqlite3_prepare_v2(db, kUpsert, -1, &upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, kSelectOne, -1, &selectOne, nullptr) != SQLITE_OK)
      return Failure(error);
    return OpenOutcome::kOk;
  }

  // A row of a type we never write is skipped: the file is ours, so such a row
  // can only come from outside, and the key then reads as absent.
  OpenOutcome Load(std::map<std::string, PrefValue, std::less<>>& values, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, kSelectAll, -1, &stmt, nullptr) != SQLITE_OK) {
      // A database of someone else's making, without our columns.
      error = sqlite3_errmsg(db);
      return OpenOutcome::kDamaged;
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      const char* k = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
      switch (sqlite3_column_int(stmt, 1)) {
        case kTypeInt: {
          sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
          if (v < std::numeric_limits<std::int32_t>::min())
            v = std::numeric_limits<std::int32_t>::min();
          if (v > std::numeric_limits<std::int32_t>::max())
            v = std::numeric_limits<std::int32_t>::max();
          values.insert_or_assign(std::move(key), static_cast<std::int32_t>(v));
          break;
        }
        case kTypeFloat:
          values.insert_or_assign(std::move(key),
                                  static_cast<float>(sqlite3_column_double(stmt, 2)));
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
    OpenOutcome outcome = rc == SQLITE_DONE ? OpenOutcome::kOk : Failure(error);
    sqlite3_finalize(stmt);
    return outcome;
  }

  bool Bind(const std::string& key, const PrefValue& value) {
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

  bool Upsert(const std::string& key, const PrefValue& value) {
    const bool ok = Bind(key, value) && sqlite3_step(upsert) == SQLITE_DONE;
    sqlite3_reset(upsert);
    return ok;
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
             std::map<std::string, std::int32_t>& results, std::string& error) {
    if (!Exec(db, "BEGIN IMMEDIATE", error)) return false;
    bool ok = true;
    for (const auto& [key, value] : changes) ok = ok && Upsert(key, value);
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

std::unique_ptr<Prefs> Prefs::OpenFile(const std::string& dataDir) {
  auto prefs = std::make_unique<Prefs>();
  const std::string dir = dataDir.empty() ? std::string(".") : dataDir;
  const std::string path = (fs::path(dir) / kFileName).string();

  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    Report("prefs: cannot create the data directory " + dir + " (" + ec.message() +
           "); settings will not be saved");
    return prefs;
  }

  auto store = std::make_unique<Store>();
  store->path = path;
  std::string error;
  OpenOutcome outcome = store->Open(prefs->values_, error);

  if (outcome == OpenOutcome::kDamaged) {
    // Keep the damaged copy for whoever wants to look at it, together with its
    // log files, so that the fresh file does not pick up their pages.
    const std::string aside = DamagedName(path);
    fs::rename(path, aside, ec);
    if (ec) {
      Report("prefs: " + path + " is damaged (" + error + ") and cannot be moved aside (" +
             ec.message() + "); settings will not be saved");
      return prefs;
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

  if (outcome != OpenOutcome::kOk) {
    Report("prefs: cannot open " + path + " (" + error + "); settings will not be saved");
    return prefs;
  }
  prefs->store_ = std::move(store);
  return prefs;
}

std::string Prefs::DefaultDataDir() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/pairpath";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/pairpath";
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
  values_.insert_or_assign(std::string(key), rule(GetInt(key)));
  if (!store_) return;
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

void Prefs::SetInt(std::string_view key, std::int32_t value) {
  values_.insert_or_assign(std::string(key), value);
  if (!store_) return;
  dirty_.insert_or_assign(std::string(key), value);
  if (auto it = updates_.find(key); it != updates_.end()) updates_.erase(it);
}

void Prefs::SetFloat(std::string_view key, float value) {
  values_.insert_or_assign(std::string(key), value);
  if (!store_) return;
  dirty_.insert_or_assign(std::string(key), value);
  if (auto it = updates_.find(key); it != updates_.end()) updates_.erase(it);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), std::string(value));
  if (!store_) return;
  dirty_.insert_or_assign(std::string(key), std::string(value));
  if (auto it = updates_.find(key); it != updates_.end()) updates_.erase(it);
}

void Prefs::Commit() {
  if (!store_ || !pendingWrites()) return;
  std::string error;
  std::map<std::string, std::int32_t> results;
  if (store_->Write(dirty_, updates_, results, error)) {
    dirty_.clear();
    updates_.clear();
    // What the rules found in the file may be ahead of this store's memory.
    for (auto& [key, value] : results) values_.insert_or_assign(key, value);
    store_->failing = false;
    return;
  }
  // The changes stay pending and the next frame tries again; one line per
  // run of failures, not one per frame.
  if (!store_->failing)
    Report("prefs: cannot save to " + store_->path + " (" + error + "); will retry");
  store_->failing = true;
}

bool Prefs::persistent() const { return store_ != nullptr; }

}  // namespace pp
