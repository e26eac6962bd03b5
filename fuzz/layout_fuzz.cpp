// Arbitrary layouts, items and records through the record layer.
//
// Input: the layout text up to the first line feed; then a count byte and
// that many item descriptions; every byte after them is the text of the
// records to decode. An item description is a tag byte and its payload:
//   tag & 3     the item edited: 0 an integer (4 bytes), 1 a real from raw
//               bits (4 bytes, so every NaN and infinity), 2 a real from a
//               table of awkward values (1 byte), 3 a text (length byte,
//               then that many bytes);
//   tag >> 2 & 3  the place decoded into: 0 an integer, 1 a real, 2 a text
//               of (tag >> 4) characters, 3 a text of 80 + 64 * (tag >> 4).
// A layout that does not parse is skipped. Each text and each place lives
// in an allocation of its own size, so any access beyond it is reported.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "records/layout.hpp"
#include "records/record.hpp"

namespace {

using pierlive::records::InItem;
using pierlive::records::OutItem;

constexpr std::size_t kMaxItems = 64;

constexpr float kAwkward[] = {
    0.0f,
    -0.0f,
    std::numeric_limits<float>::infinity(),
    -std::numeric_limits<float>::infinity(),
    std::numeric_limits<float>::quiet_NaN(),
    -std::numeric_limits<float>::quiet_NaN(),
    std::numeric_limits<float>::signaling_NaN(),
    FLT_MAX,
    -FLT_MAX,
    FLT_MIN,
    std::numeric_limits<float>::denorm_min(),
    -std::numeric_limits<float>::denorm_min(),
    0.5f,
    -0.5f,
    2.5f,
    0.0005f,
    9.9995f,
    99999.5f,
    1e10f,
    -1e10f,
    16777216.0f,
    2147483648.0f,
    -2147483648.0f,
    1e-10f,
};

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  std::uint8_t byte() { return empty() ? 0 : data_[at_++]; }
  std::uint32_t word() {
    std::uint32_t w = 0;
    for (int k = 0; k < 4; ++k) w |= static_cast<std::uint32_t>(byte()) << (8 * k);
    return w;
  }
  std::string_view rest() const {
    std::size_t from = at_ < size_ ? at_ : size_;
    return {reinterpret_cast<const char*>(data_) + from, size_ - from};
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const void* lf = std::memchr(data, '\n', size);
  std::size_t layout_size = lf != nullptr ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(lf) - data) : size;
  // The literals of a parsed layout point into its text: keep it alive.
  std::string layout_text(reinterpret_cast<const char*>(data), layout_size);
  pierlive::records::LayoutParse parsed = pierlive::records::parse_layout(layout_text);
  if (parsed.error != nullptr) return -1;  // not worth keeping in the corpus
  const pierlive::records::Layout& layout = parsed.layout;

  Bytes in(data + layout_size, size - layout_size);
  in.byte();  // the line feed
  std::size_t count = in.byte() % (kMaxItems + 1);

  std::vector<std::unique_ptr<char[]>> texts;
  std::vector<OutItem> out_items;
  std::vector<InItem> in_items;
  // Places decoded into: the integers and reals in arrays sized up front so
  // that the items' pointers stay valid.
  std::vector<std::int32_t> ints(count, 0);
  std::vector<float> reals(count, 0.0f);
  for (std::size_t k = 0; k < count && !in.empty(); ++k) {
    std::uint8_t tag = in.byte();
    switch (tag & 3) {
      case 0: out_items.emplace_back(static_cast<std::int32_t>(in.word())); break;
      case 1: {
        std::uint32_t bits = in.word();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        out_items.emplace_back(f);
        break;
      }
      case 2: out_items.emplace_back(kAwkward[in.byte() % std::size(kAwkward)]); break;
      default: {
        std::size_t length = in.byte();
        auto text = std::make_unique<char[]>(length == 0 ? 1 : length);
        for (std::size_t j = 0; j < length; ++j) text[j] = static_cast<char>(in.byte());
        out_items.emplace_back(std::string_view(text.get(), length));
        texts.push_back(std::move(text));
        break;
      }
    }
    switch (tag >> 2 & 3) {
      case 0: in_items.emplace_back(ints[k]); break;
      case 1: in_items.emplace_back(reals[k]); break;
      default: {
        int length = (tag >> 2 & 3) == 2 ? tag >> 4 : 80 + 64 * (tag >> 4);
        auto place = std::make_unique<char[]>(length == 0 ? 1 : static_cast<std::size_t>(length));
        in_items.emplace_back(place.get(), length);
        texts.push_back(std::move(place));
        break;
      }
    }
  }

  std::string edited = pierlive::records::edit_records(layout, out_items);
  // Both texts are decoded from copies of their exact size.
  std::string_view rest = in.rest();
  std::vector<char> records(rest.begin(), rest.end());
  pierlive::records::decode_records(std::string_view(records.data(), records.size()), layout, in_items);
  // Whatever the edit made is read back under the same layout too.
  std::vector<char> again(edited.begin(), edited.end());
  pierlive::records::decode_records(std::string_view(again.data(), again.size()), layout, in_items);
  return 0;
}
