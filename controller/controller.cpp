#include "controller/controller.h"

#include <ole2.h>

#include "controller/application.h"
#include "controller/find_window.h"
#include "controller/hook_host_process.h"
#include "controller/main_form.h"
#include "controller/theme_info_form.h"
#include "shared/messages.h"
#include "shared/shared_area.h"

namespace aurivo {
namespace {

// The file dialog and the picture decoder use COM on the main thread.
class OleScope {
 public:
  OleScope() : result_(::OleInitialize(nullptr)) {}
  ~OleScope() {
    if (SUCCEEDED(result_)) ::OleUninitialize();
  }
  OleScope(const OleScope&) = delete;
  OleScope& operator=(const OleScope&) = delete;

 private:
  HRESULT result_;
};

// Once the hook is installed it is removed, and the shared area released
// after it, on every way out of the program.
class HookScope {
 public:
  HookScope(const ControllerImports& imports, ControllerState& state) : imports_(imports), state_(state) {
    if (imports_.InstallHook) imports_.InstallHook();
    // The desktop's 64-bit programs get the 64-bit library from a host of
    // their width beside the controller, with the same settings.
    if (RunsOnWindows64()) host_.Start(HookHostPathBesideProgram());
  }
  ~HookScope() { Stop(); }
  HookScope(const HookScope&) = delete;
  HookScope& operator=(const HookScope&) = delete;

  void Stop() {
    if (stopped_) return;
    stopped_ = true;
    if (imports_.RemoveHook) imports_.RemoveHook();
    // After our own hook is gone, so that no call of it waits on this thread
    // while the host ends.
    host_.Stop();
    state_.SharedArea = SharedAreaView();
    ReleaseSharedArea();
  }

 private:
  const ControllerImports& imports_;
  ControllerState& state_;
  HookHostProcess host_;
  bool stopped_ = false;
};

}  // namespace

SessionInstance::SessionInstance() {
  mutex_.reset(::CreateMutexA(nullptr, FALSE, kControllerMutexName));
  const DWORD error = ::GetLastError();
  // A mutex of the name that this user may not open is another controller's
  // all the same.
  first_ = mutex_ ? error != ERROR_ALREADY_EXISTS : error != ERROR_ACCESS_DENIED;
}

void RegisterControllerMessages(ControllerState& state) {
  state.TickMessage = ::RegisterWindowMessageA(kTickMessageName);
  state.GetInstanceMessage = ::RegisterWindowMessageA(kGetInstanceMessageName);
  state.ThemeChangedMessage = ::RegisterWindowMessageA(kThemeChangedMessageName);
}

int RunController(const ControllerImports& imports) {
  // A second controller would install a second hook and add a second icon,
  // and its exit would give every window back under the first one's feet.
  SessionInstance instance;
  if (!instance.First()) return 0;
  OleScope ole;
  ControllerState state;
  state.SharedArea = CreateSharedArea();
  state.SharedArea.SetEnabled(1);
  RegisterControllerMessages(state);
  HookScope hook(imports, state);

  Application application;
  application.SetTitle("Aurivo");
  TForm1 Form1(application, state, imports);
  TfmFindWindow fmFindWindow(application.Handle(), state);
  TfmThemeInfo fmThemeInfo(application.Handle(), imports.GetThemeInfo);
  Form1.fmFindWindow = &fmFindWindow;
  Form1.fmThemeInfo = &fmThemeInfo;

  int exitCode = application.Run();
  hook.Stop();
  return exitCode;
}

}  // namespace aurivo
