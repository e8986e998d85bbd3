#include "controller/controls.h"

#include <set>
#include <stdexcept>
#include <vector>

#include "controller/window.h"
#include "shared/screen.h"

namespace aurivo {
namespace {

std::set<TTimer*>& LiveTimers() {
  static std::set<TTimer*> timers;
  return timers;
}

}  // namespace

UniqueFont MakeFont(const char* face, int pixelHeight, int weight, BYTE pitchAndFamily) {
  LOGFONTA lf{};
  lf.lfHeight = -pixelHeight;
  lf.lfWeight = weight;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = pitchAndFamily;
  lstrcpynA(lf.lfFaceName, face, LF_FACESIZE);
  UniqueFont font(::CreateFontIndirectA(&lf));
  if (!font) throw std::runtime_error(std::string("Cannot create the font ") + face);
  return font;
}

int PointsToPixels(int points) { return ::MulDiv(points, ScreenPixelsPerInch(), 72); }

TControl::TControl(HWND parent, int id, const char* systemClass, DWORD style, DWORD exStyle, RECT bounds,
                   const std::string& caption)
    : id_(id) {
  window_.reset(::CreateWindowExA(exStyle, systemClass, caption.c_str(), WS_CHILD | WS_VISIBLE | style, bounds.left,
                                  bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleA(nullptr),
                                  nullptr));
  if (!window_) throw std::runtime_error(std::string("Cannot create a control of the class ") + systemClass);
}

RECT TControl::Bounds() const {
  RECT r{};
  ::GetWindowRect(Handle(), &r);
  ::MapWindowPoints(nullptr, ::GetParent(Handle()), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::string TControl::Caption() const {
  int length = ::GetWindowTextLengthA(Handle());
  std::vector<char> text(static_cast<std::size_t>(length) + 1, '\0');
  ::GetWindowTextA(Handle(), text.data(), length + 1);
  return text.data();
}

void TControl::SetCaption(const std::string& text) {
  // A label that is set to what it shows already is not redrawn: the finder
  // sets its labels ten times a second.
  if (Caption() != text) ::SetWindowTextA(Handle(), text.c_str());
}

void TControl::SetFont(HFONT font) {
  font_ = font;
  ::SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

TLabel::TLabel(HWND parent, int id, RECT bounds, const std::string& caption, bool wordWrap)
    : TControl(parent, id, "STATIC", (wordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP) | SS_NOPREFIX | SS_NOTIFY, 0, bounds,
               caption) {}

TButton::TButton(HWND parent, int id, RECT bounds, const std::string& caption, bool isDefault)
    : TControl(parent, id, "BUTTON", WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 0, bounds,
               caption) {}

TMemo::TMemo(HWND parent, int id, RECT bounds, bool readOnly)
    : TControl(parent, id, "EDIT", WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | (readOnly ? ES_READONLY : 0),
               WS_EX_CLIENTEDGE, bounds, "") {}

void TMemo::SetLines(const std::string& text) { ::SetWindowTextA(Handle(), ToEditLines(text).c_str()); }

SIZE TImage::PictureSize() const {
  BITMAP info{};
  if (!Picture || !::GetObjectA(Picture.get(), sizeof info, &info)) return SIZE{0, 0};
  return SIZE{info.bmWidth, info.bmHeight};
}

void TImage::Paint(HDC dc, const RECT& area) const {
  if (!Picture) return;
  RECT visible{};
  if (!::IntersectRect(&visible, &area, &Bounds)) return;
  UniqueMemoryDC source(::CreateCompatibleDC(dc));
  SelectedObject picture(source.get(), Picture.get());
  ::BitBlt(dc, visible.left, visible.top, visible.right - visible.left, visible.bottom - visible.top, source.get(),
           visible.left - Bounds.left, visible.top - Bounds.top, SRCCOPY);
}

TTimer::TTimer(HWND window, UINT interval, bool enabled) : window_(window), interval_(interval) {
  LiveTimers().insert(this);
  SetEnabled(enabled);
}

TTimer::~TTimer() {
  if (running_) ::KillTimer(window_, reinterpret_cast<UINT_PTR>(this));
  LiveTimers().erase(this);
}

void TTimer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Update();
}

void TTimer::Update() {
  UINT_PTR id = reinterpret_cast<UINT_PTR>(this);
  if (running_) ::KillTimer(window_, id);
  running_ = enabled_ && ::SetTimer(window_, id, interval_, &TimerProc) != 0;
}

void CALLBACK TTimer::TimerProc(HWND, UINT, UINT_PTR id, DWORD) {
  // While an error of a timer is shown, the box's own message loop would
  // fire the timers again and stack one box on the other.
  static bool reporting = false;
  if (reporting) return;
  try {
    // A timer message fetched before its timer was killed may still come
    // here; only a live timer is called.
    auto* timer = reinterpret_cast<TTimer*>(id);
    if (!LiveTimers().count(timer) || !timer->enabled_ || !timer->OnTimer) return;
    timer->OnTimer();
  } catch (const std::exception& error) {
    reporting = true;
    try {
      ShowException(error);
    } catch (...) {
    }
    reporting = false;
  } catch (...) {
  }
}

std::string ToEditLines(const std::string& text) {
  std::string lines;
  lines.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines += "\r\n";
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      lines += c;
    }
  }
  return lines;
}

}  // namespace aurivo
