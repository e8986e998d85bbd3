#include "library/hook/decoration.h"

namespace aurivo {
namespace {

// A window with either has a frame the theme can replace.
constexpr LONG_PTR kFrameStyles = WS_SYSMENU | WS_THICKFRAME;

bool HasMenuBar(HWND window) {
  HMENU menu = ::GetMenu(window);
  return menu && ::IsMenu(menu) && ::GetMenuItemCount(menu) > 0;
}

}  // namespace

Decoration ChooseDecoration(HWND window, TakeMoment moment, LONG_PTR style) {
  const bool framed = (style & kFrameStyles) != 0;
  switch (moment) {
    case TakeMoment::Creation:
      return framed ? Decoration::Framed : Decoration::None;
    case TakeMoment::FirstSizeCalculation:
      if (HWND parent = ::GetParent(window)) return HasMenuBar(parent) ? Decoration::Nested : Decoration::None;
      return framed ? Decoration::Framed : Decoration::Nested;
    case TakeMoment::FoundShown:
      return framed && ::IsWindowVisible(window) ? Decoration::Framed : Decoration::None;
  }
  return Decoration::None;
}

FrameOwner ChooseFrameOwner(LONG_PTR style, bool programAnswersLikeTheSystem) {
  if (!programAnswersLikeTheSystem) return FrameOwner::Program;
  if ((style & WS_CAPTION) != WS_CAPTION) return FrameOwner::System;
  return FrameOwner::Theme;
}

}  // namespace aurivo
