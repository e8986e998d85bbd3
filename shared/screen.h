#pragma once
// What both deliverables ask of the screen.

namespace aurivo {

// The screen's resolution in pixels per inch (LOGPIXELSY), which fonts, and
// so the menu bar and the controller's forms, are made for; 96 when the
// screen cannot be asked.
int ScreenPixelsPerInch();

}  // namespace aurivo
