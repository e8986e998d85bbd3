#include "library/frame/push_button_win32.h"

#include <map>
#include <memory>
#include <optional>

#include "library/gfx/gdi_canvas.h"
#include "library/theme/theme_lock.h"
#include "shared/handles.h"

namespace aurivo {
namespace {

std::unique_ptr<TavButton> buttonThemer;

// Window classes re-registered, in this process, with a themed procedure.
class Win32ControlClasses final : public ControlClassPlatform {
 public:
  void InstallClass(TavControl& control) override {
    std::string name = control.WindowClassName();
    WNDCLASSA description{};
    ::GetClassInfoA(nullptr, name.c_str(), &description);
    control.SetSavedProcedure(reinterpret_cast<void*>(description.lpfnWndProc));
    description.lpfnWndProc = reinterpret_cast<WNDPROC>(control.ThemedProcedure());
    description.lpszClassName = nullptr;
    Installed& entry = installed_[&control];
    entry.name = name;
    entry.description = description;
    entry.description.lpszClassName = entry.name.c_str();
    ::RegisterClassA(&entry.description);
  }

  void RestoreClass(TavControl& control) override {
    auto it = installed_.find(&control);
    if (it == installed_.end()) return;
    Installed& entry = it->second;
    // Our class of that name hides the system's; once it is gone, new
    // windows of the name get the system's procedure again. Registering the
    // system's description under the name instead would fail while ours
    // exists, and would hide the system class in turn. While windows of
    // ours still exist the class cannot go and stays themed.
    if (::UnregisterClassA(entry.name.c_str(), entry.description.hInstance)) installed_.erase(it);
  }

 private:
  struct Installed {
    std::string name;
    WNDCLASSA description;
  };
  std::map<TavControl*, Installed> installed_;
};

Win32ControlClasses controlClasses;

}  // namespace

TavButton* PushButtonThemer() { return buttonThemer.get(); }

void CreateThemedControls() {
  SetControlClassPlatform(&controlClasses);
  buttonThemer = std::make_unique<TavButton>();
  buttonThemer->SetThemedProcedure(reinterpret_cast<void*>(&ButtonWndProc));
}

void DestroyThemedControls() { buttonThemer.reset(); }

void PaintPushButton(const Bitmap* image, HWND window, HDC dc) {
  if (!image) image = PushButtonImages().Normal;
  char text[256] = {};
  ::GetWindowTextA(window, text, sizeof text);
  RECT bounds{};
  ::GetWindowRect(window, &bounds);
  RECT rect{0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top};

  std::optional<PaintDC> painting;
  if (!dc) {
    painting.emplace(window);
    dc = painting->get();
  }
  GdiCanvas canvas(dc);
  if (image) canvas.StretchDraw({rect.left, rect.top, rect.right, rect.bottom}, *image);
  canvas.SetBrushClear(true);
  canvas.DrawText(text, rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}

LRESULT CALLBACK ButtonWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto saved = buttonThemer ? reinterpret_cast<WNDPROC>(buttonThemer->SavedProcedure()) : nullptr;
  try {
    // The images belong to the theme: they are read under its lock. A theme
    // busy in another thread leaves this paint to the system.
    std::optional<ThemeAccess> access;
    if (message == WM_PAINT) access.emplace();
    const PushButtonImageSet& images = PushButtonImages();
    if (images.Normal && message == WM_PAINT) {
      const Bitmap* image = !::IsWindowEnabled(window)     ? images.Disabled
                            : ::GetFocus() == window ? images.Focused
                                                     : images.Normal;
      PaintPushButton(image, window, reinterpret_cast<HDC>(wParam));
      return 0;
    }
  } catch (...) {
    // The system paints the button instead.
  }
  if (saved) return ::CallWindowProcA(saved, window, message, wParam, lParam);
  return ::DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace aurivo
