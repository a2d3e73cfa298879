/*
 * Checks that component types named in layout data load from it and, for the registry as a whole,
 * write back in a form that loads again. One test walks the registry, building an object from a
 * bare entry and a second from what the first wrote; the other instantiates a prefab and reads the
 * fields its handlers took. Both rely on the fixture to register the game's types before the test
 * body runs. Captured logs are checked beside the values, so a load that reports an error fails
 * even when its values match.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/GameTypes.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "presentation/effects/AnimConfig.h"
#include "presentation/effects/CurrencyAnim.h"
#include "tests/platform/LogCapture.h"
#include "tests/presentation/WidgetFixture.h"

namespace gatehold {
namespace {

using platform::ComponentRegistry;
using platform::GameObject;
using test::LogCapture;

class ComponentLayoutTest : public test::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        RegisterGameTypes();
    }
    // An object of the template scene (no hook runs there) built from `data`.
    static GameObject* Built(const nlohmann::json& data, const std::string& where) {
        GameObject* object = GameObject::CreateIn(platform::Engine::TemplateScene(), "Object");
        platform::FillObjectFromData(*object, data, where);
        return object;
    }
};

// Every type a layout may name loads from its entry alone, and what it stores writes back as an
// entry that loads to the same values: the form that copies of layout objects go through.
TEST_F(ComponentLayoutTest, EveryRegisteredComponentLoadsFromALayoutAndWritesBackTheSame) {
    const auto names = ComponentRegistry::TypeNames();
    // The floor keeps the loop from passing on an empty or half-filled registry.
    ASSERT_GT(names.size(), 90u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // A capture made inside the loop keeps the error count to this one type.
        LogCapture log;
        GameObject* first = Built({{"components", {{{"$type", name}}}}}, name + ".json");
        ASSERT_EQ(first->Components().size(), 1u) << "an entry naming only its type loads";
        EXPECT_EQ(std::string(first->Components()[0]->TypeName()), name);
        const ComponentRegistry::Entry* entry = ComponentRegistry::Find(name);
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(entry->write);
        const nlohmann::json written = entry->write(*first->Components()[0]);
        EXPECT_EQ(written["$type"], name);

        GameObject* second = Built({{"components", {written}}}, name + " written.json");
        ASSERT_EQ(second->Components().size(), 1u) << written.dump();
        // Comparing the two written forms needs no equality operator on the component types.
        EXPECT_EQ(entry->write(*second->Components()[0]), written);
        EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << written.dump() << "\n" << log.Text();
        platform::Engine::DestroyImmediate(first);
        platform::Engine::DestroyImmediate(second);
    }
}

// With "$type" naming the component, the key "type" is free to be the handler's own reward field.
TEST_F(ComponentLayoutTest, TheFlyInHandlersTakeTheirRewardTypeFromALayout) {
    const nlohmann::json data = nlohmann::json::parse(R"({"name": "Coins", "components": [
        {"$type": "AnimRequestHandler", "type": "Chest", "animConfig": "Fly"},
        {"$type": "CurrencyAnim", "type": "Currency", "animConfig": "Fly"}],
      "children": [{"name": "Fly", "components": [{"$type": "AnimDropConfig"}]}]})");
    // The builder captures `data` by value, so the registered prefab does not hang on a local of
    // this test.
    platform::Resources::RegisterPrefab("UI/Coins", [data](GameObject& root) { platform::FillObjectFromData(root, data, "Coins.json"); });
    LogCapture log;
    GameObject* coins = platform::Resources::Instantiate("UI/Coins");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << log.Text();
    auto handlers = coins->GetComponents<AnimRequestHandler>();
    // The two entries are an AnimRequestHandler and a CurrencyAnim; both are found because a
    // CurrencyAnim is also an AnimRequestHandler.
    ASSERT_EQ(handlers.size(), 2u);
    EXPECT_EQ(handlers[0]->type, RewardType::Chest);
    auto* currency = coins->GetComponent<CurrencyAnim>();
    ASSERT_NE(currency, nullptr);
    EXPECT_EQ(currency->type, RewardType::Currency);
    // The name "Fly" resolves to a component of the child object, an AnimDropConfig found through
    // the type AnimConfig.
    EXPECT_EQ(currency->animConfig.Get(), coins->Find("Fly")->GetComponent<AnimConfig>());

    // In the older form "type" names the component, and the handler keeps its default.
    GameObject* old = Built(nlohmann::json::parse(R"({"components": [{"type": "AnimRequestHandler"}]})"), "Old.json");
    ASSERT_NE(old->GetComponent<AnimRequestHandler>(), nullptr);
    EXPECT_EQ(old->GetComponent<AnimRequestHandler>()->type, RewardType::None);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << log.Text();
}

}  // namespace
}  // namespace gatehold
