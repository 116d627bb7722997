// The store, sounds, the log, screenshots, scenes, the random seed, quit.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/driver/driver.h"
#include "app/driver/element_state.h"
#include "app/driver/script_line.h"
#include "platform/file_target.h"
#include "platform/world.h"

namespace ovr::driver {

// store get KEY | store set KEY V | store has KEY | store dump | store flush (fails when
// the flush did not save)
Json Driver::StoreCommand(ScriptLine& line) {
  const std::string sub = line.Next("store command (get, set, has, dump, flush)");
  Store& store = world_.store();
  if (sub == "get") {
    const std::string key = line.Next("key");
    line.End();
    const bool exists = store.HasKey(key);
    // A missing key answers null with exists false, so a script can tell it from a stored 0, which
    // answers value 0 with exists true.
    return Json{{"key", key}, {"value", exists ? Json(store.GetInt(key)) : Json(nullptr)}, {"exists", exists}};
  }
  if (sub == "set") {
    const std::string key = line.Next("key");
    const int32_t value = ParseInt32(line.Next("value"), "value");
    line.End();
    // The write comes last: a value that does not parse ends the command before the store is
    // touched.
    store.SetInt(key, value);
    return Json{{"key", key}, {"value", value}};
  }
  if (sub == "has") {
    const std::string key = line.Next("key");
    line.End();
    return Json{{"key", key}, {"exists", store.HasKey(key)}};
  }
  if (sub == "dump") {
    line.End();
    // Started as an object on purpose: a default Json is null, so an empty store would otherwise
    // answer null instead of {}.
    Json keys = Json::object();
    for (const auto& [key, value] : store.All()) keys[key] = value;
    return Json{{"keys", std::move(keys)}};
  }
  if (sub == "flush") {
    line.End();
    const Outcome flushed = store.Flush();
    if (!flushed)
      Failed("store flush: progress was not saved: " + flushed.reason(), Json{{"reason", flushed.reason()}});
    return Json::object();
  }
  Malformed("unknown store command '" + sub + "' (get, set, has, dump, flush)");
}

// expect store KEY V: V is an integer, or none for a missing key.
Json Driver::ExpectStore(ScriptLine& line) {
  const std::string key = line.Next("key");
  const std::string value = line.Next("value");
  const bool expectsNone = value == "none";
  // The 0 for none is only a filler; the comparison below never reads it in that case.
  const int32_t expected = expectsNone ? 0 : ParseInt32(value, "value");
  line.End();
  Store& store = world_.store();
  const Json actual = store.HasKey(key) ? Json(store.GetInt(key)) : Json(nullptr);
  // The null test must come before get<int32_t>, which throws on null. A missing key therefore
  // never equals 0: `expect store coins 0` without that key fails with "got none", while `expect
  // store coins none` holds.
  const bool holds = expectsNone ? actual.is_null() : (!actual.is_null() && actual.get<int32_t>() == expected);
  if (!holds)
    Failed("expect store " + key + ": expected " + value + ", got " + (actual.is_null() ? "none" : actual.dump()),
           Json{{"actual", actual}});
  return Json{{"actual", actual}};
}

// expect scale V [TOL]
Json Driver::ExpectScale(ScriptLine& line) {
  const std::string value = line.Next("value");
  const double expected = ParseNumber(value, "value");
  double tolerance = 1e-6;
  if (auto tol = line.NextOptional()) tolerance = ParseNumber(*tol, "tolerance");
  // The difference below is an absolute value, so a negative tolerance could never hold; it is
  // reported as a bad line rather than as a failed expectation.
  if (tolerance < 0) Malformed("bad tolerance: must not be negative");
  line.End();
  const double actual = FloatValue(world_.clock().timeScale());
  // The bound is inclusive and absolute: with V 0.5 and TOL 0.1, a scale of 0.45 holds and 0.7
  // fails.
  if (std::fabs(actual - expected) > tolerance)
    Failed("expect scale: expected " + value + ", got " + Json(actual).dump(), Json{{"actual", actual}});
  return Json{{"actual", actual}};
}

// expect sounds A,B,...: the clips played since the last `sounds`, in order
// (`none`: nothing played). Drains them as `sounds` does.
Json Driver::ExpectSounds(ScriptLine& line) {
  const std::string value = line.Next("clip names (comma-separated, or none)");
  line.End();
  const std::vector<std::string> expected = ParseNameList(value, "clip list");
  // Taken only after the list is parsed, so a malformed list leaves the clips for the next
  // command. A mismatch does use them up: repeating the same line compares against later clips
  // only.
  const std::vector<std::string> played = world_.audio().TakePlayed();
  const Json actual = played;
  // Order and repeats both count: A,B does not match B,A, and A does not match A played twice.
  if (played != expected)
    Failed("expect sounds: expected " + value + ", got " + (played.empty() ? "none" : actual.dump()),
           Json{{"actual", actual}});
  return Json{{"actual", actual}};
}

Json Driver::Sounds(ScriptLine& line) {
  line.End();
  return Json{{"played", world_.audio().TakePlayed()}};
}

Json Driver::Log(ScriptLine& line) {
  line.End();
  return Json{{"lines", world_.log().TakeRecent()}};
}

Json Driver::Screenshot(ScriptLine& line) {
  const std::filesystem::path file = line.Next("file");
  line.End();
  if (!screenshot_) Failed("screenshot: this run has no frame capture");
  // The target is checked before the capture runs, so a refused path never reaches the callback.
  if (const Outcome target = CheckWriteTarget(file); !target)
    Failed("screenshot " + file.string() + ": " + target.reason() + "; only a new or a regular file is written");
  if (const Outcome shot = screenshot_(file); !shot)
    Failed("screenshot " + file.string() + ": " + (shot.reason().empty() ? "failed" : shot.reason()));
  // The picture is already written here. The error_code form keeps a failed path lookup from
  // throwing, and the answer then gives the path as typed.
  std::error_code ec;
  std::filesystem::path shown = std::filesystem::absolute(file, ec);
  return Json{{"file", (ec ? file : shown).string()}};
}

Json Driver::Scene(ScriptLine& line) {
  const std::string arg = line.Next("scene index");
  const int32_t index = ParseInt32(arg, "scene index");
  if (index < 0) Malformed("bad scene index '" + arg + "': must not be negative");
  line.End();
  world_.LoadScene(index);
  // Loading an unknown index leaves the current scene in place.
  if (world_.activeScene().buildIndex() != index) Malformed("no scene with build index " + std::to_string(index));
  world_.Settle();
  // Read after settling, so the answer names the scene active by then.
  return Json{{"name", world_.activeScene().name()}};
}

Json Driver::Seed(ScriptLine& line) {
  const uint64_t seed = ParseUint64(line.Next("seed"), "seed");
  line.End();
  world_.random().Seed(seed);
  return Json::object();
}

Json Driver::Quit(ScriptLine& line) {
  line.End();
  // Only raises a flag, so this command still returns its answer; the store is not flushed here.
  quit_ = true;
  return Json::object();
}

}  // namespace ovr::driver
