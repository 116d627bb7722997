/*
 * Cuts a script line into arguments and converts them to numbers, booleans and name lists.
 * ScriptLine keeps a view of the line, which must outlive it, and a position that its reading
 * methods move forward, so the order of calls decides what each one sees. The Parse functions
 * accept a text only as a whole and report anything else through Malformed.
 */
#include "app/driver/script_line.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "app/driver/command_error.h"

namespace ovr::driver {

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }
}  // namespace

void ScriptLine::SkipBlanks() {
  while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
}

// Moves past blanks even when more follows, so calling it before Rest loses leading blanks that
// Rest would have kept.
bool ScriptLine::AtEnd() {
  SkipBlanks();
  return pos_ >= text_.size();
}

// Gives nullopt only at the end of the line; a quoted empty argument is an empty string. A quote
// is special only as the first character, so a"b is read as it stands.
std::optional<std::string> ScriptLine::NextOptional() {
  if (AtEnd()) return std::nullopt;
  std::string out;
  if (text_[pos_] == '"') {
    ++pos_;
    for (;;) {
      if (pos_ >= text_.size()) Malformed("unterminated quoted argument");
      char c = text_[pos_++];
      if (c == '"') break;
      // Only an escaped quote or backslash loses its backslash; \n stays two characters.
      if (c == '\\' && pos_ < text_.size() && (text_[pos_] == '"' || text_[pos_] == '\\')) c = text_[pos_++];
      out.push_back(c);
    }
    // Without this, "a"b would be read as two arguments.
    if (pos_ < text_.size() && !IsBlank(text_[pos_])) Malformed("a quoted argument must be followed by a space");
    return out;
  }
  while (pos_ < text_.size() && !IsBlank(text_[pos_])) out.push_back(text_[pos_++]);
  return out;
}

std::string ScriptLine::Next(std::string_view what) {
  auto token = NextOptional();
  if (!token) Malformed("missing " + std::string(what));
  return *token;
}

std::string ScriptLine::Rest() {
  // Drops one separator only, so further blanks belong to the value.
  if (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
  std::string out(text_.substr(std::min(pos_, text_.size())));
  pos_ = text_.size();
  return out;
}

// Skips a single blank just as Rest does, but leaves the position alone so that the caller can
// still choose between Next and Rest.
bool ScriptLine::RestIsQuoted() const {
  std::size_t at = pos_;
  if (at < text_.size() && IsBlank(text_[at])) ++at;
  return at < text_.size() && text_[at] == '"';
}

void ScriptLine::End() {
  if (!AtEnd()) Malformed("unexpected argument " + Quoted(text_.substr(pos_)));
}

double ParseNumber(std::string_view text, std::string_view what) {
  double value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars takes a minus sign but no plus.
  if (first != last && *first == '+') ++first;
  auto [end, ec] = std::from_chars(first, last, value);
  // The isfinite test is needed because from_chars reads "inf" and "nan" as numbers.
  if (text.empty() || ec != std::errc() || end != last || !std::isfinite(value))
    Malformed("bad " + std::string(what) + " " + Quoted(text) + ": expected a number");
  return value;
}

// Out-of-range values such as 2147483648 are refused, not wrapped. A leading plus is refused too,
// unlike in ParseNumber.
int32_t ParseInt32(std::string_view text, std::string_view what) {
  int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size())
    Malformed("bad " + std::string(what) + " " + Quoted(text) + ": expected a 32-bit integer");
  return value;
}

// from_chars takes no minus sign for unsigned types, so "-1" is malformed.
uint64_t ParseUint64(std::string_view text, std::string_view what) {
  uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size())
    Malformed("bad " + std::string(what) + " " + Quoted(text) + ": expected an unsigned integer");
  return value;
}

bool ParseBool(std::string_view text, std::string_view what) {
  if (text == "true") return true;
  if (text == "false") return false;
  Malformed("bad " + std::string(what) + " " + Quoted(text) + ": expected true or false");
}

std::vector<std::string> ParseNameList(std::string_view text, std::string_view what) {
  std::vector<std::string> out;
  // Only the whole text counts as the empty list; in "none,A" it is an ordinary name.
  if (text == "none") return out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    std::string_view item =
        text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    while (!item.empty() && (item.front() == ' ' || item.front() == '\t')) item.remove_prefix(1);
    while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.remove_suffix(1);
    // Catches an empty text, "A,,B" and the trailing comma of "A,", which leads to one more, empty
    // item.
    if (item.empty()) Malformed("bad " + std::string(what) + " " + Quoted(text) + ": empty name");
    out.emplace_back(item);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

}  // namespace ovr::driver
