/*
 * Rewrites one key of a settings text and puts the result on disk in place of the old file.
 * WriteSettingLine loads the whole file, hands the text to ReplaceSettingLine, which touches no
 * files, and writes the result to a ".new" file that takes the old name by a rename. The order of
 * write, fsync, close and rename matters: renaming before the fsync could leave the real name
 * pointing at incomplete data after a crash.
 */
#include "platform/settings_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace ovr {
namespace {

std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// The key a line sets, or empty for a comment, a blank line or a line without '='.
std::string_view LineKey(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() == '#') return {};
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return {};
  return Trim(line.substr(0, eq));
}

std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// A single write may take only part of the text, so the loop drops what was taken and goes on. An
// interrupted call is repeated. On false, errno still holds the cause for Errno to report.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::string ReplaceSettingLine(std::string_view text, std::string_view key, std::string_view value) {
  const std::string line = std::string(key) + " = " + std::string(value);
  std::string out;
  out.reserve(text.size() + line.size() + 1);
  bool placed = false;
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    const std::string_view raw = text.substr(0, nl);
    const bool hasNewline = nl != std::string_view::npos;
    // The last line may have no newline: `nl` is then npos, `raw` is the whole rest and the empty
    // view ends the loop.
    text = hasNewline ? text.substr(nl + 1) : std::string_view{};
    if (LineKey(raw) == key) {
      if (placed) continue;  // a later line of the key would override the new value
      placed = true;
      out += line;
      if (!raw.empty() && raw.back() == '\r') out += '\r';  // keep the file's line ends
    } else {
      out += raw;
    }
    if (hasNewline) out += '\n';
  }
  if (!placed) {
    // Without this, appending b = 2 to an unterminated "a = 1" would give "a = 1b = 2" on one
    // line.
    if (!out.empty() && out.back() != '\n') out += '\n';
    out += line;
    out += '\n';
  }
  return out;
}

Outcome WriteSettingLine(const std::filesystem::path& file, std::string_view key, std::string_view value) {
  std::string text;
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    if (!std::filesystem::is_regular_file(file, ec)) return Failure(file.string() + " is not a regular file");
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) return Failure("cannot read " + file.string());
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return Failure("cannot read " + file.string());
  }
  const std::string updated = ReplaceSettingLine(text, key, value);

  std::filesystem::create_directories(file.parent_path(), ec);
  std::filesystem::path temp = file;
  temp += ".new";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return Failure(Errno(("cannot create " + temp.string()).c_str()));
  const bool written = WriteAll(fd, updated) && ::fsync(fd) == 0;
  // The message is built before close and unlink, because either may overwrite errno.
  const std::string writeError = written ? std::string() : Errno(("cannot write " + temp.string()).c_str());
  ::close(fd);
  if (!written) {
    ::unlink(temp.c_str());
    return Failure(writeError);
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    Failure failed(Errno(("cannot replace " + file.string()).c_str()));
    ::unlink(temp.c_str());
    return failed;
  }
  // The rename itself reaches the disk with the folder's entry.
  const int dir = ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

}  // namespace ovr
