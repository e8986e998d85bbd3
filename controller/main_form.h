#pragma once
// TForm1 (module Unit3): the controller's main form. It is the about window,
// hidden while the program runs, and it owns the program's tray icon with
// its menu, the settings it keeps, the theme choice and the one-second tick.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "controller/application.h"
#include "controller/controller_state.h"
#include "controller/controls.h"
#include "controller/notify_icon.h"
#include "controller/open_dialog.h"
#include "controller/popup_menu.h"
#include "controller/theme_watch.h"
#include "controller/window.h"

namespace aurivo {

// Why a chosen theme path cannot be a theme: a folder, or nothing that can
// be read as a file (gone, or a pipe or a device); none for a file. The
// message names the path and says that the theme stays as it is.
std::optional<std::string> ThemeFileProblem(const std::string& path);

class TfmFindWindow;
class TfmThemeInfo;

// The question before the program closes; a carriage return alone starts
// its second line.
inline constexpr const char* kExitQuestion =
    "Are you sure you want to close Aurivo?\r"
    "It is recommended that you close any apllications running before closing Aurivo as they may crash as a result.";

class TForm1 : public Window {
 public:
  TForm1(Application& application, ControllerState& state, const ControllerImports& imports);
  ~TForm1() override;

  // The inspection windows, created after the main form.
  TfmFindWindow* fmFindWindow = nullptr;
  TfmThemeInfo* fmThemeInfo = nullptr;

  std::int32_t ThemeSerial = 0;
  bool SessionEnding = false;

  // Closes the form, which ends the program, unless the question is
  // answered No.
  void Close();

  // Handlers.
  void FormCreate();
  void About1Click();
  void Image1Click();
  void ThemeInformation1Click();
  void Enabled1Click();
  void AutoApply1Click();
  void Configure1Click();
  void ReloadTheme1Click();
  void FindWindow1Click();
  void Exit1Click();
  void Timer1Timer();
  void ThemeWatchTimer();
  bool FormCloseQuery();
  void FormClose();
  void NotifyIcon1DblClick(TNotifyIcon& sender, TShiftState button);

  TImage Image1;
  std::unique_ptr<TLabel> Label1, Label2, Label3, Label4, Label5, Label6, Label7;
  std::unique_ptr<TPopupMenu> PopupMenu1;
  TMenuItem* About1 = nullptr;
  TMenuItem* ThemeInformation1 = nullptr;
  TMenuItem* N3 = nullptr;
  TMenuItem* Enabled1 = nullptr;
  TMenuItem* AutoApply1 = nullptr;
  TMenuItem* Configure1 = nullptr;
  TMenuItem* ReloadTheme1 = nullptr;
  TMenuItem* N2 = nullptr;
  TMenuItem* Advanced1 = nullptr;
  TMenuItem* FindWindow1 = nullptr;
  TMenuItem* N1 = nullptr;
  TMenuItem* Exit1 = nullptr;
  std::unique_ptr<TNotifyIcon> NotifyIcon1;
  TOpenDialog OpenDialog1;
  std::unique_ptr<TTimer> Timer1;
  // Looks a few times a second whether the current theme's folder changed.
  std::unique_ptr<TTimer> ThemeWatchTimer1;
  ThemeFolderWatch ThemeWatch;

 protected:
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void CreateLabels();
  void CreateMenu();
  // A new change number to every top-level window: every process with the
  // library loads the theme again. Choosing a theme, "Reload Theme" and an
  // edit seen in the theme's folder all end here.
  void BroadcastThemeChange();
  // The next change number, never one a program of the desktop has seen.
  void CountThemeChange();
  LRESULT LabelColors(HDC dc, HWND label);

  Application& application_;
  ControllerState& state_;
  UniqueFont sansFont_;
  UniqueFont serifFont_;
  UniqueBrush pictureBrush_;
};

}  // namespace aurivo
