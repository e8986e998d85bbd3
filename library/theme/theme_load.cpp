#include "library/theme/theme_load.h"

#include "library/base/text.h"
#include "library/gfx/pixel_budget.h"
#include "library/theme/control_sections.h"
#include "library/theme/kde_theme.h"
#include "library/theme/layout_loader.h"
#include "library/theme/theme_path.h"

namespace aurivo {

namespace {
std::string loadedThemeFile;
}  // namespace

const std::string& LoadedThemeFile() { return loadedThemeFile; }

ThemeFileResult LoadThemeFile(const std::string& path) {
  loadedThemeFile = path;
  const ThemeKind kind = ThemeKindOfPath(path);
  ResetControlSectionImages();
  auto lines = IsRegularFile(path) ? ReadTextLines(path) : std::nullopt;
  if (!lines) return {kind, ThemeFileStatus::CannotRead};
  PictureBudgetScope budget(kThemePixelBudget);
  if (kind == ThemeKind::Kde) return {kind, ThemeFileStatus::Loaded, LoadKdeTheme(*lines, ThemeFolderOf(path))};
  LoadLayout(*lines, ThemeFolderOf(path));
  return {kind, ThemeFileStatus::Loaded};
}

}  // namespace aurivo
