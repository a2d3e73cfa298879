/*
 * Passes trace lines, stamped with the current frame number, to listeners held in one program-wide
 * list.
 */
#include "platform/Trace.h"

#include "platform/Event.h"
#include "platform/engine/Time.h"

namespace gatehold::platform {
namespace {
// Built on first use, so listeners can be added even during static initialisation.
Event<int64_t, const std::string&>& Listeners() {
    static Event<int64_t, const std::string&> e;
    return e;
}
}  // namespace

int Trace::Add(Listener listener) { return Listeners().Add(std::move(listener)); }
void Trace::Remove(int id) { Listeners().Remove(id); }
void Trace::Clear() { Listeners().Clear(); }
bool Trace::HasListeners() { return !Listeners().Empty(); }
void Trace::Emit(const std::string& line) { Listeners().Invoke(Time::frameCount(), line); }

}  // namespace gatehold::platform
