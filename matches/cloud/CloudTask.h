#pragma once
// The pending result of a cloud read or call, awaited on the main thread without blocking: it
// completes once, with a value, with none, or failed with an error text; callbacks given to Then
// run when it completes (at once when it already has). Copies share one result, so a caller can
// keep a list of the requests it still wants and ignore the others.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gatehold {

template <class T>
class CloudTask {
public:
    CloudTask() : state_(std::make_shared<State>()) {}

    static CloudTask Completed(std::optional<T> value) {
        CloudTask task;
        task.Complete(std::move(value));
        return task;
    }
    static CloudTask Failed(std::string error) {
        CloudTask task;
        task.Fail(std::move(error));
        return task;
    }

    // The first completion counts; later ones are ignored.
    void Complete(std::optional<T> value) {
        if (state_->done) return;
        state_->value = std::move(value);
        Finish();
    }
    void Fail(std::string error) {
        if (state_->done) return;
        state_->error = error.empty() ? std::string("failed") : std::move(error);
        Finish();
    }

    bool Done() const { return state_->done; }
    bool IsFaulted() const { return state_->done && !state_->error.empty(); }
    const std::string& Error() const { return state_->error; }
    // None while pending, after a failure, or for an answer of none.
    const std::optional<T>& Result() const { return state_->value; }

    void Then(std::function<void(const CloudTask&)> callback) {
        if (state_->done) {
            callback(*this);
            return;
        }
        state_->callbacks.push_back(std::move(callback));
    }

    bool operator==(const CloudTask& other) const { return state_ == other.state_; }

private:
    struct State {
        bool done = false;
        std::optional<T> value;
        std::string error;
        std::vector<std::function<void(const CloudTask&)>> callbacks;
    };

    void Finish() {
        state_->done = true;
        auto callbacks = std::move(state_->callbacks);
        state_->callbacks.clear();
        for (auto& callback : callbacks) callback(*this);
    }

    std::shared_ptr<State> state_;
};

}  // namespace gatehold
