/*
 * Checks the order in which an Event calls its listeners and what happens when listeners are added
 * or removed, above all while a Raise is still running. The listeners record their calls, and the
 * tests compare the record after each Raise.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace sf::test {
namespace {

TEST(EventTest, ListenersRunInSubscriptionOrderWithTheArgument) {
    Event<int> event;
    std::vector<std::string> calls;
    event.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    event.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a3", "b3"}));
}

TEST(EventTest, UnsubscribingDuringARaiseIsSafe) {
    Event<> event;
    std::vector<std::string> calls;
    // Declared before the listener and captured by reference, because Subscribe returns the token
    // only after the closure has been made.
    EventToken self, later;
    self = event.Subscribe([&] {
        calls.push_back("self");
        event.Unsubscribe(self);  // releases the running closure
        event.Unsubscribe(later); // a later listener removed mid-raise is not called
    });
    later = event.Subscribe([&] { calls.push_back("later"); });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"self"}));
    EXPECT_EQ(event.listenerCount(), 0u);
}

TEST(EventTest, SubscribingDuringARaiseWaitsForTheNextRaise) {
    Event<> event;
    int added = 0;
    event.Subscribe([&] { event.Subscribe([&] { ++added; }); });
    event.Raise();
    EXPECT_EQ(added, 0);
    // The second raise runs the listener added by the first and adds another, which waits in turn,
    // so the count is 1.
    event.Raise();
    EXPECT_EQ(added, 1);
}

TEST(EventTest, UnknownTokensAndClear) {
    Event<> event;
    // No listener was ever given this token, so there is nothing to remove.
    EXPECT_FALSE(event.Unsubscribe(EventToken{42}));
    const EventToken token = event.Subscribe([] {});
    EXPECT_TRUE(event.Unsubscribe(token));
    EXPECT_FALSE(event.Unsubscribe(token));
    event.Subscribe([] {});
    event.Clear();
    EXPECT_EQ(event.listenerCount(), 0u);
}

} // namespace
} // namespace sf::test
