#pragma once
// The theme layout file (LYT) reader: descriptive text, named pictures,
// frame elements, fonts, options, Forth code and themed-control lines, read
// into the process's theme state.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "library/gfx/types.h"

namespace aurivo {

inline constexpr char kThemeLoadErrorCaption[] = "Aurivo Theme Load Error";
// MB_OK | MB_SETFOREGROUND | MB_TOPMOST | MB_SERVICE_NOTIFICATION
inline constexpr unsigned kThemeLoadErrorFlags = 0x00250000;

// Reads the lines of one layout file into the theme state, which must have
// been prepared (elements, image store, fonts, a fresh Forth engine; see
// theme_load.h); does nothing while the element list or the image store is
// missing. Relative picture names are joined to folder, the folder of the
// layout file (see theme_path.h); the current directory is not used.
//
// Every line is read on its own: an error in one is shown through the
// reporter as a "Aurivo Theme Load Error" box with the line number, what the
// line did before the error stays, and the next line follows. Nothing is
// raised. After the last line the elements' event words are bound.
void LoadLayout(const std::vector<std::string>& lines, std::string_view folder);

// The number (from 1) of the line LoadLayout is reading, so that reports
// raised inside it can be placed; 0 outside a load.
int LayoutLineNumber();

// The text of a load error box: the message, CR, "GetLastError returned: "
// with the code, CR, "Line " with the line number.
std::string LayoutErrorText(std::string_view message, std::uint32_t lastError, int lineNumber);

// The platform's last-error code shown in the load error box. Natively
// there is none and the box shows 0; the library sets GetLastError
// (UseSystemLastError, layout_loader_win32.h).
using LastErrorSource = std::uint32_t (*)();
void SetLastErrorSource(LastErrorSource source);

// A corner spec such as "R:-22,4" or "BR:-6,-6": flag letters (T, B, L, R,
// F, S in either case; others ignored), ":", X, ",", Y. An empty spec is 0,0
// without flags. Written into point and flags as far as it is read, so that
// a spec whose numbers fail keeps its flags; a missing ":" or "," leaves an
// empty number, which fails like any text that is no integer.
void ParseCornerSpec(std::string_view spec, Point& point, std::uint8_t& flags);

// Decimal integers with an optional sign, within 32 bits; anything else
// throws std::runtime_error "'TEXT' is not a valid integer value".
std::int32_t ThemeStrToInt(std::string_view text);

}  // namespace aurivo
