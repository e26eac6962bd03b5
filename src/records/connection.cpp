// Buffered streams and the print-file carriage control of the report.
#include "records/connection.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pierlive::records {

void ByteOut::put(const char* data, std::size_t size) {
  if (size > 0) used_ever_ = true;
  while (size > 0) {
    if (used_ == buffer_.size() && !flush()) return;
    std::size_t n = std::min(size, buffer_.size() - used_);
    std::memcpy(buffer_.data() + used_, data, n);
    used_ += n;
    data += n;
    size -= n;
  }
}

bool ByteOut::flush() {
  if (error_ != 0) {
    used_ = 0;
    return false;
  }
  if (used_ == 0) return true;
  if (memory_ != nullptr) {
    memory_->append(buffer_.data(), used_);
    used_ = 0;
    return true;
  }
  const char* p = buffer_.data();
  std::size_t left = used_;
  used_ = 0;
  while (left > 0) {
    ssize_t n = ::write(fd_, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      error_ = errno;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

bool LineReader::fill() {
  if (at_end_) return false;
  if (from_memory_) {
    at_end_ = true;
    return false;
  }
  for (;;) {
    ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error_ = errno;
      at_end_ = true;
      return false;
    }
    if (n == 0) {
      at_end_ = true;
      return false;
    }
    begin_ = 0;
    end_ = static_cast<std::size_t>(n);
    return true;
  }
}

LineReader::Status LineReader::next(std::string_view& record) {
  if (from_memory_) {
    if (memory_.empty()) return Status::End;
    std::size_t lf = memory_.find('\n');
    std::string_view line = memory_.substr(0, lf);
    if (line.size() > kMaxLine) return Status::TooLong;
    memory_ = lf == std::string_view::npos ? std::string_view{} : memory_.substr(lf + 1);
    if (lf != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > record_.size()) line = line.substr(0, record_.size());
    record = line;
    return Status::Record;
  }
  std::size_t length = 0;
  std::size_t line_length = 0;  // the whole line, kept or not
  bool any = false;
  for (;;) {
    if (begin_ == end_ && !fill()) {
      if (error_ != 0) return Status::Error;
      if (!any) return Status::End;
      break;  // a last line without its line feed
    }
    any = true;
    const char* start = buffer_.data() + begin_;
    std::size_t avail = end_ - begin_;
    const void* lf = std::memchr(start, '\n', avail);
    std::size_t take = lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - start) : avail;
    line_length += take;
    if (line_length > kMaxLine) return Status::TooLong;
    std::size_t keep = std::min(take, record_.size() - length);
    std::memcpy(record_.data() + length, start, keep);
    length += keep;
    begin_ += take;
    if (lf != nullptr) {
      ++begin_;
      if (length > 0 && record_[length - 1] == '\r') --length;
      break;
    }
  }
  record = std::string_view(record_.data(), length);
  return Status::Record;
}

void PrintFile::record(std::string_view record) {
  char control = record.empty() ? ' ' : record.front();
  std::string_view text = record.empty() ? record : record.substr(1);
  switch (control) {
    case '1':
      bytes_.put('\f');
      bytes_.put(text.data(), text.size());
      bytes_.put('\r');
      break;
    case '0':
      if (line_feed_owed_) bytes_.put('\n');
      bytes_.put('\n');
      bytes_.put(text.data(), text.size());
      bytes_.put('\r');
      break;
    case '+':
      bytes_.put(text.data(), text.size());
      bytes_.put('\r');
      break;
    case '$':
      if (line_feed_owed_) bytes_.put('\n');
      bytes_.put(text.data(), text.size());
      break;
    case '\0':
      bytes_.put(text.data(), text.size());
      break;
    default:
      if (line_feed_owed_) bytes_.put('\n');
      bytes_.put(text.data(), text.size());
      bytes_.put('\r');
      break;
  }
  line_feed_owed_ = true;
}

bool PrintFile::finish() {
  if (line_feed_owed_) {
    bytes_.put('\n');
    line_feed_owed_ = false;
  }
  return bytes_.flush();
}

// The owed line feed and the last buffer; then the report written beside
// the old one takes its place. A new report always takes its name (empty
// when the run wrote nothing, with the records written before an error when
// one ended the run). An old report is replaced when the run wrote anything
// and every write went through; one that wrote nothing, or whose writes the
// system refused (a full disk, a size limit), leaves the old report whole.
bool Connections::report_due() const {
  return report_swap.active() && (report_swap.keep_existing || (!output.bytes().failed() && output.bytes().used()));
}

int Connections::close_report() {
  output_open = false;
  int error = output.finish() ? 0 : kWriteError;
  if (report_swap.active()) {
    if (report_due()) {
      const int committed = commit_replacement(report_swap);
      if (error == 0) error = committed;
    } else {
      abandon_replacement(report_swap);
    }
  }
  output_fd.reset();
  report_lock_fd.reset();  // only now may the next run have the report
  return error;
}

void Connections::close() {
  console_out.flush();
  if (output_open) {
    if (int error = close_report(); error != 0) {
      input_fd.reset();
      throw Severe{error, Unit::Output, full_path(output_name)};
    }
  }
  abandon_replacement(report_swap);
  output_fd.reset();
  report_lock_fd.reset();
  input_fd.reset();
}

void Connections::drop_report() {
  if (!report_swap.active()) return;
  abandon_replacement(report_swap);
  output_open = false;
}

void Connections::close_quietly() {
  console_out.flush();
  if (output_open) close_report();
  abandon_replacement(report_swap);
  output_fd.reset();
  report_lock_fd.reset();
  input_fd.reset();
}

}  // namespace pierlive::records
