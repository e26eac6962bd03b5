// Fixed-size arrays indexed from 1, as the bridge formulas number beams,
// wheel lines and cases. Debug builds check every index, so no routine of
// the engine can step past the data model's limits unnoticed.
#pragma once

#include <array>
#include <cassert>

namespace pierlive {

template <class T, int N>
struct Row {
  std::array<T, N> v{};

  constexpr T& operator()(int i) {
    assert(i >= 1 && i <= N);
    return v[static_cast<std::size_t>(i - 1)];
  }
  constexpr const T& operator()(int i) const {
    assert(i >= 1 && i <= N);
    return v[static_cast<std::size_t>(i - 1)];
  }
  // Sets entries from..to (inclusive) to zero.
  constexpr void clear(int from = 1, int to = N) {
    for (int i = from; i <= to; ++i) (*this)(i) = T{};
  }
  static constexpr int size() { return N; }
};

// R rows by C columns; column c holds T(1..R, c) in order.
template <class T, int R, int C>
struct Table {
  std::array<T, static_cast<std::size_t>(R) * C> v{};

  constexpr T& operator()(int r, int c) {
    assert(r >= 1 && r <= R && c >= 1 && c <= C);
    return v[static_cast<std::size_t>((c - 1) * R + (r - 1))];
  }
  constexpr const T& operator()(int r, int c) const {
    assert(r >= 1 && r <= R && c >= 1 && c <= C);
    return v[static_cast<std::size_t>((c - 1) * R + (r - 1))];
  }
};

}  // namespace pierlive
