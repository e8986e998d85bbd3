#include "library/theme/theme_globals.h"

namespace aurivo {

ThemeGlobalValues& ThemeGlobals() {
  static ThemeGlobalValues values;
  return values;
}

}  // namespace aurivo
