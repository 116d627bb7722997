/*
 * Feeds argument lists to the command-line parser and checks the options it returns, or the reason
 * it gives when it refuses. Parse builds the argument array as a program start would, and the
 * tables pair a list of arguments with a predicate on the options or with a piece of the error
 * text. The last test looks at the usage text by itself.
 */
#include "app/cli.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ovr {
namespace {

// Takes the list by value because it puts the program name in front. That must happen before the
// pointers are collected, since inserting moves the strings they point into.
Result<Options> Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "ovenrush");
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  // The closing null is not counted in argc, which comes from args.size(): one flag gives argc 2
  // and three pointers.
  argv.push_back(nullptr);
  return ParseArgs(static_cast<int>(args.size()), argv.data());
}

TEST(ParseArgs, NoArgumentsGiveTheDefaults) {
  const Result<Options> r = Parse({});
  ASSERT_TRUE(r) << r.reason();
  const Options& o = *r;
  EXPECT_FALSE(o.help || o.version || o.headless || o.fullscreen || o.seedGiven);
  EXPECT_FALSE(o.windowed || o.script || o.dataDir);
}

TEST(ParseArgs, AcceptsEveryFlagInBothForms) {
  struct Case {
    std::vector<std::string> args;
    std::function<bool(const Options&)> check;
  };
  // The value starts after the first "=", so --script=a=b.ovs gives "a=b.ovs". Seed 0 also checks
  // seedGiven, as the number alone would not show that it was given. A repeated --seed keeps the
  // last value. 200 and 16384 are the smallest and largest window sides accepted, and the "x" may
  // be a capital.
  const Case cases[] = {
      {{"--help"}, [](const Options& o) { return o.help; }},
      {{"-h"}, [](const Options& o) { return o.help; }},
      {{"--version"}, [](const Options& o) { return o.version; }},
      {{"--fullscreen"}, [](const Options& o) { return o.fullscreen; }},
      {{"--headless", "--script", "run.ovs"}, [](const Options& o) { return o.headless && o.script == "run.ovs"; }},
      {{"--script=-"}, [](const Options& o) { return o.script == "-"; }},
      {{"--script", "-"}, [](const Options& o) { return o.script == "-"; }},
      {{"--script=a=b.ovs"}, [](const Options& o) { return o.script == "a=b.ovs"; }},
      {{"--seed", "0"}, [](const Options& o) { return o.seedGiven && o.seed == 0; }},
      {{"--seed=18446744073709551615"}, [](const Options& o) { return o.seed == UINT64_MAX; }},
      {{"--seed", "1", "--seed", "2"}, [](const Options& o) { return o.seed == 2; }},
      {{"--data-dir", "/tmp/x y"}, [](const Options& o) { return o.dataDir == std::filesystem::path("/tmp/x y"); }},
      {{"--data-dir=rel"}, [](const Options& o) { return o.dataDir == std::filesystem::path("rel"); }},
      {{"--windowed", "1280x720"}, [](const Options& o) { return o.windowed == std::pair(1280, 720); }},
      {{"--windowed=200X16384"}, [](const Options& o) { return o.windowed == std::pair(200, 16384); }},
  };
  for (const auto& c : cases) {
    const Result<Options> r = Parse(c.args);
    EXPECT_TRUE(r) << c.args.front() << ": " << r.reason();
    // Testing r first keeps a refused case from being dereferenced, so the rest of the table still
    // runs.
    EXPECT_TRUE(r && c.check(*r)) << c.args.front();
  }
}

TEST(ParseArgs, RejectsBadInputWithAClearError) {
  struct Case {
    std::vector<std::string> args;
    std::string errorPart;
  };
  // The numbers sit just outside the limits: 18446744073709551616 is one more than UINT64_MAX, and
  // 199 and 16385 are one beyond the window sides. A seed is plain decimal digits, without sign,
  // blank or 0x. An option that follows --script is not swallowed as its value, though a lone "-"
  // is.
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--Headless"}, "unknown option"},
      {{"-x"}, "unexpected argument '-x'"},
      {{"level1"}, "unexpected argument 'level1'"},
      {{"--"}, "unexpected argument"},
      {{"--script"}, "missing value for --script"},
      {{"--script", "--headless"}, "missing value for --script"},
      {{"--data-dir="}, "empty value for --data-dir"},
      {{"--headless=1"}, "--headless takes no value"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "+1"}, "--seed"},
      {{"--seed", "12abc"}, "--seed"},
      {{"--seed", " 1"}, "--seed"},
      {{"--seed", "0x10"}, "--seed"},
      {{"--seed", "18446744073709551616"}, "--seed"},
      {{"--windowed", "1280"}, "--windowed"},
      {{"--windowed", "199x720"}, "--windowed"},
      {{"--windowed", "1280x16385"}, "--windowed"},
      {{"--windowed", "1280x720x2"}, "--windowed"},
      {{"--windowed", "-1280x720"}, "--windowed"},
      {{"--windowed", "99999999999x720"}, "--windowed"},
      {{"--windowed", "x720"}, "--windowed"},
      {{"--fullscreen", "--windowed", "800x600"}, "cannot be used together"},
  };
  for (const auto& c : cases) {
    const Result<Options> r = Parse(c.args);
    // Labelled by the last argument, because many cases share the same first one.
    EXPECT_FALSE(r) << c.args.back();
    EXPECT_NE(r.reason().find(c.errorPart), std::string::npos) << c.args.back() << " gave: " << r.reason();
  }
}

TEST(Usage, ListsEveryFlag) {
  const std::string usage = Usage();
  // The value placeholders are part of the match, so changing "--seed N" in the usage text means
  // changing it here too.
  for (const char* flag : {"--help", "--version", "--headless", "--script FILE|-", "--seed N", "--data-dir DIR",
                           "--fullscreen", "--windowed WxH"}) {
    EXPECT_NE(usage.find(flag), std::string::npos) << flag;
  }
}

}  // namespace
}  // namespace ovr
