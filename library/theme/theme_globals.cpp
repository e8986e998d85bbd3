#include "library/theme/theme_globals.h"

#include "library/theme/theme_state.h"

namespace aurivo {

ThemeGlobalValues& ThemeGlobals() { return CurrentTheme().Globals; }

}  // namespace aurivo
