#pragma once
// The theme of this process: which file it uses, loading and unloading it,
// and reloading it when the user picks another one.

#include <windows.h>

#include <atomic>
#include <cstdint>

namespace aurivo {

// Set when themes.cfg gave this program a theme of its own; theme changes
// then leave the process alone.
extern std::atomic<std::uint8_t> ProgramThemeFixed;

// The number of the last theme change the process acted on; -1 before the
// first.
extern std::atomic<std::int32_t> LastThemeSerial;

// The controller sends a theme change to every top-level window; its
// number makes the process reload once per change, after which each window
// has its frame worked out again on its own thread.
void OnThemeChanged(std::int32_t serial);

// Chooses and loads the theme: themes.cfg next to the library, else the
// registry's "Theme". Errors never leave it: a theme that cannot be read is
// reported in one "Aurivo Theme Load Error" box and the process goes on
// without a theme. Takes the theme lock.
void LoadTheme();

// Frees the theme state. Takes the theme lock.
void UnloadTheme();

// UnloadTheme, then LoadTheme.
void ReloadTheme();

// The theme module's part of the library's start and stop.
void StartThemeModule();
void StopThemeModule();

}  // namespace aurivo
