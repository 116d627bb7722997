#pragma once
// How a driver command fails. Handlers throw CommandError; the driver prints
// the answer and stops with the error's exit status.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace ovr::driver {

using Json = nlohmann::ordered_json;

// Exit statuses of a script run.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;     // an expectation did not hold, or the game refused the command
constexpr int kExitMalformed = 2;  // the script is wrong: bad command, bad value, unknown path

class CommandError : public std::runtime_error {
 public:
  CommandError(int status, std::string message, Json extra = Json::object())
      : std::runtime_error(message), message_(std::move(message)), status_(status), extra_(std::move(extra)) {}
  int status() const { return status_; }
  // The whole message, also when it holds a NUL byte from the script.
  const std::string& message() const { return message_; }
  // Fields added to the answer beside "error" (e.g. "actual", "matches").
  const Json& extra() const { return extra_; }

 private:
  std::string message_;
  int status_;
  Json extra_;
};

[[noreturn]] inline void Malformed(std::string message, Json extra = Json::object()) {
  throw CommandError(kExitMalformed, std::move(message), std::move(extra));
}
[[noreturn]] inline void Failed(std::string message, Json extra = Json::object()) {
  throw CommandError(kExitFailed, std::move(message), std::move(extra));
}

}  // namespace ovr::driver
