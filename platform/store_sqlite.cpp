#include <sqlite3.h>

#include <limits>

#include "platform/log.h"
#include "platform/store.h"
#include "platform/store_sqlite_files.h"

namespace ovr {

// How opening a database went. Damage (a file that is not our store) leads
// to moving the file aside; anything else that fails (no permission, disk
// full, locked by another process) leaves the file alone.
namespace store_detail {

struct Outcome {
  enum Kind { Ok, Damaged, Unavailable } kind = Ok;
  std::string why;
};

}  // namespace store_detail

namespace {

using store_detail::Outcome;

// Marks the file as this game's store ("OVRS") and the layout of its table.
constexpr int64_t kApplicationId = 0x4F565253;
constexpr int64_t kSchemaVersion = 1;

constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
    "PRAGMA application_id=1331057235;"
    "PRAGMA user_version=1;"
    "COMMIT;";
static_assert(kApplicationId == 1331057235);

bool IsDamageCode(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

Outcome Failure(sqlite3* db, const std::string& what) {
  const int code = sqlite3_extended_errcode(db);
  return {IsDamageCode(code) ? Outcome::Damaged : Outcome::Unavailable,
          what + ": " + sqlite3_errmsg(db)};
}

Outcome Damage(std::string why) { return {Outcome::Damaged, std::move(why)}; }

// A prepared statement that finalizes itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Ok() const { return rc_ == SQLITE_OK && stmt_ != nullptr; }
  int Step() { return sqlite3_step(stmt_); }
  std::string Text(int col) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    return p == nullptr ? std::string() : std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col)));
  }
  int64_t Int(int col) const { return sqlite3_column_int64(stmt_, col); }
  int Type(int col) const { return sqlite3_column_type(stmt_, col); }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_ERROR;
};

// Runs a statement that answers with one row and returns its first column as text.
bool QueryText(sqlite3* db, const char* sql, std::string& out) {
  Statement s(db, sql);
  if (!s.Ok() || s.Step() != SQLITE_ROW) return false;
  out = s.Text(0);
  return true;
}

bool QueryInt(sqlite3* db, const char* sql, int64_t& out) {
  Statement s(db, sql);
  if (!s.Ok() || s.Step() != SQLITE_ROW) return false;
  out = s.Int(0);
  return true;
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

Outcome CheckIntegrity(sqlite3* db) {
  Statement s(db, "PRAGMA quick_check");
  if (!s.Ok()) return Failure(db, "integrity check");
  const int rc = s.Step();
  if (rc != SQLITE_ROW) return Failure(db, "integrity check");
  const std::string first = s.Text(0);
  if (first != "ok") return Damage("integrity check failed: " + first);
  if (s.Step() != SQLITE_DONE) return Damage("integrity check failed");
  return {};
}

// Checks that the database holds exactly our table. Sets `empty` for a
// database with no objects at all (a new or zero-length file).
Outcome CheckSchema(sqlite3* db, bool& empty) {
  int64_t appId = 0;
  int64_t version = 0;
  if (!QueryInt(db, "PRAGMA application_id", appId) || !QueryInt(db, "PRAGMA user_version", version)) {
    return Failure(db, "reading the schema marker");
  }
  std::vector<std::pair<std::string, std::string>> objects;
  {
    Statement s(db, "SELECT type, name FROM sqlite_master ORDER BY type, name");
    if (!s.Ok()) return Failure(db, "reading the schema");
    int rc;
    while ((rc = s.Step()) == SQLITE_ROW) objects.emplace_back(s.Text(0), s.Text(1));
    if (rc != SQLITE_DONE) return Failure(db, "reading the schema");
  }
  empty = objects.empty() && appId == 0 && version == 0;
  if (empty) return {};
  if (appId != kApplicationId || version != kSchemaVersion) {
    return Damage("not a saved store of this game (application id " + std::to_string(appId) +
                  ", version " + std::to_string(version) + ")");
  }
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"index", "sqlite_autoindex_prefs_1"}, {"table", "prefs"}};
  if (objects != expected) return Damage("unexpected tables, indexes or triggers");

  Statement cols(db, "PRAGMA table_info(prefs)");
  if (!cols.Ok()) return Failure(db, "reading the table layout");
  std::vector<std::string> layout;
  int rc;
  while ((rc = cols.Step()) == SQLITE_ROW) {
    // name, declared type, not-null flag, primary-key position
    layout.push_back(cols.Text(1) + " " + cols.Text(2) + " " + std::to_string(cols.Int(3)) + " " +
                     std::to_string(cols.Int(5)));
  }
  if (rc != SQLITE_DONE) return Failure(db, "reading the table layout");
  const std::vector<std::string> expectedLayout = {"key TEXT 1 1", "value INTEGER 1 0"};
  if (layout != expectedLayout) return Damage("unexpected layout of the prefs table");
  return {};
}

Outcome LoadAll(sqlite3* db, StoreMap& out) {
  Statement s(db, "SELECT key, value FROM prefs");
  if (!s.Ok()) return Failure(db, "reading the keys");
  int rc;
  while ((rc = s.Step()) == SQLITE_ROW) {
    if (s.Type(0) != SQLITE_TEXT) return Damage("a key that is not text");
    std::string key = s.Text(0);
    if (s.Type(1) != SQLITE_INTEGER) return Damage("the value of key \"" + key + "\" is not an integer");
    const int64_t v = s.Int(1);
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
      return Damage("the value of key \"" + key + "\" is out of the 32-bit range");
    }
    out.emplace(std::move(key), static_cast<int32_t>(v));
  }
  if (rc != SQLITE_DONE) return Failure(db, "reading the keys");
  return {};
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::filesystem::path& file, Log& log) {
  std::unique_ptr<SqliteStore> store(new SqliteStore(log));
  Outcome r = store->OpenFile(file);
  if (r.kind == Outcome::Damaged) {
    std::string why;
    if (auto aside = store_files::MoveAside(file, why)) {
      store->movedAside_ = *aside;
      log.Warning("saved store: " + file.string() + " is damaged (" + r.why + "); moved it to " +
                  aside->string() + " and started a fresh store");
      r = store->OpenFile(file);
      if (r.kind == Outcome::Damaged) r.kind = Outcome::Unavailable;  // never loop on a fresh file
    } else {
      r = {Outcome::Unavailable, r.why + ", and it could not be moved aside: " + why};
    }
  }
  if (r.kind != Outcome::Ok) {
    log.Error("saved store: cannot use " + file.string() + " (" + r.why +
              "); progress will not be saved in this run");
    store->OpenMemoryDb();
  }
  return store;
}

std::unique_ptr<SqliteStore> SqliteStore::OpenInMemory(Log& log) {
  std::unique_ptr<SqliteStore> store(new SqliteStore(log));
  store->OpenMemoryDb();
  return store;
}

Outcome SqliteStore::OpenFile(const std::filesystem::path& file) {
  std::string why;
  if (!store_files::CreatePrivateFile(file, why)) return {Outcome::Unavailable, why};
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    Outcome out{IsDamageCode(rc) ? Outcome::Damaged : Outcome::Unavailable,
                db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
    sqlite3_close(db);
    return out;
  }
  Outcome out = Attach(db, true);
  if (out.kind == Outcome::Ok) file_ = file;
  return out;
}

void SqliteStore::OpenMemoryDb() {
  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
    sqlite3_close(db);
    log_.Error("saved store: cannot open an in-memory database; keys are kept in memory only");
    return;
  }
  const Outcome out = Attach(db, false);
  if (out.kind != Outcome::Ok) {
    log_.Error("saved store: in-memory database failed (" + out.why + "); keys are kept in memory only");
  }
}

// Takes ownership of `db`: validates it, sets it up, loads every key and
// prepares the write statements. On failure `db` is closed.
Outcome SqliteStore::Attach(sqlite3* db, bool persistent) {
  db_ = db;
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 2000);
  auto fail = [this](Outcome out) {
    Close();
    return out;
  };

  Outcome out = CheckIntegrity(db);
  if (out.kind != Outcome::Ok) return fail(out);
  bool empty = false;
  out = CheckSchema(db, empty);
  if (out.kind != Outcome::Ok) return fail(out);

  if (persistent) {
    std::string mode;
    if (!QueryText(db, "PRAGMA journal_mode=WAL", mode)) return fail(Failure(db, "switching to WAL"));
    if (mode != "wal") log_.Warning("saved store: WAL mode not available, using journal mode " + mode);
  }
  if (!Exec(db, "PRAGMA synchronous=FULL")) return fail(Failure(db, "setting synchronous=FULL"));
  if (empty && !Exec(db, kCreateSchema)) {
    Outcome created = Failure(db, "creating the table");
    Exec(db, "ROLLBACK");
    return fail(created);
  }

  StoreMap loaded;
  out = LoadAll(db, loaded);
  if (out.kind != Outcome::Ok) return fail(out);

  const char* upsertSql =
      "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
      "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
  if (sqlite3_prepare_v3(db, upsertSql, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v3(db, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &erase_,
                         nullptr) != SQLITE_OK) {
    return fail(Failure(db, "preparing statements"));
  }
  values_ = std::move(loaded);
  dirty_.clear();
  persistent_ = persistent;
  return {};
}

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
  Flush();
  Close();
}

int32_t SqliteStore::GetInt(std::string_view key, int32_t def) const {
  const auto it = values_.find(key);
  return it == values_.end() ? def : it->second;
}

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

void SqliteStore::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

std::vector<std::pair<std::string, int32_t>> SqliteStore::All() const {
  return {values_.begin(), values_.end()};
}

void SqliteStore::Flush() {
  ++flushCount_;
  if (db_ == nullptr || dirty_.empty()) return;
  auto failed = [this](const char* what) {
    log_.Error(std::string("saved store: flush failed while ") + what + ": " + sqlite3_errmsg(db_) +
               "; the writes are kept for the next flush");
    if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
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
}

}  // namespace ovr
