#pragma once
// The standard X11 colour names that XPM pictures may use for a colour.

#include <optional>
#include <string_view>

#include "library/gfx/types.h"

namespace aurivo {

// The colour of an X11 colour name, letter case and blanks aside ("Gray31",
// "dark slate gray"); none for a name the X11 table does not have.
std::optional<Color> X11ColorByName(std::string_view name);

}  // namespace aurivo
