// Format control: walks a layout and hands out its descriptors one at a time,
// expanding repeat counts and groups on the way. The caller (the record
// writer or reader) acts on each one; at the end of the layout it decides
// whether to take the layout up again (items left) or to stop.
#pragma once

#include <array>

#include "records/layout.hpp"

namespace pierlive::records {

class FormatControl {
 public:
  explicit FormatControl(const Layout& layout) : layout_(layout) {}

  // The next descriptor other than a bracket, or nullptr at the end of the
  // layout. Each call hands out one repetition of a repeated descriptor.
  const Node* next() {
    for (;;) {
      if (pos_ >= layout_.count) return nullptr;
      const Node& n = layout_.nodes[pos_];
      if (n.op == Op::GroupOpen) {
        passes_left_[pos_] = n.repeat;
        ++pos_;
        continue;
      }
      if (n.op == Op::GroupClose) {
        if (--passes_left_[n.match] > 0) {
          pos_ = n.match + 1;
        } else {
          ++pos_;
        }
        continue;
      }
      if (node_left_ == 0) node_left_ = n.repeat;
      if (--node_left_ == 0) ++pos_;
      return &n;
    }
  }

  // Takes the layout up again at its reversion point, with full counts.
  void revert() {
    pos_ = layout_.reversion;
    node_left_ = 0;
  }

 private:
  const Layout& layout_;
  int pos_ = 0;
  int node_left_ = 0;  // repetitions of the current descriptor still due
  std::array<int, kMaxNodes> passes_left_{};
};

}  // namespace pierlive::records
