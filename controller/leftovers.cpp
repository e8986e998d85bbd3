#include "controller/leftovers.h"

#include <windows.h>

#include <vector>

#include "shared/handles.h"

namespace aurivo {
namespace {

// The hook libraries a setup program moves aside, 32-bit and 64-bit.
constexpr const char* kLeftoverPatterns[] = {"aurivo.dll.*.old", "aurivo64.dll.*.old"};

void CollectFiles(const std::string& pattern, std::vector<std::string>& names) {
  WIN32_FIND_DATAA found{};
  UniqueFindHandle search(::FindFirstFileA(pattern.c_str(), &found));
  if (!search) return;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(found.cFileName);
  } while (::FindNextFileA(search.get(), &found));
}

}  // namespace

int DeleteLeftoverLibraries(const std::string& folder) {
  std::vector<std::string> names;
  for (const char* pattern : kLeftoverPatterns) CollectFiles(folder + pattern, names);

  int left = 0;
  for (const std::string& name : names)
    if (!::DeleteFileA((folder + name).c_str())) ++left;
  return left;
}

std::string ProgramFolder() {
  char path[MAX_PATH] = {};
  DWORD length = ::GetModuleFileNameA(nullptr, path, sizeof path);
  if (length == 0 || length >= sizeof path) return {};
  std::string folder(path, length);
  std::size_t slash = folder.rfind('\\');
  return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}

}  // namespace aurivo
