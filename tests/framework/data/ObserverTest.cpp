/*
 * Pins the order in which ObserverProvider calls its observers and what happens when the list
 * changes or an observer throws. Observers subscribe under named scopes, or under the empty scope,
 * which catches every notification. Each Recorder appends to a log shared by the whole test, so
 * one list of strings shows who was called, in what order and with which scopes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/data/ObserverProvider.h"

namespace gatehold {
namespace {

// Records each call as "name:scope,scope".
struct Recorder : IObserver {
    // The log is kept by reference, so it has to outlive the recorder.
    Recorder(std::string n, std::vector<std::string>& log) : name(std::move(n)), calls(log) {}
    void OnNotify(IObservable*, const Scopes& scopes) override {
        std::string line = name + ":";
        for (size_t i = 0; i < scopes.size(); ++i) line += (i ? "," : "") + scopes[i];
        calls.push_back(line);
        // Runs after the line is recorded, so a call still shows in the log when the hook throws.
        if (onCall) onCall();
    }
    std::string name;
    std::vector<std::string>& calls;
    std::function<void()> onCall;
};

// Serves as the sender; Recorder ignores that argument.
struct Source : IObservable {};

TEST(ObserverProviderTest, NotifiesEachNamedScopeThenTheCatchAll) {
    struct Case {
        const char* what;
        std::vector<std::pair<char, Scopes>> subscriptions;  // observer a/b and its scopes
        Scopes notified;
        std::vector<std::string> expected;
    };
    // Scopes are visited in the order notified, not the order subscribed: for Heart then Gold, b
    // is called before a, and each receives the full list. An observer found under both a scope
    // and the catch-all is called twice, but naming the catch-all itself does not visit it a
    // second time.
    const Case cases[] = {
        {"scope then catch-all", {{'a', {"Gold"}}, {'b', {}}}, {"Gold"}, {"a:Gold", "b:Gold"}},
        {"under a scope and the catch-all: twice", {{'a', {"Gold", ""}}}, {"Gold"}, {"a:Gold", "a:Gold"}},
        {"the catch-all named: once", {{'a', {"Gold", ""}}}, {""}, {"a:"}},
        {"no scopes: catch-all once", {{'a', {}}, {'b', {"Gold"}}}, {}, {"a:"}},
        {"two notified scopes", {{'a', {"Gold"}}, {'b', {"Heart"}}}, {"Heart", "Gold"}, {"b:Heart,Gold", "a:Heart,Gold"}},
        {"unknown scope", {{'a', {"Gold"}}}, {"Wave"}, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> calls;
        Recorder a("a", calls), b("b", calls);
        ObserverProvider provider;
        for (auto& [who, scopes] : c.subscriptions) provider.Subcribe(who == 'a' ? &a : &b, scopes);
        Source source;
        provider.Notify(&source, c.notified);
        EXPECT_EQ(calls, c.expected) << c.what;
    }
}

TEST(ObserverProviderTest, RegistrationIsOncePerScopeAndFirstGoesToTheFront) {
    std::vector<std::string> calls;
    Recorder a("a", calls), b("b", calls), c("c", calls);
    ObserverProvider provider;
    provider.Subcribe(&a, {"Rank"});
    provider.Subcribe(&b, {"Rank"});
    provider.Subcribe(&a, true, {"Rank"});  // already there: not moved
    // The list was a, b; going to the front makes it c, a, b.
    provider.Subcribe(&c, true, {"Rank"});
    Source source;
    provider.Notify(&source, {"Rank"});
    EXPECT_EQ(calls, (std::vector<std::string>{"c:Rank", "a:Rank", "b:Rank"}));
    // Called without scopes, this removes the observer wherever it is registered.
    provider.Unsubcribe(&a);
    calls.clear();
    provider.Notify(&source, {"Rank"});
    EXPECT_EQ(calls, (std::vector<std::string>{"c:Rank", "b:Rank"}));
}

TEST(ObserverProviderTest, ChangesDuringANotificationFollowTheCopyOfEachScope) {
    std::vector<std::string> calls;
    Recorder a("a", calls), late("late", calls);
    ObserverProvider provider;
    provider.Subcribe(&a, {"A", ""});
    // Leaving during scope "A": not called again for the catch-all of the same notification.
    a.onCall = [&] {
        // Each scope's list is copied when its turn comes. The copy for "A" was taken before late
        // joined, and the one for the catch-all is taken after a has left, so neither adds a call.
        provider.Unsubcribe(&a);
        provider.Subcribe(&late, {"A"});
    };
    Source source;
    provider.Notify(&source, {"A"});
    EXPECT_EQ(calls, std::vector<std::string>{"a:A"}) << "late joined scope A after its copy was taken";
}

TEST(ObserverProviderTest, AnObserverErrorEndsTheNotification) {
    std::vector<std::string> calls;
    Recorder a("a", calls), b("b", calls);
    // The exception passes through Notify to the caller, and b, next in the same scope, is not
    // called.
    a.onCall = [] { throw std::runtime_error("observer failed"); };
    ObserverProvider provider;
    provider.Subcribe(&a, {"X"});
    provider.Subcribe(&b, {"X"});
    Source source;
    EXPECT_THROW(provider.Notify(&source, {"X"}), std::runtime_error);
    EXPECT_EQ(calls, std::vector<std::string>{"a:X"});
}

}  // namespace
}  // namespace gatehold
