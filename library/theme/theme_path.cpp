#include "library/theme/theme_path.h"

#include <sys/stat.h>

namespace aurivo {
namespace {

bool IsWindowsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsSeparator(char c, PathRules rules) { return rules == PathRules::Windows ? IsWindowsSeparator(c) : c == '/'; }

bool HasDrive(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

// The part of a Windows folder that a rooted name ("\pics\a.bmp") keeps:
// its drive ("C:") or its share ("\\server\share"); empty for a folder
// without either, where the name is rooted on the current drive anyway.
std::string_view WindowsRoot(std::string_view folder) {
  if (HasDrive(folder)) return folder.substr(0, 2);
  if (folder.size() >= 2 && IsWindowsSeparator(folder[0]) && IsWindowsSeparator(folder[1])) {
    std::size_t end = 2;
    for (int part = 0; part < 2; ++part) {
      while (end < folder.size() && !IsWindowsSeparator(folder[end])) ++end;
      if (part == 0 && end < folder.size()) ++end;
    }
    return folder.substr(0, end);
  }
  return {};
}

}  // namespace

std::string ThemeFolderOf(std::string_view path, PathRules rules) {
  for (std::size_t i = path.size(); i > 0; --i)
    if (IsSeparator(path[i - 1], rules)) return std::string(path.substr(0, i));
  // "C:theme.lyt" lives in the current folder of drive C.
  if (rules == PathRules::Windows && HasDrive(path)) return std::string(path.substr(0, 2));
  return {};
}

std::string ResolveThemeFileName(std::string_view folder, std::string_view name, PathRules rules) {
  std::string file(name);
  if (rules == PathRules::Posix) {
    for (char& c : file)
      if (c == '\\') c = '/';
    if (HasDrive(file) || (!file.empty() && file.front() == '/') || folder.empty()) return file;
    std::string joined(folder);
    if (joined.back() != '/') joined += '/';
    return joined + file;
  }

  if (HasDrive(file) || folder.empty()) return file;
  if (!file.empty() && IsWindowsSeparator(file.front())) {
    // "\\server\..." names a share of its own.
    if (file.size() >= 2 && IsWindowsSeparator(file[1])) return file;
    return std::string(WindowsRoot(folder)) + file;
  }
  std::string joined(folder);
  if (!IsWindowsSeparator(joined.back()) && !(joined.size() == 2 && HasDrive(joined))) joined += '\\';
  return joined + file;
}

bool IsRegularFile(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace aurivo
