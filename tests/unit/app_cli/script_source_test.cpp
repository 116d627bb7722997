// Opening --script FILE: a regular file is read as it is; a fifo is read once
// a program opens it for writing (its first byte included), and given up with
// a message naming it when none does within the wait.
#include "app/script_source.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "unit/support/temp_dir.h"

namespace ovr {
namespace {

std::string ReadAll(std::istream& in) { return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}; }

TEST(ScriptSource, ARegularFileIsReadAsItIs) {
  test::TempDir dir;
  test::WriteFile(dir / "a.ovs", "wait 1\nquit\n");
  auto s = OpenScriptFile(dir / "a.ovs");
  ASSERT_TRUE(s) << s.reason();
  EXPECT_EQ(ReadAll(**s), "wait 1\nquit\n");
  for (const char* bad : {"missing.ovs", ""}) {
    SCOPED_TRACE(bad);
    auto none = OpenScriptFile(dir / bad);  // "" names the folder itself
    EXPECT_FALSE(none);
    EXPECT_NE(none.reason().find((dir / bad).string()), std::string::npos) << none.reason();
  }
}

TEST(ScriptSource, AFifoWithoutAWriterIsGivenUp) {
  test::TempDir dir;
  const auto fifo = dir / "script.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto start = std::chrono::steady_clock::now();
  auto s = OpenScriptFile(fifo, 0.3);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_FALSE(s);
  EXPECT_NE(s.reason().find("'" + fifo.string() + "'"), std::string::npos) << s.reason();
  EXPECT_NE(s.reason().find("for writing"), std::string::npos) << s.reason();
}

// A writer that comes late, and one that opens the fifo but writes only
// later: every byte arrives, the first one too.
TEST(ScriptSource, AFifoIsReadOnceAWriterOpensIt) {
  for (const bool writesAtOnce : {true, false}) {
    SCOPED_TRACE(writesAtOnce ? "writes at once" : "writes later");
    test::TempDir dir;
    const auto fifo = dir / "script.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      const int fd = ::open(fifo.c_str(), O_WRONLY);
      if (fd < 0) return;
      if (!writesAtOnce) std::this_thread::sleep_for(std::chrono::milliseconds(200));
      const std::string text = "store set a 1\nquit\n";
      (void)!::write(fd, text.data(), text.size());
      ::close(fd);
    });
    auto s = OpenScriptFile(fifo, 5);
    ASSERT_TRUE(s) << s.reason();
    EXPECT_EQ(ReadAll(**s), "store set a 1\nquit\n");
    writer.join();
  }
}

}  // namespace
}  // namespace ovr
