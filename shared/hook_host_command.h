#pragma once
// The command line by which the 32-bit controller starts the 64-bit hook
// host beside it, and its reading. Portable: it only works on text.
//
//   aurivohost64.exe --controller PROCESS --stop EVENT
//
// PROCESS and EVENT are handles, in hexadecimal, that the host inherits: the
// controller's process, which ends the host when it ends, and an event that
// the controller sets to have the host give its windows back and end.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace aurivo {

inline constexpr const char* kHookHostFileName = "aurivohost64.exe";

struct HookHostCommand {
  // Kernel handle values fit in 32 bits in processes of either width.
  std::uint32_t ControllerProcess = 0;
  std::uint32_t StopEvent = 0;
};

inline std::string FormatHookHostArguments(const HookHostCommand& command) {
  char text[64];
  std::snprintf(text, sizeof text, "--controller %X --stop %X", static_cast<unsigned>(command.ControllerProcess),
                static_cast<unsigned>(command.StopEvent));
  return text;
}

namespace detail {

inline std::optional<std::uint32_t> ParseHexHandle(std::string_view text) {
  if (text.empty() || text.size() > 8) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : text) {
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  if (value == 0) return std::nullopt;
  return value;
}

}  // namespace detail

// Reads the arguments after the program's name (as the command line gives
// them, the program's name possibly first and quoted). None unless both
// handles are there and non-zero: without them the host would have nothing
// to stop it and must not start.
inline std::optional<HookHostCommand> ParseHookHostArguments(std::string_view line) {
  std::optional<std::uint32_t> controller, stop;
  std::string_view pending;
  while (!line.empty()) {
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) break;
    line.remove_prefix(start);
    std::size_t end;
    std::string_view word;
    if (line.front() == '"') {
      end = line.find('"', 1);
      word = line.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1);
      end = end == std::string_view::npos ? line.size() : end + 1;
    } else {
      end = std::min(line.find_first_of(" \t"), line.size());
      word = line.substr(0, end);
    }
    line.remove_prefix(end);
    if (pending == "--controller") {
      controller = detail::ParseHexHandle(word);
      if (!controller) return std::nullopt;
    } else if (pending == "--stop") {
      stop = detail::ParseHexHandle(word);
      if (!stop) return std::nullopt;
    }
    pending = (pending.empty() && (word == "--controller" || word == "--stop")) ? word : std::string_view();
  }
  if (!controller || !stop) return std::nullopt;
  return HookHostCommand{*controller, *stop};
}

}  // namespace aurivo
