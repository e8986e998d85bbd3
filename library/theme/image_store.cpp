#include "library/theme/image_store.h"

#include <stdexcept>

#include "library/base/text.h"

namespace aurivo {

TImageItem& TImageItems::Add() {
  items_.push_back(std::make_unique<TImageItem>());
  return *items_.back();
}

TImageItem& TImageItems::At(int index) const {
  if (index < 0 || index >= Count())
    throw std::out_of_range(ListIndexOutOfBounds(index));
  return *items_[static_cast<std::size_t>(index)];
}

TImageItem* TImageStore::FindItem(std::string_view name) const {
  for (int i = 0; i < Items.Count(); ++i) {
    TImageItem& item = Items.At(i);
    if (EqualsIgnoreCase(item.Name, name)) return &item;
  }
  return nullptr;
}

aurivo::Bitmap* TImageStore::FindBitmap(std::string_view name) const {
  TImageItem* item = FindItem(name);
  return item ? &item->Bitmap() : nullptr;
}

}  // namespace aurivo
