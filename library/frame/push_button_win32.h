#pragma once
// The window procedure of the themed "BUTTON" class and its painting, and
// the Win32 side of installing themed control classes.

#include <windows.h>

#include "library/frame/push_button.h"

namespace aurivo {

LRESULT CALLBACK ButtonWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Paints the button: image (the normal one when none) stretched over the
// whole window, the caption centred on one line, into dc or, when dc is
// null, between BeginPaint and EndPaint.
void PaintPushButton(const Bitmap* image, HWND window, HDC dc);

// The process's push-button themer, made when the library starts and
// destroyed when it stops; null outside that time.
TavButton* PushButtonThemer();
void CreateThemedControls();
void DestroyThemedControls();

}  // namespace aurivo
