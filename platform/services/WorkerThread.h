#pragma once
// The outside services finish their tasks on threads of their own. The stand-ins do the same, so
// that the game must hand each completion to the main thread, yet they wait for that thread
// before returning: what the completion queued is then there for the next frame, and a run stays
// the same frame by frame.
#include <functional>
#include <thread>

namespace gatehold::platform {

inline void RunOnWorkerThread(std::function<void()> work) {
    std::thread worker(std::move(work));
    worker.join();
}

}  // namespace gatehold::platform
