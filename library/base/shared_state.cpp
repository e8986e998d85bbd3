#include "library/base/shared_state.h"

#include "shared/messages.h"

namespace aurivo {

SharedAreaView SharedArea;

UINT UnhookMessage = 0;
UINT TickMessage = 0;
UINT GetInstanceMessage = 0;
UINT ThemeChangedMessage = 0;
UINT StandDownMessage = 0;
UINT RefreshFrameMessage = 0;
UINT RepaintMessage = 0;
UINT HookStartedMessage = 0;

void RegisterLibraryMessages() {
  UnhookMessage = ::RegisterWindowMessageA(kUnhookMessageName);
  TickMessage = ::RegisterWindowMessageA(kTickMessageName);
  GetInstanceMessage = ::RegisterWindowMessageA(kGetInstanceMessageName);
  ThemeChangedMessage = ::RegisterWindowMessageA(kThemeChangedMessageName);
  StandDownMessage = ::RegisterWindowMessageA(kStandDownMessageName);
  RefreshFrameMessage = ::RegisterWindowMessageA(kRefreshFrameMessageName);
  RepaintMessage = ::RegisterWindowMessageA(kRepaintMessageName);
  HookStartedMessage = ::RegisterWindowMessageA(kHookStartedMessageName);
}

}  // namespace aurivo
