#pragma once
// Text helpers shared by the readers of theme and configuration files.
// Names in those files are compared without regard to letter case, and only
// ASCII letters are folded.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace aurivo {

char ToUpperAscii(char c);
std::string ToUpperAscii(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// The value of a hexadecimal digit in either case, or -1 for any other
// character.
int HexDigitValue(char c);

// The message of an index outside a list: "List index out of bounds (N)".
std::string ListIndexOutOfBounds(int index);

// Splits text into lines at LF, CR LF or a lone CR, the way a Windows text
// file is read; a last line without an ending counts, an empty tail does not.
std::vector<std::string> SplitLines(std::string_view text);

// The whole file, or none when it cannot be opened or read. Paths are used
// as given: nothing here depends on the current directory's being anything.
std::optional<std::string> ReadWholeFile(const std::string& path);

// The file's lines (see SplitLines), or none when it cannot be read.
std::optional<std::vector<std::string>> ReadTextLines(const std::string& path);

}  // namespace aurivo
