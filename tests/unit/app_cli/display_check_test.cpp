// The display check before a window start: a named display counts only while
// a server listens on its local socket, and the check must not connect to it
// (an X server whose last client goes away resets, which the window's own
// connection then waits out).
#include "app/display_check.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "unit/support/temp_dir.h"

namespace ovr {
namespace {

// A server socket listening at `path` (in the abstract namespace when
// `abstract`), taking no connections on its own.
struct Listener {
  int fd = -1;
  Listener(const std::string& path, bool abstract) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    std::memcpy(addr.sun_path + offset, path.data(), path.size());
    fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
    if (bind(fd, reinterpret_cast<const sockaddr*>(&addr), length) != 0 || listen(fd, 4) != 0) {
      close(fd);
      fd = -1;
    }
  }
  ~Listener() {
    if (fd >= 0) close(fd);
  }
  bool Connected() const {
    const int peer = accept(fd, nullptr, nullptr);
    if (peer < 0) return false;
    close(peer);
    return true;
  }
};

// Sets the display variables for one check and puts them back after.
struct DisplayEnv {
  std::optional<std::string> saved[4];
  static constexpr const char* kNames[4] = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};
  DisplayEnv() {
    for (int i = 0; i < 4; ++i) {
      if (const char* v = std::getenv(kNames[i])) saved[i] = v;
      unsetenv(kNames[i]);
    }
  }
  ~DisplayEnv() {
    for (int i = 0; i < 4; ++i) saved[i] ? setenv(kNames[i], saved[i]->c_str(), 1) : unsetenv(kNames[i]);
  }
};

TEST(DisplayCheck, ANamedDisplayCountsWhileItsServerListensAndIsNeverConnectedTo) {
  DisplayEnv env;
  test::TempDir dir;
  const std::string number = std::to_string(40000 + getpid() % 20000);
  Listener x("/tmp/.X11-unix/X" + number, true);  // as X servers listen on Linux
  ASSERT_GE(x.fd, 0) << std::strerror(errno);
  Listener wayland((dir / "wayland-test").string(), false);
  ASSERT_GE(wayland.fd, 0) << std::strerror(errno);
  setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);

  struct Case {
    const char* display;
    const char* wayland;
    bool there;
  } cases[] = {
      {nullptr, nullptr, false},
      {"", nullptr, false},
      {nullptr, "wayland-test", true},
      {nullptr, "wayland-none", false},
      {"", "", false},
      {"host.example:0", nullptr, true},  // another host: left to the window
      {"unix:99999.0", "wayland-none", false},
  };
  const std::string mine = ":" + number, mineScreen = "unix:" + number + ".0";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.display ? c.display : "-") + " " + (c.wayland ? c.wayland : "-"));
    c.display ? setenv("DISPLAY", c.display, 1) : unsetenv("DISPLAY");
    c.wayland ? setenv("WAYLAND_DISPLAY", c.wayland, 1) : unsetenv("WAYLAND_DISPLAY");
    const Outcome found = CheckDisplay();
    EXPECT_EQ(found.ok(), c.there) << found.reason();
  }
  unsetenv("WAYLAND_DISPLAY");
  for (const std::string& display : {mine, mineScreen}) {
    SCOPED_TRACE(display);
    setenv("DISPLAY", display.c_str(), 1);
    EXPECT_TRUE(CheckDisplay().ok()) << CheckDisplay().reason();
  }
  setenv("WAYLAND_DISPLAY", "wayland-test", 1);
  EXPECT_TRUE(CheckDisplay().ok());
  EXPECT_FALSE(x.Connected()) << "the check connected to the X server";
  EXPECT_FALSE(wayland.Connected()) << "the check connected to the compositor";
}

}  // namespace
}  // namespace ovr
