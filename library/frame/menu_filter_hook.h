#pragma once
// The WH_MSGFILTER hook of the thread's menu loop while a bar item's popup
// is open: Left and Right in the popup, and mouse moves over the bar,
// switch to another bar item (menu_tracking.h).

namespace aurivo {

// A menu loop of the thread starts (WM_ENTERMENULOOP): watches its
// messages so that Left, Right and mouse moves over the bar switch items.
void InstallMenuHook();
// The menu loop has ended (WM_EXITMENULOOP): no bar item is open any more.
void RemoveMenuHook();

}  // namespace aurivo
