/*
 * Pins the byte layout ByteArray writes and how it behaves at the end of its data. Numbers go out
 * big-endian and text is led by a two-byte count of its bytes, so reads must follow the order of
 * the writes. A read past the end gives zero or empty text and sets the overrun flag instead of
 * failing.
 */
#include "src/utils/ByteArray.h"

#include <gtest/gtest.h>

TEST(ByteArray, WritesBigEndianAndReadsBack) {
  ByteArray out(ByteArray::ENDIAN_BIG);
  out.writeChar(7);
  out.writeShort(-1);
  out.writeInt(1001);
  out.writeDouble(1.5);
  out.writeString("\xE4\xB8\xAD" "a");  // one Chinese character is three bytes
  const auto& b = out.getPack();
  // The sum is 21 bytes, with the double starting at index 7 and the text count at 15. ASSERT
  // protects the indexing below.
  ASSERT_EQ(b.size(), 1u + 2 + 4 + 8 + 2 + 4);
  EXPECT_EQ(b[0], 7);
  EXPECT_EQ(b[1], 0xFF);
  EXPECT_EQ(b[2], 0xFF);
  EXPECT_EQ(b[3], 0x00);
  EXPECT_EQ(b[6], 0xE9);  // 1001 = 0x03E9
  EXPECT_EQ(b[7], 0x3F);  // 1.5 = 0x3FF8000000000000
  EXPECT_EQ(b[15], 0x00);
  EXPECT_EQ(b[16], 0x04);  // text length is its byte count

  ByteArray in(out.getPack(), 0);
  EXPECT_EQ(in.readChar(), 7);
  EXPECT_EQ(in.readShort(), -1);
  EXPECT_EQ(in.readInt(), 1001);
  EXPECT_DOUBLE_EQ(in.readDouble(), 1.5);
  EXPECT_EQ(in.readString(), "\xE4\xB8\xAD" "a");
  EXPECT_EQ(in.getAvailable(), 0u);
  EXPECT_FALSE(in.overrun());
}

TEST(ByteArray, ReadingPastTheEndGivesZeroAndFlagsOverrun) {
  ByteArray in(ByteArray::Bytes{0x00, 0x05, 'a', 'b'}, 0);
  EXPECT_EQ(in.readString(), "");  // claims 5 bytes, 2 are left
  EXPECT_TRUE(in.overrun());
  EXPECT_EQ(in.readInt(), 0);
  EXPECT_EQ(in.readByte(), 0);

  ByteArray body(ByteArray::Bytes{0, 0, 0, 0, 0xC8, 0xC8}, 4);  // positioned after a header
  // 0xC8 reads as 200 through both calls, not as -56.
  EXPECT_EQ(body.readByte(), 200);
  EXPECT_EQ(body.readChar(), 200);
}

TEST(ByteArray, APositionPastTheEndReadsNothingWhateverTheCount) {
  ByteArray in(ByteArray::Bytes{1, 2, 3}, 0);
  in.setPos(10);
  EXPECT_EQ(in.readStringBytes(0), "");
  EXPECT_TRUE(in.overrun());
  EXPECT_EQ(in.getPos(), 3u);
  EXPECT_EQ(in.readStringBytes(2), "");
  EXPECT_EQ(in.readString(), "");

  ByteArray atEnd(ByteArray::Bytes{1, 2, 3}, 3);  // exactly at the end: an empty read is fine
  EXPECT_EQ(atEnd.readStringBytes(0), "");
  EXPECT_FALSE(atEnd.overrun());
}

TEST(ByteArray, OverlongTextIsCutAtACharacterBoundary) {
  // The loop stops at 65541 bytes, more than the 65535 a two-byte count can state.
  std::string text;
  while (text.size() < 0x10005) text += "\xE4\xB8\xAD";
  ByteArray out;
  out.writeString(text);
  ByteArray in(out.getPack(), 0);
  std::string back = in.readString();
  EXPECT_LE(back.size(), 0xFFFFu);
  EXPECT_EQ(back.size() % 3, 0u);
  EXPECT_FALSE(in.overrun());
}
