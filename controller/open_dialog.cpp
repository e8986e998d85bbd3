#include "controller/open_dialog.h"

#include <vector>

namespace aurivo {

std::string TOpenDialog::FilterList(const std::string& filter) {
  std::string list = filter;
  for (char& c : list)
    if (c == '|') c = '\0';
  list.push_back('\0');
  list.push_back('\0');
  return list;
}

bool TOpenDialog::Execute() {
  std::string filters = FilterList(Filter);
  std::vector<char> file(4096, '\0');
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = Owner;
  ofn.lpstrFilter = filters.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrTitle = Title.c_str();
  ofn.lpstrDefExt = DefaultExt.empty() ? nullptr : DefaultExt.c_str();
  // The explorer-style dialog is the one that can be resized.
  ofn.Flags = Options | OFN_EXPLORER;
  if (!::GetOpenFileNameA(&ofn)) return false;
  fileName_ = file.data();
  return true;
}

}  // namespace aurivo
