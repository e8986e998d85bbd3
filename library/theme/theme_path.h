#pragma once
// File names inside theme files. A theme names its pictures relative to its
// own folder; they are joined to that folder here, so that loading a theme
// never changes the current directory of the program the library runs in
// (its other threads may rely on it).

#include <string>
#include <string_view>

namespace aurivo {

enum class PathRules {
  // Either slash separates; a name is absolute when it begins with a drive
  // letter and a colon, or with a slash (rooted on the folder's drive or
  // share).
  Windows,
  // Theme files are written on Windows, so backslashes become slashes; a
  // name is absolute when it begins with a slash or a drive letter and a
  // colon.
  Posix,
};

#ifdef _WIN32
inline constexpr PathRules kNativePathRules = PathRules::Windows;
#else
inline constexpr PathRules kNativePathRules = PathRules::Posix;
#endif

// The folder part of a theme file's path, up to and including its last
// separator; empty when the path has none.
std::string ThemeFolderOf(std::string_view path, PathRules rules = kNativePathRules);

// A file name written in a theme, as the program opens it: absolute names
// as they stand, relative ones joined to folder (used as given when folder
// is empty).
std::string ResolveThemeFileName(std::string_view folder, std::string_view name,
                                 PathRules rules = kNativePathRules);

// Whether path names a regular file (links followed). Theme files and their
// pictures are read only then: a device or a pipe could block the window
// thread of every program that loads the theme.
bool IsRegularFile(const std::string& path);

}  // namespace aurivo
