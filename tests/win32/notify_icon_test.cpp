// The tray icon component against a stand-in for the shell: what it hands
// the shell at each change, and what it makes of the shell's notifications.

#include "controller/notify_icon.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/win32/controller_test_support.h"
#include "tests/win32/win32_test_support.h"

namespace aurivo {
namespace {

using test::RecordingWindow;
using test::ShellCall;
using test::ShellRecorder;

// An icon of the system's, copied so that the test owns it.
UniqueIcon SomeIcon() { return UniqueIcon(::CopyIcon(::LoadIcon(nullptr, IDI_APPLICATION))); }

class NotifyIconTest : public ::testing::Test {
 protected:
  std::unique_ptr<TNotifyIcon> MakeIcon() {
    return std::make_unique<TNotifyIcon>(owner.get(), [this](DWORD m, NOTIFYICONDATAA& r) { return shell.Call(m, r); });
  }
  LRESULT Notify(TNotifyIcon& icon, WPARAM id, UINT mouse) {
    return ::SendMessageA(icon.Handle(), TNotifyIcon::kCallbackMessage, id, mouse);
  }

  ShellRecorder shell;
  RecordingWindow owner;
};

std::string Tip(const NOTIFYICONDATAA& r) { return std::string(r.szTip, strnlen(r.szTip, kTipSize)); }

TEST_F(NotifyIconTest, TheShellGetsTheRecordAtEachChangeOnlyWhileVisible) {
  UniqueIcon icon = SomeIcon();
  auto tray = MakeIcon();
  const std::string longTip(70, 't');

  enum Step { SetIcon, ClearIcon, SetTip, ClearTip, SetLongTip, Show, Hide, Destroy };
  struct Expected {
    Step step;
    std::vector<DWORD> messages;  // what the shell is told
    UINT flags;                   // of the last call
    bool withIcon;
    std::string tip;
  };
  const Expected steps[] = {
      // Hidden: properties are kept, nothing is sent.
      {SetIcon, {}, 0, false, ""},
      {SetTip, {}, 0, false, ""},
      // Shown: one add with both.
      {Show, {NIM_ADD}, NIF_MESSAGE | NIF_ICON | NIF_TIP, true, "Aurivo Control Panel"},
      {Show, {}, 0, false, ""},
      {ClearTip, {NIM_MODIFY}, NIF_MESSAGE | NIF_ICON, true, ""},
      {ClearIcon, {NIM_MODIFY}, NIF_MESSAGE, false, ""},
      {SetLongTip, {NIM_MODIFY}, NIF_MESSAGE | NIF_TIP, false, longTip.substr(0, 63)},
      {Hide, {NIM_DELETE}, NIF_MESSAGE | NIF_TIP, false, longTip.substr(0, 63)},
      {Hide, {}, 0, false, ""},
      {SetIcon, {}, 0, false, ""},
      {Show, {NIM_ADD}, NIF_MESSAGE | NIF_ICON | NIF_TIP, true, longTip.substr(0, 63)},
      {Destroy, {NIM_DELETE}, NIF_MESSAGE | NIF_ICON | NIF_TIP, true, longTip.substr(0, 63)},
  };

  const UINT id = tray->IconId();
  const HWND window = tray->Handle();
  int index = 0;
  for (const Expected& e : steps) {
    SCOPED_TRACE("step " + std::to_string(index++));
    shell.Calls.clear();
    switch (e.step) {
      case SetIcon: tray->SetIcon(icon.get()); break;
      case ClearIcon: tray->SetIcon(nullptr); break;
      case SetTip: tray->SetTip("Aurivo Control Panel"); break;
      case ClearTip: tray->SetTip(""); break;
      case SetLongTip: tray->SetTip(longTip); break;
      case Show: tray->SetVisible(true); break;
      case Hide: tray->SetVisible(false); break;
      case Destroy: tray.reset(); break;
    }
    ASSERT_EQ(shell.Calls.size(), e.messages.size());
    for (std::size_t i = 0; i < e.messages.size(); ++i) EXPECT_EQ(shell.Calls[i].message, e.messages[i]);
    if (shell.Calls.empty()) continue;
    const NOTIFYICONDATAA& r = shell.Calls.back().record;
    EXPECT_EQ(r.cbSize, 88u);
    EXPECT_EQ(r.hWnd, window);
    EXPECT_EQ(r.uID, id);
    EXPECT_EQ(r.uCallbackMessage, 0x07E8u);
    EXPECT_EQ(r.uFlags, e.flags);
    EXPECT_EQ(r.hIcon != nullptr, e.withIcon);
    EXPECT_EQ(Tip(r), e.tip);
    // The 64 bytes of the tip are zero after the text, to the record's end.
    for (std::size_t i = e.tip.size(); i < kTipSize; ++i) ASSERT_EQ(r.szTip[i], '\0') << "byte " << i;
  }
}

TEST_F(NotifyIconTest, TheIconIsACopyOwnedByTheComponent) {
  auto tray = MakeIcon();
  {
    UniqueIcon icon = SomeIcon();
    tray->SetIcon(icon.get());
    EXPECT_NE(tray->Icon(), icon.get());
  }
  ICONINFO info{};
  ASSERT_TRUE(::GetIconInfo(tray->Icon(), &info)) << "the copy outlives the icon it was made from";
  UniqueBitmap colour(info.hbmColor), mask(info.hbmMask);
}

TEST_F(NotifyIconTest, EachComponentTakesTheNextIconId) {
  auto first = MakeIcon();
  auto second = MakeIcon();
  auto third = MakeIcon();
  EXPECT_GE(first->IconId(), 1u);
  EXPECT_EQ(second->IconId(), first->IconId() + 1);
  EXPECT_EQ(third->IconId(), first->IconId() + 2);
}

TEST_F(NotifyIconTest, MouseNotificationsBecomeEventsWithTheirButton) {
  auto tray = MakeIcon();
  std::vector<std::string> events;
  auto record = [&](const char* name) {
    return [&events, name](TNotifyIcon&, TShiftState button) {
      events.push_back(std::string(name) + " " + std::to_string(static_cast<unsigned>(button)));
    };
  };
  tray->OnMouseDown = record("down");
  tray->OnMouseUp = record("up");
  tray->OnDblClick = record("dblclick");
  tray->OnMouseMove = [&](TNotifyIcon&) { events.push_back("move"); };

  struct Case {
    UINT mouse;
    const char* event;  // null: none
  };
  const Case cases[] = {
      {WM_MOUSEMOVE, "move"},           {WM_LBUTTONDOWN, "down 8"},       {WM_LBUTTONUP, "up 8"},
      {WM_LBUTTONDBLCLK, "dblclick 8"}, {WM_RBUTTONDOWN, "down 16"},      {WM_RBUTTONUP, "up 16"},
      {WM_RBUTTONDBLCLK, "dblclick 16"}, {WM_MBUTTONDOWN, "down 32"},     {WM_MBUTTONUP, "up 32"},
      {WM_MBUTTONDBLCLK, "dblclick 32"}, {WM_KEYDOWN, nullptr},           {WM_CONTEXTMENU, nullptr},
  };
  for (const Case& c : cases) {
    events.clear();
    EXPECT_EQ(Notify(*tray, tray->IconId(), c.mouse), 1) << std::hex << c.mouse;
    if (c.event)
      EXPECT_EQ(events, std::vector<std::string>{c.event}) << std::hex << c.mouse;
    else
      EXPECT_TRUE(events.empty()) << std::hex << c.mouse;
  }

  // Events that nobody assigned are skipped without harm.
  TNotifyIcon bare(owner.get(), [this](DWORD m, NOTIFYICONDATAA& r) { return shell.Call(m, r); });
  for (const Case& c : cases) EXPECT_EQ(Notify(bare, bare.IconId(), c.mouse), 1);
}

TEST_F(NotifyIconTest, NotificationsForAnotherIconIdAreIgnored) {
  auto tray = MakeIcon();
  auto other = MakeIcon();
  int events = 0;
  tray->OnMouseDown = [&](TNotifyIcon&, TShiftState) { ++events; };
  tray->OnDblClick = [&](TNotifyIcon&, TShiftState) { ++events; };
  for (WPARAM id : {static_cast<WPARAM>(other->IconId()), static_cast<WPARAM>(0), static_cast<WPARAM>(-1),
                    static_cast<WPARAM>(0x80000000u | tray->IconId())}) {
    EXPECT_EQ(Notify(*tray, id, WM_LBUTTONDOWN), 0) << id;
    EXPECT_EQ(Notify(*tray, id, WM_LBUTTONDBLCLK), 0) << id;
  }
  EXPECT_EQ(events, 0);
  Notify(*tray, tray->IconId(), WM_LBUTTONDOWN);
  EXPECT_EQ(events, 1);
}

// Closes the open menu from inside its own loop, noting that it was open.
struct MenuCloser {
  static inline bool sawMenu = false;
  static void CALLBACK Poll(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND menu = ::FindWindowA("#32768", nullptr);
    if (menu && ::IsWindowVisible(menu)) {
      sawMenu = true;
      ::KillTimer(nullptr, timer);
      ::EndMenu();
    }
  }
};

TEST_F(NotifyIconTest, RightButtonReleaseOpensThePopupMenuInsteadOfMouseUp) {
  auto tray = MakeIcon();
  TPopupMenu menu(owner.get());
  menu.Add(std::make_unique<TMenuItem>("One1", "One"));
  menu.Build();
  std::vector<TShiftState> ups;
  tray->OnMouseUp = [&](TNotifyIcon&, TShiftState button) { ups.push_back(button); };
  tray->PopupMenu = &menu;

  MenuCloser::sawMenu = false;
  UINT_PTR timer = ::SetTimer(nullptr, 0, 50, MenuCloser::Poll);
  EXPECT_EQ(Notify(*tray, tray->IconId(), WM_RBUTTONUP), 1);
  ::KillTimer(nullptr, timer);
  EXPECT_TRUE(MenuCloser::sawMenu) << "the menu was opened";
  EXPECT_EQ(::GetForegroundWindow(), owner.get()) << "the owner came to the front for the menu";
  EXPECT_TRUE(ups.empty());

  // The left button's release is still an event.
  Notify(*tray, tray->IconId(), WM_LBUTTONUP);
  EXPECT_EQ(ups, std::vector<TShiftState>{ssLeft});
}

TEST_F(NotifyIconTest, AnAddTheShellRefusedIsTriedAgainAndANewTaskbarGetsTheIconBack) {
  auto tray = MakeIcon();
  tray->SetTip("tip");
  shell.Answer = FALSE;
  tray->SetVisible(true);
  shell.Answer = TRUE;
  tray->SetTip("tip again");
  tray->SetTip("tip once more");
  ASSERT_EQ(shell.Calls.size(), 3u);
  EXPECT_EQ(shell.Calls[0].message, static_cast<DWORD>(NIM_ADD));
  EXPECT_EQ(shell.Calls[1].message, static_cast<DWORD>(NIM_ADD));
  EXPECT_EQ(shell.Calls[2].message, static_cast<DWORD>(NIM_MODIFY));

  // Explorer tells every top-level window when it has made a new taskbar.
  shell.Calls.clear();
  ::SendMessageA(tray->Handle(), ::RegisterWindowMessageA("TaskbarCreated"), 0, 0);
  ASSERT_EQ(shell.Calls.size(), 1u);
  EXPECT_EQ(shell.Calls[0].message, static_cast<DWORD>(NIM_ADD));
  EXPECT_EQ(Tip(shell.Calls[0].record), "tip once more");

  tray->SetVisible(false);
  shell.Calls.clear();
  ::SendMessageA(tray->Handle(), ::RegisterWindowMessageA("TaskbarCreated"), 0, 0);
  EXPECT_TRUE(shell.Calls.empty()) << "a hidden icon stays out of the new taskbar";
}

TEST_F(NotifyIconTest, TheComponentsWindowHidesItselfWhenAskedToPaint) {
  auto tray = MakeIcon();
  EXPECT_FALSE(::IsWindowVisible(tray->Handle()));
  ::ShowWindow(tray->Handle(), SW_SHOWNA);
  ::SendMessageA(tray->Handle(), WM_PAINT, 0, 0);
  EXPECT_FALSE(::IsWindowVisible(tray->Handle()));
}

}  // namespace
}  // namespace aurivo
