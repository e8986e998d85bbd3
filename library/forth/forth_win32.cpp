#include "library/forth/forth_win32.h"

#include <windows.h>

#include "library/forth/cell.h"
#include "library/forth/forth_platform.h"

namespace aurivo {
namespace {

void SystemBeep(unsigned frequency, unsigned milliseconds) { ::Beep(frequency, milliseconds); }

}  // namespace

void UseUserLocaleForNumbers() {
  char separator[8] = {};
  if (::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, sizeof separator) < 2) return;
  // A separator of more than one byte, or one that is part of a number's
  // own syntax, cannot stand in a single-byte number text.
  const char c = separator[0];
  if (separator[1] != '\0' || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'e' || c == 'E' || c == ' ')
    return;
  SetDecimalSeparator(c);
}

void UseSystemBeep() { SetBeepHandler(SystemBeep); }

}  // namespace aurivo
