#pragma once
// Names of the window messages registered by the controller and every copy
// of the library. Each process registers the ones it uses.

namespace aurivo {

inline constexpr const char* kUnhookMessageName = "Aurivo Unhook";
inline constexpr const char* kTickMessageName = "Aurivo Tick";
inline constexpr const char* kGetInstanceMessageName = "Aurivo GetInstance";
inline constexpr const char* kThemeChangedMessageName = "Aurivo Theme Changed";
inline constexpr const char* kStandDownMessageName = "Aurivo Stand Down";
// Sent by a controller (and the 64-bit hook host) to every top-level window
// once its hook is installed: each thread's library takes the windows it
// already shows, those given back when an earlier controller ended included.
inline constexpr const char* kHookStartedMessageName = "Aurivo Hook Started";
inline constexpr const char* kRepaintMessageName = "Aurivo Repaint Message";
// Posted by a process's library to its own windows after a theme change.
inline constexpr const char* kRefreshFrameMessageName = "Aurivo Refresh Frame";
// Sent by a GUI thread of a 64-bit program to the 64-bit hook host, asking
// for its own hook (library/hook/thread_hooks.h).
inline constexpr const char* kHookThreadMessageName = "Aurivo Hook Thread";

}  // namespace aurivo
