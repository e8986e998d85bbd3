// The controller's clean-up of library copies that a setup program moved
// aside, of the 32-bit and of the 64-bit library: what no program holds goes,
// a copy still loaded stays until a later start, and nothing else in the
// folder is touched.

#include "controller/leftovers.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <string>

namespace aurivo {
namespace {

bool Exists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

TEST(Leftovers, DeletesTheCopiesNoProgramHoldsAndKeepsTheLoadedOnesForLater) {
  char base[MAX_PATH] = {};
  ::GetTempPathA(sizeof base, base);
  std::string folder = std::string(base) + "aurivo-leftovers-" + std::to_string(::GetCurrentProcessId()) + "\\";
  ASSERT_TRUE(::CreateDirectoryA(folder.c_str(), nullptr));
  std::string program = ProgramFolder();
  ASSERT_FALSE(program.empty());
  EXPECT_EQ(program.back(), '\\');

  const char* const leftovers[] = {"aurivo.dll.1.old", "aurivo64.dll.1.old", "aurivo64.dll.12.old"};
  const char* const others[] = {"aurivo.dll",     "aurivo.old",       "other.dll.1.old", "aurivo.dll.old",
                                "aurivo64.dll",   "aurivo64.dll.old", "aurivo64.old",    "aurivo32.dll.1.old",
                                "aurivohost64.exe"};
  for (const char* name : leftovers) std::ofstream(folder + name, std::ios::binary) << "not a library";
  for (const char* name : others) std::ofstream(folder + name, std::ios::binary) << "not a library";
  const char* const folders[] = {"aurivo.dll.3.old", "aurivo64.dll.3.old"};
  for (const char* name : folders) ASSERT_TRUE(::CreateDirectoryA((folder + name).c_str(), nullptr));
  // Copies of the real library that this process has loaded, as a program
  // that ran while the old version was in use still has it. Only the name
  // tells the 64-bit library's copies apart.
  const char* const held[] = {"aurivo.dll.2.old", "aurivo64.dll.2.old"};
  HMODULE loaded[2] = {};
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(::CopyFileA((program + "aurivo.dll").c_str(), (folder + held[i]).c_str(), FALSE));
    loaded[i] = ::LoadLibraryA((folder + held[i]).c_str());
    ASSERT_NE(loaded[i], nullptr) << held[i];
  }

  EXPECT_EQ(DeleteLeftoverLibraries(folder), 2);
  for (const char* name : leftovers) EXPECT_FALSE(Exists(folder + name)) << name;
  for (const char* name : held) EXPECT_TRUE(Exists(folder + name)) << name;
  for (const char* name : others) EXPECT_TRUE(Exists(folder + name)) << name;
  for (const char* name : folders) EXPECT_TRUE(Exists(folder + name)) << name;

  ::FreeLibrary(loaded[0]);
  EXPECT_EQ(DeleteLeftoverLibraries(folder), 1);
  EXPECT_FALSE(Exists(folder + held[0]));
  ::FreeLibrary(loaded[1]);
  EXPECT_EQ(DeleteLeftoverLibraries(folder), 0);
  EXPECT_FALSE(Exists(folder + held[1]));
  for (const char* name : others) EXPECT_TRUE(Exists(folder + name)) << name;

  EXPECT_EQ(DeleteLeftoverLibraries(folder + "missing\\"), 0);
  // Whatever a failed run left, too: the next run's folder name may be the same.
  for (const char* name : others) ::DeleteFileA((folder + name).c_str());
  for (const char* name : leftovers) ::DeleteFileA((folder + name).c_str());
  for (const char* name : held) ::DeleteFileA((folder + name).c_str());
  for (const char* name : folders) ::RemoveDirectoryA((folder + name).c_str());
  ::RemoveDirectoryA(folder.c_str());
}

}  // namespace
}  // namespace aurivo
