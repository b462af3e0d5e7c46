// ByteArray: the big-endian byte buffer of the socket protocol. Writers append at the end;
// readers read at a position that advances (char and byte as unsigned: every 1-byte field is a
// small non-negative number). Reading past the end gives 0 or an empty text and
// marks the buffer as overrun instead of reading stray memory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ByteArray {
 public:
  using Bytes = std::vector<std::uint8_t>;
  enum Endian { ENDIAN_BIG };

  explicit ByteArray(Endian endian = ENDIAN_BIG) { (void)endian; }
  // A buffer over received bytes, positioned at `position`.
  ByteArray(Bytes bytes, std::size_t position) : data_(std::move(bytes)), pos_(position) {}

  void writeChar(int v);
  void writeShort(int v);
  void writeInt(std::int64_t v);
  void writeDouble(double v);
  // The text's UTF-8 bytes only, no count.
  void writeStringBytes(std::string_view text);
  // A 2-byte byte count, then the bytes (texts longer than 65,535 bytes are cut at a character
  // boundary below that).
  void writeString(std::string_view text);

  int readChar();
  int readByte();
  int readShort();
  std::int32_t readInt();
  double readDouble();
  std::string readStringBytes(std::size_t count);
  // A 2-byte count then that many bytes.
  std::string readString();

  const Bytes& getPack() const { return data_; }
  std::size_t getPos() const { return pos_; }
  void setPos(std::size_t pos) { pos_ = pos; }
  std::size_t getLen() const { return data_.size(); }
  std::size_t getAvailable() const { return pos_ < data_.size() ? data_.size() - pos_ : 0; }
  // True once a read asked for more bytes than were left.
  bool overrun() const { return overrun_; }

 private:
  bool take(std::size_t n);
  std::uint64_t readUnsigned(std::size_t n);
  void writeUnsigned(std::uint64_t v, std::size_t n);

  Bytes data_;
  std::size_t pos_ = 0;
  bool overrun_ = false;
};
