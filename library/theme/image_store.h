#pragma once
// The theme's images, each under a name. The store owns the pictures;
// elements, the menu bar and the control themers only refer to them.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "library/gfx/bitmap.h"
#include "library/gfx/types.h"

namespace aurivo {

class TImageStore;

class TImageItem {
 public:
  TImageItem() = default;
  TImageItem(const TImageItem&) = delete;
  TImageItem& operator=(const TImageItem&) = delete;

  std::string Name;  // may repeat within a store
  bool Tile = false;
  std::string FileName;  // as written in the theme

  // The owned picture, empty until one is read or assigned. Its address stays
  // the same for the item's life, so references to it survive assignments.
  aurivo::Bitmap& Bitmap() { return bitmap_; }
  const aurivo::Bitmap& Bitmap() const { return bitmap_; }
  // Copies the picture, transparency included, into the owned one.
  void SetBitmap(const aurivo::Bitmap& picture) { bitmap_ = picture; }
  void SetBitmap(aurivo::Bitmap&& picture) { bitmap_ = std::move(picture); }

  // Kept in the picture itself, not in the item.
  bool Transparent() const { return bitmap_.Transparent(); }
  void SetTransparent(bool on) { bitmap_.SetTransparent(on); }
  Color TransparentColor() const { return bitmap_.TransparentColor(); }
  void SetTransparentColor(Color color) { bitmap_.SetTransparentColor(color); }

 private:
  aurivo::Bitmap bitmap_;
};

// The items in order of addition. Items keep their addresses while listed.
class TImageItems {
 public:
  explicit TImageItems(TImageStore& owner) : owner_(owner) {}
  TImageItems(const TImageItems&) = delete;
  TImageItems& operator=(const TImageItems&) = delete;

  TImageStore& Owner() const { return owner_; }

  // Appends an item with an empty picture; the caller names and fills it.
  TImageItem& Add();
  int Count() const { return static_cast<int>(items_.size()); }
  // std::out_of_range "List index out of bounds (%d)" outside 0..Count()-1.
  TImageItem& At(int index) const;

 private:
  TImageStore& owner_;
  std::vector<std::unique_ptr<TImageItem>> items_;
};

class TImageStore {
 public:
  TImageStore() : Items(*this) {}
  TImageStore(const TImageStore&) = delete;
  TImageStore& operator=(const TImageStore&) = delete;

  TImageItems Items;

  // The first item, in order of addition, whose name equals the given one
  // letter case aside (ASCII letters only); null when none does.
  TImageItem* FindItem(std::string_view name) const;
  // That item's picture, or null.
  aurivo::Bitmap* FindBitmap(std::string_view name) const;
};

}  // namespace aurivo
