#include "controller/theme_watch.h"

namespace aurivo {

void ThemeFolderWatch::Follow(const std::string& themePath) {
  const std::size_t slash = themePath.find_last_of("\\/");
  const std::string folder = slash == std::string::npos ? std::string() : themePath.substr(0, slash + 1);
  if (folder == folder_) return;
  folder_ = folder;
  pending_ = false;
  notification_.reset();
  if (folder_.empty()) return;
  // New, renamed and deleted files, and files written: what an editor or a
  // drawing script does to a theme.
  notification_.reset(::FindFirstChangeNotificationA(
      folder_.c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE));
}

bool ThemeFolderWatch::ChangeDue(DWORD now) {
  if (!notification_) return false;
  // Bounded, so that a folder that never stops changing cannot hold the
  // controller here.
  for (int i = 0; i < 64 && ::WaitForSingleObject(notification_.get(), 0) == WAIT_OBJECT_0; ++i) {
    pending_ = true;
    lastChange_ = now;
    if (!::FindNextChangeNotification(notification_.get())) {
      notification_.reset();
      break;
    }
  }
  if (!pending_ || now - lastChange_ < kQuietMilliseconds) return false;
  pending_ = false;
  return true;
}

}  // namespace aurivo
