#pragma once
// Small lookups of the market's scene parts, each tolerant of a missing part.
#include <string>
#include <string_view>

#include "platform/element.h"
#include "platform/ui.h"

namespace ovr::market {

inline void Show(Element* e, bool shown) {
  if (e) e->SetActive(shown);
}

template <class T>
T* Part(Element* root, std::string_view path) {
  Element* e = root ? root->Find(path) : nullptr;
  return e ? e->GetComponent<T>() : nullptr;
}

inline void SetText(Element* root, std::string_view path, std::string_view text) {
  if (Text* label = Part<Text>(root, path)) label->setText(std::string(text));
}

inline std::string TextOf(Element* root, std::string_view path) {
  Text* label = Part<Text>(root, path);
  return label ? label->text() : std::string();
}

}  // namespace ovr::market
