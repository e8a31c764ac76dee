#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/GameModelEvent.h"

namespace kestrune {
namespace {

struct Listener {
    std::vector<std::string>* calls;
    std::string name;
    void Heard() { calls->push_back(name); }
};

TEST(GameModelEventTest, RaisesInSubscriptionOrderAndUnsubscribeTakesTheOwnersLast) {
    GameModelEvent event;
    event.Raise();  // no subscriber: nothing happens

    std::vector<std::string> calls;
    Listener a{&calls, "a"}, b{&calls, "b"};
    event.Subscribe(&a, &Listener::Heard);
    event.Subscribe(&b, &Listener::Heard);
    event.Subscribe(&a, [&] { calls.push_back("a-second"); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a-second"}));

    calls.clear();
    EXPECT_TRUE(event.Unsubscribe(&a));  // the most recent of a's two
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

    EXPECT_TRUE(event.Unsubscribe(&a));
    EXPECT_FALSE(event.Unsubscribe(&a));
    EXPECT_FALSE(event.IsSubscribed(&a));
    EXPECT_EQ(event.subscriberCount(), 1u);
}

TEST(GameModelEventTest, ChangesMadeWhileRaisingAreSafe) {
    GameModelEvent event;
    std::vector<std::string> calls;
    int ownerB = 0, ownerC = 0, ownerLate = 0;
    // The first subscriber disables the second (as a unit freezing another would) and adds a new one.
    event.Subscribe(&calls, [&] {
        calls.push_back("first");
        event.Unsubscribe(&ownerB);
        event.Subscribe(&ownerLate, [&] { calls.push_back("late"); });
    });
    event.Subscribe(&ownerB, [&] { calls.push_back("second"); });
    event.Subscribe(&ownerC, [&] {
        calls.push_back("third");
        event.Unsubscribe(&ownerC);  // removing itself while running
    });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(event.subscriberCount(), 2u);  // first and late

    calls.clear();
    event.Clear();
    event.Raise();
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace kestrune
