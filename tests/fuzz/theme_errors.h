#pragma once
// The failures a theme may end in by design: the Forth engine's engine and
// value errors, and the texts that the loaders and picture readers raise as
// plain std::runtime_error. A fuzz target lets exactly these pass; any other
// exception (std::out_of_range, std::bad_alloc, a logic error, some other
// runtime error) or any other text is a fault of the code under test.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "library/base/reporter.h"
#include "library/forth/errors.h"
#include "library/frame/window_words.h"
#include "library/gfx/bmp.h"
#include "library/theme/layout_loader.h"

namespace aurivo::fuzz {

[[noreturn]] inline void Finding(std::string_view what) {
  std::fprintf(stderr, "finding: ");
  for (unsigned char c : what) c >= 0x20 && c < 0x7F ? std::fputc(c, stderr) : std::fprintf(stderr, "\\x%02X", c);
  std::fprintf(stderr, "\n");
  std::abort();
}

// Whether this input holds a NUL byte. Errors carry their text as a C
// string, so a value quoted in one is cut short at such a byte.
inline bool& InputHasNul() {
  static bool hasNul = false;
  return hasNul;
}
inline void SetInput(std::string_view input) { InputHasNul() = input.find('\0') != std::string_view::npos; }

// A theme error's text as it is raised, without a location before it.
inline bool IsPlainThemeErrorText(std::string_view text) {
  auto startsWith = [text](std::string_view start) { return text.substr(0, start.size()) == start; };
  auto endsWith = [text](std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
  };
  namespace t = forth_text;
  static constexpr const char* kExact[] = {
      t::kStackUnderflow, t::kReturnStackUnderflow, t::kCompileOnlyWord, t::kCreateNeedsName, t::kColonInside,
      t::kSemicolonOutside, t::kImmediateInside, t::kStackOverflow, t::kReturnStackOverflow, t::kNestingTooDeep,
      t::kRunsTooLong, t::kMemoryLimit, t::kTextMemoryExhausted, t::kDictionaryFull, t::kNoEngine,
      t::kElseWithoutIf, t::kThenWithoutIf, t::kLoopWithoutDo, t::kAgainWithoutBegin, t::kUntilWithoutBegin,
      t::kInvalidOperation, t::kInvalidConversion, t::kDivisionByZero, t::kRangeCheck, kNoDrawingSurface,
      kBitmapNotValid, "Cannot read XPM data", "XPM image has 0 characters per pixel", "Invalid element code"};
  for (std::string_view exact : kExact)
    if (text == exact) return true;
  static constexpr const char* kStarts[] = {t::kUnknownWord, "List index out of bounds (", "Cannot open file ",
                                            "Cannot read file ", "XPM image is too large ("};
  for (std::string_view start : kStarts)
    if (startsWith(start)) return true;
  if (!startsWith("'")) return false;
  // Only the integer error starts with the quoted value; cut short, its
  // tail is gone.
  return endsWith("' is not a valid integer value") || InputHasNul();
}

// A theme error's text, plain or after the places the XPM reader puts before
// its errors ("line N: " or "FILE, line N: ", nested as its callers add
// theirs). Every "line N: " may end a location, so each start of the rest is
// answered once and kept: a text full of them (a quoted input can be) is
// checked in quadratic time, not in exponential.
inline bool IsThemeErrorText(std::string_view text) {
  std::vector<signed char> known(text.size() + 1, -1);
  std::function<bool(std::size_t)> matches = [&](std::size_t from) -> bool {
    if (known[from] >= 0) return known[from] != 0;
    bool result = IsPlainThemeErrorText(text.substr(from));
    for (std::size_t at = text.find("line ", from); !result && at != std::string_view::npos;
         at = text.find("line ", at + 1)) {
      if (at != from && (at < from + 2 || text.substr(at - 2, 2) != ", ")) continue;
      std::size_t end = at + 5;
      while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
      if (end == at + 5 || text.substr(end, 2) != ": ") continue;
      result = matches(end + 2);
    }
    known[from] = result ? 1 : 0;
    return result;
  };
  return matches(0);
}

inline bool IsThemeError(const std::exception& e) {
  if (dynamic_cast<const ForthFailure*>(&e)) return true;
  return typeid(e) == typeid(std::runtime_error) && IsThemeErrorText(e.what());
}

// Runs the step; a theme error passes, anything else is a finding.
template <class Step>
void OnlyThemeErrors(Step&& step) {
  try {
    step();
  } catch (const std::exception& e) {
    if (!IsThemeError(e)) Finding(std::string(typeid(e).name()) + ": " + e.what());
  } catch (...) {
    Finding("an exception of no standard type");
  }
}

// The loader's boxes must tell theme errors; warnings and the boxes theme
// code opens say what they like.
class ThemeErrorReporter final : public Reporter {
 public:
  int Show(const Report& report) override {
    if (report.caption != kThemeLoadErrorCaption) return 1;
    std::string_view text = report.text;
    const std::size_t end = text.rfind("\rGetLastError returned: ");
    if (end != std::string_view::npos) text = text.substr(0, end);
    if (!IsThemeErrorText(text)) Finding("load error box: " + std::string(text));
    return 1;
  }
};

}  // namespace aurivo::fuzz
