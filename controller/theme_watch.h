#pragma once
// Watches the folder of the current theme, so that an edit of the theme
// file or of a picture beside it reaches every themed window without a
// trip to the tray menu. A burst of changes (an editor saving, a script
// redrawing every picture) counts as one: the change is due once the folder
// has been quiet for a moment.

#include <windows.h>

#include <string>

#include "shared/handles.h"

namespace aurivo {

class ThemeFolderWatch {
 public:
  static constexpr DWORD kQuietMilliseconds = 300;

  ThemeFolderWatch() = default;
  ThemeFolderWatch(const ThemeFolderWatch&) = delete;
  ThemeFolderWatch& operator=(const ThemeFolderWatch&) = delete;

  // Watches the folder of themePath from now on (nothing for an empty path
  // or a folder that cannot be watched); the same folder again keeps the
  // watch and any change already seen.
  void Follow(const std::string& themePath);

  // Called often (a few times a second): true once, when changes were seen
  // and the folder has been quiet for kQuietMilliseconds since the last.
  // now is GetTickCount's.
  bool ChangeDue(DWORD now);

  const std::string& Folder() const { return folder_; }

 private:
  std::string folder_;
  UniqueChangeNotification notification_;
  bool pending_ = false;
  DWORD lastChange_ = 0;
};

}  // namespace aurivo
