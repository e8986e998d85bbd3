// The controller's clean-up of library copies that a setup program moved
// aside: what no program holds goes, a copy still loaded stays until a later
// start, and nothing else in the folder is touched.

#include "controller/leftovers.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <string>

namespace aurivo {
namespace {

bool Exists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

TEST(Leftovers, DeletesTheCopiesNoProgramHoldsAndKeepsTheLoadedOneForLater) {
  char base[MAX_PATH] = {};
  ::GetTempPathA(sizeof base, base);
  std::string folder = std::string(base) + "aurivo-leftovers-" + std::to_string(::GetCurrentProcessId()) + "\\";
  ASSERT_TRUE(::CreateDirectoryA(folder.c_str(), nullptr));
  std::string program = ProgramFolder();
  ASSERT_FALSE(program.empty());
  EXPECT_EQ(program.back(), '\\');

  for (const char* name : {"aurivo.dll.1.old", "aurivo.dll", "aurivo.old", "other.dll.1.old", "aurivo.dll.old"})
    std::ofstream(folder + name, std::ios::binary) << "not a library";
  ASSERT_TRUE(::CreateDirectoryA((folder + "aurivo.dll.3.old").c_str(), nullptr));
  // A copy of the real library that this process has loaded, as a program
  // that ran while the old version was in use still has it.
  ASSERT_TRUE(::CopyFileA((program + "aurivo.dll").c_str(), (folder + "aurivo.dll.2.old").c_str(), FALSE));
  HMODULE loaded = ::LoadLibraryA((folder + "aurivo.dll.2.old").c_str());
  ASSERT_NE(loaded, nullptr);

  EXPECT_EQ(DeleteLeftoverLibraries(folder), 1);
  EXPECT_FALSE(Exists(folder + "aurivo.dll.1.old"));
  EXPECT_TRUE(Exists(folder + "aurivo.dll.2.old"));
  for (const char* kept : {"aurivo.dll", "aurivo.old", "other.dll.1.old", "aurivo.dll.old", "aurivo.dll.3.old"})
    EXPECT_TRUE(Exists(folder + kept)) << kept;

  ::FreeLibrary(loaded);
  EXPECT_EQ(DeleteLeftoverLibraries(folder), 0);
  EXPECT_FALSE(Exists(folder + "aurivo.dll.2.old"));

  EXPECT_EQ(DeleteLeftoverLibraries(folder + "missing\\"), 0);
  for (const char* name : {"aurivo.dll", "aurivo.old", "other.dll.1.old", "aurivo.dll.old"}) ::DeleteFileA((folder + name).c_str());
  ::RemoveDirectoryA((folder + "aurivo.dll.3.old").c_str());
  ::RemoveDirectoryA(folder.c_str());
}

}  // namespace
}  // namespace aurivo
