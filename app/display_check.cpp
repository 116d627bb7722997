#include "app/display_check.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

namespace ovr {
namespace {

const char* Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

// The local sockets a server listens on, as the kernel lists them: paths,
// with '@' before a name in the abstract namespace (where X servers listen
// too). Read rather than connected to: an X server whose only client
// disconnects resets, and the window's own connection would wait that out.
// Nothing when the list cannot be read.
using Sockets = std::optional<std::vector<std::string>>;
Sockets ListeningSockets() {
  std::ifstream in("/proc/net/unix");
  if (!in) return std::nullopt;
  constexpr unsigned long kAcceptsConnections = 0x10000;  // __SO_ACCEPTCON
  std::vector<std::string> found;
  std::string line;
  std::getline(in, line);  // the heading
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string num, refs, protocol, flags, type, state, inode, path;
    if (!(fields >> num >> refs >> protocol >> flags >> type >> state >> inode >> path)) continue;
    if (std::strtoul(flags.c_str(), nullptr, 16) & kAcceptsConnections) found.push_back(path);
  }
  return found;
}

bool Listening(const Sockets& sockets, const std::string& path, bool orAbstract) {
  if (!sockets) return true;  // cannot tell: let the window try
  for (const std::string& s : *sockets)
    if (s == path || (orAbstract && s.size() == path.size() + 1 && s[0] == '@' && s.compare(1, path.size(), path) == 0))
      return true;
  return false;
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

bool XAnswers(const Sockets& sockets, const std::string& display) {
  const std::optional<std::string> path = XSocket(display);
  return !path || Listening(sockets, *path, true);
}

bool WaylandAnswers(const Sockets& sockets, const std::string& name) {
  if (name.front() == '/') return Listening(sockets, name, false);
  const char* runtime = Env("XDG_RUNTIME_DIR");
  return runtime == nullptr || Listening(sockets, std::string(runtime) + "/" + name, false);
}

}  // namespace

Outcome CheckDisplay() {
  if (Env("SDL_VIDEODRIVER")) return {};
  const char* x = Env("DISPLAY");
  const char* wayland = Env("WAYLAND_DISPLAY");
  if (!x && !wayland) return Failure("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
  const Sockets sockets = ListeningSockets();  // read once for both displays
  if ((x && XAnswers(sockets, x)) || (wayland && WaylandAnswers(sockets, wayland))) return {};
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
