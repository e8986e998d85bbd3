#pragma once
// The value of every Forth stack entry, memory cell and literal: a
// dynamically typed cell rather than a machine word, with the conversions
// and two-operand rules that theme code relies on.
//
// Conversions and operations raise ValueError (errors.h) and touch no
// engine, so they can be used anywhere.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace aurivo {

enum class CellKind : std::uint8_t { Unassigned, Integer, Real, Text, Boolean };

class Cell {
 public:
  Cell() = default;  // unassigned
  static Cell Integer(std::int32_t value) { return Cell(value); }
  static Cell Real(double value) { return Cell(value); }
  static Cell Text(std::string value) { return Cell(std::move(value)); }
  static Cell Boolean(bool value) { return Cell(value); }

  CellKind Kind() const { return static_cast<CellKind>(value_.index()); }
  bool IsText() const { return Kind() == CellKind::Text; }

  // The held value; the cell must be of that kind.
  std::int32_t AsInteger() const { return std::get<std::int32_t>(value_); }
  double AsReal() const { return std::get<double>(value_); }
  const std::string& AsText() const { return std::get<std::string>(value_); }
  bool AsBoolean() const { return std::get<bool>(value_); }

  // Bytes of text the cell holds (0 for the other kinds).
  std::size_t TextSize() const { return IsText() ? AsText().size() : 0; }

  // To integer: a real rounded to the nearest integer, ties to even, and
  // taken modulo 2^32 when it lies outside the 32-bit range (so the mask
  // 4294967295 becomes -1, all bits set); true -1, false 0; a text parsed
  // as a number; unassigned 0. A text that is no number, and an infinite
  // or undefined real, are "Invalid variant type conversion".
  std::int32_t ToInteger() const;
  // As ToInteger, without the rounding.
  double ToReal() const;
  // Decimal integers; reals as RealToText; booleans as "-1" and "0";
  // unassigned as the empty text.
  std::string ToText() const;
  // The truth value of a boolean or a text (a number text is true when
  // nonzero); used where a text meets a boolean.
  bool ToBoolean() const;

  // The two-operand operations. The operand kinds decide the rule:
  //   unassigned either side      -> "Invalid variant operation"
  //   integer/integer, boolean/integer
  //                               -> 32-bit integers; + - * that overflow
  //                                  are done again as reals
  //   real with anything, text with integer
  //                               -> real arithmetic and comparison
  //   text/text                   -> + joins, - * real, byte-wise compare
  //   boolean/boolean, text/boolean
  //                               -> arithmetic on -1 and 0, logic on the
  //                                  truth values, false below true
  // Divide always divides integers, truncating toward zero ("Division by
  // zero" for a zero divisor); And, Or and Xor are bitwise on integers
  // except in the boolean rule, where they are logical.
  static Cell Add(const Cell& left, const Cell& right) {
    if (const auto sum = IntegerFastPath(left, right, +1)) return Cell(*sum);
    return AddCells(left, right);
  }
  static Cell Subtract(const Cell& left, const Cell& right) {
    if (const auto difference = IntegerFastPath(left, right, -1)) return Cell(*difference);
    return SubtractCells(left, right);
  }
  static Cell Multiply(const Cell& left, const Cell& right);
  static Cell Divide(const Cell& left, const Cell& right);
  static Cell And(const Cell& left, const Cell& right);
  static Cell Or(const Cell& left, const Cell& right);
  static Cell Xor(const Cell& left, const Cell& right);
  // Unordered only when a real operand is not a number (NaN).
  static std::partial_ordering Compare(const Cell& left, const Cell& right);
  // Keeps the kind: integers and reals change sign (the one integer with
  // no 32-bit negation becomes a real). Other kinds are an invalid operation.
  static Cell Negate(const Cell& cell);

  // Same kind and same value; for tests and tools, not the Forth "=".
  friend bool operator==(const Cell&, const Cell&) = default;

 private:
  explicit Cell(std::int32_t v) : value_(v) {}
  explicit Cell(double v) : value_(v) {}
  explicit Cell(std::string v) : value_(std::move(v)) {}
  explicit Cell(bool v) : value_(v) {}

  // Counted loops and 1+ add integers all the time: the sum or difference
  // of two integers that stays in range, worked out without the rules.
  static std::optional<std::int32_t> IntegerFastPath(const Cell& a, const Cell& b, int sign) {
    const auto* x = std::get_if<std::int32_t>(&a.value_);
    const auto* y = std::get_if<std::int32_t>(&b.value_);
    if (!x || !y) return std::nullopt;
    const std::int64_t r = static_cast<std::int64_t>(*x) + sign * static_cast<std::int64_t>(*y);
    if (r < INT32_MIN || r > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(r);
  }
  static Cell AddCells(const Cell& left, const Cell& right);
  static Cell SubtractCells(const Cell& left, const Cell& right);

  // In the order of CellKind.
  std::variant<std::monostate, std::int32_t, double, std::string, bool> value_;
};

// Reals as text: general notation with up to 15 significant digits and the
// decimal separator below ("2147483648", "0.5", "1e+20"); INF, -INF, NAN.
// Negative zero is "0".
std::string RealToText(double value);
// A text as a number: optional blanks (spaces, tabs), an optional sign,
// digits with at most one decimal separator, an optional exponent (e or E,
// optional sign, digits), optional blanks. Anything else, or a number beyond the range of
// a real, is none.
std::optional<double> TextToNumber(std::string_view text);
// The nearest whole number, ties to even, whatever the floating-point
// environment of the host program.
double RoundHalfEven(double value);
// A real rounded to the nearest integer, ties to even, as a 32-bit integer
// (modulo 2^32 outside the range); "Invalid variant type conversion" for an
// infinite or undefined real.
std::int32_t RealToInteger(double value);

// The decimal separator of number texts, process-wide because it is the
// user's setting, not an engine's: '.' until the platform sets the user's
// own (the library does so with UseUserLocaleForNumbers, forth_win32.h).
// The C runtime's locale is never consulted.
char DecimalSeparator();
void SetDecimalSeparator(char separator);

// "integer 5", "real 2147483648", "text Hello world", "boolean true",
// "unassigned": how the console and the tests show a cell.
std::string DescribeCell(const Cell& cell);

}  // namespace aurivo
