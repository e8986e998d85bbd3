#include "library/theme/image_store.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace aurivo {
namespace {

TEST(ImageStoreTest, LookupsTakeTheFirstItemWhoseNameMatchesLetterCaseAside) {
  TImageStore theme;
  EXPECT_EQ(theme.FindItem("MenuBar"), nullptr);
  EXPECT_EQ(theme.FindBitmap("MenuBar"), nullptr);

  TImageItem& first = theme.Items.Add();
  first.Name = "MenuBar";
  TImageItem& second = theme.Items.Add();
  second.Name = "menubar";
  TImageItem& accented = theme.Items.Add();
  accented.Name = "\xc3\x89t\xc3\xa9";  // only ASCII letters are folded

  EXPECT_EQ(&theme.Items.Owner(), &theme);
  EXPECT_EQ(theme.FindItem("menubar"), &first);
  EXPECT_EQ(theme.FindItem("MENUBAR"), &first);
  EXPECT_EQ(theme.FindBitmap("menuBAR"), &first.Bitmap());
  EXPECT_EQ(theme.FindItem("menubar "), nullptr);
  EXPECT_EQ(theme.FindItem("\xc3\x89t\xc3\xa9"), &accented);
  EXPECT_EQ(theme.FindItem("\xc3\xa9t\xc3\xa9"), nullptr);
  EXPECT_EQ(theme.FindBitmap("close"), nullptr);
  EXPECT_THROW(theme.Items.At(3), std::out_of_range);
}

TEST(ImageStoreTest, AssignedPicturesAreCopiesInTheItemsOwnBitmap) {
  TImageStore theme;
  TImageItem& item = theme.Items.Add();
  const Bitmap* owned = &item.Bitmap();
  EXPECT_TRUE(item.Bitmap().Empty());

  Bitmap picture(2, 2);
  picture.SetPixel(0, 1, 0x00123456);  // bottom left
  item.SetBitmap(picture);
  picture.SetPixel(0, 1, 0);
  EXPECT_EQ(&item.Bitmap(), owned);
  EXPECT_EQ(item.Bitmap().Pixel(0, 1), 0x00123456u);

  // Transparency lives in the picture: without a colour of its own the
  // bottom-left pixel is the transparent one.
  item.SetTransparent(true);
  EXPECT_TRUE(item.Bitmap().Transparent());
  EXPECT_EQ(item.TransparentColor(), 0x00123456u);
  item.SetTransparentColor(0x00FF00FF);
  EXPECT_EQ(item.Bitmap().TransparentColor(), 0x00FF00FFu);
}

}  // namespace
}  // namespace aurivo
