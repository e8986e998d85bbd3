#pragma once
// Pictures kept as resources of the program, decoded by the system's own
// picture decoder.

#include <windows.h>

#include "shared/handles.h"

namespace aurivo {

// Decodes the JPEG (or other picture the system reads) stored as the RCDATA
// resource of that name into a bitmap of the program's own. Throws when the
// resource is missing or cannot be decoded.
UniqueBitmap LoadPictureResource(HMODULE module, const char* name);

}  // namespace aurivo
