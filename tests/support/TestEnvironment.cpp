/*
 * Puts process-wide platform state back to fixed defaults between tests, including the default
 * random generator, which restarts from seed 0 for repeatable draws.
 */
#include "tests/support/TestEnvironment.h"

#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/WallClock.h"
#include "platform/engine/Engine.h"

namespace gatehold::test {

void ResetProcess() {
    platform::Engine::Reset();
    platform::Preferences::Close();
    platform::WallClock::ResetCurrent();
    platform::Log::SetEnabled(true);
    platform::Log::SetConsole(false);
    platform::Random::Default().Seed(0);
}

}  // namespace gatehold::test
