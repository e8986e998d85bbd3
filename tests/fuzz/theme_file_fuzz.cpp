// Feeds arbitrary bytes to the theme load as a whole theme file, the way the
// library loads the theme of a process: the first byte chooses a layout file
// or a KDE themerc, the rest is the file, read from a folder that holds the
// pictures of the test layout theme and of the bundled KDE theme. Theme
// errors pass; any other error, a crash, leak, hang or undefined behaviour
// is a finding.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

#include "library/frame/geometry.h"
#include "library/frame/window_words.h"
#include "library/theme/elements.h"
#include "library/theme/theme_engine.h"
#include "library/theme/theme_images.h"
#include "library/theme/theme_load.h"
#include "tests/fuzz/theme_errors.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxInput = 4096;
constexpr std::uint64_t kFuzzStepBudget = 5'000;

// A folder of this process with the pictures both loaders may name, gone
// when the process ends.
class ThemeFolder {
 public:
  ThemeFolder() : path_(fs::temp_directory_path() / ("aurivo-theme-file-fuzz-" + std::to_string(::getpid()))) {
    fs::create_directories(path_);
    const auto options = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    fs::copy(AURIVO_LAYOUT_THEME_FOLDER, path_, options);
    fs::copy(AURIVO_KDE_THEME_FOLDER, path_, options);
  }
  ~ThemeFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > kMaxInput) return 0;
  static aurivo::fuzz::ThemeErrorReporter reporter;
  aurivo::SetReporter(&reporter);
  aurivo::fuzz::SetInput(std::string_view(reinterpret_cast<const char*>(data), size));

  static const ThemeFolder folder;
  const fs::path file = folder.Path() / ((data[0] & 1) ? "themerc" : "fuzz.lyt");
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }

  aurivo::PrepareThemeState();
  aurivo::RegisterWindowWords();
  aurivo::Engine()->SetStepBudget(kFuzzStepBudget);
  aurivo::fuzz::OnlyThemeErrors([&] { aurivo::LoadThemeFile(file.string()); });
  aurivo::TElementList& elements = *aurivo::Elements();
  for (int i = 0; i < elements.Count(); ++i)
    aurivo::fuzz::OnlyThemeErrors([&] { aurivo::CalcElementRect(elements.At(i), aurivo::Extent{640, 480}); });

  aurivo::FreeThemeState();
  return 0;
}
