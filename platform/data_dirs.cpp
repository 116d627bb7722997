/*
 * Works out where saved data, settings and cached art live, and creates the first two folders. The
 * short forms of the Resolve functions pass the process environment to the forms taking `env`,
 * which do the work. An override beats the XDG variables, and those beat the home folder.
 * CheckDataDir tests a folder without resolving anything, and shares the folder-making step with
 * ResolveDataDirs.
 */
#include "platform/data_dirs.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace ovr {

namespace {

constexpr const char* kAppFolder = "ovenrush";
constexpr const char* kCacheSubfolder = "cache";  // inside --data-dir
constexpr const char* kStoreFileName = "store.sqlite";
// The longest name the store makes beside its file.
constexpr const char* kLongestStoreFile = "store.sqlite.corrupt-20250131T235959Z-100-journal";

// Tries $HOME, then the user database, then the current folder, so the result is never an empty
// path. An entry too big for `buf` makes getpwuid_r fail and also ends at ".".
std::filesystem::path HomeDir(const EnvLookup& env) {
  const char* home = env("HOME");
  if (home != nullptr && home[0] != '\0') return home;
  std::vector<char> buf(16384);
  passwd pw{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] != '\0') {
    // `pw_dir` points into `buf`; the returned path copies the text before `buf` is freed.
    return found->pw_dir;
  }
  return ".";
}

// $VAR when it is an absolute path, else the fallback under the home folder.
std::filesystem::path XdgBase(const EnvLookup& env, const char* var, const char* homeRelative) {
  const char* value = env(var);
  if (value != nullptr && value[0] == '/') return value;
  return HomeDir(env) / homeRelative;
}

}  // namespace

// mkdir makes one level at a time, so "/a/b" is tried as "/", "/a", then "/a/b". An empty path
// skips the loop and fails at the stat.
Outcome MakePrivateDirs(const std::filesystem::path& dir) {
  std::filesystem::path partial;
  for (const auto& part : dir) {
    partial /= part;
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
      return Failure("cannot create " + partial.string() + ": " + std::strerror(errno));
    }
  }
  // EEXIST is also what a plain file at the end of the path gives, so the type is checked here.
  // stat follows links, so a link to a folder passes.
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return Failure(dir.string() + " is not a folder");
  return {};
}

DataDirs ResolveDataDirs(const std::optional<std::filesystem::path>& overrideDir) {
  return ResolveDataDirs(overrideDir, [](const char* name) -> const char* { return std::getenv(name); });
}

DataDirs ResolveDataDirs(const std::optional<std::filesystem::path>& overrideDir, const EnvLookup& env) {
  DataDirs dirs;
  if (overrideDir) {
    dirs.data = *overrideDir;
    dirs.config = *overrideDir;
  } else {
    dirs.data = XdgBase(env, "XDG_DATA_HOME", ".local/share") / kAppFolder;
    dirs.config = XdgBase(env, "XDG_CONFIG_HOME", ".config") / kAppFolder;
  }
  dirs.made = MakePrivateDirs(dirs.data);
  // Keeps the first failure, and skips the second pass when an override makes both paths equal.
  if (dirs.made && dirs.config != dirs.data) dirs.made = MakePrivateDirs(dirs.config);
  return dirs;
}

std::filesystem::path ResolveCacheDir(const std::optional<std::filesystem::path>& overrideDir) {
  return ResolveCacheDir(overrideDir, [](const char* name) -> const char* { return std::getenv(name); });
}

std::filesystem::path ResolveCacheDir(const std::optional<std::filesystem::path>& overrideDir, const EnvLookup& env) {
  if (overrideDir) return *overrideDir / kCacheSubfolder;
  return XdgBase(env, "XDG_CACHE_HOME", ".cache") / kAppFolder;
}

std::filesystem::path StoreFilePath(const DataDirs& dirs) { return dirs.data / kStoreFileName; }

Outcome CheckDataDir(const std::filesystem::path& dir, std::size_t maxFilePath) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
  // One for the slash and 49 for the longest name: a 20-character folder needs 70. This runs
  // before anything is created, so a refused length leaves no folders behind.
  const std::size_t longest = (ec ? dir : absolute).string().size() + 1 + std::strlen(kLongestStoreFile);
  if (longest > maxFilePath) {
    return Failure("the path is too long (the saved store's files would need " + std::to_string(longest) +
                   " characters; at most " + std::to_string(maxFilePath) + " can be used)");
  }
  struct stat st {};
  if (::stat(dir.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) return Failure("it is not a folder");
  if (Outcome made = MakePrivateDirs(dir); !made) return made;
  // Adding files to a folder takes both write and search permission.
  if (::access(dir.c_str(), W_OK | X_OK) != 0) {
    return Failure("the folder cannot be written (" + std::string(std::strerror(errno)) + ")");
  }
  return {};
}

}  // namespace ovr
