/*
 * Picks the catalog of the player's language and turns message ids into the texts shown.
 * UseLanguage changes state of the whole process (the messages locale, the LANGUAGE variable, the
 * text domain), and Tr and TrN answer from whatever it last set. TextMessage::Render gets its
 * pattern from those two and passes it to FormatText, which puts the arguments in. Locale names
 * from the environment are mapped onto the table of languages here, and UseLanguage refuses a code
 * outside it.
 */
#include "platform/translation.h"

#include <libintl.h>

#include <array>
#include <clocale>
#include <cstdlib>
#include <system_error>

namespace ovr {
namespace {

constexpr std::array kLanguages{
    LanguageInfo{"en", "English"},  LanguageInfo{"de", "Deutsch"},  LanguageInfo{"es", "Español"},
    LanguageInfo{"fr", "Français"}, LanguageInfo{"it", "Italiano"}, LanguageInfo{"pt_BR", "Português (Brasil)"},
    LanguageInfo{"ru", "Русский"},
};

// One of ours for a locale name such as "de_AT.UTF-8@euro", "pt" or "C".
const LanguageInfo* LanguageOfLocale(std::string_view name) {
  // "de_AT.UTF-8@euro" becomes "de_AT"; without a '.' or '@' the whole name stays.
  name = name.substr(0, name.find_first_of(".@"));
  if (const LanguageInfo* exact = FindLanguage(name)) return exact;
  const std::string_view base = name.substr(0, name.find('_'));
  // The table's codes are cut at '_' as well, so "pt" and "pt_PT" both find "pt_BR".
  for (const LanguageInfo& l : kLanguages)
    if (l.code.substr(0, l.code.find('_')) == base) return &l;
  return nullptr;
}

std::filesystem::path CatalogFile(const std::filesystem::path& localeDir, std::string_view code) {
  return localeDir / std::string(code) / "LC_MESSAGES" / (std::string(kTextDomain) + ".mo");
}

void UseEnglish() {
  // Under the plain C messages locale glibc returns every text as written.
  std::setlocale(LC_MESSAGES, "C");
}

}  // namespace

std::span<const LanguageInfo> Languages() { return kLanguages; }

const LanguageInfo* FindLanguage(std::string_view code) {
  for (const LanguageInfo& l : kLanguages)
    if (l.code == code) return &l;
  return nullptr;
}

std::string_view LanguageFromEnvironment(const std::function<const char*(const char*)>& getenv) {
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = getenv(var);
    if (!value) continue;
    std::string_view list = value;
    while (!list.empty()) {
      const std::size_t colon = list.find(':');
      // An entry that is not ours is passed over: "sv:de_AT" skips "sv" and gives "de". When the
      // whole list fails, the next variable is tried.
      if (const LanguageInfo* l = LanguageOfLocale(list.substr(0, colon))) return l->code;
      if (colon == std::string_view::npos) break;
      list.remove_prefix(colon + 1);
    }
  }
  return kEnglish;
}

std::filesystem::path BuildTreeLocaleDir() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self.parent_path() / "ovenrush-data" / "locale";
}

Outcome UseLanguage(std::string_view code, const std::filesystem::path& localeDir) {
  if (code == kEnglish) {
    UseEnglish();
    return {};
  }
  // Each failure below goes through this, so a failed switch ends in English even when another
  // language was in use before.
  auto english = [](std::string why) {
    UseEnglish();
    return Failure(std::move(why));
  };
  if (!FindLanguage(code)) return english("no language '" + std::string(code) + "'");
  std::error_code ec;
  const std::filesystem::path file = CatalogFile(localeDir, code);
  // Checked here because gettext reports no missing catalog: it would just hand back the English
  // ids.
  if (!std::filesystem::is_regular_file(file, ec)) return english("no catalog " + file.string());
  if (!std::setlocale(LC_MESSAGES, "C.UTF-8")) {
    return english("the C.UTF-8 locale is missing (glibc 2.35 or later has it built in)");
  }
  bindtextdomain(kTextDomain, localeDir.c_str());
  bind_textdomain_codeset(kTextDomain, "UTF-8");
  setenv("LANGUAGE", std::string(code).c_str(), 1);
  // Setting the domain again is glibc's signal that the catalogs in use
  // changed: texts it had looked up are looked up again.
  textdomain(kTextDomain);
  return {};
}

// The empty text is the catalogs' key of their header: it stays empty.
const char* Tr(const char* msgid) { return *msgid ? dgettext(kTextDomain, msgid) : msgid; }

const char* TrN(const char* singular, const char* plural, unsigned long n) {
  return dngettext(kTextDomain, singular, plural, n);
}

std::string FormatText(std::string_view pattern, std::span<const std::string> args) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      const std::size_t close = pattern.find('}', i);
      // One or two digits between the braces: "{12}" has close - i == 3. "{}" and longer runs stay
      // as text.
      if (close != std::string_view::npos && close > i + 1 && close - i <= 3) {
        std::size_t k = 0;
        bool digits = true;
        for (std::size_t j = i + 1; j < close; ++j) {
          if (pattern[j] < '0' || pattern[j] > '9') digits = false;
          k = k * 10 + static_cast<std::size_t>(pattern[j] - '0');
        }
        if (digits && k < args.size()) {
          // The argument is not scanned again, so one that itself holds "{1}" is shown as it is.
          // An index without an argument leaves its braces in the text.
          out += args[k];
          i = close;
          continue;
        }
      }
    }
    out += pattern[i];
  }
  return out;
}

std::string TextMessage::Render() const {
  // An empty id must go to Tr, which returns it unchanged; dngettext would look up the catalog's
  // header.
  const char* pattern = plural.empty() || id.empty() ? Tr(id.c_str()) : TrN(id.c_str(), plural.c_str(), count);
  if (argKind == TextArgs::AsTheyStand) return FormatText(pattern, args);
  std::vector<std::string> translated;
  translated.reserve(args.size());
  for (const std::string& a : args) translated.emplace_back(Tr(a.c_str()));
  return FormatText(pattern, translated);
}

}  // namespace ovr
