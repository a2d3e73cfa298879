/*
 * Checks the listener list of Event: the order of calls, changes made while it runs, and the ids
 * that Add returns and Remove takes. Each listener records its call, so the lists compared show
 * who ran and when.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Event.h"

// GCC 12 reports string concatenations with a literal as overlapping copies (its bug 105651).
#pragma GCC diagnostic ignored "-Wrestrict"

namespace gatehold::platform {
namespace {

TEST(EngineEventTest, ListenersRunInTheOrderTheyWereAddedWithTheArguments) {
    Event<int, const std::string&> event;
    std::vector<std::string> calls;
    event.Add([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
    int b = event.Add([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
    event.Add([&](int n, const std::string& s) { calls.push_back("c" + std::to_string(n) + s); });
    event.Invoke(1, "x");
    event.Remove(b);
    event.Remove(12345);  // unknown ids are ignored
    event(2, "y");
    EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x", "c1x", "a2y", "c2y"}));
    EXPECT_EQ(event.Count(), 2u);
    event.Clear();
    EXPECT_TRUE(event.Empty());
    event(3, "z");
    EXPECT_EQ(calls.size(), 5u);
}

// In the first pass "once" removes itself and "adder", seeing two entries, adds a listener that
// has to wait. In the second pass there are three entries, so nothing more is added and the
// waiting listener runs last.
TEST(EngineEventTest, ListenersMayChangeTheListWhileItRuns) {
    Event<> event;
    std::vector<std::string> calls;
    int self = 0;
    self = event.Add([&] {
        calls.push_back("once");
        event.Remove(self);
    });
    event.Add([&] {
        calls.push_back("adder");
        if (calls.size() < 3) event.Add([&] { calls.push_back("added"); });
    });
    event.Invoke();  // a listener added now waits for the next invocation
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "adder"}));
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "adder", "adder", "added"}));
}

TEST(EngineEventTest, IdsAreNeverReused) {
    Event<> event;
    int first = event.Add([] {});
    event.Remove(first);
    int second = event.Add([] {});
    EXPECT_NE(first, second);
    int calls = 0;
    event.Add([&] { ++calls; });
    // Had the second listener been given the first one's id, this would remove it and leave a
    // count of 1.
    event.Remove(first);  // a stale id removes nothing
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.Count(), 2u);
}

}  // namespace
}  // namespace gatehold::platform
