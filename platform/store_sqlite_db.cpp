/*
 * Judges whether a database file is a sound store, sorts failures by cause and recovers keys from
 * a damaged file. SqliteStore runs CheckHeader on the raw bytes before SQLite opens the file, then
 * CheckIntegrity, CheckSchema and LoadAll on the connection, and ProbeWrite last, since it needs
 * the prefs table. Each returns a DbCheck: `damaged` makes the caller move the file aside, while
 * `readable` lets it try a read-only load. Salvage runs after such a move and works on a scratch
 * copy, so its repairs and SQLite's own writes never reach the kept file.
 */
#include "platform/store_sqlite_db.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <map>
#include <optional>

#include "platform/private_files.h"
#include "platform/translation.h"

namespace ovr::store_detail {

namespace {

// Marks the file as this game's store ("OVRS") and the layout of its table.
constexpr int64_t kApplicationId = 0x4F565253;
constexpr int64_t kSchemaVersion = 1;

constexpr char kSqliteMagic[] = "SQLite format 3";  // 16 bytes with its NUL
constexpr std::size_t kHeaderSize = 100;
constexpr std::size_t kWriteVersionOffset = 18;
constexpr std::size_t kReadVersionOffset = 19;
constexpr off_t kPageCountOffset = 28;
constexpr unsigned kNewestFormatVersion = 2;  // 1 rollback journal, 2 WAL
// Schema format number, a 4-byte big-endian integer: SQLite reads 0 to 4 and
// calls anything else an unsupported file format.
constexpr std::size_t kSchemaFormatOffset = 44;
constexpr uint32_t kNewestSchemaFormat = 4;

uint32_t BigEndian32(const unsigned char* p) {
  // Each byte is widened to unsigned before the shift, as a byte of 0x80 or more shifted by 24
  // would not fit a signed int. The bytes 0, 0, 1, 4 give 260.
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

bool IsDamageCode(int code) {
  // Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779
  // & 0xff is 11, SQLITE_CORRUPT.
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

// A prepared statement that finalizes itself.
class Statement {
 public:
  // A failed prepare leaves `stmt_` null, which finalize accepts, so the destructor needs no
  // check. Callers test Ok() before they step.
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Ok() const { return rc_ == SQLITE_OK && stmt_ != nullptr; }
  int Step() { return sqlite3_step(stmt_); }
  // A statement must be reset before it can be bound again. Clearing the bindings as well keeps
  // one key from carrying over to the next lookup.
  void Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  void BindText(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so `text` may go away before the statement
    // is stepped.
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  std::string Text(int col) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    // The length is asked for after the text, in the order SQLite requires for a stable byte
    // count. Using it keeps a key with a NUL inside whole.
    return p == nullptr ? std::string() : std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col)));
  }
  int64_t Int(int col) const { return sqlite3_column_int64(stmt_, col); }
  int Type(int col) const { return sqlite3_column_type(stmt_, col); }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_ERROR;
};

bool QueryInt(sqlite3* db, const char* sql, int64_t& out) {
  Statement s(db, sql);
  if (!s.Ok() || s.Step() != SQLITE_ROW) return false;
  out = s.Int(0);
  return true;
}

// A row's key and value as the store holds them, or why the row is unusable.
Result<std::pair<std::string, int32_t>> ReadRow(const Statement& s, int keyCol, int valueCol) {
  // SQLite's column types are only preferences, so a TEXT column can hold a blob and an INTEGER
  // column can hold text. The type is read before the value because fetching a value may convert
  // it.
  if (s.Type(keyCol) != SQLITE_TEXT) return Failure("a key that is not text");
  std::string key = s.Text(keyCol);
  if (s.Type(valueCol) != SQLITE_INTEGER) return Failure("the value of key \"" + key + "\" is not an integer");
  const int64_t v = s.Int(valueCol);
  // The value is read as 64 bits so that 2147483648 is refused here; a direct cast to 32 bits
  // would turn it into -2147483648.
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
    return Failure("the value of key \"" + key + "\" is out of the 32-bit range");
  }
  return std::make_pair(std::move(key), static_cast<int32_t>(v));
}

}  // namespace

DbCheck Damage(std::string why) { return {Failure(std::move(why)), true, N_("the saved progress file is damaged")}; }

std::string PlainReason(int sqliteCode) {
  switch (sqliteCode & 0xff) {
    case SQLITE_FULL:
      return N_("the disk is full");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return N_("another program is using the saved progress file");
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return N_("the saved progress file cannot be written");
    case SQLITE_CANTOPEN:
      return N_("the saved progress file cannot be opened");
    case SQLITE_IOERR:
      return N_("the disk reported an error");
    default:
      return IsDamageCode(sqliteCode) ? N_("the saved progress file is damaged")
                                      : N_("the saved progress file cannot be used");
  }
}

// Must be called straight after the failing call: the code and message belong to the connection
// and the next SQLite call on it may replace them.
DbCheck SqliteFailure(sqlite3* db, const std::string& what) {
  const int code = sqlite3_extended_errcode(db);
  DbCheck out{Failure(what + ": " + sqlite3_errmsg(db)), IsDamageCode(code), PlainReason(code)};
  const int primary = code & 0xff;
  // These codes say that writing or opening was refused, not that the content is bad, so a
  // read-only attempt may still get the keys.
  out.readable = primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
  return out;
}

DbCheck SystemFailure(int err, const std::string& why) {
  DbCheck out{Failure(why), false, N_("the saved progress file cannot be used")};
  if (err == ENOSPC || err == EDQUOT) out.plain = N_("the disk is full");
  if (err == EACCES || err == EPERM) out.plain = N_("the saved progress file or its folder may not be written");
  if (err == EROFS) out.plain = N_("the disk holding the saved progress is read-only");
  if (err == ENOENT || err == ENOTDIR) out.plain = N_("the data folder cannot be used");
  // Only refusals of permission and a read-only disk leave something to read. A full disk or a
  // missing folder does not lead to a read-only load.
  out.readable = err == EACCES || err == EPERM || err == EROFS;
  return out;
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

DbCheck CheckHeader(const std::filesystem::path& file) {
  // O_NONBLOCK keeps the open from hanging if the name turns out to be a pipe, and O_NOFOLLOW
  // refuses a link.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return SystemFailure(errno, std::string("reading the header: ") + std::strerror(errno));
  unsigned char header[kHeaderSize] = {};
  std::size_t got = 0;
  // A read may return fewer bytes than asked for, so it repeats until the header is complete, the
  // file ends or an error stops it.
  while (got < kHeaderSize) {
    const ssize_t n = ::read(fd, header + got, kHeaderSize - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  // An empty file is a valid new database to SQLite; CheckSchema later reports it as empty and the
  // caller creates the table.
  if (got == 0) return {};
  if (got < kHeaderSize || std::memcmp(header, kSqliteMagic, sizeof kSqliteMagic) != 0) {
    return Damage("not a database file (it starts with " + std::to_string(got) +
                  (got < kHeaderSize ? " bytes only" : " bytes of something else") + ")");
  }
  const unsigned write = header[kWriteVersionOffset];
  const unsigned read = header[kReadVersionOffset];
  if (read > kNewestFormatVersion || write > kNewestFormatVersion) {
    return Damage("unknown file format versions (write " + std::to_string(write) + ", read " + std::to_string(read) +
                  "); SQLite would open it read-only or not at all");
  }
  if (const uint32_t schema = BigEndian32(header + kSchemaFormatOffset); schema > kNewestSchemaFormat) {
    return Damage("unknown schema format " + std::to_string(schema) + " in the header");
  }
  return {};
}

DbCheck CheckIntegrity(sqlite3* db) {
  Statement s(db, "PRAGMA integrity_check");
  if (!s.Ok()) return SqliteFailure(db, "integrity check");
  const int rc = s.Step();
  if (rc != SQLITE_ROW) return SqliteFailure(db, "integrity check");
  const std::string first = s.Text(0);
  // A sound database gives exactly one row, "ok". Otherwise the rows describe problems, and the
  // first one goes into the reason.
  if (first != "ok") return Damage("integrity check failed: " + first);
  if (s.Step() != SQLITE_DONE) return Damage("integrity check failed");
  return {};
}

DbCheck CheckSchema(sqlite3* db, bool& empty) {
  int64_t appId = 0;
  int64_t version = 0;
  if (!QueryInt(db, "PRAGMA application_id", appId) || !QueryInt(db, "PRAGMA user_version", version)) {
    return SqliteFailure(db, "reading the schema marker");
  }
  std::vector<std::pair<std::string, std::string>> objects;
  {
    Statement s(db, "SELECT type, name FROM sqlite_master ORDER BY type, name");
    if (!s.Ok()) return SqliteFailure(db, "reading the schema");
    int rc;
    while ((rc = s.Step()) == SQLITE_ROW) objects.emplace_back(s.Text(0), s.Text(1));
    if (rc != SQLITE_DONE) return SqliteFailure(db, "reading the schema");
  }
  // All three must hold. A file without tables that already carries a marker or version is not
  // taken for new; it goes on to the checks below and fails as damage.
  empty = objects.empty() && appId == 0 && version == 0;
  if (empty) return {};
  if (appId != kApplicationId || version != kSchemaVersion) {
    return Damage("not a saved store of this game (application id " + std::to_string(appId) + ", version " +
                  std::to_string(version) + ")");
  }
  // The order follows the query's ORDER BY, so the index comes before the table. SQLite makes this
  // index itself for the text primary key. Comparing the full list also refuses added views and
  // triggers, which could change what a write does.
  const std::vector<std::pair<std::string, std::string>> expected = {{"index", "sqlite_autoindex_prefs_1"},
                                                                     {"table", "prefs"}};
  if (objects != expected) return Damage("unexpected tables, indexes or triggers");

  Statement cols(db, "PRAGMA table_info(prefs)");
  if (!cols.Ok()) return SqliteFailure(db, "reading the table layout");
  std::vector<std::string> layout;
  int rc;
  while ((rc = cols.Step()) == SQLITE_ROW) {
    // name, declared type, not-null flag, primary-key position
    layout.push_back(cols.Text(1) + " " + cols.Text(2) + " " + std::to_string(cols.Int(3)) + " " +
                     std::to_string(cols.Int(5)));
  }
  if (rc != SQLITE_DONE) return SqliteFailure(db, "reading the table layout");
  // The key is declared TEXT, not null and first in the primary key, hence "1 1". The value is not
  // null but outside the primary key, hence "1 0".
  const std::vector<std::string> expectedLayout = {"key TEXT 1 1", "value INTEGER 1 0"};
  if (layout != expectedLayout) return Damage("unexpected layout of the prefs table");
  return {};
}

// `out` may be partly filled when this fails, so callers load into a local map and take it over
// only on success.
DbCheck LoadAll(sqlite3* db, StoreMap& out) {
  Statement s(db, "SELECT key, value FROM prefs");
  if (!s.Ok()) return SqliteFailure(db, "reading the keys");
  int rc;
  while ((rc = s.Step()) == SQLITE_ROW) {
    auto row = ReadRow(s, 0, 1);
    if (!row) return Damage(row.reason());
    // The key is the table's primary key: a second row of it is damage.
    if (!out.emplace(row->first, row->second).second) return Damage("key \"" + row->first + "\" is stored twice");
  }
  if (rc != SQLITE_DONE) return SqliteFailure(db, "reading the keys");
  return {};
}

// A successful open does not prove that the file can be written, because SQLite falls back to
// read-only access when it must. BEGIN IMMEDIATE asks for the write lock at once, and the insert
// then tries a change to the table.
DbCheck ProbeWrite(sqlite3* db, const std::filesystem::path& file) {
  DbCheck out;
  if (!Exec(db, "BEGIN IMMEDIATE")) {
    out = SqliteFailure(db, "write probe");
  } else {
    // A key the game never uses; the transaction is rolled back.
    if (!Exec(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(char(1) || 'write probe', 0)")) {
      out = SqliteFailure(db, "write probe");
    }
    // This also runs after a failed insert, so that the connection is not left inside a
    // transaction that would block the first flush.
    Exec(db, "ROLLBACK");
  }
  if (out.ok()) return out;
  // SQLite opened the file read-only although we may write it and its
  // folder: the cause is inside the file.
  const bool mayWrite = ::access(file.c_str(), W_OK) == 0 &&
                        ::access(file.parent_path().empty() ? "." : file.parent_path().c_str(), W_OK) == 0;
  if ((sqlite3_extended_errcode(db) & 0xff) == SQLITE_READONLY && mayWrite) {
    return Damage(out.why() + " (the file opens read-only although it may be written)");
  }
  return out;
}

namespace {

// A scratch folder beside the damaged store, removed with its contents.
class Scratch {
 public:
  explicit Scratch(const std::filesystem::path& near) {
    std::string pattern = (near.parent_path() / ".ovenrush-salvage-XXXXXX").string();
    // mkdtemp fills in the X's in place and makes a folder for this user alone. If it fails,
    // `path_` stays empty, which Salvage checks before copying.
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class Db {
 public:
  explicit Db(const std::filesystem::path& file) {
    // Without the create flag, a missing copy is an error and not a new empty database. SQLite can
    // return a handle even when the open fails, so it is closed here too.
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr) != SQLITE_OK) {
      sqlite3_close(db_);
      db_ = nullptr;
    }
  }
  ~Db() { sqlite3_close(db_); }
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;
  sqlite3* get() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace

// Recovers in two passes: a table scan gathers rows without the index, then the index supplies
// keys the scan missed. Failures become notes for the log, and whatever was recovered is still
// returned, possibly an empty map.
StoreMap Salvage(const std::filesystem::path& file, std::vector<std::string>& notes) {
  if (const std::string kind = private_files::NonRegularKind(file); !kind.empty()) {
    notes.push_back("nothing salvaged: the damaged store is " + kind + ", which is never followed");
    return {};
  }
  // Declared before `db` and `lookup` so that it is destroyed after them: statements are finalized
  // first, then the connection closes, then the folder goes.
  Scratch scratch(file);
  const std::filesystem::path copy = scratch.path() / "store.sqlite";
  // The empty path is tested first, as `copy` would then be a bare "store.sqlite" in the working
  // directory.
  if (scratch.path().empty() || !private_files::CopyRegularFile(file, copy)) {
    notes.push_back("nothing salvaged: no room for a working copy of the damaged store");
    return {};
  }
  // The header's page count may claim more pages than a truncated file
  // holds, which makes SQLite refuse the whole file: zeroed in the copy, the
  // count comes from the file's size. A schema format SQLite cannot read
  // makes it refuse the file too: the copy gets the one it writes.
  if (const int fd = ::open(copy.c_str(), O_RDWR | O_CLOEXEC); fd >= 0) {
    constexpr unsigned char kZero[4] = {};
    if (::pwrite(fd, kZero, sizeof kZero, kPageCountOffset) != static_cast<ssize_t>(sizeof kZero)) {
      notes.push_back("the working copy's page count could not be reset");
    }
    unsigned char schema[4] = {};
    if (::pread(fd, schema, sizeof schema, kSchemaFormatOffset) == static_cast<ssize_t>(sizeof schema) &&
        BigEndian32(schema) > kNewestSchemaFormat) {
      constexpr unsigned char kNewest[4] = {0, 0, 0, kNewestSchemaFormat};
      if (::pwrite(fd, kNewest, sizeof kNewest, kSchemaFormatOffset) != static_cast<ssize_t>(sizeof kNewest)) {
        notes.push_back("the working copy's schema format could not be reset");
      }
    }
    ::close(fd);
  }
  // SQLite finds a WAL by the database's name, so it is copied under the copy's name. Without it,
  // commits not yet merged into the main file would be missed.
  const auto wal = private_files::WithSuffix(file, "-wal");
  if (private_files::Exists(wal) && private_files::NonRegularKind(wal).empty() &&
      !private_files::CopyRegularFile(wal, private_files::WithSuffix(copy, "-wal"))) {
    notes.push_back("the damaged store's WAL could not be copied; its newest writes are not salvaged");
  }
  Db db(copy);
  if (db.get() == nullptr) return {};
  sqlite3_busy_timeout(db.get(), 200);

  // Rows read through the table, in table order, until the first unreadable page.
  std::map<std::string, std::vector<int32_t>, std::less<>> rows;
  {
    // NOT INDEXED forces a scan of the table itself, so a broken index cannot hide rows. A step
    // that fails just ends the loop and keeps the rows already read.
    Statement s(db.get(), "SELECT key, value FROM prefs NOT INDEXED");
    while (s.Ok() && s.Step() == SQLITE_ROW) {
      if (auto row = ReadRow(s, 0, 1)) {
        // In a damaged table one key can turn up in several rows, so every value is kept until
        // they are compared below.
        rows[row->first].push_back(row->second);
      } else {
        notes.push_back("not salvaged: " + row.reason());
      }
    }
  }
  // Keys named by the index: rows on pages the table scan could not reach,
  // and the true key of a row whose key was damaged in the table page.
  std::vector<std::string> indexed;
  {
    // The index holds the keys itself, so this query can list them without touching the table's
    // pages.
    Statement s(db.get(), "SELECT key FROM prefs INDEXED BY sqlite_autoindex_prefs_1");
    while (s.Ok() && s.Step() == SQLITE_ROW) {
      if (s.Type(0) == SQLITE_TEXT) indexed.push_back(s.Text(0));
    }
  }
  // Goes through the key's index to its row, which can reach a row beyond the page that stopped
  // the scan. An unusable statement, a missing row and a bad value all give nullopt.
  Statement lookup(db.get(), "SELECT key, value FROM prefs WHERE key = ?1");
  auto lookUp = [&](const std::string& key) -> std::optional<int32_t> {
    if (!lookup.Ok()) return std::nullopt;
    lookup.BindText(1, key);
    std::optional<int32_t> value;
    if (lookup.Step() == SQLITE_ROW) {
      if (auto row = ReadRow(lookup, 0, 1)) value = row->second;
    }
    lookup.Reset();
    return value;
  };

  StoreMap out;
  for (const auto& [key, values] : rows) {
    bool same = true;
    // Rows of 5 and 5 agree and need no lookup; rows of 5 and 9 do not, and the index has to
    // decide.
    for (int32_t v : values) same = same && v == values.front();
    if (same) {
      out.emplace(key, values.front());
    } else if (auto v = lookUp(key)) {
      out.emplace(key, *v);  // two rows of one key: the index says which is its own
    } else {
      notes.push_back("not salvaged: key \"" + key + "\" is stored twice with different values");
    }
  }
  for (const std::string& key : indexed) {
    // A key settled by the scan keeps that value; only the remaining ones are looked up.
    if (out.find(key) != out.end()) continue;
    if (auto v = lookUp(key)) {
      out.emplace(key, *v);
    } else {
      notes.push_back("not salvaged: key \"" + key + "\" sits on an unreadable page");
    }
  }
  return out;
}

}  // namespace ovr::store_detail
