// The layout interpreter in both directions. Format control hands out the
// descriptors; literals, skips and slashes are handled here on the way to
// the next data descriptor, which takes the next item.
#include "records/record.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

#include "records/decode.hpp"
#include "records/edit.hpp"
#include "records/format_control.hpp"

namespace pierlive::records {
namespace {

// One output record under construction. Columns are counted from 0 here.
class RecordBuilder {
 public:
  void reset() {
    length_ = 0;
    column_ = 0;
  }
  // Places `width` characters at the current column and moves behind them.
  void place(const char* text, int width) {
    int from = column_;
    int to = std::min(column_ + width, kMaxRecord);
    if (from < to) {
      if (from > length_) std::memset(chars_.data() + length_, ' ', static_cast<std::size_t>(from - length_));
      std::memcpy(chars_.data() + from, text, static_cast<std::size_t>(to - from));
      length_ = std::max(length_, to);
    }
    column_ = std::min(column_ + width, kMaxRecord);
  }
  // Room for a field of `width` characters at the current column, edited in
  // place; nullptr when the field would run past the end of the record.
  char* field(int width) {
    if (column_ + width > kMaxRecord) return nullptr;
    if (column_ > length_) std::memset(chars_.data() + length_, ' ', static_cast<std::size_t>(column_ - length_));
    char* at = chars_.data() + column_;
    column_ += width;
    length_ = std::max(length_, column_);
    return at;
  }
  // nX writes nothing: skipped columns become blanks only if something
  // further right is written.
  void skip(int n) { column_ = std::min(column_ + n, kMaxRecord); }
  std::string_view view() const { return {chars_.data(), static_cast<std::size_t>(length_)}; }

 private:
  std::array<char, kMaxRecord> chars_;
  int length_ = 0;
  int column_ = 0;
};

// The columns a data descriptor takes for its item: w, or for an A without
// a width the length of the text (bounded like any width).
int field_width(const Node& d, std::size_t text_length) {
  if (d.width > 0) return d.width;
  return static_cast<int>(std::min<std::size_t>(text_length, kMaxWidth));
}

void edit_field(char* out, int width, const Node& d, const OutItem& item) {
  using K = OutItem::Kind;
  switch (d.op) {
    case Op::Int:
      if (item.kind == K::Int) return edit_int(out, width, item.i);
      break;
    case Op::Real:
      if (item.kind == K::Real) return edit_real(out, width, d.decimals, item.f);
      break;
    default:
      if (item.kind == K::Text) return edit_text(out, width, item.text);
      break;
  }
  // An item of another kind than its descriptor has no edited form.
  std::memset(out, '*', static_cast<std::size_t>(width));
}

// Calls emit(record, line_end) for each record the layout makes.
template <class Emit>
void build_records(const Layout& layout, std::span<const OutItem> items, Emit&& emit) {
  RecordBuilder record;
  record.reset();
  FormatControl control(layout);
  std::size_t next = 0;
  bool no_line_end = false;
  char field[kMaxWidth];
  for (;;) {
    const Node* d = control.next();
    if (d == nullptr) {
      if (next < items.size() && layout.reversion_has_data) {
        emit(record.view(), true);
        record.reset();
        control.revert();
        continue;
      }
      break;
    }
    if (d->op == Op::Literal) {
      record.place(d->text.data(), static_cast<int>(d->text.size()));
    } else if (d->op == Op::Skip) {
      record.skip(d->width);
    } else if (d->op == Op::Slash) {
      emit(record.view(), true);
      record.reset();
    } else if (d->op == Op::Dollar) {
      no_line_end = true;
    } else {
      if (next == items.size()) break;
      const OutItem& item = items[next++];
      int width = field_width(*d, item.kind == OutItem::Kind::Text ? item.text.size() : 0);
      if (char* at = record.field(width)) {
        edit_field(at, width, *d, item);
      } else {
        edit_field(field, width, *d, item);
        record.place(field, width);
      }
    }
  }
  emit(record.view(), !no_line_end);
}

// Decodes one data field at `column` of `record`; returns the next column,
// or -1 when the field does not decode, with the field's columns and
// characters in `failed`. `seen`, when given, receives them either way.
int decode_field(std::string_view record, int column, const Node& d, const InItem& item, FieldAt& failed,
                 FieldAt* seen) {
  char field[kMaxWidth];
  int width = field_width(d, item.kind == InItem::Kind::Text ? static_cast<std::size_t>(item.length) : 0);
  int next = column + width;
  int have = static_cast<int>(record.size()) - column;
  int take = std::clamp(have, 0, width);
  if (d.op != Op::Alpha && take > 0) {
    // A comma ends a numeric field early; the next one starts behind it.
    const void* comma = std::memchr(record.data() + column, ',', static_cast<std::size_t>(take));
    if (comma != nullptr) {
      take = static_cast<int>(static_cast<const char*>(comma) - (record.data() + column));
      width = take;
      next = column + take + 1;
    }
  }
  if (take > 0) std::memcpy(field, record.data() + column, static_cast<std::size_t>(take));
  std::memset(field + take, ' ', static_cast<std::size_t>(width - take));
  std::string_view text(field, static_cast<std::size_t>(width));

  using K = InItem::Kind;
  bool decoded = true;
  switch (d.op) {
    case Op::Int: decoded = item.kind == K::Int && decode_int(text, *item.i); break;
    case Op::Real: decoded = item.kind == K::Real && decode_real(text, d.decimals, *item.f); break;
    default:
      decoded = item.kind == K::Text;
      if (decoded) decode_text(text, item.text, item.length);
      break;
  }
  if (seen != nullptr) {
    seen->first = column + 1;
    seen->last = column + width;
    seen->text.assign(field, static_cast<std::size_t>(std::max(take, 0)));
  }
  if (decoded) return next;
  failed.first = column + 1;
  failed.last = column + width;
  failed.text.assign(field, static_cast<std::size_t>(std::max(take, 0)));
  return -1;
}

enum class ReadResult { Ok, End, Bad };

// next_record(std::string_view&) -> bool gives the records in turn. A field
// that does not decode is described in `failed`; seen[k], where given, gets
// item k's columns and text.
template <class NextRecord>
ReadResult parse_records(const Layout& layout, std::span<const InItem> items, NextRecord&& next_record,
                         FieldAt& failed, std::span<FieldAt> seen = {}) {
  std::string_view record;
  if (!next_record(record)) return ReadResult::End;
  FormatControl control(layout);
  std::size_t next = 0;
  int column = 0;
  for (;;) {
    const Node* d = control.next();
    if (d == nullptr) {
      if (next < items.size() && layout.reversion_has_data) {
        if (!next_record(record)) return ReadResult::End;
        column = 0;
        control.revert();
        continue;
      }
      return ReadResult::Ok;
    }
    switch (d->op) {
      case Op::Literal: column += static_cast<int>(d->text.size()); break;
      case Op::Skip: column += d->width; break;
      case Op::Slash:
        if (!next_record(record)) return ReadResult::End;
        column = 0;
        break;
      case Op::Dollar: break;
      default:
        if (next == items.size()) return ReadResult::Ok;
        column = decode_field(record, column, *d, items[next], failed, next < seen.size() ? &seen[next] : nullptr);
        ++next;
        if (column < 0) {
          failed.item = static_cast<int>(next - 1);
          return ReadResult::Bad;
        }
        break;
    }
    column = std::min(column, kMaxRecord);
  }
}

std::string unit_file(const Connections& c, Unit unit) {
  switch (unit) {
    case Unit::Console: return "CON";
    case Unit::StandardInput: return "stdin";
    case Unit::Input: return full_path(c.input_name);
    case Unit::DataFile: break;  // named by the writer of the data file
    case Unit::Output: return full_path(c.output_name);
  }
  return {};
}

}  // namespace

void writef(Connections& c, Unit unit, const Layout& layout, std::span<const OutItem> items) {
  if (unit == Unit::Output) {
    build_records(layout, items, [&](std::string_view record, bool) { c.output.record(record); });
    if (c.output.bytes().failed()) throw Severe{kWriteError, unit, unit_file(c, unit)};
    return;
  }
  build_records(layout, items, [&](std::string_view record, bool line_end) {
    c.console_out.put(record.data(), record.size());
    if (line_end) c.console_out.put('\n');
  });
  if (c.console_out.failed()) throw Severe{kWriteError, unit, unit_file(c, unit)};
}

bool readf(Connections& c, Unit unit, const Layout& layout, std::span<const InItem> items, bool end_allowed) {
  return readf(c, unit, layout, items, end_allowed, {});
}

bool readf(Connections& c, Unit unit, const Layout& layout, std::span<const InItem> items, bool end_allowed,
           std::span<FieldAt> seen) {
  LineReader& reader = unit == Unit::Input ? c.input : c.console_in;
  // A prompt must be on the screen before its reply is read. Before a card
  // is read, the report written so far goes out, so that a write the file
  // system refuses is reported ahead of anything the next card may do.
  if (unit != Unit::Input && !c.console_out.flush()) throw Severe{kWriteError, Unit::Console, "CON"};
  if (unit == Unit::Input && c.output_open && !c.output.bytes().flush()) {
    throw Severe{kWriteError, Unit::Output, unit_file(c, Unit::Output)};
  }
  LineReader::Status failure = LineReader::Status::Record;
  FieldAt failed;
  ReadResult result = parse_records(
      layout, items,
      [&](std::string_view& record) {
        LineReader::Status status = reader.next(record);
        if (status == LineReader::Status::Error || status == LineReader::Status::TooLong) failure = status;
        return status == LineReader::Status::Record;
      },
      failed, seen);
  if (failure == LineReader::Status::Error) throw Severe{kReadError, unit, unit_file(c, unit)};
  if (failure == LineReader::Status::TooLong) throw Severe{kRecordTooLong, unit, unit_file(c, unit)};
  if (result == ReadResult::Bad) throw Severe{kInputConversion, unit, unit_file(c, unit), std::move(failed)};
  if (result == ReadResult::End) {
    if (end_allowed) return false;
    throw Severe{kEndOfFile, unit, unit_file(c, unit)};
  }
  return true;
}

void writel(Connections& c, std::initializer_list<std::string_view> texts) {
  c.console_out.put(' ');
  for (std::string_view text : texts) c.console_out.put(text.data(), text.size());
  c.console_out.put('\n');
  if (c.console_out.failed()) throw Severe{kWriteError, Unit::Console, "CON"};
}

std::string edit_records(const Layout& layout, std::span<const OutItem> items) {
  std::string out;
  build_records(layout, items, [&](std::string_view record, bool) {
    out.append(record);
    out.push_back('\n');
  });
  return out;
}

bool decode_records(std::string_view text, const Layout& layout, std::span<const InItem> items) {
  LineReader reader;
  reader.attach_memory(text);
  FieldAt failed;
  ReadResult result = parse_records(
      layout, items, [&](std::string_view& record) { return reader.next(record) == LineReader::Status::Record; },
      failed);
  return result != ReadResult::Bad;
}

bool field_columns(const Layout& layout, int item, int& first, int& last) {
  // The columns as a read of a record without commas would take them.
  FormatControl control(layout);
  int column = 0;
  int index = 0;
  while (const Node* d = control.next()) {
    switch (d->op) {
      case Op::Literal: column += static_cast<int>(d->text.size()); break;
      case Op::Skip: column += d->width; break;
      case Op::Slash: return false;  // the first record ends here
      case Op::Dollar: break;
      default:
        if (index == item) {
          first = column + 1;
          last = column + d->width;
          return d->width > 0;
        }
        column += d->width;
        ++index;
        break;
    }
  }
  return false;
}

}  // namespace pierlive::records
