/*
 * Checks that a callable wrapper works the same whether the lambda is stored inside it or is too
 * large for that, and that moving, replacing and clearing it release the captures at the right
 * moment. A shared_ptr in the captures makes each live copy countable.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/tween/SmallFunction.h"

namespace sf::test {
namespace {

TEST(SmallFunctionTest, SmallCapturesStayInlineAndLargeOnesStillWork) {
    auto small = [a = 1, b = 2.0, c = static_cast<void*>(nullptr)] {
        return a + static_cast<int>(b) + (c ? 1 : 0);
    };
    auto large = [big = std::array<char, 200>{}] { return static_cast<int>(big.size()); };
    static_assert(SmallFunction<int()>::kFitsInline<decltype(small)>);
    static_assert(!SmallFunction<int()>::kFitsInline<decltype(large)>);
    SmallFunction<int()> f = small;
    SmallFunction<int()> g = large;
    // 1 + 2, and nothing for the null pointer.
    EXPECT_EQ(f(), 3);
    EXPECT_EQ(g(), 200);
}

// A leak or a double destruction of the captured state shows in the shared count.
TEST(SmallFunctionTest, MovesHandOverTheCallableAndDestroyItOnce) {
    auto state = std::make_shared<int>(5);
    {
        SmallFunction<int(int)> f = [state](int x) { return *state + x; };
        SmallFunction<int(int)> g = [state, pad = std::array<char, 100>{}](int x) {
            return *state * x + pad[0];
        };
        // One reference is the local state, the others are the copies captured in f and g.
        EXPECT_EQ(state.use_count(), 3);
        SmallFunction<int(int)> moved = std::move(f);
        EXPECT_FALSE(f);
        EXPECT_EQ(moved(1), 6);
        moved = std::move(g); // the first callable goes, the second takes its place
        EXPECT_EQ(state.use_count(), 2);
        EXPECT_EQ(moved(2), 10);
        moved = nullptr;
        EXPECT_EQ(state.use_count(), 1);
    }
    EXPECT_EQ(state.use_count(), 1);
}

TEST(SmallFunctionTest, MutableLambdasKeepTheirStateBetweenCalls) {
    SmallFunction<int()> counter = [n = 0]() mutable { return ++n; };
    // The first call leaves n at 1 inside the wrapper; calling a fresh copy each time would give 1
    // again.
    counter();
    EXPECT_EQ(counter(), 2);
}

} // namespace
} // namespace sf::test
