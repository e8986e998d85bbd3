#pragma once
// A popup menu built from a tree of items, each with its handler. The menu
// tracks at a point and hands the chosen item's command to its window as a
// posted WM_COMMAND, so the handler runs from the message loop and never
// inside the code that opened the menu.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shared/handles.h"

namespace aurivo {

class TPopupMenu;

class TMenuItem {
 public:
  TMenuItem(std::string name, std::string caption, std::function<void()> onClick = {});

  const std::string& Name() const { return name_; }
  const std::string& Caption() const { return caption_; }
  bool IsSeparator() const { return caption_ == "-"; }
  UINT Command() const { return command_; }

  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  bool Default() const { return default_; }
  void SetDefault(bool isDefault);

  // Adds a sub-item; the item becomes a submenu.
  TMenuItem* Add(std::unique_ptr<TMenuItem> item);
  const std::vector<std::unique_ptr<TMenuItem>>& Items() const { return items_; }
  HMENU Submenu() const { return submenu_; }

  std::function<void()> OnClick;

 private:
  friend class TPopupMenu;
  void Build(HMENU parent, UINT& nextCommand);
  TMenuItem* FindCommand(UINT command);

  std::string name_;
  std::string caption_;
  bool checked_ = false;
  bool default_ = false;
  UINT command_ = 0;
  HMENU parentMenu_ = nullptr;  // the menu this item is in, once built
  UniqueMenu ownSubmenu_;       // only until it is inserted into its parent
  HMENU submenu_ = nullptr;
  std::vector<std::unique_ptr<TMenuItem>> items_;
};

class TPopupMenu {
 public:
  explicit TPopupMenu(HWND window);

  // Adds a top-level item; call Build once all items are there.
  TMenuItem* Add(std::unique_ptr<TMenuItem> item);
  void Build();

  HMENU Handle() const { return menu_.get(); }
  HWND Window() const { return window_; }
  const std::vector<std::unique_ptr<TMenuItem>>& Items() const { return items_; }

  // Opens the menu at a screen point; returns when it is closed.
  void Popup(int x, int y);
  // Runs the handler of the item with that command; false when none has it.
  bool DispatchCommand(UINT command);

 private:
  HWND window_;
  UniqueMenu menu_;
  std::vector<std::unique_ptr<TMenuItem>> items_;
};

}  // namespace aurivo
