#include "controller/leftovers.h"

#include <windows.h>

#include <vector>

#include "shared/handles.h"

namespace aurivo {

int DeleteLeftoverLibraries(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found{};
  UniqueFindHandle search(::FindFirstFileA((folder + "aurivo.dll.*.old").c_str(), &found));
  if (!search) return 0;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(found.cFileName);
  } while (::FindNextFileA(search.get(), &found));
  search.reset();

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
