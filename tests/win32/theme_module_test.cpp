// Which theme a process gets, through copies of the real library loaded from
// folders of their own, each with or without a themes.cfg beside it.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "shared/messages.h"
#include "shared/settings.h"
#include "shared/shared_area.h"
#include "tests/win32/win32_test_support.h"

namespace aurivo {
namespace {

std::string TempFolder(const std::string& name) {
  char base[MAX_PATH] = {};
  ::GetTempPathA(sizeof base, base);
  std::string folder = std::string(base) + "aurivo-theme-test-" + std::to_string(::GetCurrentProcessId()) + "-" +
                       name + "\\";
  ::CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string ThisFolder() {
  char self[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, self, sizeof self);
  std::string path(self);
  return path.substr(0, path.rfind('\\') + 1);
}

std::string ProgramName() {
  char self[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, self, sizeof self);
  std::string path(self);
  return path.substr(path.rfind('\\') + 1);
}

// A copy of the library in a folder of its own, loaded into this process.
struct LibraryCopy {
  HMODULE module = nullptr;
  void(WINAPI* getThemeInfo)(char*, DWORD) = nullptr;
  void(WINAPI* installHook)() = nullptr;
  void(WINAPI* removeHook)() = nullptr;

  LibraryCopy(const std::string& folder, const std::string& name) {
    std::string path = folder + name;
    ::CopyFileA((ThisFolder() + AURIVO_LIBRARY_FILE).c_str(), path.c_str(), FALSE);
    module = ::LoadLibraryA(path.c_str());
    if (!module) return;
    getThemeInfo = reinterpret_cast<decltype(getThemeInfo)>(reinterpret_cast<void*>(::GetProcAddress(module, "GetThemeInfo")));
    installHook = reinterpret_cast<decltype(installHook)>(reinterpret_cast<void*>(::GetProcAddress(module, "InstallHook")));
    removeHook = reinterpret_cast<decltype(removeHook)>(reinterpret_cast<void*>(::GetProcAddress(module, "RemoveHook")));
  }
  std::string Info() const {
    char buffer[4097] = {};
    getThemeInfo(buffer, sizeof buffer);
    return buffer;
  }
};

class ThemeModule : public ::testing::Test {
 protected:
  void SetUp() override {
    themes = TempFolder("themes");
    WriteFile(themes + "a.lyt", "[INFO]\r\nTheme A\r\n");
    WriteFile(themes + "b.lyt", "[INFO]\r\nTheme B\r\n[LAYOUT]\r\nCLIENT :4,20 ; BR:-4,-4 NONE\r\n");
  }
  std::string themes;
};

TEST_F(ThemeModule, TheRegistryNamesTheThemeOfEveryProgramWithoutOneOfItsOwn) {
  WriteSetting("Theme", themes + "a.lyt");
  LibraryCopy library(TempFolder("registry"), "aurivo-registry.dll");
  ASSERT_NE(library.module, nullptr);
  EXPECT_EQ(library.Info(), "Theme A\r\n");
}

TEST_F(ThemeModule, ThemesCfgBesideTheLibraryGivesThisProgramItsOwnTheme) {
  WriteSetting("Theme", themes + "a.lyt");
  std::string folder = TempFolder("own");
  WriteFile(folder + "themes.cfg", "OTHER.EXE=" + themes + "a.lyt\r\n" + ProgramName() + "=" + themes + "b.lyt\r\n");
  LibraryCopy library(folder, "aurivo-own.dll");
  ASSERT_NE(library.module, nullptr);
  EXPECT_EQ(library.Info(), "Theme B\r\n");

  // Theme changes leave a program with a theme of its own alone.
  WriteSetting("Enabled", "1");
  SharedAreaView area = CreateSharedArea();
  area.SetEnabled(1);
  library.installHook();
  test::RecordingWindow window;
  ::SendMessageA(window.get(), ::RegisterWindowMessageA(kThemeChangedMessageName), 1, 0);
  EXPECT_EQ(library.Info(), "Theme B\r\n");
  library.removeHook();
  ReleaseSharedArea();
}

TEST_F(ThemeModule, AThemesCfgEntryForAMissingFileKeepsTheProgramPlain) {
  WriteSetting("Theme", themes + "a.lyt");
  std::string folder = TempFolder("missing");
  WriteFile(folder + "themes.cfg", ProgramName() + "=" + themes + "nowhere.lyt\r\n");
  LibraryCopy library(folder, "aurivo-missing.dll");
  ASSERT_NE(library.module, nullptr);
  EXPECT_EQ(library.Info(), "");
}

TEST_F(ThemeModule, AThemeChangeReloadsOncePerCounter) {
  WriteSetting("Enabled", "1");
  WriteSetting("Theme", themes + "a.lyt");
  LibraryCopy library(TempFolder("reload"), "aurivo-reload.dll");
  ASSERT_NE(library.module, nullptr);
  SharedAreaView area = CreateSharedArea();
  area.SetEnabled(1);
  library.installHook();
  test::RecordingWindow window;
  UINT changed = ::RegisterWindowMessageA(kThemeChangedMessageName);

  WriteSetting("Theme", themes + "b.lyt");
  ::SendMessageA(window.get(), changed, 7, 0);
  EXPECT_EQ(library.Info(), "Theme B\r\n");

  WriteSetting("Theme", themes + "a.lyt");
  ::SendMessageA(window.get(), changed, 7, 0);
  EXPECT_EQ(library.Info(), "Theme B\r\n") << "the same counter again is ignored";
  ::SendMessageA(window.get(), changed, 8, 0);
  EXPECT_EQ(library.Info(), "Theme A\r\n");
  library.removeHook();
  ReleaseSharedArea();
}

}  // namespace
}  // namespace aurivo
