#pragma once
// The Win32 side of the engine's platform needs, for the library's start
// (and the console's) to call once.

namespace aurivo {

// Number texts use the decimal separator of the user's locale
// (LOCALE_SDECIMAL) from now on, instead of '.'.
void UseUserLocaleForNumbers();
// BEEP sounds the system beep (Beep with frequency and duration).
void UseSystemBeep();

}  // namespace aurivo
