/*
 * Decides whether a path may be written, by looking at what is there now without opening or
 * changing it.
 */
#include "platform/file_target.h"

#include <system_error>

namespace ovr {

Outcome CheckWriteTarget(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Doesn't follow links, so a link is seen as itself and not as its target.
  const fs::file_status st = fs::symlink_status(file, ec);
  // A missing file may also set `ec`, yet it is an acceptable target.
  if (ec && st.type() != fs::file_type::not_found) return Failure("cannot check the target: " + ec.message());
  switch (st.type()) {
    case fs::file_type::not_found:
    case fs::file_type::regular:
      return {};
    case fs::file_type::symlink:
      return Failure("the target is a symbolic link");
    case fs::file_type::directory:
      return Failure("the target is a folder");
    case fs::file_type::fifo:
      return Failure("the target is a fifo");
    case fs::file_type::socket:
      return Failure("the target is a socket");
    case fs::file_type::character:
    case fs::file_type::block:
      return Failure("the target is a device");
    default:
      return Failure("the target exists and is not a regular file");
  }
}

}  // namespace ovr
