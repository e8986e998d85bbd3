#pragma once
// The system's file-open dialog with a title, a filter written as
// "name|pattern|name|pattern", a default extension and options.

#include <windows.h>
#include <commdlg.h>

#include <string>

namespace aurivo {

class TOpenDialog {
 public:
  std::string Title;
  std::string Filter;
  std::string DefaultExt;
  DWORD Options = 0;  // OFN_ flags
  HWND Owner = nullptr;

  // Shows the dialog; true when a file was chosen, which is then in FileName.
  bool Execute();
  const std::string& FileName() const { return fileName_; }

  // The filter as the dialog takes it: each part ends in a zero, and one
  // more zero ends the list.
  static std::string FilterList(const std::string& filter);

 private:
  std::string fileName_;
};

}  // namespace aurivo
