// ByteBuffer keeps its bytes however it grows: on the heap, on the system's
// pages and from one to the other.
#include "core/base/byte_buffer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "core/base/platform.h"

namespace kestrum {
namespace {

// A byte for every position that a lost or moved piece would not match.
char ByteAt(std::size_t i) { return static_cast<char>((i * 131 + i / 4096) & 0xFF); }

TEST(ByteBuffer, GrowKeepsEveryByteFromTheHeapToLargePages) {
  ByteBuffer buffer;
  std::size_t filled = 0;
  for (std::size_t size : {std::size_t{100}, std::size_t{5000}, platform::kLargeAllocation - 1,
                           platform::kLargeAllocation + 1, 3 * platform::kLargeAllocation,
                           16 * platform::kLargeAllocation + 7}) {
    buffer.Grow(size);
    ASSERT_EQ(buffer.size(), size);
    for (std::size_t i = 0; i < filled; ++i) ASSERT_EQ(buffer.data()[i], ByteAt(i)) << i;
    for (std::size_t i = filled; i < size; ++i) buffer.data()[i] = ByteAt(i);
    filled = size;
  }
  buffer.Grow(10);  // never shrinks
  EXPECT_EQ(buffer.size(), filled);
  buffer.Truncate(filled - 1);
  buffer.Append("!");
  EXPECT_EQ(buffer.data()[filled - 1], '!');
  EXPECT_EQ(buffer.data()[filled - 2], ByteAt(filled - 2));
}

TEST(ByteBuffer, AppendPastLargePagesKeepsTheText) {
  ByteBuffer buffer;
  std::string expected;
  const std::string piece(70000, 'x');
  for (int i = 0; i < 60; ++i) {
    const std::string part = std::to_string(i) + piece;
    buffer.Append(part);
    expected += part;
  }
  ASSERT_GT(buffer.size(), 4 * platform::kLargeAllocation);
  EXPECT_EQ(buffer.view(), expected);
}

}  // namespace
}  // namespace kestrum
