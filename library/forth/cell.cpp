#include "library/forth/cell.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "library/forth/errors.h"

namespace aurivo {
namespace {

using namespace forth_text;

std::atomic<char> decimalSeparator{'.'};

[[noreturn]] void InvalidOperation() { throw ValueError(kInvalidOperation); }
[[noreturn]] void InvalidConversion() { throw ValueError(kInvalidConversion); }

double ParseOrFail(const std::string& text) {
  std::optional<double> value = TextToNumber(text);
  if (!value) InvalidConversion();
  return *value;
}

// Which row of the two-operand rules a pair of kinds falls in.
enum class Rule { Invalid, Integer, Real, TextText, Logical };

Rule RuleFor(CellKind a, CellKind b) {
  if (a == CellKind::Unassigned || b == CellKind::Unassigned) return Rule::Invalid;
  if (a == CellKind::Text && b == CellKind::Text) return Rule::TextText;
  const bool aInt = a == CellKind::Integer, bInt = b == CellKind::Integer;
  const bool aWhole = aInt || a == CellKind::Boolean, bWhole = bInt || b == CellKind::Boolean;
  if (aWhole && bWhole && (aInt || bInt)) return Rule::Integer;
  if (a == CellKind::Real || b == CellKind::Real || aInt || bInt) return Rule::Real;
  return Rule::Logical;  // boolean with boolean, text with boolean
}

// The integer value of a cell known to be an integer or a boolean.
std::int64_t WholeValue(const Cell& c) {
  return c.Kind() == CellKind::Integer ? c.AsInteger() : (c.AsBoolean() ? -1 : 0);
}

double TruthValue(const Cell& c) { return c.ToBoolean() ? -1.0 : 0.0; }

enum class Arith { Add, Subtract, Multiply };

double Apply(Arith op, double a, double b) {
  switch (op) {
    case Arith::Add: return a + b;
    case Arith::Subtract: return a - b;
    case Arith::Multiply: return a * b;
  }
  return 0;
}

Cell Arithmetic(Arith op, const Cell& a, const Cell& b) {
  switch (RuleFor(a.Kind(), b.Kind())) {
    case Rule::Invalid: InvalidOperation();
    case Rule::Integer: {
      const std::int64_t x = WholeValue(a), y = WholeValue(b);
      const std::int64_t r = op == Arith::Add ? x + y : op == Arith::Subtract ? x - y : x * y;
      if (r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max())
        return Cell::Integer(static_cast<std::int32_t>(r));
      return Cell::Real(Apply(op, static_cast<double>(x), static_cast<double>(y)));
    }
    case Rule::TextText:
      if (op == Arith::Add) return Cell::Text(a.AsText() + b.AsText());
      return Cell::Real(Apply(op, ParseOrFail(a.AsText()), ParseOrFail(b.AsText())));
    case Rule::Real: return Cell::Real(Apply(op, a.ToReal(), b.ToReal()));
    case Rule::Logical: return Cell::Real(Apply(op, TruthValue(a), TruthValue(b)));
  }
  InvalidOperation();
}

enum class Logic { And, Or, Xor };

Cell Logical(Logic op, const Cell& a, const Cell& b) {
  const Rule rule = RuleFor(a.Kind(), b.Kind());
  if (rule == Rule::Invalid) InvalidOperation();
  if (rule == Rule::Logical) {
    const bool x = a.ToBoolean(), y = b.ToBoolean();
    return Cell::Boolean(op == Logic::And ? (x && y) : op == Logic::Or ? (x || y) : (x != y));
  }
  const std::uint32_t x = static_cast<std::uint32_t>(a.ToInteger());
  const std::uint32_t y = static_cast<std::uint32_t>(b.ToInteger());
  const std::uint32_t r = op == Logic::And ? (x & y) : op == Logic::Or ? (x | y) : (x ^ y);
  return Cell::Integer(static_cast<std::int32_t>(r));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

double RoundHalfEven(double value) {
  if (!std::isfinite(value)) return value;
  double r = std::floor(value);
  const double fraction = value - r;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  return r;
}

std::int32_t RealToInteger(double value) {
  if (!std::isfinite(value)) InvalidConversion();
  const double r = RoundHalfEven(value);
  if (r >= -2147483648.0 && r <= 2147483647.0) return static_cast<std::int32_t>(r);
  double m = std::fmod(r, 4294967296.0);  // exact for doubles
  if (m < 0) m += 4294967296.0;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(m));
}

std::int32_t Cell::ToInteger() const {
  switch (Kind()) {
    case CellKind::Unassigned: return 0;
    case CellKind::Integer: return AsInteger();
    case CellKind::Real: return RealToInteger(AsReal());
    case CellKind::Text: return RealToInteger(ParseOrFail(AsText()));
    case CellKind::Boolean: return AsBoolean() ? -1 : 0;
  }
  return 0;
}

double Cell::ToReal() const {
  switch (Kind()) {
    case CellKind::Unassigned: return 0;
    case CellKind::Integer: return AsInteger();
    case CellKind::Real: return AsReal();
    case CellKind::Text: return ParseOrFail(AsText());
    case CellKind::Boolean: return AsBoolean() ? -1 : 0;
  }
  return 0;
}

std::string Cell::ToText() const {
  switch (Kind()) {
    case CellKind::Unassigned: return {};
    case CellKind::Integer: return std::to_string(AsInteger());
    case CellKind::Real: return RealToText(AsReal());
    case CellKind::Text: return AsText();
    case CellKind::Boolean: return AsBoolean() ? "-1" : "0";
  }
  return {};
}

bool Cell::ToBoolean() const {
  switch (Kind()) {
    case CellKind::Unassigned: return false;
    case CellKind::Integer: return AsInteger() != 0;
    case CellKind::Real: return AsReal() != 0;
    case CellKind::Text: return ParseOrFail(AsText()) != 0;
    case CellKind::Boolean: return AsBoolean();
  }
  return false;
}

Cell Cell::AddCells(const Cell& left, const Cell& right) { return Arithmetic(Arith::Add, left, right); }
Cell Cell::SubtractCells(const Cell& left, const Cell& right) { return Arithmetic(Arith::Subtract, left, right); }
Cell Cell::Multiply(const Cell& left, const Cell& right) { return Arithmetic(Arith::Multiply, left, right); }

Cell Cell::Divide(const Cell& left, const Cell& right) {
  if (RuleFor(left.Kind(), right.Kind()) == Rule::Invalid) InvalidOperation();
  const std::int64_t x = left.ToInteger(), y = right.ToInteger();
  if (y == 0) throw ValueError(kDivisionByZero);
  const std::int64_t q = x / y;
  // -2147483648 / -1 is the one quotient beyond the range; like the other
  // operations it becomes a real rather than wrap.
  if (q > std::numeric_limits<std::int32_t>::max()) return Cell::Real(static_cast<double>(q));
  return Cell::Integer(static_cast<std::int32_t>(q));
}

Cell Cell::And(const Cell& left, const Cell& right) { return Logical(Logic::And, left, right); }
Cell Cell::Or(const Cell& left, const Cell& right) { return Logical(Logic::Or, left, right); }
Cell Cell::Xor(const Cell& left, const Cell& right) { return Logical(Logic::Xor, left, right); }

std::partial_ordering Cell::Compare(const Cell& left, const Cell& right) {
  switch (RuleFor(left.Kind(), right.Kind())) {
    case Rule::Invalid: InvalidOperation();
    case Rule::Integer: return WholeValue(left) <=> WholeValue(right);
    case Rule::Real: return left.ToReal() <=> right.ToReal();
    case Rule::TextText: return left.AsText().compare(right.AsText()) <=> 0;
    case Rule::Logical: return left.ToBoolean() <=> right.ToBoolean();
  }
  InvalidOperation();
}

Cell Cell::Negate(const Cell& cell) {
  switch (cell.Kind()) {
    case CellKind::Integer:
      if (cell.AsInteger() == std::numeric_limits<std::int32_t>::min()) return Cell::Real(2147483648.0);
      return Cell::Integer(-cell.AsInteger());
    case CellKind::Real: return Cell::Real(-cell.AsReal());
    default: InvalidOperation();
  }
}

std::string RealToText(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  if (value == 0) value = 0;  // no "-0"
  char buffer[64];
  const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  std::string text(buffer, r.ptr);
  const char separator = DecimalSeparator();
  if (separator != '.')
    for (char& c : text)
      if (c == '.') c = separator;
  return text;
}

std::optional<double> TextToNumber(std::string_view text) {
  std::size_t i = 0, end = text.size();
  while (i < end && IsBlank(text[i])) ++i;
  while (end > i && IsBlank(text[end - 1])) --end;

  // Rebuilt in the one form from_chars reads, whatever the separator.
  std::string number;
  number.reserve(end - i + 1);
  if (i < end && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') number += '-';
    ++i;
  }
  std::size_t digits = 0;
  for (; i < end && IsDigit(text[i]); ++i, ++digits) number += text[i];
  if (i < end && text[i] == DecimalSeparator()) {
    number += '.';
    for (++i; i < end && IsDigit(text[i]); ++i, ++digits) number += text[i];
  }
  if (digits == 0) return std::nullopt;
  if (i < end && (text[i] == 'e' || text[i] == 'E')) {
    number += 'e';
    ++i;
    if (i < end && (text[i] == '+' || text[i] == '-')) number += text[i++];
    std::size_t exponentDigits = 0;
    for (; i < end && IsDigit(text[i]); ++i, ++exponentDigits) number += text[i];
    if (exponentDigits == 0) return std::nullopt;
  }
  if (i != end) return std::nullopt;

  double value = 0;
  const std::from_chars_result r = std::from_chars(number.data(), number.data() + number.size(), value);
  if (r.ec != std::errc() || r.ptr != number.data() + number.size()) return std::nullopt;
  return value;
}

char DecimalSeparator() { return decimalSeparator.load(std::memory_order_relaxed); }
void SetDecimalSeparator(char separator) { decimalSeparator.store(separator, std::memory_order_relaxed); }

std::string DescribeCell(const Cell& cell) {
  switch (cell.Kind()) {
    case CellKind::Unassigned: return "unassigned";
    case CellKind::Integer: return "integer " + cell.ToText();
    case CellKind::Real: return "real " + cell.ToText();
    case CellKind::Text: return "text " + cell.AsText();
    case CellKind::Boolean: return cell.AsBoolean() ? "boolean true" : "boolean false";
  }
  return {};
}

}  // namespace aurivo
