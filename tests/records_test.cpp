// Tests of the record layer: field editing, field decoding, layouts, the
// carriage control of the report, the console records, the error line and
// the clock strings. Each test is a table of cases, one row per case.
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/clock.hpp"
#include "records/connection.hpp"
#include "records/decode.hpp"
#include "records/edit.hpp"
#include "records/layout.hpp"
#include "records/record.hpp"
#include "records/severe.hpp"

namespace pierlive::records {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;

// ---------------------------------------------------------------------------
// Helpers

std::string edited_int(int width, std::int32_t value) {
  std::string out(static_cast<std::size_t>(width), '?');
  edit_int(out.data(), width, value);
  return out;
}

std::string edited_real(int width, int decimals, float value) {
  std::string out(static_cast<std::size_t>(width), '?');
  edit_real(out.data(), width, decimals, value);
  return out;
}

std::string edited_text(int width, std::string_view text) {
  std::string out(static_cast<std::size_t>(width), '?');
  edit_text(out.data(), width, text);
  return out;
}

// A layout parsed at run time, for tables; the text must outlive it.
Layout parsed(std::string_view text) {
  LayoutParse p = parse_layout(text);
  EXPECT_EQ(p.error, nullptr) << "layout " << text << " at " << p.at;
  return p.layout;
}


bool decode(std::string_view text, const Layout& layout, std::initializer_list<InItem> items) {
  return decode_records(text, layout, std::span<const InItem>(items.begin(), items.size()));
}

std::string repeat(std::string_view s, int n) {
  std::string out;
  for (int k = 0; k < n; ++k) out += s;
  return out;
}

// Bytes as two-digit upper-case hex separated by blanks: "0C 0D 0A".
std::string hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char b : bytes) {
    if (!out.empty()) out += ' ';
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

// The report bytes of the records, with the end of the run or without.
std::string print_file(const std::vector<std::string_view>& recs, bool finish) {
  std::string bytes;
  PrintFile file;
  file.bytes().attach_memory(&bytes);
  for (std::string_view r : recs) file.record(r);
  if (finish) {
    EXPECT_TRUE(file.finish());
  } else {
    EXPECT_TRUE(file.bytes().flush());
  }
  return bytes;
}

// ---------------------------------------------------------------------------
// Output editing

TEST(EditInt, Fields) {
  struct Case {
    int width;
    std::int32_t value;
    const char* expected;
  };
  const Case cases[] = {
      {2, -5, "-5"},
      {2, -10, "**"},  // the sign counts
      {6, 1000000, "******"},
      {6, 999999, "999999"},
      {3, 0, "  0"},
      {1, 0, "0"},
      {1, 7, "7"},
      {1, -1, "*"},
      {3, 42, " 42"},
      {5, -123, " -123"},
      {8, 12345, "   12345"},
      {11, INT32_MIN, "-2147483648"},
      {10, INT32_MIN, "**********"},
      {10, INT32_MAX, "2147483647"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(edited_int(c.width, c.value), c.expected) << "I" << c.width << " of " << c.value;
  }
}

TEST(EditReal, Fields) {
  struct Case {
    int width;
    int decimals;
    float value;
    const char* expected;
  };
  const Case cases[] = {
      // Plain values, right-justified.
      {6, 4, 1.0f, "1.0000"},
      {7, 3, 12.5f, " 12.500"},
      {6, 3, 4.0f, " 4.000"},
      {9, 2, -273.15f, "  -273.15"},
      {6, 2, -9.999f, "-10.00"},  // rounding carries into the integer part
      {12, 1, 16777216.0f, "  16777216.0"},
      {15, 3, 3.0e10f, "30000001024.000"},  // the stored value, not 3E10
      // Ties at the exact binary value go to the even last digit.
      {6, 3, 0.0625f, " 0.062"},
      {6, 3, 0.1875f, " 0.188"},
      {7, 3, 2.0625f, "  2.062"},
      {6, 4, 0.03125f, "0.0312"},
      {6, 4, 0.09375f, "0.0938"},
      {6, 3, -0.0625f, "-0.062"},
      {4, 0, 2.5f, "  2."},
      {4, 0, 3.5f, "  4."},
      // Not ties: the stored value lies to one side of the decimal midpoint.
      {5, 2, 0.015f, " 0.01"},  // 0.01499999966...
      {5, 2, 0.045f, " 0.05"},  // 0.04500000178...
      {5, 2, 2.675f, " 2.67"},  // 2.67499995231...
      // Zero: no sign, whatever the sign of the value.
      {6, 3, -0.0004f, " 0.000"},
      {6, 3, -0.0f, " 0.000"},
      {6, 3, 0.0f, " 0.000"},
      {5, 3, -0.0004f, "0.000"},
      {4, 3, 0.0f, ".000"},
      // The 0 before the point only when the field has room for it.
      {6, 4, 0.5f, "0.5000"},
      {6, 4, -0.5f, "-.5000"},
      {7, 3, 0.5f, "  0.500"},
      {7, 3, -0.5f, " -0.500"},
      {5, 3, -0.25f, "-.250"},
      {4, 3, 0.25f, ".250"},
      {3, 0, 0.4f, " 0."},
      // Too wide: asterisks only.
      {7, 3, 999.9996f, "*******"},  // rounds to 1000.000, eight columns
      {6, 4, 10.0f, "******"},
      {6, 3, 123.456f, "******"},
      {5, 3, -10.0f, "*****"},
      {4, 3, -0.25f, "****"},
      {5, 2, -9.999f, "*****"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(edited_real(c.width, c.decimals, c.value), c.expected)
        << "F" << c.width << "." << c.decimals << " of " << c.value;
  }
}

TEST(EditText, Fields) {
  struct Case {
    int width;
    std::string_view text;
    const char* expected;
  };
  const Case cases[] = {
      {5, "AB", "   AB"},  // wider: blanks first
      {2, "ABCD", "AB"},    // narrower: the first w characters
      {4, "ABCD", "ABCD"},
      {3, "", "   "},
      {1, "X   ", "X"},  // text word: A1 writes the first character
      {4, "X   ", "X   "},
      {6, "X   ", "  X   "},
      {9, "02-DEC-08", "02-DEC-08"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(edited_text(c.width, c.text), c.expected) << "A" << c.width << " of '" << c.text << "'";
  }
}

// ---------------------------------------------------------------------------
// Input decoding

TEST(DecodeInt, Fields) {
  struct Case {
    std::string_view field;
    std::int32_t expected;
  };
  const Case cases[] = {
      {"   12", 12},
      {"12   ", 12},  // blanks are ignored, not zeros
      {" 1 2 ", 12},
      {"     ", 0},  // all blank
      {"", 0},
      {"-7", -7},
      {"- 7", -7},
      {"+7", 7},
      {"007", 7},
      {"-0", 0},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
  };
  for (const Case& c : cases) {
    std::int32_t v = -999;
    EXPECT_TRUE(decode_int(c.field, v)) << "'" << c.field << "'";
    EXPECT_EQ(v, c.expected) << "'" << c.field << "'";
  }

  const std::string_view bad[] = {"1.5", "12A", "1-2", "--1", "+-1", "1E2", "/", "2147483648", "-", " + "};
  for (std::string_view field : bad) {
    std::int32_t v = 0;
    EXPECT_FALSE(decode_int(field, v)) << "'" << field << "'";
  }
}

TEST(DecodeReal, Fields) {
  struct Case {
    std::string_view field;
    int decimals;
    float expected;
  };
  const Case cases[] = {
      // Implied decimals: digits without a point, blanks not counted.
      {"  4000", 3, 4.0f},
      {"15    ", 3, 0.015f},
      {"    15", 3, 0.015f},
      {"7500", 3, 7.5f},
      {"75  ", 3, 0.075f},
      {"   5", 3, 0.005f},
      {"1 5", 1, 1.5f},
      {"12345", 0, 12345.0f},
      // A point fixes the value wherever it stands; d is not used.
      {"1.5   ", 3, 1.5f},
      {"   1.5", 3, 1.5f},
      {" 1.5  ", 3, 1.5f},
      {"1 . 5 ", 3, 1.5f},
      {"7.5 ", 3, 7.5f},
      {" 7.5", 3, 7.5f},
      {"   12.", 3, 12.0f},
      {"  .05", 1, 0.05f},
      {"0.1", 0, 0.1f},
      // All blank is zero.
      {"      ", 3, 0.0f},
      {"", 2, 0.0f},
      // Signs.
      {"  -1.5", 3, -1.5f},
      {"+1.5", 3, 1.5f},
      {"- 15", 1, -1.5f},
      {"-.25", 3, -0.25f},
      // Exponents with E or D; without a point the implied decimals still apply.
      {"1.5E2 ", 3, 150.0f},
      {"1.5E+2", 3, 150.0f},
      {"1.5D-1", 3, 0.15f},
      {"-2.E+1", 3, -20.0f},
      {"15E2  ", 3, 1.5f},
      {"1.5 E 2", 3, 150.0f},
      {"1E-50", 0, 0.0f},
      {"2.E0", 3, 2.0f},
      {"4.0E-0", 3, 4.0f},
      {"0E9", 3, 0.0f},
      // The nearest single-precision value, rounded once: 16777217 is a tie
      // between 16777216 and 16777218; the second lies a hair above the
      // midpoint of 1 and the next float, where a detour through double
      // would land exactly on the midpoint and round down.
      {"16777217", 0, 16777216.0f},
      {"1.000000059604644776", 0, 1.00000011920928955078125f},
  };
  for (const Case& c : cases) {
    float v = -999.0f;
    EXPECT_TRUE(decode_real(c.field, c.decimals, v)) << "'" << c.field << "' d=" << c.decimals;
    EXPECT_EQ(v, c.expected) << "'" << c.field << "' d=" << c.decimals;
  }

  // An exponent letter needs an integer after it, and a sign, point or
  // exponent needs digits before it.
  const std::string_view bad[] = {"1.5X", "1-5", "1.5.", "1.2.3", "--1", "+-1", "1.5E2.", "1.5EE2", "A", "1/2",
                                  "2.E", "4.0E", "E", "  E ", "1.5E+", "1.5D-", "E5", ".E1", "-", ".", " - . "};
  for (std::string_view field : bad) {
    float v = 0.0f;
    EXPECT_FALSE(decode_real(field, 3, v)) << "'" << field << "'";
  }
}

// An option's number: the real form of a field written out in full, with
// no blank, no implied decimals and nothing a library reader would also take.
TEST(DecodeNumber, TheDeckFormInFull) {
  struct Case {
    std::string_view text;
    double value;
  };
  for (const Case& c : {Case{"66.4", 66.4}, {"+66.4", 66.4}, {"-0.5", -0.5}, {"5.", 5.0}, {".5", 0.5},
                        {"40", 40.0}, {"6.64E1", 66.4}, {"664D-1", 66.4}, {"1.5e+2", 150.0}, {"1d0", 1.0},
                        {"1e999", HUGE_VAL}, {"-1e999", -HUGE_VAL}, {"1e-999", 0.0}}) {
    double v = -1;
    EXPECT_TRUE(decode_number(c.text, v)) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
  for (std::string_view text : {"", " 5", "5 ", "6 6", "0x10", "0x1p3", "inf", "nan", "-inf", "1e", "1e+", ".", "-",
                                "+", "e5", ".e1", "1,5", "1.2.3", "++1", "1.5E2.", "16.0X0", "1_000"}) {
    double v = 0;
    EXPECT_FALSE(decode_number(text, v)) << "'" << text << "'";
  }
}

TEST(DecodeText, Fields) {
  struct Case {
    std::string_view field;
    int length;
    std::string_view expected;
  };
  const Case cases[] = {
      {"X", 4, "X   "},       // A1 into a text word
      {"ABC", 4, "ABC "},     // A3
      {"ABCD", 4, "ABCD"},    // A4
      {"ABCDEF", 4, "CDEF"},  // wider field: its rightmost characters
      {"Y", 1, "Y"},
      {" ", 1, " "},
      {"deck.dat", 9, "deck.dat "},
  };
  for (const Case& c : cases) {
    std::string text(static_cast<std::size_t>(c.length), '?');
    decode_text(c.field, text.data(), c.length);
    EXPECT_EQ(text, c.expected) << "'" << c.field << "' into " << c.length;
  }
}

TEST(DecodeRecords, CommaEndsANumericField) {
  static constexpr Layout kLayout = layout("(F6.3, 2F5.3)");
  struct Case {
    std::string_view text;
    float a, b, c;
  };
  const Case cases[] = {
      {"15    \n", 0.015f, 0.0f, 0.0f},
      {"1.5,2\n", 1.5f, 0.002f, 0.0f},  // 2 and blanks: no point, implied decimals
      {"1.5,2.5,3\n", 1.5f, 2.5f, 0.003f},
      {",,1.5\n", 0.0f, 0.0f, 1.5f},  // empty fields read 0
      {"  4000  1.5    7\n", 4.0f, 1.5f, 0.007f},
  };
  for (const Case& c : cases) {
    float a = -1, b = -1, d = -1;
    EXPECT_TRUE(decode(c.text, kLayout, {a, b, d})) << c.text;
    EXPECT_EQ(a, c.a) << c.text;
    EXPECT_EQ(b, c.b) << c.text;
    EXPECT_EQ(d, c.c) << c.text;
  }
  // A comma ends integer fields too; text fields keep it.
  std::int32_t i = -1, j = -1;
  std::array<char, 4> w{};
  EXPECT_TRUE(decode("7,12,A,B\n", layout("(I3, I3, A3)"), {i, j, w}));
  EXPECT_EQ(i, 7);
  EXPECT_EQ(j, 12);
  EXPECT_EQ(std::string_view(w.data(), 4), "A,B ");
}

TEST(DecodeRecords, ShortAndLongRecords) {
  static constexpr Layout kLayout = layout("(I3, F6.3, A4, I2)");
  struct Case {
    std::string_view text;
    std::int32_t i;
    float x;
    std::string_view word;
    std::int32_t j;
  };
  const Case cases[] = {
      {"\n", 0, 0.0f, "    ", 0},
      {" 12\n", 12, 0.0f, "    ", 0},
      {"  1  15\n", 1, 0.015f, "    ", 0},  // the F6.3 field reads "  15  "
      {"  1   1.5AB\n", 1, 1.5f, "AB  ", 0},
      {"  1   1.5ABCD 7\n", 1, 1.5f, "ABCD", 7},
      {"  1   1.5ABCD 7 junk beyond\n", 1, 1.5f, "ABCD", 7},  // columns beyond are ignored
      {"  1   1.5ABCD 7\r\n", 1, 1.5f, "ABCD", 7},            // CR before LF is not data
      {"  1   1.5ABCD 7", 1, 1.5f, "ABCD", 7},                // last line without its line feed
  };
  for (const Case& c : cases) {
    std::int32_t i = -1, j = -1;
    float x = -1;
    std::array<char, 4> word{'?', '?', '?', '?'};
    EXPECT_TRUE(decode(c.text, kLayout, {i, x, word, j})) << c.text;
    EXPECT_EQ(i, c.i) << c.text;
    EXPECT_EQ(x, c.x) << c.text;
    EXPECT_EQ(std::string_view(word.data(), 4), c.word) << c.text;
    EXPECT_EQ(j, c.j) << c.text;
  }
}

TEST(DecodeRecords, TextItems) {
  // A file name: 24 elements of one character.
  struct Case {
    std::string_view reply;
    std::string_view name;
  };
  const Case cases[] = {
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123\n", "ABCDEFGHIJKLMNOPQRSTUVWX"},
      {"pier01.dat\n", "pier01.dat              "},
      {"\n", "                        "},
  };
  for (const Case& c : cases) {
    std::array<char, 24> name{};
    name.fill('?');
    std::vector<InItem> items;
    for (char& ch : name) items.emplace_back(&ch, 1);
    EXPECT_TRUE(decode_records(c.reply, layout("(24A1)"), items)) << c.reply;
    EXPECT_EQ(std::string_view(name.data(), name.size()), c.name) << c.reply;
  }

  std::array<char, 1> answer{'?'};
  EXPECT_TRUE(decode("\n", layout("(A1)"), {answer}));
  EXPECT_EQ(answer[0], ' ');
  EXPECT_TRUE(decode("yes\n", layout("(A1)"), {answer}));
  EXPECT_EQ(answer[0], 'y');

  // Text words filled from A1, A3 and A4 fields.
  std::array<char, 4> a{}, b{}, c{};
  EXPECT_TRUE(decode("XABCDEFG\n", layout("(A1, A3, A4)"), {a, b, c}));
  EXPECT_EQ(std::string_view(a.data(), 4), "X   ");
  EXPECT_EQ(std::string_view(b.data(), 4), "ABC ");
  EXPECT_EQ(std::string_view(c.data(), 4), "DEFG");
}

TEST(DecodeRecords, SlashesAndReversion) {
  std::int32_t a = -1, b = -1, c = -1;
  // / ignores the rest of the record and goes on with the next.
  EXPECT_TRUE(decode(" 12 34\n 56\n", layout("(I3/I3)"), {a, b}));
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, 56);
  // Items left at the end of the layout read further records.
  EXPECT_TRUE(decode(" 1 9\n 2\n 3\n", layout("(I2)"), {a, b, c}));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 3);
  // Reversion to the last top-level group, skipping the leading field.
  float x = -1, y = -1, z = -1;
  EXPECT_TRUE(decode(" 5 1.0 2.0\n 3.0\n", layout("(I2, 2(F4.1))"), {a, x, y, z}));
  EXPECT_EQ(a, 5);
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(y, 2.0f);
  EXPECT_EQ(z, 3.0f);
}

TEST(DecodeRecords, BadCharacters) {
  std::int32_t i = 0;
  float x = 0;
  EXPECT_FALSE(decode("1A\n", layout("(I2)"), {i}));
  EXPECT_FALSE(decode("  1.5X\n", layout("(F6.3)"), {x}));
  // The bad character is found in a later record too.
  EXPECT_FALSE(decode(" 1\n x\n", layout("(I2)"), {i, i}));
  // Beyond the fields the layout asks for, anything goes.
  EXPECT_TRUE(decode(" 1xyz\n", layout("(I2)"), {i}));
  EXPECT_EQ(i, 1);
}

// ---------------------------------------------------------------------------
// Layouts

TEST(LayoutParse, MalformedLayoutsAreRejected) {
  const std::string_view cases[] = {
      "",
      "I2",
      "(",
      "('ABC)",
      "(I2",
      "(I2, F6.3",
      "(Q5)",
      "(I2))",
      "(I2) X",
      "(I)",
      "(F6)",
      "(F6.)",
      "(I2 I3)",
      "(2'AB')",
      "(0I2)",
      "(I2,)",
      "(I1000)",
      "((((((((((I2))))))))))",
      "(I1,I1,I1,I1,I1,I1,I1,I1,I1,I1,I1,I1,I1,I1,I1,I1,I1,I1,I1,I1,"
      "I1,I1,I1,I1,I1,I1,I1,I1,I1,I1,I1,I1,I1,I1,I1,I1,I1,I1,I1,I1,I1)",
      // Repeats that would take a billion steps to write next to nothing.
      "(999(999(999('x'))))",
      "(999(999(999(999()))))",
      "(999(999(999(/))))",
      "(999(999(999X)))",
  };
  for (std::string_view text : cases) {
    LayoutParse p = parse_layout(text);
    EXPECT_NE(p.error, nullptr) << text;
    EXPECT_GE(p.at, 0) << text;
    EXPECT_LE(p.at, static_cast<int>(text.size())) << text;
  }
}

TEST(LayoutParse, WellFormedLayouts) {
  const std::string_view cases[] = {
      "()",
      "(/)",
      "(I2/I3)",
      "(/'TEXT')",
      "(' ENTER INPUT FILE NAME:', $)",
      "( 2 ( I 2 , 1X ) , F 6 . 3 )",
      "(' 61LL', I2, I2, 12(I6))",
      "(1X, 20F6.3)",
      "(2(I1, 3(A1, 2X)), /, 'END')",
  };
  for (std::string_view text : cases) {
    LayoutParse p = parse_layout(text);
    EXPECT_EQ(p.error, nullptr) << text << ": " << p.error;
  }
}

TEST(LayoutRecords, FieldsLiteralsAndSkips) {
  struct Case {
    std::string_view layout;
    std::vector<OutItem> items;
    std::string expected;
  };
  const Case cases[] = {
      {"(5X, I2, 10X, F6.4, 8X, F7.3)",
       {3, 0.25f, 12.5f},
       "      3          0.2500         12.500\n"},  // 38 characters
      {"(' CASE', I3, 2X, A4, F6.2)", {12, "X   ", -1.5f}, " CASE 12  X    -1.50\n"},
      // Trailing skips add nothing; inner ones are blanks.
      {"(' A', 3X)", {}, " A\n"},
      {"(I2, 5X)", {7}, " 7\n"},
      {"(5X)", {}, "\n"},
      {"(3X, 'B')", {}, "   B\n"},
      // Items used up: go on through literals, stop at the next data field.
      {"(I2, ' X', I2, ' Y')", {12}, "12 X\n"},
      {"(' N=', I2)", {}, " N=\n"},
      // Slashes end records; one call ends with a complete record.
      {"(I2/I2)", {12, 34}, "12\n34\n"},
      {"(I2, /)", {12}, "12\n\n"},
      {"(/, /, /, /, '  FOR PIER PROGRAM INPUT', /, /)", {}, "\n\n\n\n  FOR PIER PROGRAM INPUT\n\n\n"},
      // Repeats and nested groups.
      {"(3I2)", {1, 2, 3}, " 1 2 3\n"},
      {"(2(I1, 2('-', A1)))", {1, "a", "b", 2, "c", "d"}, "1-a-b2-c-d\n"},
      // Asterisks in one field leave the rest of the record alone.
      {"(I2, F5.3, I3)", {100, 10.0f, 5}, "*******  5\n"},
      // A without a width is as wide as its text.
      {"('<', A, '>', A, '|')", {"abc", ""}, "<abc>|\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(edit_records(parsed(c.layout), c.items), c.expected) << c.layout;
  }
}

TEST(LayoutRecords, ReversionToTheLastTopLevelGroup) {
  auto ints = [](int from, int to) {
    std::vector<OutItem> v;
    for (int k = from; k <= to; ++k) v.emplace_back(k);
    return v;
  };
  auto reals = [](int n, float value) { return std::vector<OutItem>(static_cast<std::size_t>(n), OutItem(value)); };

  struct Case {
    std::string_view layout;
    std::vector<OutItem> items;
    std::string expected;
  };
  const Case cases[] = {
      {"(' 61LL', I2, I2, 12(I6))", ints(1, 20),
       " 61LL 1 2     3     4     5     6     7     8     9    10    11    12    13    14\n"
       "    15    16    17    18    19    20\n"},
      // Continues with F7.3 from column 1; no trailing blanks from the 3X.
      {"(25X, 10(F7.3, 3X))", reals(12, 1.5f),
       std::string(25, ' ') + repeat("  1.500   ", 9) + "  1.500\n" + "  1.500     1.500\n"},
      // No group: taken up again from the first descriptor, 1X included.
      {"(1X, 20F6.3)", reals(22, 0.25f), " " + repeat(" 0.250", 20) + "\n" + " " + repeat(" 0.250", 2) + "\n"},
      // The group comes back with its full repeat count each time.
      {"(' ', I1, 2(I2))", ints(1, 6), " 1 2 3\n 4 5\n 6\n"},
      // The rightmost top-level group, with its nested group and what follows it.
      {"(I1, 2(I1, 3(I1)), I2)", [] {
         std::vector<OutItem> v;
         for (int k = 1; k <= 10; ++k) v.emplace_back(k);
         v.emplace_back(7);
         v.emplace_back(8);
         return v;
       }(),
       "12345678910\n78\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(edit_records(parsed(c.layout), c.items), c.expected) << c.layout;
  }
}

// ---------------------------------------------------------------------------
// Carriage control of the report

TEST(CarriageControl, Bytes) {
  struct Case {
    std::vector<std::string_view> records;
    const char* at_end;     // after the end of the run
    const char* before_end; // everything flushed, the run not yet ended
  };
  const Case cases[] = {
      // The worked example: 1 alone, blank AB, 0CD, blank EF.
      {{"1", " AB", "0CD", " EF"},
       "0C 0D 0A 41 42 0D 0A 0A 43 44 0D 0A 45 46 0D 0A",
       "0C 0D 0A 41 42 0D 0A 0A 43 44 0D 0A 45 46 0D"},
      // An empty record is an empty line.
      {{" AB", "", " CD"}, "41 42 0D 0A 0D 0A 43 44 0D 0A", "41 42 0D 0A 0D 0A 43 44 0D"},
      // A first record starting with 0 begins the file with a bare line feed.
      {{"0AB"}, "0A 41 42 0D 0A", "0A 41 42 0D"},
      // The line before a new page ends in 0D alone; the owed line feed is dropped.
      {{" AB", "1CD"}, "41 42 0D 0C 43 44 0D 0A", "41 42 0D 0C 43 44 0D"},
      {{"1"}, "0C 0D 0A", "0C 0D"},
      // + overprints: the owed line feed is dropped.
      {{" AB", "+__"}, "41 42 0D 5F 5F 0D 0A", "41 42 0D 5F 5F 0D"},
      // $: a line feed if owed, the text, no carriage return.
      {{" AB", "$CD", " EF"}, "41 42 0D 0A 43 44 0A 45 46 0D 0A", "41 42 0D 0A 43 44 0A 45 46 0D"},
      {{"$CD"}, "43 44 0A", "43 44"},
      // A zero byte: the text only.
      {{" AB", "\0CD"sv, " EF"}, "41 42 0D 43 44 0A 45 46 0D 0A", "41 42 0D 43 44 0A 45 46 0D"},
      // Any other character acts as a blank.
      {{"XAB", "9CD"}, "41 42 0D 0A 43 44 0D 0A", "41 42 0D 0A 43 44 0D"},
      // Nothing written: nothing owed.
      {{}, "", ""},
  };
  for (const Case& c : cases) {
    std::string trace;
    for (std::string_view r : c.records) trace += "[" + hex(r) + "]";
    EXPECT_EQ(hex(print_file(c.records, true)), c.at_end) << trace;
    EXPECT_EQ(hex(print_file(c.records, false)), c.before_end) << trace;
  }
}

TEST(CarriageControl, WritesToTheReportAndTheEndOfTheRun) {
  // Both ends of a run, the normal one and the error path, write the owed
  // line feed.
  for (bool quietly : {false, true}) {
    std::string bytes;
    Connections c;
    c.output.bytes().attach_memory(&bytes);
    c.output_open = true;
    static constexpr Layout kPage = layout("('1', 'PIER', /, ' ', I3, /, '0', F6.3)");
    writef(c, Unit::Output, kPage, {7, 2.5f});
    static constexpr Layout kBlank = layout("(5X)");
    writef(c, Unit::Output, kBlank);
    if (quietly) {
      c.close_quietly();
    } else {
      c.close();
    }
    EXPECT_EQ(bytes, "\fPIER\r\n  7\r\n\n 2.500\r\n\r\n") << (quietly ? "error path" : "normal end");
  }
}

// ---------------------------------------------------------------------------
// Console records, replies and the errors of a read

TEST(RecordConsole, PromptsAndListDirectedLines) {
  std::string out;
  Connections c;
  c.console_out.attach_memory(&out);
  static constexpr Layout kPrompt = layout("(' ENTER INPUT FILE NAME:', $)");
  writef(c, Unit::Console, kPrompt);
  ASSERT_TRUE(c.console_out.flush());
  EXPECT_EQ(out, " ENTER INPUT FILE NAME:");  // the cursor stays behind the colon

  out.clear();
  writef(c, Unit::Console, layout("(' A', /, '1B', I3)"), {5});
  writel(c, {"DO YOU WANT", " TO GO ON?"});
  writel(c, {"EXITING PROGRAM"});
  ASSERT_TRUE(c.console_out.flush());
  // Column 1 is written unchanged on the console.
  EXPECT_EQ(out, " A\n1B  5\n DO YOU WANT TO GO ON?\n EXITING PROGRAM\n");
}

TEST(RecordConsole, RepliesAreReadAfterThePrompt) {
  std::string out;
  Connections c;
  c.console_out.attach_memory(&out);
  c.console_in.attach_memory("  pier01.dat   and more characters\ny\n");
  static constexpr Layout kPrompt = layout("(' ENTER INPUT FILE NAME:', $)");
  writef(c, Unit::Console, kPrompt);
  std::array<char, 24> name{};
  std::vector<InItem> items;
  for (char& ch : name) items.emplace_back(&ch, 1);
  ASSERT_TRUE(readf(c, Unit::Console, layout("(24A1)"), items, false));
  EXPECT_EQ(out, " ENTER INPUT FILE NAME:");  // on the screen before the reply is read
  EXPECT_EQ(std::string_view(name.data(), name.size()), "  pier01.dat   and more ");

  std::array<char, 1> answer{};
  ASSERT_TRUE(readf(c, Unit::StandardInput, layout("(A1)"), {answer}));
  EXPECT_EQ(answer[0], 'y');
}

// The error a call ends the run with; a default one (number 0) when it
// returns normally instead.
template <class Call>
Severe severe_from(Call&& call) {
  try {
    call();
  } catch (const Severe& e) {
    return e;
  }
  return Severe{0, Unit::Input, ""};
}

TEST(RecordRead, EndOfFileAndConversionErrors) {
  static constexpr Layout kCard = layout("(I5, F10.3)");
  Connections c;
  c.input_name = "/decks/./pier.dat";
  c.input.attach_memory("skipped\n    3      12.5\n");
  std::int32_t n = 0;
  float x = 0;

  // A read with no items still takes a record.
  ASSERT_TRUE(readf(c, Unit::Input, kCard, {}, true));
  ASSERT_TRUE(readf(c, Unit::Input, kCard, {n, x}, true));
  EXPECT_EQ(n, 3);
  EXPECT_EQ(x, 12.5f);
  // At the end: reported to a caller that allows it, an error otherwise.
  EXPECT_FALSE(readf(c, Unit::Input, kCard, {n, x}, true));
  Severe at_end = severe_from([&] { readf(c, Unit::Input, kCard, {n, x}, false); });
  EXPECT_EQ(at_end.number, 24);
  EXPECT_EQ(at_end.unit, Unit::Input);
  EXPECT_EQ(at_end.file, "/decks/pier.dat");

  // A bad character is an error even where the end is allowed.
  Connections bad;
  bad.input_name = "/decks/pier.dat";
  bad.input.attach_memory("    3     12.5Q\n");
  Severe conversion = severe_from([&] { readf(bad, Unit::Input, kCard, {n, x}, true); });
  EXPECT_EQ(conversion.number, 64);
  EXPECT_EQ(conversion.unit, Unit::Input);
  EXPECT_EQ(conversion.file, "/decks/pier.dat");

  // The end of the replies on the console.
  Connections console;
  console.console_in.attach_memory("");
  std::array<char, 1> answer{};
  Severe no_reply = severe_from([&] { readf(console, Unit::Console, layout("(A1)"), {answer}); });
  EXPECT_EQ(no_reply.number, 24);
  EXPECT_EQ(no_reply.unit, Unit::Console);
}

// ---------------------------------------------------------------------------
// The error line

TEST(ErrorLine, NumbersAndTexts) {
  struct Case {
    Severe error;
    const char* expected;
  };
  const Case cases[] = {
      {{29, Unit::Input, "/x/y"}, "pierlive: severe (29): file not found, unit 5, file /x/y"},
      {{10, Unit::Output, "/r/out.txt"}, "pierlive: severe (10): cannot overwrite existing file, unit 6, file /r/out.txt"},
      {{9, Unit::Output, "/r/o"}, "pierlive: severe (9): permission to access file denied, unit 6, file /r/o"},
      {{42, Unit::Input, "/r/i"}, "pierlive: severe (42): no such device, unit 5, file /r/i"},
      {{30, Unit::Output, "/r/o"}, "pierlive: severe (30): open failure, unit 6, file /r/o"},
      {{24, Unit::Console, "CON"}, "pierlive: severe (24): end-of-file during read, unit 4, file CON"},
      {{64, Unit::Input, "/d/p"}, "pierlive: severe (64): input conversion error, unit 5, file /d/p"},
      {{38, Unit::Output, "/r/o"}, "pierlive: severe (38): error during write, unit 6, file /r/o"},
      {{39, Unit::Input, "/d/p"}, "pierlive: severe (39): error during read, unit 5, file /d/p"},
      {{43, Unit::Input, "/r/i"}, "pierlive: severe (43): file name speci" "fication error, unit 5, file /r/i"},
  };
  for (const Case& c : cases) EXPECT_EQ(error_line(c.error), c.expected);
}

TEST(ErrorLine, OpenFailures) {
  struct Case {
    int errno_value;
    int number;
  };
  const Case cases[] = {
      {ENOENT, 29}, {EEXIST, 10}, {EACCES, 9}, {EROFS, 9}, {ENODEV, 42}, {EIO, 30},
  };
  for (const Case& c : cases) EXPECT_EQ(open_error_number(c.errno_value), c.number) << "errno " << c.errno_value;
}

TEST(ErrorLine, FullPath) {
  const std::string cwd = std::filesystem::current_path().string();
  struct Case {
    std::string name;
    std::string expected;
  };
  const Case cases[] = {
      {"/x/y", "/x/y"},
      {"//x///y", "/x/y"},
      {"/..", "/"},
      {"pier.dat", cwd + "/pier.dat"},
      // Through directories that do not exist, ".." is not stepped back.
      {"/x/./y//z/../w", "/x/y/z/../w"},
      {"./a/./b//../c.dat", cwd + "/a/b/../c.dat"},
  };
  for (const Case& c : cases) EXPECT_EQ(full_path(c.name), c.expected) << c.name;
}

// ---------------------------------------------------------------------------
// Clock strings

TEST(ClockStrings, TimeAndDate) {
  struct Case {
    int hour, minute, second;
    int day, month, year;  // month 1 to 12, full year
    std::string_view time;
    std::string_view date;
  };
  const Case cases[] = {
      {9, 5, 3, 2, 12, 2008, "09:05:03", "02-DEC-08"},
      {0, 0, 0, 1, 1, 2000, "00:00:00", "01-JAN-00"},
      {23, 59, 59, 31, 1, 1999, "23:59:59", "31-JAN-99"},
      {12, 30, 7, 15, 6, 2024, "12:30:07", "15-JUN-24"},
      {17, 45, 10, 9, 9, 2011, "17:45:10", "09-SEP-11"},
  };
  for (const Case& c : cases) {
    std::tm t{};
    t.tm_hour = c.hour;
    t.tm_min = c.minute;
    t.tm_sec = c.second;
    t.tm_mday = c.day;
    t.tm_mon = c.month - 1;
    t.tm_year = c.year - 1900;
    TimeString time = time_string(t);
    DateString date = date_string(t);
    EXPECT_EQ(std::string_view(time.data(), time.size()), c.time);
    EXPECT_EQ(std::string_view(date.data(), date.size()), c.date);
  }
}

}  // namespace
}  // namespace pierlive::records
