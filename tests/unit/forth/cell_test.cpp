#include "library/forth/cell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "library/forth/errors.h"

namespace aurivo {
namespace {

using namespace forth_text;

Cell I(std::int32_t v) { return Cell::Integer(v); }
Cell R(double v) { return Cell::Real(v); }
Cell T(const char* v) { return Cell::Text(v); }
Cell B(bool v) { return Cell::Boolean(v); }
const Cell U;

// The result of an operation as the console shows it, or the error text.
template <class Op>
std::string Outcome(Op op) {
  try {
    return DescribeCell(op());
  } catch (const ValueError& e) {
    return std::string("error: ") + e.what();
  }
}

TEST(Cell, Conversions) {
  struct Case {
    Cell cell;
    std::string integer, real, text;
  };
  const Case cases[] = {
      {U, "0", "0", ""},
      {I(-42), "-42", "-42", "-42"},
      {R(2.5), "2", "2.5", "2.5"},  // ties to even
      {R(3.5), "4", "3.5", "3.5"},
      {R(-2.5), "-2", "-2.5", "-2.5"},
      {R(2.6), "3", "2.6", "2.6"},
      {R(4294967295.0), "-1", "4294967295", "4294967295"},  // modulo 2^32: all bits
      {R(2147483648.0), "-2147483648", "2147483648", "2147483648"},
      {R(-4294967297.0), "-1", "-4294967297", "-4294967297"},
      {B(true), "-1", "-1", "-1"},
      {B(false), "0", "0", "0"},
      {T("17"), "17", "17", "17"},
      {T(" 2.5 "), "2", "2.5", " 2.5 "},
      {T("-1e3"), "-1000", "-1000", "-1e3"},
      {T("abc"), "error: " + std::string(kInvalidConversion), "error: " + std::string(kInvalidConversion), "abc"},
      {T(""), "error: " + std::string(kInvalidConversion), "error: " + std::string(kInvalidConversion), ""},
      {R(std::numeric_limits<double>::infinity()), "error: " + std::string(kInvalidConversion), "INF", "INF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(DescribeCell(c.cell));
    EXPECT_EQ(Outcome([&] { return I(c.cell.ToInteger()); }), c.integer.starts_with("error") ? c.integer : "integer " + c.integer);
    EXPECT_EQ(Outcome([&] { return R(c.cell.ToReal()); }), c.real.starts_with("error") ? c.real : "real " + c.real);
    EXPECT_EQ(c.cell.ToText(), c.text);
  }
}

TEST(Cell, RealsAsTextHaveFifteenSignificantDigits) {
  EXPECT_EQ(RealToText(1.0 / 3), "0.333333333333333");
  EXPECT_EQ(RealToText(0.1 + 0.2), "0.3");
  EXPECT_EQ(RealToText(123456789012345678.0), "1.23456789012346e+17");
  EXPECT_EQ(RealToText(1e20), "1e+20");
  EXPECT_EQ(RealToText(0.0001), "0.0001");
  EXPECT_EQ(RealToText(-2147483648.0), "-2147483648");
  EXPECT_EQ(RealToText(std::nan("")), "NAN");
}

TEST(Cell, NumberTexts) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"0", 0},        {"+7", 7},        {"-7", -7},        {"  12\t", 12}, {"1.5", 1.5},   {".5", 0.5},
      {"5.", 5},       {"1e3", 1000},    {"1E-2", 0.01},    {"2e+1", 20},   {"", {}},       {" ", {}},
      {"-", {}},       {".", {}},        {"1e", {}},        {"1e+", {}},    {"1.2.3", {}},  {"1 2", {}},
      {"0x10", {}},    {"$10", {}},      {"inf", {}},       {"nan", {}},    {"1,5", {}},    {"1e999", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(TextToNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(Cell, DecimalSeparatorIsTheUsers) {
  SetDecimalSeparator(',');
  EXPECT_EQ(TextToNumber("1,5"), 1.5);
  EXPECT_EQ(TextToNumber("1.5"), std::nullopt);
  EXPECT_EQ(RealToText(-0.25), "-0,25");
  EXPECT_EQ(Cell::Add(T("2,5"), I(1)), R(3.5));
  SetDecimalSeparator('.');
  EXPECT_EQ(RealToText(-0.25), "-0.25");
}

// The two-operand rules, by the kinds of the operands.
TEST(Cell, OperationsByKindPair) {
  const std::string invalid = "error: " + std::string(kInvalidOperation);
  const std::string conversion = "error: " + std::string(kInvalidConversion);
  struct Case {
    const char* what;
    Cell left, right;
    std::string add, subtract, multiply, divide, andOp, orOp, xorOp;
  };
  const Case cases[] = {
      {"unassigned with integer", U, I(1), invalid, invalid, invalid, invalid, invalid, invalid, invalid},
      {"integer with unassigned", I(1), U, invalid, invalid, invalid, invalid, invalid, invalid, invalid},
      {"integer with integer", I(12), I(10), "integer 22", "integer 2", "integer 120", "integer 1", "integer 8",
       "integer 14", "integer 6"},
      {"integer overflow", I(2147483647), I(-2), "integer 2147483645", "real 2147483649", "real -4294967294",
       "integer -1073741823", "integer 2147483646", "integer -1", "integer -2147483647"},
      {"boolean with integer", B(true), I(6), "integer 5", "integer -7", "integer -6", "integer 0", "integer 6",
       "integer -1", "integer -7"},
      {"integer with boolean", I(6), B(false), "integer 6", "integer 6", "integer 0", "error: Division by zero",
       "integer 0", "integer 6", "integer 6"},
      {"real with integer", R(7.5), I(2), "real 9.5", "real 5.5", "real 15", "integer 4", "integer 0", "integer 10",
       "integer 10"},
      {"integer with real", I(2), R(0.5), "real 2.5", "real 1.5", "real 1", "error: Division by zero", "integer 0",
       "integer 2", "integer 2"},
      {"real with text", R(1.5), T("2"), "real 3.5", "real -0.5", "real 3", "integer 1", "integer 2", "integer 2",
       "integer 0"},
      {"real with boolean", R(1.5), B(true), "real 0.5", "real 2.5", "real -1.5", "integer -2", "integer 2",
       "integer -1", "integer -3"},
      {"text with integer", T("12"), I(10), "real 22", "real 2", "real 120", "integer 1", "integer 8", "integer 14",
       "integer 6"},
      {"text that is no number with integer", T("x"), I(1), conversion, conversion, conversion, conversion,
       conversion, conversion, conversion},
      {"text with text", T("12"), T("10"), "text 1210", "real 2", "real 120", "integer 1", "integer 8",
       "integer 14", "integer 6"},
      {"texts that are no numbers", T("ab"), T("cd"), "text abcd", conversion, conversion, conversion, conversion,
       conversion, conversion},
      {"boolean with boolean", B(true), B(false), "real -1", "real -1", "real 0", "error: Division by zero",
       "boolean false", "boolean true", "boolean true"},
      {"text with boolean", T("5"), B(true), "real -2", "real 0", "real 1", "integer -5", "boolean true",
       "boolean true", "boolean false"},
      {"boolean with text", B(false), T("0"), "real 0", "real 0", "real 0", "error: Division by zero",
       "boolean false", "boolean false", "boolean false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Outcome([&] { return Cell::Add(c.left, c.right); }), c.add);
    EXPECT_EQ(Outcome([&] { return Cell::Subtract(c.left, c.right); }), c.subtract);
    EXPECT_EQ(Outcome([&] { return Cell::Multiply(c.left, c.right); }), c.multiply);
    EXPECT_EQ(Outcome([&] { return Cell::Divide(c.left, c.right); }), c.divide);
    EXPECT_EQ(Outcome([&] { return Cell::And(c.left, c.right); }), c.andOp);
    EXPECT_EQ(Outcome([&] { return Cell::Or(c.left, c.right); }), c.orOp);
    EXPECT_EQ(Outcome([&] { return Cell::Xor(c.left, c.right); }), c.xorOp);
  }
}

TEST(Cell, DivisionTruncatesTowardZero) {
  EXPECT_EQ(Cell::Divide(I(-7), I(2)), I(-3));
  EXPECT_EQ(Cell::Divide(I(7), I(-2)), I(-3));
  EXPECT_EQ(Cell::Divide(I(INT32_MIN), I(-1)), R(2147483648.0));
  EXPECT_EQ(Outcome([] { return Cell::Divide(I(7), I(0)); }), "error: Division by zero");
}

TEST(Cell, ComparisonsByKindPair) {
  using O = std::partial_ordering;
  struct Case {
    const char* what;
    Cell left, right;
    O expected;
  };
  const Case cases[] = {
      {"integers, signed", I(-1), I(1), O::less},
      {"boolean with integer", B(true), I(-1), O::equivalent},
      {"real with integer", R(2.5), I(2), O::greater},
      {"text with integer, as numbers", T("10"), I(9), O::greater},
      {"real with text", R(2.5), T("2.5"), O::equivalent},
      {"real with boolean", R(-1), B(true), O::equivalent},
      {"texts byte-wise", T("abc"), T("abd"), O::less},
      {"texts case-sensitive", T("B"), T("a"), O::less},
      {"shorter common prefix is less", T("ab"), T("abc"), O::less},
      {"texts as texts, not numbers", T("10"), T("9"), O::less},
      {"false below true", B(false), B(true), O::less},
      {"text with boolean", T("0"), B(false), O::equivalent},
      {"undefined real", R(std::nan("")), I(0), O::unordered},
  };
  for (const Case& c : cases) EXPECT_EQ(Cell::Compare(c.left, c.right), c.expected) << c.what;
  EXPECT_THROW(Cell::Compare(U, I(0)), ValueError);
  EXPECT_THROW(Cell::Compare(T("x"), I(0)), ValueError);
}

TEST(Cell, NegationKeepsTheKind) {
  EXPECT_EQ(Cell::Negate(I(5)), I(-5));
  EXPECT_EQ(Cell::Negate(R(2147483648.0)), R(-2147483648.0));
  EXPECT_EQ(Cell::Negate(I(INT32_MIN)), R(2147483648.0));
  EXPECT_THROW(Cell::Negate(T("1")), ValueError);
}

}  // namespace
}  // namespace aurivo
