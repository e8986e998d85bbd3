#include "controller/main_form.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "controller/find_window.h"
#include "controller/picture.h"
#include "controller/theme_info_form.h"
#include "shared/settings.h"
#include "shared/shared_area.h"

namespace aurivo {
namespace {

constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr int kClientWidth = 639;
constexpr int kClientHeight = 256;

// The words on the about window, over the picture.
constexpr const char* kVersionText = "v0.23b";
constexpr const char* kCreditText = "By the Aurivo team";
constexpr const char* kContactText = "Ideas, themes and bug reports are welcome at the project's tracker.";
constexpr const char* kProseText1 =
    "I wanted my desktop to look the way I like without waiting for every program to offer skins of its own. "
    "Every window here wore the same frame, so I set out to draw the frames myself.";
constexpr const char* kProseText2 =
    "Windows lets a small library live inside each program that draws a window. Aurivo uses that to paint "
    "borders, caption, buttons and menu bar from a theme, while the programs go on as they are.";
constexpr const char* kProseText3 =
    "A theme is a few pictures and a little script. I hope you will make your own, share them, and tell me "
    "where a program does not look right, so the next version draws it better.";
constexpr const char* kEnjoyText = "Enjoy";

BOOL WINAPI RealShellNotifyIcon(DWORD message, PNOTIFYICONDATAA record) { return ::Shell_NotifyIconA(message, record); }

// Seconds since 2000 (the file time of 2000-01-01 is 125911584000000000):
// a controller that finds no number in a fresh area starts above whatever
// an earlier controller, started earlier, may have counted to.
std::uint32_t ClockThemeSerialSeed() {
  FILETIME now{};
  ::GetSystemTimeAsFileTime(&now);
  const std::uint64_t ticks = (std::uint64_t{now.dwHighDateTime} << 32) | now.dwLowDateTime;
  return static_cast<std::uint32_t>((ticks - 125911584000000000ull) / 10000000ull);
}

}  // namespace

std::optional<std::string> ThemeFileProblem(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  const std::string kept = "The theme stays as it is: ";
  if (attributes == INVALID_FILE_ATTRIBUTES) return kept + path + " cannot be found or is not a file";
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return kept + path + " is a folder, not a theme file";
  if (attributes & FILE_ATTRIBUTE_DEVICE) return kept + path + " is a device, not a theme file";
  return std::nullopt;
}

TForm1::TForm1(Application& application, ControllerState& state, const ControllerImports& imports)
    : application_(application), state_(state) {
  SIZE size = OuterSize(kClientWidth, kClientHeight, kStyle, 0);
  POINT at = ScreenCentre(size);
  CreateHandle("TForm1", 0, kStyle, at.x, at.y, size.cx, size.cy, application.Handle(), "Aurivo v0.22b");

  // The picture is drawn unscaled from the top-left corner; it is a column
  // wider than the client area.
  Image1.Picture = LoadPictureResource(::GetModuleHandleA(nullptr), "ABOUTPICTURE");
  SIZE picture = Image1.PictureSize();
  Image1.Bounds = RECT{0, 0, picture.cx, picture.cy};
  pictureBrush_.reset(::CreatePatternBrush(Image1.Picture.get()));
  CreateLabels();
  CreateMenu();

  NotifyIcon1 = std::make_unique<TNotifyIcon>(
      Handle(), [shell = imports.ShellNotifyIcon ? imports.ShellNotifyIcon : &RealShellNotifyIcon](
                    DWORD message, NOTIFYICONDATAA& record) { return shell(message, &record); });
  UniqueIcon trayIcon(static_cast<HICON>(::LoadImageA(::GetModuleHandleA(nullptr), "TRAYICON", IMAGE_ICON,
                                                      ::GetSystemMetrics(SM_CXSMICON),
                                                      ::GetSystemMetrics(SM_CYSMICON), 0)));
  NotifyIcon1->SetIcon(trayIcon.get());
  NotifyIcon1->SetTip("Aurivo Control Panel");
  NotifyIcon1->PopupMenu = PopupMenu1.get();
  NotifyIcon1->OnDblClick = [this](TNotifyIcon& sender, TShiftState button) { NotifyIcon1DblClick(sender, button); };
  NotifyIcon1->SetVisible(true);

  OpenDialog1.Owner = Handle();
  OpenDialog1.Title = "Select An Aurivo Theme Layout";
  OpenDialog1.Filter = "Aurivo Theme Layout (*.LYT)|*.LYT|KDE Theme (*.themerc;*kwmrc*)|*.themerc;*kwmrc*";
  OpenDialog1.DefaultExt = "LYT";
  OpenDialog1.Options = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_ENABLESIZING;

  Timer1 = std::make_unique<TTimer>(Handle(), 1000, true);
  Timer1->OnTimer = [this] { Timer1Timer(); };
  ThemeWatchTimer1 = std::make_unique<TTimer>(Handle(), 250, true);
  ThemeWatchTimer1->OnTimer = [this] { ThemeWatchTimer(); };

  application_.OnClose = [this] { Close(); };
  FormCreate();
}

TForm1::~TForm1() {
  Detach();
  application_.OnClose = nullptr;
}

void TForm1::CreateLabels() {
  sansFont_ = MakeFont("MS Sans Serif", PointsToPixels(8));
  serifFont_ = MakeFont("Times New Roman", 19, FW_NORMAL, VARIABLE_PITCH | FF_ROMAN);
  struct Layout {
    std::unique_ptr<TLabel> TForm1::* label;
    RECT bounds;
    const char* text;
    bool wordWrap;
    HFONT font;
  };
  const Layout layouts[] = {
      {&TForm1::Label1, {584, 8, 632, 21}, kVersionText, false, sansFont_.get()},
      {&TForm1::Label2, {24, 150, 250, 174}, kCreditText, false, serifFont_.get()},
      {&TForm1::Label3, {24, 178, 250, 204}, kContactText, true, sansFont_.get()},
      {&TForm1::Label4, {268, 28, 620, 82}, kProseText1, true, sansFont_.get()},
      {&TForm1::Label5, {268, 88, 620, 142}, kProseText2, true, sansFont_.get()},
      {&TForm1::Label6, {268, 148, 620, 202}, kProseText3, true, sansFont_.get()},
      {&TForm1::Label7, {268, 222, 400, 235}, kEnjoyText, false, sansFont_.get()},
  };
  int id = 1;
  for (const Layout& l : layouts) {
    auto& label = this->*l.label;
    label = std::make_unique<TLabel>(Handle(), id++, l.bounds, l.text, l.wordWrap);
    label->SetFont(l.font);
  }
}

void TForm1::CreateMenu() {
  PopupMenu1 = std::make_unique<TPopupMenu>(Handle());
  auto item = [](const char* name, const char* caption, std::function<void()> onClick = {}) {
    return std::make_unique<TMenuItem>(name, caption, std::move(onClick));
  };
  TPopupMenu& menu = *PopupMenu1;
  About1 = menu.Add(item("About1", "About Aurivo", [this] { About1Click(); }));
  About1->SetDefault(true);
  ThemeInformation1 = menu.Add(item("ThemeInformation1", "Theme Information", [this] { ThemeInformation1Click(); }));
  N3 = menu.Add(item("N3", "-"));
  Enabled1 = menu.Add(item("Enabled1", "Enabled", [this] { Enabled1Click(); }));
  Enabled1->SetChecked(true);
  AutoApply1 = menu.Add(item("AutoApply1", "Auto Apply", [this] { AutoApply1Click(); }));
  AutoApply1->SetChecked(true);
  Configure1 = menu.Add(item("Configure1", "Configure", [this] { Configure1Click(); }));
  ReloadTheme1 = menu.Add(item("ReloadTheme1", "Reload Theme", [this] { ReloadTheme1Click(); }));
  N2 = menu.Add(item("N2", "-"));
  Advanced1 = menu.Add(item("Advanced1", "Advanced"));
  FindWindow1 = Advanced1->Add(item("FindWindow1", "Window Finder", [this] { FindWindow1Click(); }));
  N1 = menu.Add(item("N1", "-"));
  Exit1 = menu.Add(item("Exit1", "Exit", [this] { Exit1Click(); }));
  menu.Build();
}

void TForm1::FormCreate() { AutoApply1->SetChecked(ReadBoolSetting("AutoApply", true)); }

void TForm1::About1Click() {
  application_.Restore();
  ::ShowWindow(Handle(), ::IsIconic(Handle()) ? SW_RESTORE : SW_SHOW);
  ::BringWindowToTop(Handle());
  ::SetForegroundWindow(Handle());
}

void TForm1::Image1Click() {
  ::ShowWindow(Handle(), SW_HIDE);
  application_.HideTaskbarButton();
}

void TForm1::ThemeInformation1Click() {
  if (fmThemeInfo) fmThemeInfo->ShowModal();
}

void TForm1::Enabled1Click() {
  Enabled1->SetChecked(!Enabled1->Checked());
  state_.SharedArea.SetEnabled(Enabled1->Checked() ? 1 : 0);
}

void TForm1::AutoApply1Click() {
  // The mark follows the setting only once it is stored.
  bool on = !AutoApply1->Checked();
  WriteSetting("AutoApply", on ? "1" : "0");
  AutoApply1->SetChecked(on);
}

void TForm1::Configure1Click() {
  if (!OpenDialog1.Execute()) return;
  // Programs would keep the theme they have anyway; the user hears why.
  if (auto problem = ThemeFileProblem(OpenDialog1.FileName())) throw std::runtime_error(*problem);
  WriteSetting("Theme", OpenDialog1.FileName());
  WriteSetting("Enabled", "1");
  if (AutoApply1->Checked())
    BroadcastThemeChange();
  else
    CountThemeChange();
}

void TForm1::CountThemeChange() {
  // Programs remember the last change they heard of, across controllers:
  // the number goes on from the last one any controller announced.
  ThemeSerial = static_cast<std::int32_t>(NextThemeSerial(state_.SharedArea ? state_.SharedArea.ThemeSerial()
                                                                            : static_cast<std::uint32_t>(ThemeSerial),
                                                          ClockThemeSerialSeed()));
  state_.SharedArea.SetThemeSerial(static_cast<std::uint32_t>(ThemeSerial));
}

void TForm1::BroadcastThemeChange() {
  CountThemeChange();
  BroadcastMessage(state_.ThemeChangedMessage, static_cast<WPARAM>(static_cast<std::uint32_t>(ThemeSerial)), 0);
}

void TForm1::ReloadTheme1Click() { BroadcastThemeChange(); }

void TForm1::ThemeWatchTimer() {
  // The registry names the theme; a theme chosen meanwhile is followed.
  ThemeWatch.Follow(ReadSetting("Theme").value_or(""));
  if (ThemeWatch.ChangeDue(::GetTickCount())) BroadcastThemeChange();
}

void TForm1::FindWindow1Click() {
  if (fmFindWindow) fmFindWindow->Show();
}

void TForm1::Exit1Click() { Close(); }

void TForm1::Timer1Timer() { ::PostMessageA(HWND_BROADCAST, state_.TickMessage, 0, 0); }

bool TForm1::FormCloseQuery() {
  if (SessionEnding) return true;
  return ::MessageBoxA(Handle(), kExitQuestion, ProgramTitle().c_str(), MB_YESNO | MB_ICONWARNING | MB_SETFOREGROUND) ==
         IDYES;
}

void TForm1::FormClose() {
  ::ShowWindow(Handle(), SW_HIDE);
  application_.HideTaskbarButton();
}

void TForm1::Close() {
  if (application_.Terminated() || !FormCloseQuery()) return;
  FormClose();
  application_.Terminate();
}

void TForm1::NotifyIcon1DblClick(TNotifyIcon&, TShiftState) { About1Click(); }

LRESULT TForm1::LabelColors(HDC dc, HWND label) {
  ::SetTextColor(dc, RGB(255, 255, 255));
  ::SetBkMode(dc, TRANSPARENT);
  // The label's background is the part of the picture behind it.
  RECT r{};
  ::GetWindowRect(label, &r);
  ::MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&r), 2);
  SIZE picture = Image1.PictureSize();
  if (picture.cx > 0 && picture.cy > 0)
    ::SetBrushOrgEx(dc, (picture.cx - r.left % picture.cx) % picture.cx, (picture.cy - r.top % picture.cy) % picture.cy,
                    nullptr);
  return reinterpret_cast<LRESULT>(pictureBrush_ ? pictureBrush_.get() : ::GetStockObject(NULL_BRUSH));
}

LRESULT TForm1::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PaintDC paint(Handle());
      if (!Image1.Picture) ::FillRect(paint.get(), &paint.Area(), ::GetSysColorBrush(COLOR_BTNFACE));
      Image1.Paint(paint.get(), paint.Area());
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_CTLCOLORSTATIC:
      return LabelColors(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_LBUTTONUP:
      Image1Click();
      return 0;
    case WM_COMMAND:
      if (lParam == 0 && HIWORD(wParam) == 0) {
        PopupMenu1->DispatchCommand(LOWORD(wParam));
        return 0;
      }
      if (HIWORD(wParam) == STN_CLICKED) {
        Image1Click();
        return 0;
      }
      break;
    case WM_SYSCOMMAND:
      // The program is minimised as a whole, through its taskbar button.
      if ((wParam & 0xFFF0) == SC_MINIMIZE) {
        application_.Minimize();
        return 0;
      }
      break;
    case WM_CLOSE:
      Close();
      return 0;
    case WM_QUERYENDSESSION:
      SessionEnding = true;
      return 1;
    case WM_ENDSESSION:
      SessionEnding = wParam != 0;
      return 0;
    default:
      break;
  }
  return Default(message, wParam, lParam);
}

}  // namespace aurivo
