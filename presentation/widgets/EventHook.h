#pragma once
// A widget's listener on an event of another component (a button's click, a toggle's change, a
// ticker's tick), which may be destroyed first: taken off exactly once, and only while that
// component still lives. `Member` names the event, as in EventHook<&platform::Button::onClick>.
#include <utility>

#include "platform/Event.h"
#include "platform/engine/Object.h"

namespace gatehold {

namespace detail {
template <class M>
struct EventMember;
template <class S, class... Args>
struct EventMember<platform::Event<Args...> S::*> {
    using Source = S;
    using Listener = typename platform::Event<Args...>::Listener;
};
}  // namespace detail

template <auto Member>
class EventHook {
public:
    using Source = typename detail::EventMember<decltype(Member)>::Source;
    using Listener = typename detail::EventMember<decltype(Member)>::Listener;

    // Adds `listener` to the event of `source`; the listener added before is taken off first.
    void Hook(Source& source, Listener listener) {
        Unhook();
        source_ = platform::Ref<Source>(&source);
        id_ = (source.*Member).Add(std::move(listener));
    }
    void Unhook() {
        if (Source* source = source_.Get(); source && id_ != 0) (source->*Member).Remove(id_);
        source_.Reset();
        id_ = 0;
    }
    // The component listened to; none when nothing is hooked or the component has gone.
    Source* HookedSource() const { return id_ != 0 ? source_.Get() : nullptr; }

private:
    platform::Ref<Source> source_;
    int id_ = 0;
};

}  // namespace gatehold
