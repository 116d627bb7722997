// The game's texts in every language: the catalogs reach the player on a
// machine with only the C.UTF-8 locale, a language change makes every
// label's message again at once, counts take each language's plural forms,
// numbers keep their C format, and headless runs stay English whatever the
// machine's environment says.
#include "platform/translation.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <set>
#include <string>

#include "platform/log.h"
#include "platform/setting_keys.h"
#include "platform/settings.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "unit/support/outcome_check.h"
#include "unit/support/po_catalog.h"
#include "unit/support/temp_dir.h"

namespace ovr::test {
namespace {

// Puts an environment variable back as it was.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied before setenv below, which may change or free the text getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    had_ = std::getenv(name) != nullptr;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  // Tells an unset variable from one set to no text, so the destructor can unset it again.
  bool had_ = false;
};

void SetLanguage(World& world, std::string_view code) {
  ASSERT_TRUE(test::Done(world.settings().Set(setting::kLanguage, code)));
  world.Settle();
}

Text& MakeText(World& world) { return world.CreateElement("Label")->AddComponent<Text>(); }

TEST(Translation, EveryLanguageReachesItsCatalogUnderTheCLocale) {
  struct Case {
    const char* code;
    const char* yes;
  };
  const Case cases[] = {{"en", "Yes"}, {"de", "Ja"},     {"es", "Sí"}, {"fr", "Oui"},
                        {"it", "Sì"},  {"pt_BR", "Sim"}, {"ru", "Да"}};
  World world;
  Text& label = MakeText(world);
  label.setMessage(Msg("Yes"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    SetLanguage(world, c.code);
    EXPECT_EQ(world.language(), c.code);
    // Tr takes no World, so it answers in the language set last in the process.
    EXPECT_STREQ(Tr("Yes"), c.yes);
    EXPECT_EQ(label.text(), c.yes) << "the label follows the change at once";
  }
}

TEST(Translation, ATextSetAsItStandsIsNotTranslated) {
  World world;
  Text& number = MakeText(world);
  number.setText("Yes");
  Text& message = MakeText(world);
  message.setMessage(Msg("Yes"));
  message.setText("42");  // a label that now holds a number keeps it
  // The German text would be Ja. number never had a message, and setText made message forget its
  // own, so neither has anything to make again.
  SetLanguage(world, "de");
  EXPECT_EQ(number.text(), "Yes");
  EXPECT_EQ(message.text(), "42");
}

TEST(Translation, CountsTakeEachLanguagesPluralForm) {
  struct Case {
    const char* code;
    unsigned long n;
    const char* text;
  };
  // Russian goes by the last digits: 1 and 21 share a form, 3 and 22 another, 5 a third, and 11
  // and 112 take the third too because endings 11 to 14 override the last digit. French counts 0
  // as singular, English and German as plural.
  const Case cases[] = {
      {"en", 1, "1 customer"},     {"en", 0, "0 customers"},    {"de", 1, "1 Kunde"},
      {"de", 0, "0 Kunden"},       {"fr", 0, "0 client"},       {"fr", 2, "2 clients"},
      {"fr", 1, "1 client"},       {"fr", 12, "12 clients"},    {"ru", 1, "1 посетитель"},
      {"ru", 3, "3 посетителя"},   {"ru", 5, "5 посетителей"},  {"ru", 11, "11 посетителей"},
      {"ru", 21, "21 посетитель"}, {"ru", 22, "22 посетителя"}, {"ru", 112, "112 посетителей"},
  };
  World world;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.n));
    SetLanguage(world, c.code);
    EXPECT_EQ(MsgN("{0} customer", "{0} customers", c.n, c.n).Render(), c.text);
  }
}

TEST(Translation, NumbersKeepTheirFormatInEveryLanguage) {
  World world;
  for (const LanguageInfo& l : Languages()) {
    SCOPED_TRACE(std::string(l.code));
    SetLanguage(world, l.code);
    char printed[16];
    // snprintf and strtod follow the process's LC_NUMERIC. Under German or French rules 0.5 would
    // print as 0,5 and strtod would stop at the point and read 0, spoiling stored numbers such as
    // the setting below.
    std::snprintf(printed, sizeof printed, "%.1f %g", 0.5, 0.25);
    EXPECT_STREQ(printed, "0.5 0.25");
    EXPECT_DOUBLE_EQ(std::strtod("0.5", nullptr), 0.5);
    EXPECT_TRUE(test::Done(world.settings().Set(setting::kAdLoadDelay, "0.5")));
    EXPECT_DOUBLE_EQ(world.settings().GetNumber(setting::kAdLoadDelay), 0.5);
  }
}

TEST(Translation, HeadlessWorldsAreEnglishWhateverTheEnvironmentSays) {
  // Declared before the worlds, so the variables are set while each is built and restored after
  // the last is gone.
  const ScopedEnv language("LANGUAGE", "de");
  const ScopedEnv lang("LANG", "ru_RU.UTF-8");
  {
    // Leaves German as the last language used, so the next World has to bring English back by
    // itself rather than find it there.
    World german;
    SetLanguage(german, "de");
    EXPECT_STREQ(Tr("Yes"), "Ja");
  }
  World world;  // a new run starts from its own setting, "auto"
  EXPECT_EQ(world.settings().Get(setting::kLanguage), "auto");
  EXPECT_EQ(world.language(), "en");
  EXPECT_STREQ(Tr("Yes"), "Yes");
}

TEST(Translation, AMissingCatalogLeavesEnglishWithALogLine) {
  TempDir empty;
  WorldServices services;
  services.localeDir = empty.path();
  World world(std::move(services));
  SetLanguage(world, "de");
  EXPECT_EQ(world.language(), "en");
  EXPECT_STREQ(Tr("Yes"), "Yes");
  bool logged = false;
  for (const std::string& line : world.log().TakeRecent())
    logged |= line.find("no catalog") != std::string::npos && line.find("English") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST(LanguageFromEnvironment, TakesTheFirstVariableThatNamesOneOfOurs) {
  struct Case {
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
  };
  // LANGUAGE comes first and may list several names by colon, then LC_ALL, LC_MESSAGES and LANG.
  // Names that match no language are passed over: zh_CN:ru gives ru although LANG says German, and
  // POSIX in LC_ALL leaves the choice to LC_MESSAGES. A region may be dropped or added, so de_AT
  // gives de and pt gives pt_BR. en_GB counts as a match and stops the search before LANG's
  // Russian.
  const Case cases[] = {
      {nullptr, nullptr, nullptr, nullptr, "en"},
      {nullptr, nullptr, nullptr, "C.UTF-8", "en"},
      {nullptr, nullptr, nullptr, "de_AT.UTF-8@euro", "de"},
      {"pt_BR:de", nullptr, nullptr, "fr_FR.UTF-8", "pt_BR"},
      {"pt", nullptr, nullptr, nullptr, "pt_BR"},
      {"zh_CN:ru", nullptr, nullptr, "de_DE.UTF-8", "ru"},
      {"", "es_MX.UTF-8", "it_IT.UTF-8", "de_DE.UTF-8", "es"},
      {nullptr, "POSIX", "it_IT.UTF-8", nullptr, "it"},
      {"en_GB", nullptr, nullptr, "ru_RU.UTF-8", "en"},
      {"ja_JP", nullptr, nullptr, "ko_KR.UTF-8", "en"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language ? c.language : "-") + " / " + (c.lang ? c.lang : "-"));
    auto env = [&c](const char* var) -> const char* {
      const std::string v = var;
      if (v == "LANGUAGE") return c.language;
      if (v == "LC_ALL") return c.lcAll;
      if (v == "LC_MESSAGES") return c.lcMessages;
      if (v == "LANG") return c.lang;
      return nullptr;
    };
    EXPECT_EQ(LanguageFromEnvironment(env), c.expected);
  }
}

TEST(LanguageSetting, AcceptsAutoAndEveryLanguageOnly) {
  const SettingSpec* spec = FindSetting(setting::kLanguage);
  ASSERT_NE(spec, nullptr);
  // The list is auto and then the codes in the order of Languages(), joined by bars; a new
  // language must be added to both at the same place.
  std::string expected(setting::kLanguageAuto);
  for (const LanguageInfo& l : Languages()) expected += "|" + std::string(l.code);
  EXPECT_EQ(spec->choices, expected);
}

TEST(FormatText, FillsNumberedPlaceholdersInAnyOrder) {
  const std::vector<std::string> args{"3", "Anna"};
  EXPECT_EQ(FormatText("{1} served {0}", args), "Anna served 3");
  // A placeholder may repeat. {2} has no argument, {x} is no number and the last brace is never
  // closed, so all three stay as written.
  EXPECT_EQ(FormatText("{0}{0} {2} {x} {", args), "33 {2} {x} {");
}

// Every catalog: a language for each file, each file for a language, and
// each translation with exactly the placeholders of its English text (a lost
// {0} would drop a number from the screen).
TEST(Catalogs, MatchTheLanguagesAndKeepEveryPlaceholder) {
  std::set<std::string> files;
  auto placeholders = [](const std::string& s) {  // every {N}
    // A multiset ignores order but keeps counts, so {1} {0} matches {0} {1} while a dropped repeat
    // does not.
    std::multiset<std::string> out;
    for (std::size_t open = s.find('{'); open != std::string::npos; open = s.find('{', open + 1)) {
      const std::size_t close = s.find('}', open);
      if (close == std::string::npos) break;
      const std::string inside = s.substr(open + 1, close - open - 1);
      if (!inside.empty() && inside.find_first_not_of("0123456789") == std::string::npos)
        out.insert(s.substr(open, close - open + 1));
    }
    return out;
  };
  for (const std::string& file : PoFiles()) {
    const std::string code = std::filesystem::path(file).stem().string();
    files.insert(code);
    EXPECT_NE(FindLanguage(code), nullptr) << file << " is not a language of Languages()";
    for (const PoEntry& e : ReadPo(file)) {
      // In gettext files the entry with an empty id is the header, which holds no text to
      // translate.
      if (e.id.empty()) continue;
      for (const std::string& form : e.forms) {
        // Plural entries are held to the English plural in each form, so a translated singular
        // must show the number too.
        const auto want = placeholders(e.plural.empty() ? e.id : e.plural);
        EXPECT_EQ(placeholders(form), want) << file << ": \"" << e.id << "\" -> \"" << form << "\"";
      }
    }
  }
  // English texts are the ids themselves, so no catalog is expected for it.
  for (const LanguageInfo& l : Languages())
    if (l.code != kEnglish) {
      EXPECT_EQ(files.count(std::string(l.code)), 1u) << "no po/" << l.code << ".po";
    }
}

}  // namespace
}  // namespace ovr::test
