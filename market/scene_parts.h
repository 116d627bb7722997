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

inline void SetMessage(Element* root, std::string_view path, TextMessage message) {
  if (Text* label = Part<Text>(root, path)) label->setMessage(std::move(message));
}

// The label at `path` shows what `from` shows, as a message when it is one.
inline void CopyText(Element* root, std::string_view path, const Text* from) {
  Text* label = Part<Text>(root, path);
  if (!label) return;
  if (from && from->message())
    label->setMessage(*from->message());
  else
    label->setText(from ? from->text() : std::string());
}

// The English text of the label's message (its text when it has none).
inline std::string MessageIdOf(Element* root, std::string_view path) {
  Text* label = Part<Text>(root, path);
  if (!label) return std::string();
  return label->message() ? label->message()->id : label->text();
}

inline std::string TextOf(Element* root, std::string_view path) {
  Text* label = Part<Text>(root, path);
  return label ? label->text() : std::string();
}

}  // namespace ovr::market
