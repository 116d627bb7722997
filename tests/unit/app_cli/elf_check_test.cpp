// The look at the SDL module's file before it is loaded: a shared library
// cut short anywhere is refused (loading one crashes with SIGBUS).
#include "app/elf_check.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "unit/support/outcome_check.h"
#include "unit/support/temp_dir.h"

namespace ovr::test {
namespace {

// A real shared library of this machine: the C library this test runs on.
std::filesystem::path SystemLibrary() {
  // dladdr finds the loaded object that holds getpid and gives its file name. An empty path stands
  // for failure, and the test asserts on it.
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&getpid), &info) == 0 || !info.dli_fname) return {};
  return info.dli_fname;
}

// A file that cannot be opened gives an empty vector, which the size check in the test catches.
std::vector<char> Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Opening the file truncates it, so a shorter write leaves no tail of the longer copy before it.
// `length` must not exceed bytes.size().
void Write(const std::filesystem::path& file, const std::vector<char>& bytes, size_t length) {
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(length));
}

TEST(SharedObjectProblem, AcceptsAWholeLibraryAndRefusesOneCutShortAnywhere) {
  const std::filesystem::path lib = SystemLibrary();
  ASSERT_FALSE(lib.empty());
  const std::vector<char> bytes = Bytes(lib);
  // With more than 100000 bytes, n / 2 lies well past 4096, so the cuts below are different cases.
  ASSERT_GT(bytes.size(), 100000u);
  TempDir dir;
  const std::filesystem::path copy = dir / "lib.so";
  // The whole copy must pass first; the refusals after it then come from the cut alone.
  Write(copy, bytes, bytes.size());
  EXPECT_TRUE(test::Done(CheckSharedObject(copy))) << lib;

  struct Case {
    size_t length;
    const char* says;
  };
  // 0 and 10 bytes are too short for a header, hence the other message. At n - 1 a single missing
  // byte must be noticed.
  const size_t n = bytes.size();
  for (const Case& c : std::vector<Case>{{0, "not a shared library"},
                                         {10, "not a shared library"},
                                         {64, "damaged"},  // the header alone
                                         {4096, "damaged"},
                                         {n / 2, "damaged"},
                                         {n - 1, "damaged"}}) {
    SCOPED_TRACE(c.length);
    Write(copy, bytes, c.length);
    EXPECT_NE(CheckSharedObject(copy).reason().find(c.says), std::string::npos) << CheckSharedObject(copy).reason();
  }
}

TEST(SharedObjectProblem, RefusesWhatIsNotASharedLibrary) {
  TempDir dir;
  // Longer than 64 bytes, so it is refused for its content and not its length. The temporary
  // stream closes at the end of the statement, so the text is on disk before the check.
  std::ofstream(dir / "text.so") << "#!/bin/sh\necho this is not a library, though it is long enough to hold a header\n";
  EXPECT_NE(CheckSharedObject(dir / "text.so").reason().find("not a shared library"), std::string::npos);
  EXPECT_NE(CheckSharedObject(dir / "missing.so").reason().find("cannot be read"), std::string::npos);
}

}  // namespace
}  // namespace ovr::test
