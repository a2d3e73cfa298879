#pragma once
// The match's phase machine: one handler per phase, exactly one current, which receives the
// frames, the phase clock's ticks and whole-screen touches while its `enabled` flag is set.
// Everything that starts, ends or leaves a match asks for a new phase here.
#include <map>
#include <memory>

#include "matches/phases/Phase.h"
#include "matches/phases/PhaseHandler.h"
#include "platform/Event.h"
#include "platform/engine/Component.h"

namespace gatehold {

class PhaseManager : public platform::Component {
    GATEHOLD_TYPE(PhaseManager)
public:
    std::map<Phase, std::unique_ptr<PhaseHandler>> gamePhases;
    platform::Event<> onPhaseChanged;

    // OnExit of the current handler (also when it is the same phase), then OnEnter of the new
    // one, then onPhaseChanged. A phase without a handler leaves the phase as it was, after the
    // old handler's OnExit.
    void SetPhase(Phase phase);
    Phase CurrentPhase() const;
    PhaseHandler* GamePhaseHandler() const { return current_; }
    // Fails (std::logic_error) for a second handler of one phase.
    void AddPhaseHandler(std::unique_ptr<PhaseHandler> handler);
    template <class T>
    T* Handler(Phase phase) const {
        auto it = gamePhases.find(phase);
        return it == gamePhases.end() ? nullptr : dynamic_cast<T*>(it->second.get());
    }

    void OnTick();
    void OnTouchDown();
    void OnTouchUp();

protected:
    void OnCreated() override;
    // The fixed registry: one handler of each concrete phase class.
    virtual void RegisterHandlers();
    void Update() override;

private:
    PhaseHandler* current_ = nullptr;
    bool fingerDown_ = false;
};

}  // namespace gatehold
