#include "library/theme/image_store.h"

#include <stdexcept>

#include "library/base/text.h"

namespace aurivo {

TThemeItem& TThemeItems::Add() {
  items_.push_back(std::make_unique<TThemeItem>());
  return *items_.back();
}

TThemeItem& TThemeItems::At(int index) const {
  if (index < 0 || index >= Count())
    throw std::out_of_range(ListIndexOutOfBounds(index));
  return *items_[static_cast<std::size_t>(index)];
}

TThemeItem* TTheme::FindItem(std::string_view name) const {
  for (int i = 0; i < Items.Count(); ++i) {
    TThemeItem& item = Items.At(i);
    if (EqualsIgnoreCase(item.Name, name)) return &item;
  }
  return nullptr;
}

aurivo::Bitmap* TTheme::FindBitmap(std::string_view name) const {
  TThemeItem* item = FindItem(name);
  return item ? &item->Bitmap() : nullptr;
}

}  // namespace aurivo
