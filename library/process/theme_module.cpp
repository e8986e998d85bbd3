#include "library/process/theme_module.h"

#include <optional>
#include <string>

#include "library/base/reporter.h"
#include "library/base/text.h"
#include "library/forth/forth_win32.h"
#include "library/frame/context.h"
#include "library/frame/control_registry.h"
#include "library/frame/frame_check.h"
#include "library/frame/input_state.h"
#include "library/frame/window_words.h"
#include "library/gfx/pixel_budget.h"
#include "library/hook/hook_engine.h"
#include "library/hook/window_record.h"
#include "library/process/lifecycle.h"
#include "library/theme/elements.h"
#include "library/theme/layout_loader.h"
#include "library/theme/layout_loader_win32.h"
#include "library/theme/theme_choice.h"
#include "library/theme/theme_engine.h"
#include "library/theme/theme_globals.h"
#include "library/theme/theme_images.h"
#include "library/theme/theme_info.h"
#include "library/theme/theme_load.h"
#include "library/theme/theme_lock.h"
#include "library/theme/theme_path.h"
#include "library/theme/theme_reports.h"
#include "shared/messages.h"
#include "shared/settings.h"
#include "shared/shared_area.h"

namespace aurivo {

std::atomic<std::int32_t> LastThemeSerial{-1};
std::atomic<std::uint8_t> ProgramThemeFixed{0};

namespace {

bool FileExists(const std::string& path) {
  DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string ProgramFileName() {
  char path[MAX_PATH] = {};
  DWORD length = ::GetModuleFileNameA(nullptr, path, sizeof path);
  std::string whole(path, length < sizeof path ? length : sizeof path - 1);
  return ToUpperAscii(whole.substr(whole.rfind('\\') + 1));
}

std::string TitleOf(void* window) {
  char text[256] = {};
  ::GetWindowTextA(static_cast<HWND>(window), text, sizeof text);
  return text;
}

void ReportThemeError(const std::string& path, const std::string& message) {
  CurrentReporter().Show({ReportKind::Error, kThemeLoadErrorCaption, path + "\r" + message, kThemeLoadErrorFlags});
}

// A theme whose frame leaves an ordinary window no client area is refused:
// every window keeps the system's frame. Told when nothing else was told of
// the theme already. (A theme with no frame at all is let be: each window
// keeps the system's frame by itself.)
void RefuseFrameTooLarge(const std::string& path, bool tell) {
  if (!ThemeGlobals().ThemeLoaded) return;
  ContextWindow = nullptr;
  ContextCanvas = nullptr;
  ContextStyle = kNormalWindowStyle;
  std::optional<UnusableFrame> unusable;
  try {
    unusable = CheckFrameOfTheme();
  } catch (...) {
  }
  if (!unusable || unusable->What != UnusableFrame::NoClientArea) return;
  ThemeGlobals().ThemeLoaded = false;
  ResetControlImages();
  if (tell) ReportThemeError(path, unusable->Text);
}

// Reads the file into the prepared state; what goes wrong outside the
// layout file's own lines is told once and kept inside.
void LoadChosenFile(const std::string& path) {
  bool told = true;
  try {
    ThemeFileResult result = LoadThemeFile(path);
    if (result.Status == ThemeFileStatus::CannotRead)
      ReportThemeError(path, "Cannot open file " + path);
    else
      told = false;
    if (!result.PictureErrors.empty()) {
      std::string message;
      for (const std::string& error : result.PictureErrors) message += (message.empty() ? "" : "\r") + error;
      ReportThemeError(path, message);
      told = true;
    }
  } catch (const PictureBudgetExceeded& e) {
    // Refused: every window keeps the system's frame.
    ThemeGlobals().ThemeLoaded = false;
    ReportThemeError(path, e.what());
  } catch (const std::exception& e) {
    ReportThemeError(path, e.what());
  } catch (...) {
    ReportThemeError(path, "The theme could not be read");
  }
  RefuseFrameTooLarge(path, !told);
}

// The theme file of this program: its line in themes.cfg (Fixed), else the
// registry's "Theme"; an empty path for none.
struct ChosenTheme {
  std::string Path;
  bool Fixed = false;
};

ChosenTheme ChooseThemeFile() {
  const std::string folder = LibraryFolder();
  if (!folder.empty()) {
    if (auto config = ReadTextLines(folder + "themes.cfg")) {
      auto own = ProgramThemeFromConfig(*config, ProgramFileName());
      if (own && !own->empty()) return {*own, true};
    }
  }
  return {ReadSetting("Theme").value_or(""), false};
}

void LoadThemeUnlocked() {
  PrepareThemeState();
  RegisterWindowWords();
  SharedArea = CreateSharedArea();

  const ChosenTheme chosen = ChooseThemeFile();
  if (chosen.Fixed) ProgramThemeFixed = 1;
  if (!chosen.Path.empty() && FileExists(chosen.Path)) LoadChosenFile(chosen.Path);
}

void UnloadThemeUnlocked() { FreeThemeState(); }

}  // namespace

void LoadTheme() {
  try {
    // Told once, after the theme is free again.
    LoadReportBatch reports;
    ThemeAccess access;
    LoadThemeUnlocked();
  } catch (...) {
  }
}

void UnloadTheme() {
  try {
    ThemeAccess access;
    UnloadThemeUnlocked();
  } catch (...) {
  }
}

void ReloadTheme() {
  LoadReportBatch reports;
  ThemeAccess access;
  // A theme path that names no file to read (a folder, a file that is gone,
  // a pipe) keeps the theme there is, rather than leave the windows with
  // the look of one that is no longer loaded.
  const ChosenTheme chosen = ChooseThemeFile();
  if (ThemeGlobals().ThemeLoaded && !chosen.Path.empty() && !IsRegularFile(chosen.Path)) return;
  UnloadThemeUnlocked();
  LoadThemeUnlocked();
}

void OnThemeChanged(std::int32_t serial) {
  if (ProgramThemeFixed) return;
  std::int32_t last = LastThemeSerial.load();
  do {
    if (last == serial) return;
  } while (!LastThemeSerial.compare_exchange_weak(last, serial));
  RequestThemeReload([] {
    ReloadTheme();
    for (WindowHandle window : WindowList().Handles())
      ::PostMessageA(static_cast<HWND>(window), RefreshFrameMessage, 0, 0);
  });
}

void StartThemeModule() {
  LastThemeSerial = -1;
  SetThemeChangeHandler(OnThemeChanged);
  // A thread waiting to take the theme back still answers sent messages.
  SetThemeLockWaitHandler([] {
    MSG msg;
    ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  });
  UseUserLocaleForNumbers();
  UseSystemBeep();
  UseSystemLastError();
  SetWindowTitleSource(TitleOf);
  ThemeInfo().clear();
  LoadTheme();
}

void StopThemeModule() {
  SetThemeChangeHandler(nullptr);
  UnloadTheme();
  ThemeInfo().clear();
}

}  // namespace aurivo
