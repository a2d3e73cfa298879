/*
 * Keeps the played names and the on/off switch in one engine-scoped State that the static methods
 * share.
 */
#include "platform/ui/UISoundLibrary.h"

#include "platform/engine/EngineScopedState.h"

namespace gatehold::platform {
namespace {
struct State {
    std::vector<std::string> played;
    bool enabled = true;
};
State& S() { return EngineScopedState<State>(); }
}  // namespace

void UISoundLibrary::Play(const std::string& name) {
    // A sound asked for while disabled is dropped, not recorded for later.
    if (!S().enabled || name.empty()) return;
    S().played.push_back(name);
}
const std::vector<std::string>& UISoundLibrary::Played() { return S().played; }
void UISoundLibrary::Clear() { S().played.clear(); }
void UISoundLibrary::SetEnabled(bool enabled) { S().enabled = enabled; }
bool UISoundLibrary::Enabled() { return S().enabled; }
// Unlike Clear, this also switches sound back on.
void UISoundLibrary::Reset() { S() = State{}; }

}  // namespace gatehold::platform
