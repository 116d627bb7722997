#pragma once
// The game's texts in the player's language. English is the source: every
// text a player reads is written in English in the code and looked up in the
// chosen language's catalog (GNU gettext .mo files under the locale folder,
// read by glibc). Marking a text, so that xgettext finds it (po/CMakeLists.txt):
//
//   Tr("Paused")                          a text used at once
//   Msg("Pass level {0} to open it", n)   a label's text: the label keeps it
//                                         and makes it again when the
//                                         language changes (Text::setMessage)
//   MsgN("{0} customer", "{0} customers", n, n)   a text with a count
//   MsgOfTexts("Not saved: {0}.", reason) a message whose arguments are
//                                         texts of the catalog too
//   N_("Tap the cheese")                  a text kept in a table, translated
//                                         where it is shown (Msg(table[i]))
//
// Placeholders are {0}, {1}, ...: a whole sentence is one message, so each
// language orders its words. Never translated: element names, saved and
// setting keys, log lines, driver answers, the command-line usage.
//
// How the catalogs reach the player on a machine with no generated locales
// (only C.UTF-8): glibc ignores LANGUAGE under the "C" locale but not under
// "C.UTF-8". So only the messages category is switched, to C.UTF-8, and
// LANGUAGE names the catalog; English is the plain "C" messages locale, where
// glibc returns the English texts themselves. Numbers keep the C format
// ("0.5"): LC_NUMERIC is never touched.
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/outcome.h"

namespace ovr {

inline constexpr const char* kTextDomain = "ovenrush";  // the catalogs' file name, ovenrush.mo
inline constexpr std::string_view kEnglish = "en";

struct LanguageInfo {
  std::string_view code;  // the catalog's folder name and the `language` setting's value
  std::string_view name;  // in the language itself, as the settings screen lists it
};

// English first, then the languages with a catalog.
std::span<const LanguageInfo> Languages();
const LanguageInfo* FindLanguage(std::string_view code);

// The language an environment asks for: the first of LANGUAGE (a list
// separated by ':'), LC_ALL, LC_MESSAGES and LANG that names one of ours
// ("de_AT.UTF-8" is German, "pt" is Brazilian Portuguese), else English.
std::string_view LanguageFromEnvironment(const std::function<const char*(const char*)>& getenv);

// The build tree's catalogs: ovenrush-data/locale beside the executable, as
// for the tests. The game itself names the locale folder of its data folder
// (app/asset_dir.h), installed or not.
std::filesystem::path BuildTreeLocaleDir();

// Switches every text to `code`'s catalog under `localeDir`. Fails with the
// reason, English in use, when the catalog or the C.UTF-8 locale is missing.
Outcome UseLanguage(std::string_view code, const std::filesystem::path& localeDir);

// The text in the language in use.
const char* Tr(const char* msgid);
// The form of `singular`/`plural` for the count `n` in the language in use.
const char* TrN(const char* singular, const char* plural, unsigned long n);
// Marks a text for the catalog without translating it here.
constexpr const char* N_(const char* msgid) { return msgid; }

// `pattern` with {0}, {1}, ... replaced by `args`; other braces stay.
std::string FormatText(std::string_view pattern, std::span<const std::string> args);

// A label's text as the catalog makes it: kept by the label, so that a
// change of language makes the text again.
// Whether a message's arguments are texts of the catalog too (a reason
// given in English by a lower layer) or stand as they are (numbers, names).
enum class TextArgs : bool { AsTheyStand, FromCatalog };

struct TextMessage {
  std::string id;      // the English text, the catalog's key
  std::string plural;  // with a count: the English plural, else empty
  unsigned long count = 0;
  std::vector<std::string> args;  // what fills {0}, {1}, ...
  TextArgs argKind = TextArgs::AsTheyStand;

  std::string Render() const;
  bool operator==(const TextMessage&) const = default;
};

namespace detail {
template <class T>
std::string TextArg(const T& v) {
  if constexpr (std::is_arithmetic_v<T>)
    return std::to_string(v);
  else
    return std::string(v);
}
}  // namespace detail

template <class... A>
TextMessage Msg(const char* id, const A&... args) {
  return TextMessage{id, {}, 0, {detail::TextArg(args)...}};
}

// A message whose arguments are English texts of the catalog as well.
template <class... A>
TextMessage MsgOfTexts(const char* id, const A&... args) {
  return TextMessage{id, {}, 0, {detail::TextArg(args)...}, TextArgs::FromCatalog};
}

template <class... A>
TextMessage MsgN(const char* singular, const char* plural, unsigned long n, const A&... args) {
  return TextMessage{singular, plural, n, {detail::TextArg(args)...}};
}

}  // namespace ovr
