// Layout notation: the parenthesised descriptor lists ('text', nX, Iw, Fw.d,
// Aw, repeat counts, groups, / and $) under which every record of the
// program is written and read. A layout is parsed once into a flat list of
// nodes; the program's own layouts are parsed at compile time, so a typo in
// one of them is a build error rather than a wrong report.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace pierlive::records {

enum class Op : std::uint8_t {
  Literal,     // 'text'
  Skip,        // nX
  Int,         // Iw
  Real,        // Fw.d
  Alpha,       // Aw
  Slash,       // /
  Dollar,      // $
  GroupOpen,   // r(
  GroupClose,  // )
};

struct Node {
  Op op = Op::Literal;
  std::int32_t repeat = 1;    // r of rD and r(...)
  std::int32_t width = 0;     // w of Iw, Fw.d, Aw (0: A as wide as its text); n of nX
  std::int32_t decimals = 0;  // d of Fw.d
  std::int32_t match = 0;     // index of the partner bracket of a group
  std::string_view text;      // the characters of a literal
};

constexpr bool is_data(Op op) { return op == Op::Int || op == Op::Real || op == Op::Alpha; }

// Widths, skips and repeat counts are bounded so that no layout, however
// written, can ask the record builder for more than it holds.
inline constexpr int kMaxNodes = 40;
inline constexpr int kMaxWidth = 999;
inline constexpr int kMaxRepeat = 999;
inline constexpr int kMaxDepth = 8;
// Descriptors one pass through a layout may visit, repeats and groups
// expanded: (999(999(999('x')))) is well formed but would take a billion
// steps to write nothing useful.
inline constexpr long kMaxSteps = 20000;

struct Layout {
  std::array<Node, kMaxNodes> nodes{};
  int count = 0;
  // Where the layout is taken up again when it ends with items left: the
  // rightmost top-level group, or the first descriptor when there is none.
  int reversion = 0;
  // Whether the part taken up again holds a data descriptor; without one,
  // surplus items could never be consumed and are dropped instead.
  bool reversion_has_data = false;
};

struct LayoutParse {
  Layout layout;
  const char* error = nullptr;  // nullptr when the layout is well formed
  int at = 0;                   // offset of the fault in the text
};

namespace detail {

struct Parser {
  std::string_view s;
  int i = 0;
  LayoutParse out{};

  constexpr bool fail(const char* why) {
    if (out.error == nullptr) {
      out.error = why;
      out.at = i;
    }
    return false;
  }
  constexpr void blanks() {
    while (i < static_cast<int>(s.size()) && s[i] == ' ') ++i;
  }
  constexpr bool at_end() const { return i >= static_cast<int>(s.size()); }
  constexpr char peek() const { return at_end() ? '\0' : s[i]; }
  static constexpr bool digit(char c) { return c >= '0' && c <= '9'; }

  // Reads an unsigned count; -1 when no digit stands here.
  constexpr int number(int limit) {
    blanks();
    if (!digit(peek())) return -1;
    int v = 0;
    while (digit(peek())) {
      v = v * 10 + (s[i] - '0');
      if (v > limit) return -2;
      ++i;
      blanks();
    }
    return v;
  }

  constexpr bool add(const Node& n) {
    if (out.layout.count >= kMaxNodes) return fail("layout has too many descriptors");
    out.layout.nodes[out.layout.count++] = n;
    return true;
  }

  constexpr bool width_after(Node& n) {
    int w = number(kMaxWidth);
    if (w == -2) return fail("field width too large");
    if (w <= 0) return fail("field width missing");
    n.width = w;
    return true;
  }

  // One list item: a descriptor, a group, a literal, / or $.
  constexpr bool item(int depth, int& last_group) {
    blanks();
    int r = number(kMaxRepeat);
    if (r == -2) return fail("repeat count too large");
    if (r == 0) return fail("repeat count of zero");
    char c = peek();
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    Node n;
    switch (c) {
      case '\'': {
        if (r != -1) return fail("repeat count before a literal");
        int start = ++i;
        while (!at_end() && s[i] != '\'') ++i;
        if (at_end()) return fail("unterminated literal");
        n.op = Op::Literal;
        n.text = s.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start));
        ++i;
        return add(n);
      }
      case 'X':
        ++i;
        n.op = Op::Skip;
        n.width = r == -1 ? 1 : r;
        return add(n);
      case 'I':
        ++i;
        n.op = Op::Int;
        n.repeat = r == -1 ? 1 : r;
        return width_after(n) && add(n);
      case 'A':
        ++i;
        n.op = Op::Alpha;
        n.repeat = r == -1 ? 1 : r;
        // A without a width takes the length of its text.
        blanks();
        if (!digit(peek())) return add(n);
        return width_after(n) && add(n);
      case 'F': {
        ++i;
        n.op = Op::Real;
        n.repeat = r == -1 ? 1 : r;
        if (!width_after(n)) return false;
        blanks();
        if (peek() != '.') return fail("F descriptor without its decimals");
        ++i;
        int d = number(kMaxWidth);
        if (d < 0) return fail("F descriptor without its decimals");
        n.decimals = d;
        return add(n);
      }
      case '/':
        if (r != -1) return fail("repeat count before /");
        ++i;
        n.op = Op::Slash;
        return add(n);
      case '$':
        if (r != -1) return fail("repeat count before $");
        ++i;
        n.op = Op::Dollar;
        return add(n);
      case '(': {
        if (depth + 1 >= kMaxDepth) return fail("groups nested too deep");
        ++i;
        int open = out.layout.count;
        n.op = Op::GroupOpen;
        n.repeat = r == -1 ? 1 : r;
        if (!add(n) || !list(depth + 1, last_group)) return false;
        Node close;
        close.op = Op::GroupClose;
        close.match = open;
        if (!add(close)) return false;
        out.layout.nodes[open].match = out.layout.count - 1;
        if (depth == 0) last_group = open;
        return true;
      }
      default:
        return fail("unknown descriptor");
    }
  }

  // Items up to the closing bracket of the current level, which it consumes.
  constexpr bool list(int depth, int& last_group) {
    blanks();
    if (peek() == ')') {
      ++i;
      return true;
    }
    for (;;) {
      if (!item(depth, last_group)) return false;
      blanks();
      if (peek() == ',') {
        ++i;
        continue;
      }
      if (peek() == ')') {
        ++i;
        return true;
      }
      // / and $ separate items on their own, as in (I2/I3) or (/'TEXT')
      if (peek() == '/' || peek() == '$') continue;
      Op last = out.layout.nodes[out.layout.count - 1].op;
      if (last == Op::Slash || last == Op::Dollar) continue;
      return fail(at_end() ? "missing )" : "expected , or )");
    }
  }
};

}  // namespace detail

constexpr LayoutParse parse_layout(std::string_view text) {
  detail::Parser p{text};
  p.blanks();
  if (p.peek() != '(') {
    p.fail("layout must begin with (");
    return p.out;
  }
  ++p.i;
  int last_group = -1;
  if (!p.list(0, last_group)) return p.out;
  p.blanks();
  if (!p.at_end()) {
    p.fail("text after the closing )");
    return p.out;
  }
  Layout& l = p.out.layout;
  // Steps of one pass: each descriptor and bracket visit, saturating.
  long steps = 0;
  long multiplier[kMaxDepth + 1] = {1};
  int depth = 0;
  for (int k = 0; k < l.count && steps <= kMaxSteps; ++k) {
    const Node& n = l.nodes[k];
    long m = multiplier[depth];
    if (n.op == Op::GroupOpen) {
      steps += m;
      multiplier[depth + 1] = std::min(m * n.repeat, kMaxSteps + 1);
      ++depth;
    } else if (n.op == Op::GroupClose) {
      steps += m;
      --depth;
    } else {
      steps += std::min(m * n.repeat, kMaxSteps + 1);
    }
  }
  if (steps > kMaxSteps) {
    p.i = 0;
    p.fail("layout repeats expand too far");
    return p.out;
  }
  l.reversion = last_group < 0 ? 0 : last_group;
  for (int k = l.reversion; k < l.count; ++k) {
    if (is_data(l.nodes[k].op)) l.reversion_has_data = true;
  }
  return p.out;
}

// The program's own layouts: a malformed one stops the build.
consteval Layout layout(std::string_view text) {
  LayoutParse p = parse_layout(text);
  if (p.error != nullptr) throw p.error;
  return p.layout;
}

}  // namespace pierlive::records
