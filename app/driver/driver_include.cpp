// `include FILE`: the lines of another script, run in place. A relative FILE
// is found next to the script that includes it. The included lines answer
// as usual (a failing one also names its "file"); the include line answers
// last, or fails with the included failure's status.
#include <fstream>

#include "app/driver/driver.h"
#include "app/driver/script_line.h"

namespace ovr::driver {
namespace {

constexpr int kMaxIncludeDepth = 8;  // deeper is a file that includes itself, in effect

}  // namespace

Json Driver::Include(ScriptLine& line) {
  const std::string name = line.Next("file");
  line.End();
  if (includeDepth_ >= kMaxIncludeDepth)
    Malformed("include: more than " + std::to_string(kMaxIncludeDepth) + " files deep (does '" + name +
              "' include itself?)");
  std::filesystem::path file(name);
  if (file.is_relative()) file = scriptDir_ / file;
  std::error_code ec;
  std::ifstream in;
  if (std::filesystem::is_regular_file(file, ec)) in.open(file);
  if (!in.is_open()) Malformed("include: cannot read '" + file.string() + "'");

  // The included file is read with its own line numbers and its own folder.
  const int outerLine = lineNumber_;
  std::filesystem::path outerDir = scriptDir_;
  std::string outerFile = includedFile_;
  lineNumber_ = 0;
  scriptDir_ = file.parent_path();
  includedFile_ = file.string();
  ++includeDepth_;
  const int status = RunLines(in);
  const int lines = lineNumber_;
  --includeDepth_;
  lineNumber_ = outerLine;
  scriptDir_ = std::move(outerDir);
  includedFile_ = std::move(outerFile);

  if (status != kExitOk)
    throw CommandError(status, "include: '" + name + "' stopped at its line " + std::to_string(lines));
  return Json{{"included", name}, {"lines", lines}};
}

}  // namespace ovr::driver
