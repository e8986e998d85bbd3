#include "controller/popup_menu.h"

#include <stdexcept>

namespace aurivo {
namespace {

// Commands start above the ids of the dialog buttons.
constexpr UINT kFirstCommand = 100;

}  // namespace

TMenuItem::TMenuItem(std::string name, std::string caption, std::function<void()> onClick)
    : OnClick(std::move(onClick)), name_(std::move(name)), caption_(std::move(caption)) {}

void TMenuItem::SetChecked(bool checked) {
  checked_ = checked;
  if (parentMenu_) ::CheckMenuItem(parentMenu_, command_, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void TMenuItem::SetDefault(bool isDefault) {
  default_ = isDefault;
  if (!parentMenu_) return;
  if (isDefault)
    ::SetMenuDefaultItem(parentMenu_, command_, FALSE);
  else if (::GetMenuDefaultItem(parentMenu_, FALSE, 0) == command_)
    ::SetMenuDefaultItem(parentMenu_, static_cast<UINT>(-1), FALSE);
}

TMenuItem* TMenuItem::Add(std::unique_ptr<TMenuItem> item) {
  items_.push_back(std::move(item));
  return items_.back().get();
}

void TMenuItem::Build(HMENU parent, UINT& nextCommand) {
  parentMenu_ = parent;
  command_ = nextCommand++;
  if (IsSeparator()) {
    ::AppendMenuA(parent, MF_SEPARATOR, command_, nullptr);
    return;
  }
  if (!items_.empty()) {
    ownSubmenu_.reset(::CreatePopupMenu());
    if (!ownSubmenu_) throw std::runtime_error("Cannot create a menu");
    for (auto& item : items_) item->Build(ownSubmenu_.get(), nextCommand);
    if (!::AppendMenuA(parent, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(ownSubmenu_.get()), caption_.c_str()))
      throw std::runtime_error("Cannot build the menu");
    // From here the parent menu owns the submenu and destroys it with itself.
    submenu_ = ownSubmenu_.release();
    // A submenu is found by position, not by command.
    return;
  }
  if (!::AppendMenuA(parent, MF_STRING, command_, caption_.c_str())) throw std::runtime_error("Cannot build the menu");
  SetChecked(checked_);
  if (default_) SetDefault(true);
}

TMenuItem* TMenuItem::FindCommand(UINT command) {
  if (command_ == command && items_.empty() && !IsSeparator()) return this;
  for (auto& item : items_)
    if (TMenuItem* found = item->FindCommand(command)) return found;
  return nullptr;
}

TPopupMenu::TPopupMenu(HWND window) : window_(window) {}

TMenuItem* TPopupMenu::Add(std::unique_ptr<TMenuItem> item) {
  items_.push_back(std::move(item));
  return items_.back().get();
}

void TPopupMenu::Build() {
  menu_.reset(::CreatePopupMenu());
  if (!menu_) throw std::runtime_error("Cannot create a menu");
  UINT next = kFirstCommand;
  for (auto& item : items_) item->Build(menu_.get(), next);
}

void TPopupMenu::Popup(int x, int y) {
  UINT command = static_cast<UINT>(::TrackPopupMenuEx(
      menu_.get(), TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, x, y, window_, nullptr));
  // The posted message also lets the system finish the menu's own switch of
  // the foreground window before anything else happens.
  ::PostMessageA(window_, command ? WM_COMMAND : WM_NULL, command, 0);
}

bool TPopupMenu::DispatchCommand(UINT command) {
  for (auto& item : items_) {
    if (TMenuItem* found = item->FindCommand(command)) {
      if (found->OnClick) found->OnClick();
      return true;
    }
  }
  return false;
}

}  // namespace aurivo
