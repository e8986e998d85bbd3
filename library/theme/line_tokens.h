#pragma once

#include <cstddef>
#include <string_view>

namespace aurivo {

// Cuts a layout line into tokens from the left: delimiters before a token are
// skipped, the one after it is consumed. A set that holds a space takes the
// tab as well. The layout loader and the theme checker read lines the same
// way through it.
class LineTokens {
 public:
  explicit LineTokens(std::string_view line) : rest_(line) {}

  std::string_view Next(std::string_view delimiters) {
    const bool withTab = delimiters.find(' ') != std::string_view::npos;
    auto isDelimiter = [&](char c) { return delimiters.find(c) != std::string_view::npos || (withTab && c == '\t'); };
    std::size_t start = 0;
    while (start < rest_.size() && isDelimiter(rest_[start])) ++start;
    std::size_t end = start;
    while (end < rest_.size() && !isDelimiter(rest_[end])) ++end;
    const std::string_view token = rest_.substr(start, end - start);
    rest_ = end < rest_.size() ? rest_.substr(end + 1) : std::string_view();
    return token;
  }

 private:
  std::string_view rest_;
};

}  // namespace aurivo
