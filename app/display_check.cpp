#include "app/display_check.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>

namespace ovr {
namespace {

const char* Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

// Whether a server accepts a connection on this local socket; `abstract`
// names a socket in Linux's abstract namespace (where X servers listen too).
bool Answers(const std::string& path, bool abstract) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::size_t offset = abstract ? 1 : 0;
  if (path.size() + offset >= sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path + offset, path.data(), path.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return true;  // cannot tell: let the window try
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
  const bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&addr), length) == 0;
  close(fd);
  return ok;
}

// The X display's local socket, or nothing when DISPLAY names another host
// or a form this check does not read.
std::optional<std::string> XSocket(const std::string& display) {
  const std::size_t colon = display.rfind(':');
  if (colon == std::string::npos) return std::nullopt;
  const std::string host = display.substr(0, colon);
  if (!host.empty() && host != "unix") return std::nullopt;
  std::string number = display.substr(colon + 1);
  number = number.substr(0, number.find('.'));
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return "/tmp/.X11-unix/X" + number;
}

bool XAnswers(const std::string& display) {
  const std::optional<std::string> path = XSocket(display);
  return !path || Answers(*path, true) || Answers(*path, false);
}

bool WaylandAnswers(const std::string& name) {
  if (name.front() == '/') return Answers(name, false);
  const char* runtime = Env("XDG_RUNTIME_DIR");
  return runtime == nullptr || Answers(std::string(runtime) + "/" + name, false);
}

}  // namespace

Outcome CheckDisplay() {
  if (Env("SDL_VIDEODRIVER")) return {};
  const char* x = Env("DISPLAY");
  const char* wayland = Env("WAYLAND_DISPLAY");
  if (!x && !wayland) return Failure("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
  if ((x && XAnswers(x)) || (wayland && WaylandAnswers(wayland))) return {};
  std::string why = "no display answers (";
  if (x) why += std::string("DISPLAY '") + x + "' has no X server running";
  if (x && wayland) why += "; ";
  if (wayland) why += std::string("WAYLAND_DISPLAY '") + wayland + "' has no compositor running";
  return Failure(why + ")");
}

std::string NoDisplayMessage(const std::string& why) {
  return "cannot open a window: " + why +
         ".\nTo run without a display use: ovenrush --headless  (add --script FILE to drive it)";
}

}  // namespace ovr
