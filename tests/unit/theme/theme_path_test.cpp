#include "library/theme/theme_path.h"

#include <gtest/gtest.h>

namespace aurivo {
namespace {

TEST(ThemePathTest, RelativeNamesJoinTheThemeFolderAbsoluteOnesStand) {
  struct Case {
    PathRules rules;
    const char* folder;
    const char* name;
    const char* file;
  } cases[] = {
      {PathRules::Posix, "/themes/slate/", "pics\\close.bmp", "/themes/slate/pics/close.bmp"},
      {PathRules::Posix, "/themes/slate", "pics/close.bmp", "/themes/slate/pics/close.bmp"},
      {PathRules::Posix, "themes/", "a.bmp", "themes/a.bmp"},
      {PathRules::Posix, "/themes/", "/shared/a.bmp", "/shared/a.bmp"},
      {PathRules::Posix, "/themes/", "\\shared\\a.bmp", "/shared/a.bmp"},
      {PathRules::Posix, "/themes/", "C:\\a.bmp", "C:/a.bmp"},
      {PathRules::Posix, "/themes/", "../a.bmp", "/themes/../a.bmp"},
      {PathRules::Posix, "", "pics\\a.bmp", "pics/a.bmp"},
      {PathRules::Posix, "/themes/", "", "/themes/"},
      {PathRules::Windows, "C:\\Themes\\Slate\\", "pics\\close.bmp", "C:\\Themes\\Slate\\pics\\close.bmp"},
      {PathRules::Windows, "C:\\Themes\\Slate", "pics/close.bmp", "C:\\Themes\\Slate\\pics/close.bmp"},
      {PathRules::Windows, "C:/Themes/Slate/", "a.bmp", "C:/Themes/Slate/a.bmp"},
      {PathRules::Windows, "C:\\Themes\\", "D:\\pics\\a.bmp", "D:\\pics\\a.bmp"},
      {PathRules::Windows, "C:\\Themes\\", "d:a.bmp", "d:a.bmp"},
      // A rooted name stays on the theme's drive or share, not the
      // program's current one.
      {PathRules::Windows, "D:\\Themes\\", "\\pics\\a.bmp", "D:\\pics\\a.bmp"},
      {PathRules::Windows, "\\\\server\\share\\themes\\", "/pics/a.bmp", "\\\\server\\share/pics/a.bmp"},
      {PathRules::Windows, "\\\\server\\share\\themes\\", "a.bmp", "\\\\server\\share\\themes\\a.bmp"},
      {PathRules::Windows, "C:\\Themes\\", "\\\\server\\x\\a.bmp", "\\\\server\\x\\a.bmp"},
      {PathRules::Windows, "\\Themes\\", "\\a.bmp", "\\a.bmp"},
      // "C:theme.lyt" lives in drive C's current folder, and so do its
      // pictures.
      {PathRules::Windows, "C:", "a.bmp", "C:a.bmp"},
      {PathRules::Windows, "", "a.bmp", "a.bmp"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ResolveThemeFileName(c.folder, c.name, c.rules), c.file) << c.folder << " + " << c.name;
}

TEST(ThemePathTest, TheFolderOfAThemeFileEndsInItsLastSeparator) {
  EXPECT_EQ(ThemeFolderOf("/themes/slate/slate.lyt", PathRules::Posix), "/themes/slate/");
  EXPECT_EQ(ThemeFolderOf("slate.lyt", PathRules::Posix), "");
  EXPECT_EQ(ThemeFolderOf("dir\\slate.lyt", PathRules::Posix), "");
  EXPECT_EQ(ThemeFolderOf("C:\\Themes/slate\\slate.lyt", PathRules::Windows), "C:\\Themes/slate\\");
  EXPECT_EQ(ThemeFolderOf("C:/Themes/slate.lyt", PathRules::Windows), "C:/Themes/");
  EXPECT_EQ(ThemeFolderOf("C:slate.lyt", PathRules::Windows), "C:");
  EXPECT_EQ(ThemeFolderOf("slate.lyt", PathRules::Windows), "");
}

}  // namespace
}  // namespace aurivo
