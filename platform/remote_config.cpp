/*
 * Serves configuration values from a folder, one file per key. The constructor looks once for a
 * matching file and fixes whether the source counts as initialised. Each lookup then reads the
 * disk afresh, so an edited value shows up without a restart.
 */
#include "platform/remote_config.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace ovr {
namespace {
constexpr std::string_view kValueSuffix = ".json";
constexpr std::uintmax_t kMaxValueBytes = 1 << 20;  // a value is a small document; refuse anything huge
}  // namespace

FileRemoteConfig::FileRemoteConfig(std::filesystem::path folder) : folder_(std::move(folder)) {
  if (folder_.empty()) return;
  std::error_code ec;
  // A missing or unreadable folder sets ec, which ends the loop and leaves the source
  // uninitialised.
  for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == kValueSuffix) {
      initialized_ = true;
      break;
    }
}

std::optional<std::string> FileRemoteConfig::GetString(std::string_view key) const {
  // Refusing slashes and ".." keeps a key from naming a path outside the folder; "a..b" is refused
  // too.
  if (!initialized_ || key.empty() || key.find('/') != std::string_view::npos ||
      key.find("..") != std::string_view::npos)
    return std::nullopt;
  const std::filesystem::path file = folder_ / (std::string(key) + std::string(kValueSuffix));
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
  if (ec || bytes > kMaxValueBytes) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return text;
}

}  // namespace ovr
