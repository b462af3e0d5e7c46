/*
 * Encodes and decodes numbers and texts as big-endian bytes. Writers narrow the value to its field
 * width and append through writeUnsigned; readers pass through take, which checks the remaining
 * length before any byte is touched. A failed read moves the position to the end and sets a flag
 * that no method here clears, so a caller can decode a whole message and test overrun() once
 * afterwards.
 */
#include "src/utils/ByteArray.h"

#include <bit>
#include <cstring>

void ByteArray::writeUnsigned(std::uint64_t v, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    // Highest byte first: 0x1234 with n = 2 appends 0x12, then 0x34.
    data_.push_back(static_cast<std::uint8_t>(v >> (8 * (n - 1 - i))));
  }
}

void ByteArray::writeChar(int v) { writeUnsigned(static_cast<std::uint8_t>(v), 1); }
void ByteArray::writeShort(int v) { writeUnsigned(static_cast<std::uint16_t>(v), 2); }
void ByteArray::writeInt(std::int64_t v) { writeUnsigned(static_cast<std::uint32_t>(v), 4); }
void ByteArray::writeDouble(double v) { writeUnsigned(std::bit_cast<std::uint64_t>(v), 8); }

void ByteArray::writeStringBytes(std::string_view text) {
  data_.insert(data_.end(), text.begin(), text.end());
}

void ByteArray::writeString(std::string_view text) {
  std::size_t n = text.size();
  if (n > 0xFFFF) {
    n = 0xFFFF;
    // Step back over UTF-8 continuation bytes so no character is cut in half.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  }
  writeShort(static_cast<int>(n));
  writeStringBytes(text.substr(0, n));
}

bool ByteArray::take(std::size_t n) {
  // A position past the end is an overrun whatever the count, so no read ever forms a pointer
  // beyond the buffer.
  if (pos_ > data_.size() || getAvailable() < n) {
    overrun_ = true;
    pos_ = data_.size();
    return false;
  }
  return true;
}

std::uint64_t ByteArray::readUnsigned(std::size_t n) {
  if (!take(n)) return 0;
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < n; ++i) v = (v << 8) | data_[pos_ + i];
  pos_ += n;
  return v;
}

int ByteArray::readChar() { return static_cast<int>(readUnsigned(1)); }
int ByteArray::readByte() { return static_cast<int>(readUnsigned(1)); }
// Shorts are sign-extended, unlike the 1-byte reads: 0xFFFF gives -1, while readChar turns 0xFF
// into 255.
int ByteArray::readShort() { return static_cast<std::int16_t>(readUnsigned(2)); }
std::int32_t ByteArray::readInt() { return static_cast<std::int32_t>(readUnsigned(4)); }
double ByteArray::readDouble() { return std::bit_cast<double>(readUnsigned(8)); }

std::string ByteArray::readStringBytes(std::size_t count) {
  if (!take(count)) return {};
  std::string out(reinterpret_cast<const char*>(data_.data() + pos_), count);
  pos_ += count;
  return out;
}

std::string ByteArray::readString() {
  // Reads the count unsigned, because readShort would turn lengths above 32767 negative. If the
  // count itself is cut off, n is 0 and the text comes back empty.
  std::size_t n = static_cast<std::uint16_t>(readUnsigned(2));
  return readStringBytes(n);
}
