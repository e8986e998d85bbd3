#pragma once
// The step of a theme load that does not depend on the platform: reading
// one theme file into the prepared theme state (theme_state.h). The library's
// theme module (file choice, registry, reload, locking) and aurivo-check
// both go through it, so the checker sees a theme exactly as the
// library does.

#include <string>
#include <vector>

#include "library/theme/theme_choice.h"
#include "library/theme/theme_state.h"

namespace aurivo {

enum class ThemeFileStatus {
  Loaded,      // the loader has read every line (some may have failed)
  CannotRead,  // the file could not be read; the state stays empty
};

struct ThemeFileResult {
  ThemeKind Kind;
  ThemeFileStatus Status;
  // A KDE theme's pictures that could not be read, each error naming the
  // file and the line; the theme loads without them.
  std::vector<std::string> PictureErrors = {};
};

// Reads one theme file into the prepared state: themed controls forget
// their images, the file's lines go to the loader its path calls for, and
// relative names in it are taken from the file's folder. The current
// directory is neither used nor changed. A layout file's errors stay inside
// its loader; a KDE theme's picture errors come back in the result.
ThemeFileResult LoadThemeFile(const std::string& path);

// The path LoadThemeFile was last given, for reports; empty before.
const std::string& LoadedThemeFile();

}  // namespace aurivo
