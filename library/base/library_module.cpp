#include "library/base/library_module.h"

#include <atomic>

namespace aurivo {
namespace {

HMODULE libraryModule = nullptr;
std::atomic<LibraryStart> libraryStart{nullptr};

}  // namespace

HMODULE LibraryModule() { return libraryModule; }
void SetLibraryModule(HMODULE module) { libraryModule = module; }

std::string LibraryFolder() {
  char path[256] = {};
  DWORD length = ::GetModuleFileNameA(LibraryModule(), path, sizeof path);
  std::string folder(path, length < sizeof path ? length : sizeof path - 1);
  std::size_t slash = folder.rfind('\\');
  if (slash == std::string::npos) return {};
  folder.erase(slash + 1);
  return folder;
}

void SetLibraryStart(LibraryStart start) { libraryStart.store(start); }

bool StartLibrary() {
  const LibraryStart start = libraryStart.load();
  return start && start();
}

}  // namespace aurivo
