#pragma once
// A small writer of indented JSON for the tools' reports. Texts of theme
// files are 8-bit: bytes above 127 are written as the characters of the
// same value (\u0080 to \u00FF), so that any theme gives valid JSON.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace aurivo {

class JsonWriter {
 public:
  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }

  // The name of the next member of the current object.
  void Key(std::string_view name) {
    BeforeValue();
    AppendQuoted(name);
    out_ += ": ";
    afterKey_ = true;
  }

  void String(std::string_view text) {
    BeforeValue();
    AppendQuoted(text);
  }
  void Number(std::int64_t value) {
    BeforeValue();
    out_ += std::to_string(value);
  }
  void Bool(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
  }
  void Null() {
    BeforeValue();
    out_ += "null";
  }

  // The document so far, ending in a newline once the outermost value is
  // closed.
  const std::string& Text() const { return out_; }

 private:
  struct Level {
    bool empty = true;
  };

  void Open(char bracket) {
    BeforeValue();
    out_ += bracket;
    levels_.push_back(Level{});
  }

  void Close(char bracket) {
    const bool empty = levels_.back().empty;
    levels_.pop_back();
    if (!empty) NewLine();
    out_ += bracket;
    if (levels_.empty()) out_ += '\n';
  }

  void BeforeValue() {
    if (afterKey_) {
      afterKey_ = false;
      return;
    }
    if (levels_.empty()) return;
    if (!levels_.back().empty) out_ += ',';
    levels_.back().empty = false;
    NewLine();
  }

  void NewLine() {
    out_ += '\n';
    out_.append(levels_.size() * 2, ' ');
  }

  void AppendQuoted(std::string_view text) {
    out_ += '"';
    for (const char ch : text) {
      const auto c = static_cast<unsigned char>(ch);
      switch (c) {
        case '"': out_ += "\\\""; break;
        case '\\': out_ += "\\\\"; break;
        case '\b': out_ += "\\b"; break;
        case '\f': out_ += "\\f"; break;
        case '\n': out_ += "\\n"; break;
        case '\r': out_ += "\\r"; break;
        case '\t': out_ += "\\t"; break;
        default:
          if (c < 0x20 || c >= 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04X", c);
            out_ += escaped;
          } else {
            out_ += ch;
          }
      }
    }
    out_ += '"';
  }

  std::string out_;
  std::vector<Level> levels_;
  bool afterKey_ = false;
};

}  // namespace aurivo
