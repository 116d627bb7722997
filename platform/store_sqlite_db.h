#pragma once

// The database side of SqliteStore: checking that a file is a sound store of
// this game, probing that it takes writes, and salvaging the keys of a
// damaged one. Private to platform/store_sqlite*.cpp.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/outcome.h"
#include "platform/store.h"

namespace ovr::store_detail {

// How checking or opening a database went: its Outcome, whose reason is for
// the log, and what a failure means for the file. Damage (a file that is not
// a sound store) leads to moving the file aside; anything else that fails (no
// permission, disk full, locked by another process) leaves the file alone.
struct DbCheck {
  Outcome outcome;
  bool damaged = false;
  std::string plain;  // for the player, when the store cannot save
  // Failed for a cause outside the file that may still let it be read (a
  // read-only file, folder or disk).
  bool readable = false;

  bool ok() const { return outcome.ok(); }
  const std::string& why() const { return outcome.reason(); }
};

DbCheck Damage(std::string why);
// A failed SQLite call on `db`, classified by its error code.
DbCheck SqliteFailure(sqlite3* db, const std::string& what);
// A failed system call, classified by its errno.
DbCheck SystemFailure(int err, const std::string& why);

// The reason a failed write gives the player, from an SQLite error code.
std::string PlainReason(int sqliteCode);

bool Exec(sqlite3* db, const char* sql);

// The file header: only a zero-length file is an empty database; anything
// else must start with the SQLite header, with format versions this SQLite
// can read and write.
DbCheck CheckHeader(const std::filesystem::path& file);
// Every page, every index against its table (PRAGMA integrity_check).
DbCheck CheckIntegrity(sqlite3* db);
// Exactly our table, or nothing at all (`empty`: a new or zero-length file).
DbCheck CheckSchema(sqlite3* db, bool& empty);
// Every key; a second row of one key is damage.
DbCheck LoadAll(sqlite3* db, StoreMap& out);
// A write inside a transaction that is rolled back. A failure that is not
// caused by permissions on the file or its folder is damage.
DbCheck ProbeWrite(sqlite3* db, const std::filesystem::path& file);

// Every key that can still be read from a damaged store at `file` (with its
// "-wal"), read from copies so that the damaged files stay as they are.
// `notes` tells what could not be salvaged, for the log.
StoreMap Salvage(const std::filesystem::path& file, std::vector<std::string>& notes);

}  // namespace ovr::store_detail
