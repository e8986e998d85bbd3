#pragma once
// A top-level window named on the command line of the desktop helpers:
// "CLASS", or "CLASS@TITLE" where two programs of one class (a 64-bit and a
// 32-bit notepad) are told apart by their titles.

#include <windows.h>

#include <string>

inline HWND FindNamedWindow(const char* name) {
  std::string text = name;
  std::size_t at = text.find('@');
  if (at == std::string::npos) return ::FindWindowA(name, nullptr);
  return ::FindWindowA(text.substr(0, at).c_str(), text.substr(at + 1).c_str());
}
