/*
 * Opens a script as an input stream, whether it is a file or a fifo that a program has yet to
 * open. OpenScriptFile opens without blocking, waits a limited time for a fifo's writer, then
 * switches the descriptor back to blocking reads. The stream it returns owns the descriptor and
 * starts with the byte that the wait may have read.
 */
#include "app/script_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <streambuf>
#include <thread>
#include <vector>

namespace ovr {

namespace {

// A read-only stream buffer over a file descriptor it owns, which may start
// with bytes already read from it.
class FdReadBuffer final : public std::streambuf {
 public:
  // The buffer holds at least kChunk bytes even if `first` is a single one, because later reads
  // reuse its full size.
  FdReadBuffer(int fd, const std::string& first) : fd_(fd), buffer_(std::max(kChunk, first.size())) {
    std::copy(first.begin(), first.end(), buffer_.begin());
    setg(buffer_.data(), buffer_.data(), buffer_.data() + first.size());
  }
  ~FdReadBuffer() override { ::close(fd_); }
  FdReadBuffer(const FdReadBuffer&) = delete;
  FdReadBuffer& operator=(const FdReadBuffer&) = delete;

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    ssize_t n;
    do {
      n = ::read(fd_, buffer_.data(), buffer_.size());
    } while (n < 0 && errno == EINTR);
    // A read error ends the stream just as the end of the file does.
    if (n <= 0) return traits_type::eof();
    setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
    return traits_type::to_int_type(*gptr());
  }

 private:
  static constexpr std::size_t kChunk = 4096;

  int fd_;
  std::vector<char> buffer_;
};

class FdStream final : public std::istream {
 public:
  // The base is built before buffer_, so it starts with no buffer; rdbuf attaches the finished one
  // and clears the bad state that the null left.
  FdStream(int fd, const std::string& first) : std::istream(nullptr), buffer_(fd, first) { rdbuf(&buffer_); }

 private:
  FdReadBuffer buffer_;
};

std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

}  // namespace

Result<std::unique_ptr<std::istream>> OpenScriptFile(const std::filesystem::path& file, double writerWaitSeconds) {
  // Without O_NONBLOCK, opening a fifo would itself wait for a writer, with no time limit.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return Failure("cannot open script " + Quoted(file) + ": " + std::strerror(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return Failure("cannot open script " + Quoted(file) + ": it is a folder");
  }
  std::string first;
  if (S_ISFIFO(st.st_mode)) {
    // With no writer a read gives 0 at once; with one it gives data, or
    // EAGAIN while the writer has written nothing yet.
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(writerWaitSeconds);
    for (;;) {
      char c = 0;
      const ssize_t n = ::read(fd, &c, 1);
      if (n == 1) {
        // This byte has left the fifo, so it is kept for the stream to give back first.
        first.assign(1, c);
        break;
      }
      if (n < 0 && errno == EAGAIN) break;
      if (n < 0 && errno != EINTR) {
        // The message is made before close, which may change errno.
        Failure failed("cannot read script " + Quoted(file) + ": " + std::strerror(errno));
        ::close(fd);
        return failed;
      }
      // Tested after a read, so a wait of 0 still tries once. With 0.05 s the tries come at about
      // 0, 20, 40 and 60 ms, and the last one gives up.
      if (Clock::now() >= deadline) {
        ::close(fd);
        return Failure("no program opened the fifo " + Quoted(file) + " for writing within " +
                       std::to_string(static_cast<int>(writerWaitSeconds)) + " s");
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  // From here on reads wait for the script's lines, as from any file.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return std::unique_ptr<std::istream>(std::make_unique<FdStream>(fd, first));
}

}  // namespace ovr
