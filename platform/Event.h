#pragma once
// A multicast event: listeners are called in the order they were added. Invoking works on a
// snapshot, so listeners may add or remove listeners (themselves included) while it runs.
#include <functional>
#include <utility>
#include <vector>

namespace gatehold::platform {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener listener) {
        int id = nextId_++;
        listeners_.emplace_back(id, std::move(listener));
        return id;
    }
    void Remove(int id) {
        std::erase_if(listeners_, [id](const auto& e) { return e.first == id; });
    }
    void Clear() { listeners_.clear(); }
    bool Empty() const { return listeners_.empty(); }
    size_t Count() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        auto snapshot = listeners_;
        for (auto& [id, fn] : snapshot) {
            if (fn) fn(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

}  // namespace gatehold::platform
