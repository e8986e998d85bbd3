#include "library/theme/elements.h"

#include <stdexcept>

#include "library/base/text.h"
#include "library/theme/theme_state.h"

namespace aurivo {
int FindRectTypeRow(std::string_view word) {
  std::string name = ToUpperAscii(word);
  if (!name.empty() && name.front() == '!') name.erase(0, 1);
  for (std::size_t i = 0; i < RectTypes.size(); ++i)
    if (RectTypes[i].Name == name) return static_cast<int>(i) + 1;
  throw std::runtime_error("Invalid element code");
}

int FindRectTypeRowByCode(std::int32_t code) {
  for (std::size_t i = 0; i < RectTypes.size(); ++i)
    if (RectTypes[i].Code == code) return static_cast<int>(i) + 1;
  return -1;
}

const TRectType& RectTypeAt(int row) {
  if (row < 1 || row > static_cast<int>(RectTypes.size())) throw std::out_of_range("no such element code row");
  return RectTypes[static_cast<std::size_t>(row) - 1];
}

bool ElementApplies(const TUIElement& element, std::uint32_t style) {
  if (element.Inverted) return (element.StyleMask & ~style) != 0;
  return (element.StyleMask & style) != 0;
}

TUIElement& TElementList::Add() {
  items_.push_back(std::make_unique<TUIElement>());
  return *items_.back();
}

TUIElement& TElementList::At(int index) const {
  if (index < 0 || index >= Count())
    throw std::out_of_range(ListIndexOutOfBounds(index));
  return *items_[static_cast<std::size_t>(index)];
}

int TElementList::IndexOf(const TUIElement* element) const {
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].get() == element) return static_cast<int>(i);
  return -1;
}

TElementList* Elements() { return CurrentTheme().Elements.get(); }

TElementList& CreateElements() {
  auto& elements = CurrentTheme().Elements;
  elements = std::make_unique<TElementList>();
  return *elements;
}

void FreeElements() { CurrentTheme().Elements.reset(); }

TUIElement* ShrinkElement() { return CurrentTheme().Shrink.get(); }

TUIElement& NewShrinkElement() {
  auto& shrink = CurrentTheme().Shrink;
  shrink = std::make_unique<TUIElement>();
  return *shrink;
}

void FreeShrinkElement() { CurrentTheme().Shrink.reset(); }

}  // namespace aurivo
