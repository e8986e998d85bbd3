#pragma once
// Everything a loaded theme consists of, in one object: the process has one,
// which the loaders fill and one function empties. The library's theme
// module, the tools and the tests prepare and free it the same way.
//
//   PrepareThemeState();           // empty state, fresh engine, empty lists
//   RegisterWindowWords();         // the frame's words on the new engine
//   LoadThemeFile(path);           // the loader fills it
//   ...
//   FreeThemeState();              // everything goes, in one order
//
// The state is read and changed under the theme lock (theme_lock.h).

#include <memory>
#include <string>
#include <vector>

#include "library/forth/forth.h"
#include "library/theme/elements.h"
#include "library/theme/image_store.h"
#include "library/theme/theme_globals.h"

namespace aurivo {

struct ThemeState {
  // Declared in the order they go: a member may refer to the ones declared
  // after it (elements run words and show pictures), never to earlier ones.
  std::unique_ptr<TUIElement> Shrink;
  std::unique_ptr<TElementList> Elements;
  std::unique_ptr<TForth> Engine;  // with its words
  std::unique_ptr<TImageStore> Images;
  ThemeGlobalValues Globals;       // options, colours and fonts
  std::vector<std::string> Info;   // the [INFO] lines

  ThemeState() = default;
  ThemeState(const ThemeState&) = delete;
  ThemeState& operator=(const ThemeState&) = delete;
  ~ThemeState() { Release(); }

  // Frees the members in their declaration order, leaving the values at
  // their defaults.
  void Release();
};

// The process's theme state.
ThemeState& CurrentTheme();

// Code above the theme that keeps pointers into the state (the pressed and
// hovered elements, themed controls' pictures) registers how to drop them;
// FreeThemeState calls each before anything goes. Registering the same
// function again has no effect.
void AddThemeStateUser(void (*forget)());

// Tells the theme is no longer loaded (ThemeLoaded false), lets the users
// drop their pointers, themed controls forget their images, then releases
// the state.
void FreeThemeState();

// An empty theme state, built after freeing the old one: no shrink element,
// theme globals at their defaults (ThemeLoaded false), no information lines,
// a fresh Forth engine with the core words, an empty element list and an
// empty image store.
void PrepareThemeState();

}  // namespace aurivo
