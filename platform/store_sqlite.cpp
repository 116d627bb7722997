#include <sqlite3.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/log.h"
#include "platform/private_files.h"
#include "platform/store.h"
#include "platform/store_sqlite_db.h"
#include "platform/translation.h"

namespace ovr {

namespace {

using store_detail::Damage;
using store_detail::DbCheck;
using store_detail::Exec;
using store_detail::SqliteFailure;

// One transaction, so the table and both header numbers appear together or not at all. Attach runs
// it when CheckSchema reports an empty database.
constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
    "PRAGMA application_id=1331057235;"  // "OVRS"
    "PRAGMA user_version=1;"
    "COMMIT;";

// Gives the first column of the first row, with NULL read as an empty string. The text is copied
// before finalize, which frees SQLite's buffer.
bool QueryText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* stmt = nullptr;
  bool ok = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW;
  if (ok) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    out = p != nullptr ? p : "";
  }
  sqlite3_finalize(stmt);
  return ok;
}

// At most this many salvaged keys are named in the log line.
constexpr std::size_t kSalvageNamesLogged = 40;

constexpr const char* kAnotherGame = "another Oven Rush is already running";

// The store's folder with every symbolic link in it resolved, so that the
// store's own name is the only part of the path that the no-follow opens
// see: a home or data folder reached through a link is an ordinary place to
// keep progress, a link at the store's name is not. A folder that cannot be
// resolved is left as given; opening in it fails with its own reason.
std::filesystem::path WithRealFolder(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  char* real = ::realpath(folder.c_str(), nullptr);
  if (real == nullptr) return file;
  std::filesystem::path out = std::filesystem::path(real) / file.filename();
  ::free(real);
  return out;
}

}  // namespace

SqliteStore::LockOutcome SqliteStore::TakeLock(const std::filesystem::path& file) {
  std::filesystem::path lockFile = file;
  lockFile.replace_extension(".lock");
  const private_files::FileOpen opened = private_files::OpenPrivateFile(lockFile, O_RDWR);
  if (opened.fd < 0) {
    // A folder that is missing or cannot be written fails the store's own
    // open with its reason. Anything else at the lock's name is left alone
    // and the store still saves.
    const int err = opened.err;
    if (err == ENOENT || err == ENOTDIR || err == EACCES || err == EPERM || err == EROFS) return LockOutcome::NotLocked;
    log_.Warning("saved store: cannot use the lock file " + lockFile.string() + " (" + opened.outcome.reason() +
                 "); another game on this folder would not be noticed");
    return LockOutcome::NotLocked;
  }
  if (::flock(opened.fd, LOCK_EX | LOCK_NB) == 0) {
    lockFd_ = opened.fd;
    return LockOutcome::Locked;
  }
  const int err = errno;
  ::close(opened.fd);
  if (err == EWOULDBLOCK) return LockOutcome::HeldByAnother;
  log_.Warning("saved store: cannot lock " + lockFile.string() + " (" + std::strerror(err) +
               "); another game on this folder would not be noticed");
  return LockOutcome::NotLocked;
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::filesystem::path& given, Log& log) {
  std::unique_ptr<SqliteStore> store(new SqliteStore(log));
  const std::filesystem::path file = WithRealFolder(given);
  if (store->TakeLock(file) == LockOutcome::HeldByAnother) {
    // The other game owns the file: it is read, never checked for damage,
    // moved or written, and this run plays on a copy in memory.
    store->OpenMemoryDb();
    const bool read = store->LoadReadOnly(file);
    store->health_ = {Failure(kAnotherGame), true};
    log.Error("saved store: " + file.string() + " is in use by another Oven Rush; " +
              (read ? "read its " + std::to_string(store->values_.size()) + " keys" : "started from nothing") +
              ", progress will not be saved in this run");
    return store;
  }
  DbCheck r = store->OpenFile(file);
  if (!r.ok() && r.damaged) {
    if (const auto aside = private_files::MoveAside(file)) {
      store->movedAside_ = *aside;
      log.Warning("saved store: " + file.string() + " is damaged (" + r.why() + "); moved it to " + aside->string() +
                  " and started a fresh store");
      r = store->OpenFile(file);
      r.damaged = false;  // never loop on a fresh file
      if (r.ok()) store->SalvageFrom(*aside);
    } else {
      r = {Failure(r.why() + ", and it could not be moved aside: " + aside.reason()), false, r.plain};
    }
  }
  if (!r.ok()) {
    store->OpenMemoryDb();
    if (r.readable && store->LoadReadOnly(file)) {
      store->health_ = {Failure(N_("the saved progress file is read-only")), true};
      log.Error("saved store: cannot write " + file.string() + " (" + r.why() + "); read its " +
                std::to_string(store->values_.size()) + " keys, progress will not be saved in this run");
    } else {
      store->health_ = {Failure(r.plain.empty() ? N_("the saved progress file cannot be used") : r.plain), true};
      log.Error("saved store: cannot use " + file.string() + " (" + r.why() +
                "); progress will not be saved in this run");
    }
  }
  return store;
}

std::unique_ptr<SqliteStore> SqliteStore::OpenInMemory(Log& log) {
  std::unique_ptr<SqliteStore> store(new SqliteStore(log));
  store->OpenMemoryDb();
  return store;
}

std::size_t SqliteStore::MaxFilePathLength() {
  const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
  return vfs != nullptr && vfs->mxPathname > 0 ? static_cast<std::size_t>(vfs->mxPathname) : 512;
}

DbCheck SqliteStore::OpenFile(const std::filesystem::path& file) {
  // Anything but a regular file at the store's name or a companion's is
  // damage: it is moved aside, never followed or written through.
  if (const std::string kind = private_files::NonRegularKind(file); !kind.empty()) return Damage("it is " + kind);
  for (const char* suffix : private_files::kCompanionSuffixes) {
    if (const std::string kind = private_files::NonRegularKind(private_files::WithSuffix(file, suffix));
        !kind.empty()) {
      return Damage(std::string("its ") + suffix + " file is " + kind);
    }
  }
  const private_files::FileOpen created = private_files::CreatePrivateFile(file);
  if (!created.outcome) {
    if (created.err == 0) return Damage(created.outcome.reason());
    return store_detail::SystemFailure(created.err, created.outcome.reason());
  }
  if (DbCheck header = store_detail::CheckHeader(file); !header.ok()) return header;

  // Companions that this open makes are removed again if the file fails, so
  // that the kept copy is exactly what was there.
  std::vector<std::filesystem::path> made;
  for (const char* suffix : private_files::kCompanionSuffixes) {
    const auto companion = private_files::WithSuffix(file, suffix);
    if (!private_files::Exists(companion)) made.push_back(companion);
  }
  sqlite3* db = nullptr;
  const int rc =
      sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
  if (rc != SQLITE_OK) {
    DbCheck out = db != nullptr ? SqliteFailure(db, "opening") : DbCheck{Failure(sqlite3_errstr(rc)), false, {}};
    sqlite3_close(db);
    return out;
  }
  // Until the file has passed every check, closing it must not merge its
  // WAL into it: a damaged store is kept exactly as it was.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  DbCheck out = Attach(db, true);
  if (out.ok()) {
    out = store_detail::ProbeWrite(db_, file);
    if (!out.ok()) Close();
  }
  if (out.ok()) {
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    file_ = file;
  } else {
    for (const auto& companion : made) ::unlink(companion.c_str());
  }
  return out;
}

bool SqliteStore::LoadReadOnly(const std::filesystem::path& file) {
  // A read-only file in a writable folder can be read in WAL mode; on a
  // read-only disk the "-shm" file cannot be made, so the file is read as
  // immutable (nothing can be changing it there).
  std::string uri = "file:";
  for (const char c : file.string()) {
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
      uri += kHex[static_cast<unsigned char>(c) & 0xf];
    } else {
      uri += c;
    }
  }
  const std::string attempts[] = {uri + "?mode=ro", uri + "?mode=ro&immutable=1"};
  std::string why;
  for (const std::string& name : attempts) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr) !=
        SQLITE_OK) {
      why = sqlite3_errmsg(db);
      sqlite3_close(db);
      continue;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 200);
    bool empty = false;
    StoreMap loaded;
    DbCheck out = store_detail::CheckIntegrity(db);
    if (out.ok()) out = store_detail::CheckSchema(db, empty);
    if (out.ok() && !empty) out = store_detail::LoadAll(db, loaded);
    sqlite3_close(db);
    if (out.ok()) {
      for (auto& [key, value] : loaded) SetInt(key, value);
      return true;
    }
    why = out.why();
    if (out.damaged) break;
  }
  log_.Error("saved store: cannot read " + file.string() + " either (" + why + ")");
  return false;
}

void SqliteStore::SalvageFrom(const std::filesystem::path& aside) {
  std::vector<std::string> notes;
  const StoreMap salvaged = store_detail::Salvage(aside, notes);
  for (const std::string& note : notes) log_.Info("saved store: " + note);
  if (salvaged.empty()) {
    log_.Info("saved store: no key could be salvaged from " + aside.string());
    return;
  }
  std::string names;
  std::size_t named = 0;
  for (const auto& [key, value] : salvaged) {
    SetInt(key, value);
    if (named++ < kSalvageNamesLogged) names += (names.empty() ? "" : ", ") + key + "=" + std::to_string(value);
  }
  if (named > kSalvageNamesLogged) names += ", ...";
  const Outcome saved = Flush();
  log_.Info("saved store: salvaged " + std::to_string(salvaged.size()) + " keys from " + aside.string() + " (" + names +
            ")" + (saved.ok() ? "" : "; they are not saved yet"));
}

void SqliteStore::OpenMemoryDb() {
  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
    sqlite3_close(db);
    log_.Error("saved store: cannot open an in-memory database; keys are kept in memory only");
    return;
  }
  const DbCheck out = Attach(db, false);
  if (!out.ok()) {
    log_.Error("saved store: in-memory database failed (" + out.why() + "); keys are kept in memory only");
  }
}

// Takes ownership of `db`: validates it, sets it up, loads every key and
// prepares the write statements. On failure `db` is closed.
DbCheck SqliteStore::Attach(sqlite3* db, bool persistent) {
  db_ = db;
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 2000);
  auto fail = [this](DbCheck out) {
    Close();
    return out;
  };

  DbCheck out = store_detail::CheckIntegrity(db);
  if (!out.ok()) return fail(out);
  bool empty = false;
  out = store_detail::CheckSchema(db, empty);
  if (!out.ok()) return fail(out);

  if (persistent) {
    std::string mode;
    if (!QueryText(db, "PRAGMA journal_mode=WAL", mode)) return fail(SqliteFailure(db, "switching to WAL"));
    if (mode != "wal") log_.Warning("saved store: WAL mode not available, using journal mode " + mode);
  }
  if (!Exec(db, "PRAGMA synchronous=FULL")) return fail(SqliteFailure(db, "setting synchronous=FULL"));
  if (empty && !Exec(db, kCreateSchema)) {
    DbCheck created = SqliteFailure(db, "creating the table");
    Exec(db, "ROLLBACK");
    return fail(created);
  }

  StoreMap loaded;
  out = store_detail::LoadAll(db, loaded);
  if (!out.ok()) return fail(out);

  const char* upsertSql =
      "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
      "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
  if (sqlite3_prepare_v3(db, upsertSql, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v3(db, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &erase_, nullptr) !=
          SQLITE_OK) {
    return fail(SqliteFailure(db, "preparing statements"));
  }
  values_ = std::move(loaded);
  dirty_.clear();
  persistent_ = persistent;
  return {};
}

// Statements are finalized first because sqlite3_close refuses a connection that still has some.
// Null statements are accepted, so a second call does no harm. values_ and dirty_ are left alone.
void SqliteStore::Close() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(erase_);
  upsert_ = nullptr;
  erase_ = nullptr;
  if (db_ != nullptr) sqlite3_close(db_);
  db_ = nullptr;
  persistent_ = false;
}

SqliteStore::~SqliteStore() {
  std::ignore = Flush();  // a failure is in the log
  Close();
  if (lockFd_ >= 0) ::close(lockFd_);  // releases the lock
}

int32_t SqliteStore::GetInt(std::string_view key, int32_t def) const {
  const auto it = values_.find(key);
  return it == values_.end() ? def : it->second;
}

// Setting a key to the value it already has leaves it out of dirty_ and costs no write. A new key
// is marked even at 0, since HasKey tells it from an absent one.
void SqliteStore::SetInt(std::string_view key, int32_t value) {
  const auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
  } else if (it->second == value) {
    return;
  } else {
    it->second = value;
  }
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

bool SqliteStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// The key stays in dirty_ after it has left values_; that combination is how Flush knows to delete
// the row. Deleting a key that was never committed matches no row and is no error.
void SqliteStore::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

std::vector<std::pair<std::string, int32_t>> SqliteStore::All() const { return {values_.begin(), values_.end()}; }

Outcome SqliteStore::Flush() {
  ++flushCount_;
  // A run that could not open its file keeps the writes in memory only.
  if (health_.thisRun) return health_.saving;
  if (db_ == nullptr || dirty_.empty()) return {};
  auto failed = [this](const char* what) {
    const int code = sqlite3_extended_errcode(db_);
    log_.Error(std::string("saved store: flush failed while ") + what + ": " + sqlite3_errmsg(db_) +
               "; the writes are kept for the next flush");
    if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
    health_ = {Failure(store_detail::PlainReason(code)), false};
    return health_.saving;
  };
  if (!Exec(db_, "BEGIN IMMEDIATE")) return failed("starting the transaction");
  for (const std::string& key : dirty_) {
    const auto it = values_.find(key);
    sqlite3_stmt* stmt = it != values_.end() ? upsert_ : erase_;
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (it != values_.end()) sqlite3_bind_int(stmt, 2, it->second);
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc != SQLITE_DONE) return failed("writing a key");
  }
  if (!Exec(db_, "COMMIT")) return failed("committing");
  dirty_.clear();
  health_ = {};
  return {};
}

}  // namespace ovr
