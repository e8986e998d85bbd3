#pragma once
// What the controller calls in the hook library.

#include <windows.h>

extern "C" {
void WINAPI InstallHook();
void WINAPI RemoveHook();
void WINAPI GetThemeInfo(char* buffer, DWORD size);
}
