/*
 * Takes one component through its life, from being added to an object through a step to
 * destruction, and counts each callback so that the checks can tell how often it ran.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

using namespace gatehold::platform;

namespace {
struct Counter : Component {
    GATEHOLD_TYPE(Counter)
public:
    int created = 0, enabled = 0, started = 0, updates = 0, destroyed = 0;
    void OnCreated() override { ++created; }
    void OnEnable() override { ++enabled; }
    void Start() override { ++started; }
    void Update() override { ++updates; }
    void OnDestroy() override { ++destroyed; }
};
}  // namespace

TEST(EngineSmoke, LifecycleRuns) {
    auto* go = GameObject::Create("a");
    auto* c = go->AddComponent<Counter>();
    EXPECT_EQ(c->created, 1);
    EXPECT_EQ(c->enabled, 1);
    Engine::Step(1.0 / 60);
    EXPECT_EQ(c->started, 1);
    EXPECT_EQ(c->updates, 1);
    Ref<Counter> ref(c);
    Engine::Destroy(go);
    // Destroy alone does not end the component: the reference still holds here and lets go only
    // during the next Step.
    EXPECT_TRUE(ref);
    Engine::Step(1.0 / 60);
    EXPECT_FALSE(ref);
}
