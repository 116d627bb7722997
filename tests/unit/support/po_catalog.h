/*
 * Turns po catalogs into plain entries that a test can loop over. The folder scan yields the
 * paths, and the line parser takes one path at a time and keeps a pointer to the string being
 * filled, so that quoted continuation lines join the text of the keyword above them.
 */
#pragma once
// The translations of a po/<code>.po file, read for checks on what the
// catalogs say (their placeholders, their characters). Comments and obsolete
// entries are skipped; the header entry (empty msgid) is kept.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ovr::test {

struct PoEntry {
  std::string id, plural;
  std::vector<std::string> forms;  // msgstr, or msgstr[0], msgstr[1], ...
  // True when a "#," flag line containing "fuzzy" came before the entry's msgid.
  bool fuzzy = false;
};

// Takes what lies between the first and last quote, so a keyword before it drops out: msgid "a\n"
// gives an a and a newline. An escape other than \n or \t yields the character itself, which
// covers \" and \\. Without two quotes the result is empty.
inline std::string PoUnquote(const std::string& line) {
  const std::size_t open = line.find('"');
  const std::size_t close = line.rfind('"');
  std::string out;
  if (open == std::string::npos || close <= open) return out;
  for (std::size_t i = open + 1; i < close; ++i) {
    if (line[i] != '\\' || i + 1 >= close) {
      out += line[i];
      continue;
    }
    const char c = line[++i];
    out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
  }
  return out;
}

inline std::vector<std::string> PoFiles() {
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(OVR_SOURCE_DIR) / "po"))
    if (e.path().extension() == ".po") files.push_back(e.path().string());
  return files;
}

inline std::vector<PoEntry> ReadPo(const std::filesystem::path& file) {
  std::vector<PoEntry> entries;
  std::ifstream in(file);
  std::string line;
  std::string* target = nullptr;
  bool fuzzyNext = false;
  while (std::getline(in, line)) {
    if (line.rfind("#,", 0) == 0 && line.find("fuzzy") != std::string::npos) fuzzyNext = true;
    if (line.empty() || line[0] == '#') {
      // Ends the current string, so a quoted line after a blank or comment is dropped.
      target = nullptr;
      continue;
    }
    // Tested before msgid, which is a prefix of it; the other way round a plural would open a new
    // entry.
    if (line.rfind("msgid_plural", 0) == 0) {
      target = &entries.back().plural;
    } else if (line.rfind("msgid", 0) == 0) {
      entries.emplace_back();
      entries.back().fuzzy = fuzzyNext;
      fuzzyNext = false;
      target = &entries.back().id;
    } else if (line.rfind("msgstr", 0) == 0) {
      entries.back().forms.emplace_back();
      target = &entries.back().forms.back();
    } else if (line[0] != '"') {
      continue;
    }
    if (target) *target += PoUnquote(line);
  }
  return entries;
}

}  // namespace ovr::test
