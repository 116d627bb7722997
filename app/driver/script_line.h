#pragma once
// Reading the arguments of one script line. Arguments are separated by
// spaces or tabs; an argument that starts with a double quote runs to the
// closing quote (\" and \\ escape), so paths and keys may hold spaces.
// Bad arguments throw CommandError with kExitMalformed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ovr::driver {

class ScriptLine {
 public:
  explicit ScriptLine(std::string_view text) : text_(text) {}

  bool AtEnd();
  // The next argument; `what` names it in the error when it is missing.
  std::string Next(std::string_view what);
  std::optional<std::string> NextOptional();
  // Everything after the single separator that follows the previous
  // argument, exactly as written (empty when nothing follows).
  std::string Rest();
  // Whether what Rest() would return starts with a double quote.
  bool RestIsQuoted() const;
  // Fails when arguments are left over.
  void End();

 private:
  void SkipBlanks();
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Number parsing for arguments; `what` names the argument in errors.
double ParseNumber(std::string_view text, std::string_view what);
int32_t ParseInt32(std::string_view text, std::string_view what);
uint64_t ParseUint64(std::string_view text, std::string_view what);
bool ParseBool(std::string_view text, std::string_view what);
// "A,B,C" into its names, blanks around each dropped; `none` is the empty
// list. An empty name is malformed; `what` names the list in the error.
std::vector<std::string> ParseNameList(std::string_view text, std::string_view what);

}  // namespace ovr::driver
