// Floating-point control of the calling thread, and the tick counter.
#include <chrono>
#include <thread>

#include "lanes.h"

namespace plt {
namespace {

// Keeps the compiler from folding the arithmetic at build time.
// The control bits of the word (x86 keeps sticky exception flags in it too).
std::uint64_t controls() { return get_fp_control() & ~fp_control_status_bits; }

template <class T> T opaque(T x) {
  volatile T v = x;
  return v;
}

TEST(FpControl, FlushToZeroFlushesInputsAndOutputsAndKeepsOtherBits) {
  ScopedRoundMode keep(RoundMode::nearest);  // also restores the whole word afterwards
  const std::uint64_t before = controls();
  set_flush_to_zero(true);
  EXPECT_TRUE(get_flush_to_zero());
  EXPECT_EQ(controls() & ~fp_control_flush_bits, before & ~fp_control_flush_bits);
  EXPECT_EQ(controls() & fp_control_flush_bits, fp_control_flush_bits);
  // A subnormal result becomes zero; a subnormal input reads as zero.
  EXPECT_EQ(opaque(std::numeric_limits<float>::min()) * opaque(0.5f), 0.0f);
  EXPECT_EQ(opaque(std::numeric_limits<double>::denorm_min()) + opaque(0.0), 0.0);
  Vec<float> sub = daxo::simd::dup(opaque(std::numeric_limits<float>::denorm_min()));
  EXPECT_EQ(get_lane<0>(add(sub, sub)), 0.0f);
  // Half precision keeps its subnormals.
  EXPECT_EQ(add(half::from_bits(1), half::from_bits(1)).bits, 2);
  set_flush_to_zero(false);
  EXPECT_FALSE(get_flush_to_zero());
  EXPECT_EQ(controls(), before);
  EXPECT_EQ(opaque(std::numeric_limits<float>::min()) * opaque(0.5f), std::numeric_limits<float>::min() / 2);
}

TEST(FpControl, RoundingDirectionIsSetReadAndRestored) {
  const std::uint64_t before = controls();
  const struct { RoundMode mode; int fenv; float third; } cases[] = {
      {RoundMode::nearest, FE_TONEAREST, 0x1.555556p-2f},
      {RoundMode::up, FE_UPWARD, 0x1.555556p-2f},
      {RoundMode::down, FE_DOWNWARD, 0x1.555554p-2f},
      {RoundMode::toward_zero, FE_TOWARDZERO, 0x1.555554p-2f},
  };
  for (const auto& c : cases) {
    {
      ScopedRoundMode guard(c.mode);
      EXPECT_EQ(get_round_mode(), c.mode);
      EXPECT_EQ(std::fegetround(), c.fenv);  // the C library sees the same direction
      EXPECT_EQ(opaque(1.0f) / opaque(3.0f), c.third);
      EXPECT_EQ(-(opaque(-1.0f) / opaque(3.0f)), c.mode == RoundMode::up ? 0x1.555554p-2f
                                                   : c.mode == RoundMode::down ? 0x1.555556p-2f : c.third);
      {
        ScopedFlushToZero fz(true);
        ScopedRoundMode inner(RoundMode::toward_zero);
        EXPECT_EQ(get_round_mode(), RoundMode::toward_zero);
      }
      EXPECT_EQ(get_round_mode(), c.mode);
      EXPECT_FALSE(get_flush_to_zero());
    }
    EXPECT_EQ(controls(), before);
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
  }
}

TEST(VirtualCounter, AdvancesMonotonically) {
  std::uint64_t first = read_virtual_counter(), prev = first;
  for (int i = 0; i < 1000; ++i) {
    std::uint64_t now = read_virtual_counter();
    ASSERT_GE(now, prev);
    prev = now;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_GT(read_virtual_counter(), first);
}

}  // namespace
}  // namespace plt
