#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/UiScript.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UISoundLibrary.h"
#include "presentation/ConfirmationDialog.h"
#include "presentation/UiTestScene.h"

namespace gatehold {
namespace {

namespace fs = std::filesystem;

// The screen of the golden scene: a price that turns "Owned" once the purchase is confirmed.
class SampleView : public View {
    GATEHOLD_TYPE(SampleView)
public:
    platform::ObjectRef<platform::Text> price;
    platform::ObjectRef<platform::Button> buy;
    platform::ObjectRef<platform::Image> fill;
    platform::ObjectRef<platform::Text> percent;
    platform::ObjectRef<platform::Toggle> music;

    template <class V>
    void Visit(V& v) {
        View::Visit(v);
        v("price", price);
        v("buy", buy);
        v("fill", fill);
        v("percent", percent);
        v("music", music);
    }

protected:
    void OnCreated() override {
        View::OnCreated();
        buy->onClick.Add([this] {
            platform::UISoundLibrary::Play("click");
            ConfirmationDialog::Show(
                "Confirmation", "Buy the chest?", "It costs 1,200 coins.",
                [this] {
                    price->text = "Owned";
                    price->color = platform::Color::White();
                    buy->interactable = false;
                    fill->SetFillAmount(1);
                    percent->text = "100%";
                },
                [this] { percent->text = "25% (not bought)"; });
        });
        music->onValueChanged.Add([](bool on) { platform::UISoundLibrary::Play(on ? "music_on" : "music_off"); });
    }
};

fs::path GoldenDir() { return fs::path(GATEHOLD_CONFIG_DIR).parent_path() / "tests/app/golden"; }

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class UiGoldenTest : public test::UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        platform::ComponentRegistry::Register<SampleView>();
        auto data = nlohmann::json::parse(ReadFile(GoldenDir() / "SampleView.json"));
        platform::Resources::RegisterPrefab("UI/Views/SampleView", [data](platform::GameObject& root) {
            platform::FillObjectFromData(root, data, "golden/SampleView.json");
        });
        Frames(1);
        ASSERT_NE(views->Show("Sample"), nullptr);
        Frames(20);
    }
};

// Set GATEHOLD_UPDATE_GOLDEN=1 to write the expected files from the current output.
TEST_F(UiGoldenTest, TheSampleScriptsDumpsMatchTheirGoldenFiles) {
    std::vector<app::UiScriptLine> lines;
    std::string error;
    const fs::path script = GoldenDir() / "sample.script";
    ASSERT_TRUE(app::UiScript::Parse(ReadFile(script), "sample.script", lines, error)) << error;
    app::UiScriptContext context;
    context.stepFrame = [] { platform::Engine::Step(1.0 / 60.0); };
    ASSERT_TRUE(app::UiScript::Run(lines, "sample.script", context, error)) << error;
    ASSERT_EQ(context.dumps.size(), 6u) << "the dump after quit does not run";
    const bool update = std::getenv("GATEHOLD_UPDATE_GOLDEN") != nullptr;
    for (size_t i = 0; i < context.dumps.size(); ++i) {
        const fs::path expected = GoldenDir() / ("sample-" + std::to_string(i + 1) + ".txt");
        if (update) std::ofstream(expected, std::ios::binary) << context.dumps[i];
        SCOPED_TRACE(expected.filename().string());
        EXPECT_EQ(context.dumps[i], ReadFile(expected));
    }
}

}  // namespace
}  // namespace gatehold
