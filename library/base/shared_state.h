#pragma once
// What this process shares with the rest of the desktop: its view of the
// shared area and the ids of the messages the library registers. Made by
// the library's start; read by the frame, the hook and the process's life.

#include <windows.h>

#include "shared/shared_area_layout.h"

namespace aurivo {

// None until the library has started, or when the area cannot be made.
extern SharedAreaView SharedArea;

extern UINT UnhookMessage;
extern UINT TickMessage;
extern UINT GetInstanceMessage;
extern UINT ThemeChangedMessage;
extern UINT StandDownMessage;
extern UINT RefreshFrameMessage;
extern UINT RepaintMessage;
extern UINT HookStartedMessage;

// Registers every message above by its name.
void RegisterLibraryMessages();

}  // namespace aurivo
