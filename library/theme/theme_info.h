#pragma once
// The theme's information text (the [INFO] lines of a layout file) and the
// way it is handed to the controller.

#include <cstddef>
#include <string>
#include <vector>

namespace aurivo {

// The information lines of the process's theme; emptied by every theme load.
std::vector<std::string>& ThemeInfo();

// Fills the first size bytes of buffer with zeros, then copies at most
// size - 1 characters of the lines, each followed by CR LF, and a
// terminating zero. Nothing is written when size is 0.
void CopyThemeInfo(const std::vector<std::string>& lines, char* buffer, std::size_t size);

}  // namespace aurivo
