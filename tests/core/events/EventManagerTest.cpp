/*
 * Checks an event bus that calls handlers registered under a name, either with arguments or
 * without. Listeners write each call into one shared list, so the tests can compare which handlers
 * ran and in what order. The cases cover the choice between the two kinds of handler, repeated
 * registrations, and handlers that unregister or throw during a firing.
 */
#include "core/events/EventManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace morvale
{
namespace
{

/// A subscriber that writes down each call it receives.
struct Listener
{
    std::string name;
    std::vector<std::string>* calls = nullptr;
    EventManager* bus = nullptr;

    void WithArgs(EventArgs& a_args) { calls->push_back(name + " args " + a_args.strArg); }
    void WithoutArgs() { calls->push_back(name + " plain"); }
    // Removes its own registration while the bus is still going through the handlers.
    void LeaveWhileCalled()
    {
        calls->push_back(name + " leaves");
        bus->UnregisterEvent("Tick", this, &Listener::LeaveWhileCalled);
    }
    void Fail() { throw std::runtime_error("handler failed"); }
};

class EventManagerTest : public ::testing::Test
{
protected:
    // The listeners keep pointers to `bus` and `calls`, so these two are declared first and
    // destroyed last.
    EventManager bus;
    std::vector<std::string> calls;
    Listener a{"a", &calls, &bus};
    Listener b{"b", &calls, &bus};
};

TEST_F(EventManagerTest, AFiringReachesTheHandlersOfItsKindOrFallsBackToThoseWithoutArguments)
{
    struct Case
    {
        bool withArgsHandler;
        bool plainHandler;
        bool firedWithArgs;
        std::vector<std::string> expected;
    };
    // With both kinds registered, a firing with arguments reaches only the handler that takes
    // them. The plain handler stands in only when there is none, as in the third row. There is no
    // fallback the other way: in the fourth row a plain firing reaches nobody.
    const Case cases[] = {
        {true, true, true, {"a args x"}}, {true, true, false, {"b plain"}}, {false, true, true, {"b plain"}},
        {true, false, false, {}},         {false, false, true, {}},
    };
    for (const Case& row : cases)
    {
        // A new bus for each row keeps handlers of earlier rows from answering.
        EventManager fresh;
        calls.clear();
        if (row.withArgsHandler)
            fresh.RegisterEvent("Update", &a, &Listener::WithArgs);
        if (row.plainHandler)
            fresh.RegisterEvent("Update", &b, &Listener::WithoutArgs);
        if (row.firedWithArgs)
            fresh.FireEvent("Update", EventArgs{"x", 0, 0, false, {}});
        else
            fresh.FireEvent("Update");
        EXPECT_EQ(calls, row.expected) << "handlers " << row.withArgsHandler << row.plainHandler << ", fired with "
                                       << row.firedWithArgs;
    }
    bus.RegisterEvent("Update", &b, &Listener::WithoutArgs);
    bus.FireEvent("update");
    EXPECT_TRUE(calls.empty()) << "names are compared exactly";
}

TEST_F(EventManagerTest, EachRegistrationCountsAndAnUnregistrationRemovesOne)
{
    bus.RegisterEvent("Tick", &a, &Listener::WithoutArgs);
    bus.RegisterEvent("Tick", &b, &Listener::WithoutArgs);
    bus.RegisterEvent("Tick", &a, &Listener::WithoutArgs);
    bus.FireEvent("Tick");
    EXPECT_EQ(calls, (std::vector<std::string>{"a plain", "b plain", "a plain"}));

    calls.clear();
    // The order was a, b, a. Dropping the last "a" leaves a, b; dropping the first would leave b,
    // a. The next two calls match no registration and must change nothing.
    bus.UnregisterEvent("Tick", &a, &Listener::WithoutArgs);
    bus.UnregisterEvent("Tick", &a, &Listener::WithArgs);
    bus.UnregisterEvent("Nothing", &a, &Listener::WithoutArgs);
    bus.FireEvent("Tick");
    EXPECT_EQ(calls, (std::vector<std::string>{"a plain", "b plain"})) << "the last registration of the pair goes";

    bus.UnregisterEvent("Tick", &a, &Listener::WithoutArgs);
    bus.UnregisterEvent("Tick", &b, &Listener::WithoutArgs);
    EXPECT_EQ(bus.CountWithoutArgs("Tick"), 0u) << "the name leaves the map with its last handler";
}

TEST_F(EventManagerTest, AFiringUsesTheListThatStoodWhenItBeganAndAFailureEndsIt)
{
    bus.RegisterEvent("Tick", &a, &Listener::LeaveWhileCalled);
    bus.RegisterEvent("Tick", &b, &Listener::WithoutArgs);
    // In the first firing "a" leaves, yet "b" after it is still called. The second firing finds
    // only "b".
    bus.FireEvent("Tick");
    bus.FireEvent("Tick");
    EXPECT_EQ(calls, (std::vector<std::string>{"a leaves", "b plain", "b plain"}));

    calls.clear();
    EventManager failing;
    failing.RegisterEvent("Tick", &a, &Listener::Fail);
    failing.RegisterEvent("Tick", &b, &Listener::WithoutArgs);
    // The handler's exception reaches the caller of FireEvent.
    EXPECT_THROW(failing.FireEvent("Tick"), std::runtime_error);
    EXPECT_TRUE(calls.empty()) << "later handlers do not run";
    EXPECT_EQ(failing.CountWithoutArgs("Tick"), 2u) << "the lists stay as they were";
}

} // namespace
} // namespace morvale
