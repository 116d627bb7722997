#pragma once

// Reading a JSON document into a record. The record's type provides
// `from_json(const nlohmann::json&, T&)` (found by argument-dependent lookup).

#include <exception>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "platform/log.h"

namespace ovr {

// Parses `text` and converts it into a T. On any failure (bad syntax, wrong
// member types, a throwing from_json) writes a warning naming `what` and the
// reason, leaves `out` untouched and returns false. No exception escapes.
template <class T>
bool ReadJsonDocument(std::string_view text, T& out, Log& log, std::string_view what = "JSON document") {
  try {
    const nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end());
    T record = doc.template get<T>();
    out = std::move(record);
    return true;
  } catch (const nlohmann::json::parse_error& e) {
    log.Warning(std::string(what) + ": not valid JSON (" + e.what() + ")");
  } catch (const nlohmann::json::exception& e) {
    log.Warning(std::string(what) + ": unexpected content (" + e.what() + ")");
  } catch (const std::exception& e) {
    log.Warning(std::string(what) + ": cannot be read (" + e.what() + ")");
  } catch (...) {
    log.Warning(std::string(what) + ": cannot be read");
  }
  return false;
}

}  // namespace ovr
