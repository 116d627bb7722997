/*
 * Reads a script line by line, runs each command against the world and prints a JSON answer for
 * it, ending at the first failure. Run settles the world and hands the stream to RunLines, which
 * skips blanks and comments, offers game-changing lines to the recorder and calls Execute. Execute
 * looks up the first word in kCommands and calls that member function; handlers report failure by
 * throwing, and RunLines turns the exception into an answer and an exit status. RunRecorded takes
 * a single line through the same Execute for playback, but returns the error rather than printing
 * it.
 */
#include "app/driver/driver.h"

#include <exception>
#include <istream>
#include <ostream>

#include "app/driver/script_line.h"
#include "platform/world.h"

namespace ovr::driver {

// Searched in order by Execute, which also lists these names in its unknown-command error. A new
// command that changes the game needs its name in ChangesGame too, or its lines are not handed to
// the recorder.
const Driver::CommandInfo Driver::kCommands[] = {
    {"wait", &Driver::Wait},
    {"frames", &Driver::Frames},
    {"framerate", &Driver::Framerate},
    {"until", &Driver::Until},
    {"tap", &Driver::Tap},
    {"click", &Driver::Click},
    {"drag", &Driver::Drag},
    {"back", &Driver::Back},
    {"key", &Driver::Key},
    {"get", &Driver::Get},
    {"children", &Driver::Children},
    {"tree", &Driver::Tree},
    {"find", &Driver::Find},
    {"expect", &Driver::Expect},
    {"store", &Driver::StoreCommand},
    {"time", &Driver::Time},
    {"sounds", &Driver::Sounds},
    {"log", &Driver::Log},
    {"screenshot", &Driver::Screenshot},
    {"scene", &Driver::Scene},
    {"seed", &Driver::Seed},
    {"quit", &Driver::Quit},
    {"include", &Driver::Include},
    {"ads", &Driver::Ads},
    {"ad", &Driver::AdCommand},
    {"focus", &Driver::Focus},
    {"setting", &Driver::Setting},
    {"settings", &Driver::SettingsCommand},
};

namespace {
enum class LineRead { Line, End, TooLong };

// One line without its newline. Stops at kMaxLineBytes, so a script without
// newlines (a device, a stream of zeros) cannot grow the line without bound.
LineRead ReadLine(std::istream& in, std::string& text) {
  text.clear();
  char c = 0;
  while (in.get(c)) {
    if (c == '\n') return LineRead::Line;
    // The check comes after the newline test, so a line of exactly kMaxLineBytes passes and one
    // more byte fails.
    if (text.size() == Driver::kMaxLineBytes) return LineRead::TooLong;
    text.push_back(c);
  }
  // Text left at the end without a newline still counts as a line; the next call then finds
  // nothing and returns End.
  return text.empty() ? LineRead::End : LineRead::Line;
}
}  // namespace

Driver::Driver(World& world, std::istream& script, std::ostream& answers) : world_(world), in_(script), out_(answers) {}

void Driver::Print(const Json& answer) {
  // Replace invalid UTF-8 (from a label or a script line) rather than throw.
  out_ << answer.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
  // Flushed at once so that a program reading the answers gets each one before the next command
  // runs.
  out_.flush();
}

Json Driver::Execute(ScriptLine& line) {
  const std::string name = line.Next("command");
  for (const auto& c : kCommands)
    if (c.name == name) return (this->*c.handler)(line);
  std::string names;
  for (const auto& c : kCommands) names += (names.empty() ? "" : ", ") + std::string(c.name);
  Malformed("unknown command '" + name + "' (commands: " + names + ")");
}

bool Driver::ChangesGame(std::string_view name) {
  static constexpr std::string_view kChanging[] = {"tap",   "click", "drag", "back",  "key",    "store",
                                                   "scene", "seed",  "ad",   "focus", "setting"};
  for (std::string_view c : kChanging)
    if (c == name) return true;
  return false;
}

Outcome Driver::RunRecorded(const std::string& text) {
  replaying_ = true;
  ScriptLine line(text);
  Outcome ran;
  try {
    Execute(line);
  } catch (const CommandError& e) {
    ran = Failure(e.message());
  } catch (const std::exception& e) {
    ran = Failure(e.what());
  }
  replaying_ = false;
  return ran;
}

int Driver::Run() {
  // Whatever the scene set-up left pending (Starts, destructions) happens
  // before the first command looks at it.
  world_.Settle();
  return RunLines(in_);
}

int Driver::RunLines(std::istream& in) {
  std::string text;
  auto stopped = [this] {
    if (!stopCheck_ || !stopCheck_()) return false;
    interrupted_ = true;
    // The next line has not been counted yet, hence the + 1.
    Print(Json{{"ok", false}, {"line", lineNumber_ + 1}, {"error", "interrupted"}});
    return true;
  };
  while (true) {
    if (stopped()) return kExitFailed;
    const LineRead read = ReadLine(in, text);
    if (read == LineRead::End) {
      // A stop may have cut the read short (standard input closed under it).
      if (stopped()) return kExitFailed;
      break;
    }
    ++lineNumber_;
    if (read == LineRead::TooLong) {
      Json answer{{"ok", false}, {"line", lineNumber_}};
      answer["error"] = "line longer than " + std::to_string(kMaxLineBytes) + " bytes";
      if (!includedFile_.empty()) answer["file"] = includedFile_;
      Print(answer);
      return kExitMalformed;
    }
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos || text[first] == '#') continue;

    if (recordCommand_) {
      // The name is read through a ScriptLine of its own, so the one that runs below starts at the
      // first word. The line is handed over before it runs, so one that then fails has been handed
      // over too.
      ScriptLine peek(text);
      const std::optional<std::string> name = peek.NextOptional();
      if (name && ChangesGame(*name)) recordCommand_(text);
    }
    ScriptLine line(text);
    Json answer{{"ok", true}};
    int status = kExitOk;
    try {
      Json fields = Execute(line);
      for (auto& [key, value] : fields.items()) answer[key] = value;
    } catch (const CommandError& e) {
      status = e.status();
      answer = Json{{"ok", false}, {"line", lineNumber_}, {"error", e.message()}};
      if (!includedFile_.empty()) answer["file"] = includedFile_;
      for (auto& [key, value] : e.extra().items()) answer[key] = value;
    } catch (const Interrupted&) {
      // Interrupted does not derive from std::exception, so the catch below would miss it.
      interrupted_ = true;
      status = kExitFailed;
      answer = Json{{"ok", false}, {"line", lineNumber_}, {"error", "interrupted"}};
    } catch (const std::exception& e) {
      status = kExitFailed;
      answer = Json{{"ok", false}, {"line", lineNumber_}, {"error", std::string("internal error: ") + e.what()}};
    }
    Print(answer);
    if (status != kExitOk) return status;
    // Checked after Print, so the command that set it still gets its answer.
    if (quit_) return kExitOk;
  }
  // Reaching the end of the input sets eofbit, not badbit, so only a real read error lands here.
  if (in.bad()) {
    Print(Json{{"ok", false}, {"line", lineNumber_ + 1}, {"error", "could not read the script"}});
    return kExitMalformed;
  }
  return kExitOk;
}

}  // namespace ovr::driver
