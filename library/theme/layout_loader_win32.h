#pragma once
// The Win32 side of the layout loader's platform needs.

namespace aurivo {

// Load error boxes show GetLastError from now on.
void UseSystemLastError();

}  // namespace aurivo
