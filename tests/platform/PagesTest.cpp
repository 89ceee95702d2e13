// Pages of the process's own memory filled ahead of the threads that write
// them, and given back to the system while the memory stays the caller's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "../common/ResidentMemory.h"
#include "Allocator.h"

// A heap block's pages filled at once count as resident before anything is
// written and read as zeros; given back, they leave, and the block is still
// the caller's to write.
TEST(Pages, FilledPagesAreResidentAtOnceAndGivenBackLeave) {
  constexpr std::size_t kBytes = std::size_t{24} << 20;
  auto* block = static_cast<unsigned char*>(std::malloc(kBytes));
  ASSERT_NE(block, nullptr);
  Allocator::PreferLargePages(block, kBytes);
  const long long before = ResidentBytes();
  Allocator::FillPages(block, kBytes);
  const long long filled = ResidentBytes();
  EXPECT_GT(filled - before, static_cast<long long>(kBytes) * 9 / 10) << "filled " << (filled - before);

  std::fill(block, block + kBytes, static_cast<unsigned char>(7));
  Allocator::ReleasePages(block, kBytes);
  EXPECT_LT(ResidentBytes(), filled - static_cast<long long>(kBytes) * 9 / 10);
  // The whole pages read as zeros; the block is written again.
  EXPECT_EQ(block[kBytes / 2], 0);
  block[kBytes / 2] = 1;
  EXPECT_EQ(block[kBytes / 2], 1);
  std::free(block);
}
