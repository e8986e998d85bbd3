#pragma once
// What the core words need of the platform besides message boxes.

namespace aurivo {

// Sounds a tone and returns when it has finished.
using BeepHandler = void (*)(unsigned frequency, unsigned milliseconds);

// The process's beep: none (BEEP is silent) until the platform sets one;
// the library sets the system beep with UseSystemBeep (forth_win32.h).
BeepHandler CurrentBeepHandler();
void SetBeepHandler(BeepHandler handler);

}  // namespace aurivo
