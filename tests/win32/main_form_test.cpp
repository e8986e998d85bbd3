// The controller's main form: its tray menu and handlers, the settings, the
// theme choice through the real file dialog, the close question, the tick
// and the about window; and the program from start to stop.

#include "controller/main_form.h"

#include <gtest/gtest.h>

#include <fstream>

#include <cstdlib>
#include <string>
#include <vector>

#include "controller/controller.h"
#include "shared/settings.h"
#include "shared/shared_area.h"
#include "tests/win32/controller_test_support.h"
#include "tests/win32/win32_test_support.h"

namespace aurivo {
namespace {

using test::AnsweringBoxes;
using test::FileDialogDriver;
using test::PumpUntil;
using test::RecordingWindow;
using test::ShellRecorder;
using test::TemporaryFile;

constexpr const char* kQuestion =
    "Are you sure you want to close Aurivo?\r"
    "It is recommended that you close any apllications running before closing Aurivo as they may crash as a result.";

struct MenuRow {
  std::string caption;  // "-" for a separator
  bool checked = false;
  bool isDefault = false;
  std::vector<MenuRow> submenu;
  bool operator==(const MenuRow&) const = default;
};

std::ostream& operator<<(std::ostream& out, const MenuRow& row) {
  out << row.caption << (row.checked ? " [checked]" : "") << (row.isDefault ? " [default]" : "");
  if (!row.submenu.empty()) {
    out << " {";
    for (const auto& sub : row.submenu) out << " " << sub;
    out << " }";
  }
  return out;
}

std::vector<MenuRow> ReadMenu(HMENU menu) {
  std::vector<MenuRow> rows;
  int defaultPosition = static_cast<int>(::GetMenuDefaultItem(menu, TRUE, 0));
  for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
    char text[128] = {};
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING | MIIM_SUBMENU;
    info.dwTypeData = text;
    info.cch = sizeof text;
    ::GetMenuItemInfoA(menu, i, TRUE, &info);
    MenuRow row;
    row.caption = (info.fType & MFT_SEPARATOR) ? "-" : text;
    row.checked = (info.fState & MFS_CHECKED) != 0;
    row.isDefault = i == defaultPosition;
    if (info.hSubMenu) row.submenu = ReadMenu(info.hSubMenu);
    rows.push_back(row);
  }
  return rows;
}

// Brings the key back to a plain, non-volatile one.
void DeleteProgramKey() { ::RegDeleteTreeA(HKEY_CURRENT_USER, kSettingsKey); }

class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state.SharedArea = CreateSharedArea();
    ASSERT_TRUE(state.SharedArea.Writable());
    state.SharedArea.SetEnabled(1);
    RegisterControllerMessages(state);
    imports.ShellNotifyIcon = &ShellRecorder::Notify;
    application = std::make_unique<Application>();
  }
  void TearDown() override {
    form.reset();
    application.reset();
    ReleaseSharedArea();
    test::TakeQuitMessage();
  }

  TForm1& MakeForm() {
    form = std::make_unique<TForm1>(*application, state, imports);
    return *form;
  }
  // What choosing the item in the open menu leads to.
  void Choose(TMenuItem* item) { ::SendMessageA(form->Handle(), WM_COMMAND, item->Command(), 0); }

  test::SettingsSnapshot settings;
  ShellRecorder shell;
  ControllerState state;
  ControllerImports imports;
  std::unique_ptr<Application> application;
  std::unique_ptr<TForm1> form;
};

TEST_F(MainFormTest, TheTrayMenuHasEveryItemInOrderWithItsStates) {
  struct Case {
    const char* autoApply;  // null: no value yet
    bool autoApplyChecked;
  };
  for (Case c : {Case{nullptr, true}, Case{"0", false}, Case{"1", true}, Case{"on", true}}) {
    if (c.autoApply)
      WriteSetting("AutoApply", c.autoApply);
    else
      test::DeleteSetting("AutoApply");
    TForm1& f = MakeForm();
    const std::vector<MenuRow> expected = {
        {"About Aurivo", false, true, {}},
        {"Theme Information", false, false, {}},
        {"-", false, false, {}},
        {"Enabled", true, false, {}},
        {"Auto Apply", c.autoApplyChecked, false, {}},
        {"Configure", false, false, {}},
        {"Reload Theme", false, false, {}},
        {"-", false, false, {}},
        {"Advanced", false, false, {{"Window Finder", false, false, {}}}},
        {"-", false, false, {}},
        {"Exit", false, false, {}},
    };
    EXPECT_EQ(ReadMenu(f.PopupMenu1->Handle()), expected) << (c.autoApply ? c.autoApply : "(missing)");
    EXPECT_EQ(f.NotifyIcon1->PopupMenu, f.PopupMenu1.get());
  }
}

TEST_F(MainFormTest, TheTrayIconIsAddedWithTheFormAndRemovedWithIt) {
  MakeForm();
  ASSERT_EQ(shell.Calls.size(), 1u) << "one add, with icon and tip together";
  const NOTIFYICONDATAA& added = shell.Calls[0].record;
  EXPECT_EQ(shell.Calls[0].message, static_cast<DWORD>(NIM_ADD));
  EXPECT_EQ(added.uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
  EXPECT_NE(added.hIcon, nullptr);
  EXPECT_STREQ(added.szTip, "Aurivo Control Panel");
  EXPECT_EQ(added.hWnd, form->NotifyIcon1->Handle());
  form.reset();
  ASSERT_EQ(shell.Calls.size(), 2u);
  EXPECT_EQ(shell.Calls[1].message, static_cast<DWORD>(NIM_DELETE));
  EXPECT_EQ(shell.Calls[1].record.uID, added.uID);
}

TEST_F(MainFormTest, EnabledSwitchesTheSharedGateAtOnce) {
  TForm1& f = MakeForm();
  for (std::uint8_t gate : {0, 1, 0}) {
    Choose(f.Enabled1);
    EXPECT_EQ(state.SharedArea.Enabled(), gate);
    EXPECT_EQ(f.Enabled1->Checked(), gate == 1);
    UINT menuState = ::GetMenuState(f.PopupMenu1->Handle(), f.Enabled1->Command(), MF_BYCOMMAND);
    EXPECT_EQ((menuState & MF_CHECKED) != 0, gate == 1);
  }
}

TEST_F(MainFormTest, AutoApplyIsStoredAndReadBackByTheNextStart) {
  test::DeleteSetting("AutoApply");
  ASSERT_TRUE(MakeForm().AutoApply1->Checked());
  Choose(form->AutoApply1);
  EXPECT_FALSE(form->AutoApply1->Checked());
  EXPECT_EQ(ReadSetting("AutoApply"), "0");
  EXPECT_FALSE(MakeForm().AutoApply1->Checked()) << "a new start reads what was stored";
  Choose(form->AutoApply1);
  EXPECT_EQ(ReadSetting("AutoApply"), "1");
  EXPECT_TRUE(MakeForm().AutoApply1->Checked());
}

TEST_F(MainFormTest, ConfigureStoresTheThemeCountsAndBroadcastsOnlyWithAutoApply) {
  TemporaryFile first("aurivo-first.LYT"), second("aurivo-second.LYT");
  test::DeleteSetting("AutoApply");
  test::DeleteSetting("Enabled");
  TForm1& f = MakeForm();
  RecordingWindow listener({state.ThemeChangedMessage});
  state.SharedArea.SetThemeSerial(41);  // the last change an earlier controller announced

  Choose(f.AutoApply1);  // off
  {
    FileDialogDriver dialog(first.Path());
    Choose(f.Configure1);
    ASSERT_TRUE(dialog.Seen);
    EXPECT_EQ(dialog.Caption, "Select An Aurivo Theme Layout");
    EXPECT_EQ(dialog.Filters, (std::vector<std::string>{"Aurivo Theme Layout (*.LYT)", "KDE Theme (*.themerc;*kwmrc*)"}));
    EXPECT_FALSE(dialog.ReadOnlyBoxShown);
    EXPECT_TRUE(dialog.Resizable);
    EXPECT_EQ(dialog.Complaint, "");
    // Wine's dialog checks the typed name before it adds the extension, so
    // only the setting itself can be seen here.
    EXPECT_EQ(f.OpenDialog1.DefaultExt, "LYT");
  }
  EXPECT_EQ(ReadSetting("Theme"), first.Path());
  EXPECT_EQ(ReadSetting("Enabled"), "1");
  EXPECT_EQ(f.ThemeSerial, 42);
  EXPECT_EQ(state.SharedArea.ThemeSerial(), 42u);
  EXPECT_TRUE(listener.Seen().empty()) << "nothing is sent with Auto Apply off";

  Choose(f.AutoApply1);  // on
  {
    FileDialogDriver dialog(second.Path());
    Choose(f.Configure1);
    ASSERT_TRUE(dialog.Seen);
    EXPECT_EQ(dialog.Complaint, "");
  }
  std::string theme = ReadSetting("Theme").value_or("");
  EXPECT_EQ(theme, second.Path());
  EXPECT_EQ(f.ThemeSerial, 43);
  ASSERT_EQ(listener.Seen().size(), 1u);
  EXPECT_EQ(listener.Seen()[0].wParam, 43u) << "the counter went on while nothing was sent";
  EXPECT_EQ(listener.Seen()[0].lParam, 0);

  // Cancelled, or a file that is not there: nothing changes.
  listener.Clear();
  {
    FileDialogDriver dialog(std::nullopt);
    Choose(f.Configure1);
    ASSERT_TRUE(dialog.Seen);
  }
  {
    FileDialogDriver dialog(first.Folder() + "\\aurivo-missing.LYT");
    Choose(f.Configure1);
    ASSERT_TRUE(dialog.Seen);
    EXPECT_NE(dialog.Complaint, "") << "the file must exist";
  }
  EXPECT_EQ(ReadSetting("Theme"), theme);
  EXPECT_EQ(f.ThemeSerial, 43);
  EXPECT_TRUE(listener.Seen().empty());
}

TEST_F(MainFormTest, ANewControllerNeverRepeatsAChangeNumberProgramsHaveSeen) {
  TemporaryFile file("aurivo-serial.LYT");
  test::DeleteSetting("AutoApply");
  RecordingWindow listener({state.ThemeChangedMessage});
  auto configure = [&](TForm1& f) {
    FileDialogDriver dialog(file.Path());
    Choose(f.Configure1);
    ASSERT_TRUE(dialog.Seen);
  };

  // A fresh area: the first controller starts from the clock (seconds
  // since 2000), far above the small numbers a restarted counter gives.
  state.SharedArea.SetThemeSerial(0);
  configure(MakeForm());
  ASSERT_EQ(listener.Seen().size(), 1u);
  const auto first = static_cast<std::uint32_t>(listener.Seen()[0].wParam);
  EXPECT_GT(first, 788918400u) << "2025-01-01";

  // The controller is gone and a new one starts, while the programs still
  // remember the last number: the new one's first change is the next one.
  configure(MakeForm());
  ASSERT_EQ(listener.Seen().size(), 2u);
  EXPECT_EQ(listener.Seen()[1].wParam, first + 1);
}

TEST(ThemeFileChoice, APathThatNamesNoThemeFileIsRefusedNamingIt) {
  char temp[MAX_PATH] = {};
  ::GetTempPathA(sizeof temp, temp);
  const std::string folder = std::string(temp) + "aurivo-choice";
  ::CreateDirectoryA(folder.c_str(), nullptr);
  const std::string file = folder + "\\a.lyt";
  { std::ofstream(file) << "[LAYOUT]\r\n"; }
  EXPECT_EQ(ThemeFileProblem(file), std::nullopt);
  EXPECT_EQ(ThemeFileProblem(folder), "The theme stays as it is: " + folder + " is a folder, not a theme file");
  EXPECT_EQ(ThemeFileProblem(folder + "\\gone.lyt"),
            "The theme stays as it is: " + folder + "\\gone.lyt cannot be found or is not a file");
  ::DeleteFileA(file.c_str());
  ::RemoveDirectoryA(folder.c_str());
}

TEST_F(MainFormTest, ARegistryWriteThatFailsIsShownAndChangesNothingElse) {
  TemporaryFile file("aurivo-refused.LYT");
  TForm1& f = MakeForm();
  RecordingWindow listener({state.ThemeChangedMessage});
  ASSERT_TRUE(f.AutoApply1->Checked());

  // Under a volatile key no lasting "Config" can be made, so every write fails.
  DeleteProgramKey();
  HKEY raw = nullptr;
  ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                              nullptr, &raw, nullptr),
            ERROR_SUCCESS);
  UniqueRegKey volatileKey(raw);
  ASSERT_THROW(WriteSetting("Theme", "x"), std::system_error);

  {
    AnsweringBoxes boxes(IDOK);
    FileDialogDriver dialog(file.Path());
    Choose(f.Configure1);
    ASSERT_TRUE(dialog.Seen);
    Choose(f.AutoApply1);
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    for (const auto& box : boxes.Boxes()) {
      EXPECT_EQ(box.caption, "Aurivo");
      EXPECT_FALSE(box.text.empty());
      EXPECT_EQ(box.icon, static_cast<UINT>(MB_ICONSTOP));
      EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"});
    }
  }
  EXPECT_EQ(f.ThemeSerial, 0);
  EXPECT_TRUE(listener.Seen().empty());
  EXPECT_TRUE(f.AutoApply1->Checked()) << "the mark stays with what is stored";

  volatileKey.reset();
  DeleteProgramKey();
}

TEST_F(MainFormTest, ClosingAsksFirstUnlessTheSessionIsEnding) {
  enum How { Exit1, CloseBox, TaskbarButton };
  struct Case {
    const char* name;
    std::vector<std::pair<UINT, WPARAM>> before;
    How how;
    int answer;
    bool asked;
    bool closed;
  };
  const Case cases[] = {
      {"No keeps it running", {}, Exit1, IDNO, true, false},
      {"Yes ends it", {}, Exit1, IDYES, true, true},
      {"the close box asks too", {}, CloseBox, IDYES, true, true},
      {"so does the taskbar button's Close", {}, TaskbarButton, IDNO, true, false},
      {"log-off asks nothing", {{WM_QUERYENDSESSION, 0}}, Exit1, IDNO, false, true},
      {"log-off called off asks again", {{WM_QUERYENDSESSION, 0}, {WM_ENDSESSION, FALSE}}, CloseBox, IDNO, true,
       false},
      {"log-off going ahead", {{WM_QUERYENDSESSION, 0}, {WM_ENDSESSION, TRUE}}, TaskbarButton, IDNO, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    application = std::make_unique<Application>();
    TForm1& f = MakeForm();
    f.About1Click();
    for (auto [message, wParam] : c.before) {
      LRESULT answer = ::SendMessageA(f.Handle(), message, wParam, ENDSESSION_LOGOFF);
      if (message == WM_QUERYENDSESSION) {
        EXPECT_EQ(answer, 1) << "the session may end";
      }
    }
    AnsweringBoxes boxes(c.answer);
    switch (c.how) {
      case Exit1: Choose(f.Exit1); break;
      case CloseBox: ::SendMessageA(f.Handle(), WM_CLOSE, 0, 0); break;
      case TaskbarButton: ::SendMessageA(application->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); break;
    }
    if (c.asked) {
      ASSERT_EQ(boxes.Boxes().size(), 1u);
      EXPECT_EQ(boxes.Boxes()[0].text, kQuestion);
      EXPECT_EQ(boxes.Boxes()[0].caption, "Aurivo");
      EXPECT_EQ(boxes.Boxes()[0].icon, static_cast<UINT>(MB_ICONWARNING));
      EXPECT_EQ(boxes.Boxes()[0].buttons, (std::vector<std::string>{"&Yes", "&No"}));
    } else {
      EXPECT_TRUE(boxes.Boxes().empty());
    }
    EXPECT_EQ(application->Terminated(), c.closed);
    EXPECT_EQ(test::TakeQuitMessage(), c.closed);
    EXPECT_NE(::IsWindowVisible(f.Handle()) != FALSE, c.closed) << "closing hides the window";
    EXPECT_NE(::IsWindowVisible(application->Handle()) != FALSE, c.closed) << "and the taskbar button";
    form.reset();
  }
}

TEST_F(MainFormTest, TheTickReachesTopLevelWindowsEverySecond) {
  RecordingWindow listener({state.TickMessage});
  MakeForm();
  EXPECT_EQ(form->Timer1->Interval(), 1000u);
  EXPECT_TRUE(form->Timer1->Enabled());
  ASSERT_TRUE(PumpUntil([&] { return listener.Seen().size() >= 2; }, 5000));
  EXPECT_EQ(listener.Seen()[0].wParam, 0u);
  EXPECT_EQ(listener.Seen()[0].lParam, 0);
}

TEST_F(MainFormTest, TheAboutWindowComesAndGoesWithItsTaskbarButton) {
  TForm1& f = MakeForm();
  EXPECT_FALSE(::IsWindowVisible(f.Handle())) << "hidden at start";
  EXPECT_FALSE(::IsWindowVisible(application->Handle()));
  auto shown = [&] { return ::IsWindowVisible(f.Handle()) && ::IsWindowVisible(application->Handle()); };
  auto hidden = [&] { return !::IsWindowVisible(f.Handle()) && !::IsWindowVisible(application->Handle()); };

  Choose(f.About1);
  EXPECT_TRUE(shown());
  EXPECT_EQ(::GetForegroundWindow(), f.Handle());
  // A click on the picture hides it.
  ::SendMessageA(f.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 20));
  ::SendMessageA(f.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(100, 20));
  EXPECT_TRUE(hidden());

  // A double click on the tray icon shows it, whatever the button; a click
  // on a label hides it again.
  TLabel* labels[] = {f.Label1.get(), f.Label4.get(), f.Label7.get()};
  int i = 0;
  for (UINT dblclick : {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK}) {
    ::SendMessageA(f.NotifyIcon1->Handle(), TNotifyIcon::kCallbackMessage, f.NotifyIcon1->IconId(), dblclick);
    EXPECT_TRUE(shown()) << std::hex << dblclick;
    HWND label = labels[i++]->Handle();
    ::SendMessageA(label, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    ::SendMessageA(label, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_TRUE(hidden()) << "label " << i;
  }
}

TEST_F(MainFormTest, MinimisingTakesTheAboutWindowToTheTaskbarButtonAndBack) {
  TForm1& f = MakeForm();
  Choose(f.About1);
  ASSERT_TRUE(::IsWindowVisible(f.Handle()));
  ::SendMessageA(f.Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(::IsIconic(application->Handle())) << "the program is minimised";
  EXPECT_FALSE(::IsWindowVisible(f.Handle()));
  EXPECT_FALSE(::IsIconic(f.Handle()));
  // A click on the taskbar button restores the program.
  ::SendMessageA(application->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(::IsIconic(application->Handle()));
  EXPECT_TRUE(::IsWindowVisible(f.Handle()));
  // So does the tray menu's About.
  ::SendMessageA(f.Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  Choose(f.About1);
  EXPECT_FALSE(::IsIconic(application->Handle()));
  EXPECT_TRUE(::IsWindowVisible(f.Handle()));
}

COLORREF ScreenPixel(int x, int y) {
  WindowDC screen = WindowDC::Client(nullptr);
  return ::GetPixel(screen.get(), x, y);
}

bool Near(COLORREF a, COLORREF b, int tolerance) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

TEST_F(MainFormTest, TheAboutWindowShowsItsPictureWithWhiteLabelsOverIt) {
  TForm1& f = MakeForm();
  RECT client{};
  ::GetClientRect(f.Handle(), &client);
  EXPECT_EQ(client.right, 639);
  EXPECT_EQ(client.bottom, 256);
  char caption[64] = {};
  ::GetWindowTextA(f.Handle(), caption, sizeof caption);
  EXPECT_STREQ(caption, "Aurivo v0.22b");
  LONG style = ::GetWindowLongA(f.Handle(), GWL_STYLE);
  EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX), WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
  EXPECT_EQ(style & (WS_MAXIMIZEBOX | WS_THICKFRAME), 0) << "a single fixed border";
  EXPECT_EQ(::GetWindow(f.Handle(), GW_OWNER), application->Handle());
  RECT outer{};
  ::GetWindowRect(f.Handle(), &outer);
  EXPECT_NEAR((outer.left + outer.right) / 2, ::GetSystemMetrics(SM_CXSCREEN) / 2, 1) << "centred";
  EXPECT_NEAR((outer.top + outer.bottom) / 2, ::GetSystemMetrics(SM_CYSCREEN) / 2, 1);

  // The system's decoder read the whole picture: the gold band along its
  // bottom edge is there.
  SIZE picture = f.Image1.PictureSize();
  EXPECT_EQ(picture.cx, 640);
  EXPECT_EQ(picture.cy, 256);
  {
    UniqueMemoryDC dc(::CreateCompatibleDC(nullptr));
    SelectedObject selected(dc.get(), f.Image1.Picture.get());
    EXPECT_TRUE(Near(::GetPixel(dc.get(), 320, 252), RGB(0xd8, 0xa2, 0x3a), 24));
    EXPECT_TRUE(Near(::GetPixel(dc.get(), 600, 120), RGB(0x0b, 0x10, 0x20), 24));
  }

  struct LabelCase {
    TLabel* label;
    const char* text;  // null: words of our own, only not empty
    int pixelHeight;
    BYTE family;
  };
  const int small = PointsToPixels(8);
  const LabelCase labels[] = {
      {f.Label1.get(), "v0.23b", small, FF_DONTCARE}, {f.Label2.get(), nullptr, 19, FF_ROMAN},
      {f.Label3.get(), nullptr, small, FF_DONTCARE},  {f.Label4.get(), nullptr, small, FF_DONTCARE},
      {f.Label5.get(), nullptr, small, FF_DONTCARE},  {f.Label6.get(), nullptr, small, FF_DONTCARE},
      {f.Label7.get(), "Enjoy", small, FF_DONTCARE},
  };
  for (const LabelCase& l : labels) {
    if (l.text)
      EXPECT_EQ(l.label->Caption(), l.text);
    else
      EXPECT_FALSE(l.label->Caption().empty());
    LOGFONTA font{};
    ::GetObjectA(l.label->Font(), sizeof font, &font);
    EXPECT_EQ(font.lfHeight, -l.pixelHeight) << l.label->Caption();
    EXPECT_EQ(font.lfPitchAndFamily & 0xF0, l.family) << l.label->Caption();
    RECT r = l.label->Bounds();
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= 639 && r.bottom <= 256) << l.label->Caption();
  }

  // On the screen: white letters of "Enjoy", and beside them the picture
  // itself, not a label's grey.
  f.About1Click();
  ::UpdateWindow(f.Handle());
  RECT enjoy = f.Label7->Bounds();
  ::MapWindowPoints(f.Handle(), nullptr, reinterpret_cast<POINT*>(&enjoy), 2);
  auto white = [&] {
    int count = 0;
    for (int y = enjoy.top; y < enjoy.bottom; ++y)
      for (int x = enjoy.left; x < enjoy.left + 30; ++x) count += Near(ScreenPixel(x, y), RGB(255, 255, 255), 40);
    return count;
  };
  EXPECT_TRUE(PumpUntil([&] { return white() > 10; })) << white();
  UniqueMemoryDC dc(::CreateCompatibleDC(nullptr));
  SelectedObject selected(dc.get(), f.Image1.Picture.get());
  RECT inClient = f.Label7->Bounds();
  for (int dx : {80, 110}) {
    POINT p{inClient.left + dx, inClient.top + 6};
    COLORREF expected = ::GetPixel(dc.get(), p.x, p.y);
    POINT s = p;
    ::ClientToScreen(f.Handle(), &s);
    EXPECT_TRUE(Near(ScreenPixel(s.x, s.y), expected, 16)) << "at " << p.x << "," << p.y;
  }
}

// The program from start to stop, with the hook library and the shell
// replaced by stand-ins that note when they are called.
std::vector<std::string>* runLog = nullptr;
void WINAPI FakeInstallHook() {
  runLog->push_back("install, gate " + std::to_string(CreateSharedArea().Enabled()));
}
void WINAPI FakeRemoveHook() { runLog->push_back("remove"); }
BOOL WINAPI FakeShell(DWORD message, PNOTIFYICONDATAA) {
  runLog->push_back(message == NIM_ADD ? "icon added" : message == NIM_DELETE ? "icon removed" : "icon changed");
  return TRUE;
}

struct Stopper {
  static inline bool logOff = false;
  static BOOL CALLBACK Collect(HWND window, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
  }
  static void CALLBACK Stop(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    std::vector<HWND> windows;
    ::EnumThreadWindows(::GetCurrentThreadId(), Collect, reinterpret_cast<LPARAM>(&windows));
    if (logOff) {
      for (HWND w : windows) ::SendMessageA(w, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
      for (HWND w : windows) ::SendMessageA(w, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    }
    ::PostMessageA(::FindWindowA(kApplicationClass, nullptr), WM_CLOSE, 0, 0);
  }
};

TEST(ControllerRunTest, StartsWithTheGateOpenAndRemovesTheHookBeforeTheFormsGo) {
  ControllerImports imports;
  imports.InstallHook = &FakeInstallHook;
  imports.RemoveHook = &FakeRemoveHook;
  imports.ShellNotifyIcon = &FakeShell;
  for (bool logOff : {true, false}) {
    SCOPED_TRACE(logOff ? "log-off" : "Exit answered Yes");
    std::vector<std::string> log;
    runLog = &log;
    Stopper::logOff = logOff;
    AnsweringBoxes boxes(IDYES);
    ::SetTimer(nullptr, 0, 300, Stopper::Stop);
    EXPECT_EQ(RunController(imports), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"install, gate 1", "icon added", "remove", "icon removed"}));
    EXPECT_EQ(boxes.Boxes().size(), logOff ? 0u : 1u);
    EXPECT_EQ(::FindWindowA(kApplicationClass, nullptr), nullptr) << "every window has gone";
    runLog = nullptr;
  }
}

TEST(ControllerRunTest, ASecondControllerOfTheSessionTouchesNothingAndEnds) {
  ControllerImports imports;
  imports.InstallHook = &FakeInstallHook;
  imports.RemoveHook = &FakeRemoveHook;
  imports.ShellNotifyIcon = &FakeShell;
  std::vector<std::string> log;
  runLog = &log;
  // The first controller's mutex, and its gate closed from its menu.
  UniqueHandle first(::CreateMutexA(nullptr, FALSE, "Local\\Aurivo Controller"));
  ASSERT_TRUE(first);
  SharedAreaView area = CreateSharedArea();
  ASSERT_TRUE(area.Writable());
  area.SetEnabled(0);
  // A view of its own, which stays whatever the controller releases.
  UniqueHandle mapping(::OpenFileMappingA(FILE_MAP_READ, FALSE, "Aurivo Shared Area"));
  ASSERT_TRUE(mapping);
  UniqueMappedView bytes(::MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 4096));
  ASSERT_TRUE(bytes);
  const SharedAreaView seen(static_cast<std::uint8_t*>(bytes.get()), false);
  // Should it run after all, it is closed rather than left waiting.
  Stopper::logOff = true;
  const UINT_PTR timer = ::SetTimer(nullptr, 0, 300, Stopper::Stop);
  EXPECT_EQ(RunController(imports), 0);
  ::KillTimer(nullptr, timer);
  EXPECT_TRUE(log.empty()) << "no hook, no icon: " << (log.empty() ? "" : log.front());
  EXPECT_EQ(seen.Enabled(), 0) << "the gate is the first controller's";
  EXPECT_EQ(::FindWindowA(kApplicationClass, nullptr), nullptr);
  CreateSharedArea().SetEnabled(1);
  ReleaseSharedArea();
  runLog = nullptr;
}

}  // namespace
}  // namespace aurivo

namespace aurivo {
namespace {

void WriteFile(const std::string& path, const std::string& text) {
  UniqueHandle file(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  ::WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

TEST_F(MainFormTest, ReloadThemeAndAnEditInTheThemesFolderBroadcastANewCounter) {
  char temp[MAX_PATH] = {};
  ::GetTempPathA(sizeof temp, temp);
  const std::string folder = std::string(temp) + "aurivo-watch-test\\";
  ::CreateDirectoryA(folder.c_str(), nullptr);
  const std::string theme = folder + "watch.lyt", picture = folder + "close.bmp";
  WriteFile(theme, "[INFO]\r\n");
  WriteSetting("Theme", theme);
  TForm1& f = MakeForm();
  RecordingWindow listener({state.ThemeChangedMessage});

  Choose(f.ReloadTheme1);
  ASSERT_EQ(listener.Seen().size(), 1u) << "Reload Theme sends at once";
  EXPECT_EQ(listener.Seen()[0].wParam, static_cast<WPARAM>(f.ThemeSerial));
  const std::int32_t serial = f.ThemeSerial;

  ASSERT_TRUE(PumpUntil([&] { return f.ThemeWatch.Folder() == folder; })) << "the theme's folder is watched";
  listener.Clear();
  // An editor's save and a script redrawing a picture, in one burst.
  WriteFile(theme, "[INFO]\r\nedited\r\n");
  WriteFile(picture, "BM");
  WriteFile(picture, "BM again");
  ASSERT_TRUE(PumpUntil([&] { return !listener.Seen().empty(); })) << "the edit reaches the themed windows";
  EXPECT_EQ(listener.Seen()[0].wParam, static_cast<WPARAM>(serial + 1)) << "with a new counter";
  EXPECT_FALSE(PumpUntil([&] { return listener.Seen().size() > 1; }, 1000)) << "one burst, one broadcast";

  // A theme in another folder is followed; the old folder is let go.
  const std::string other = std::string(temp) + "aurivo-watch-other\\";
  ::CreateDirectoryA(other.c_str(), nullptr);
  WriteSetting("Theme", other + "other.lyt");
  ASSERT_TRUE(PumpUntil([&] { return f.ThemeWatch.Folder() == other; }));
  listener.Clear();
  WriteFile(picture, "BM once more");
  EXPECT_FALSE(PumpUntil([&] { return !listener.Seen().empty(); }, 1000));

  ::DeleteFileA(theme.c_str());
  ::DeleteFileA(picture.c_str());
  ::RemoveDirectoryA(folder.c_str());
  ::RemoveDirectoryA(other.c_str());
}

}  // namespace
}  // namespace aurivo
