#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/UiScript.h"
#include "framework/data/BasicUserData.h"
#include "app/GameTypes.h"
#include "framework/rewards/PriceConfig.h"
#include "framework/items/UserCurrency.h"
#include "platform/Localization.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISoundLibrary.h"
#include "presentation/views/ConfirmationDialog.h"
#include "presentation/views/DialogManager.h"
#include "presentation/audio/MusicController.h"
#include "presentation/widgets/UIPrice.h"
#include "presentation/widgets/UIProgressBar.h"
#include "presentation/views/View.h"
#include "presentation/views/ViewManager.h"
#include "tests/app/UiScreenFixture.h"
#include "tests/presentation/WidgetFixture.h"
#include "tests/support/ShippedTexts.h"

namespace gatehold {
namespace {

namespace fs = std::filesystem;
using platform::GameObject;

// The market screen of the golden scene: the player's coins, a chest for sale whose purchase is
// confirmed in a dialog and moves a reward bar on, the music switch, and a pager of three
// shelves (the last one holding a free gift).
class SampleView : public View {
    GATEHOLD_TYPE(SampleView)
public:
    static constexpr int64_t kChestPrice = 80;

    platform::ObjectRef<UIPrice> price;
    platform::ObjectRef<platform::Button> buy;
    platform::ObjectRef<UIProgressBar> progress;
    platform::ObjectRef<platform::Text> status;
    platform::ObjectRef<UIPrice> gift;

    template <class V>
    void Visit(V& v) {
        View::Visit(v);
        v("price", price);
        v("buy", buy);
        v("progress", progress);
        v("status", status);
        v("gift", gift);
    }

protected:
    void OnCreated() override {
        View::OnCreated();
        PriceConfig chest;
        chest.currencyId = test::kCoin;
        chest.value = kChestPrice;
        price->SetPrice(chest);
        gift->SetPriceValue(0);
        progress->SetPercent(0.25f);
        ShowAffordable();
        platform::Ref<SampleView> self(this);
        buy->onClick.Add([self] {
            if (!self) return;
            platform::UISoundLibrary::Play("click");
            ConfirmationDialog::Show(
                "Confirmation", "Buy the chest?", "It costs 80 coins.",
                [self] {
                    if (self) self->Bought();
                },
                [self] {
                    if (self) self->status->text = "Not bought";
                });
        });
    }

private:
    // The price is white and the button takes taps while the balance covers the price.
    void ShowAffordable() {
        price->UpdateUI();
        buy->interactable = price->UserCanPay();
    }

    void Bought() {
        UserCurrency::Ins()->Get(test::kCoin)->AddValue(-static_cast<double>(kChestPrice), true, UnitApplyType::Single);
        ShowAffordable();
        progress->SetPercent(0.5f, 0.25f);
        status->text = "Bought";
    }
};

fs::path GoldenDir() { return test::UiScreenFixture::TestsDir() / "app/golden"; }

// The sample view on the boot scene's UI root. It is shown and has settled (its pager's first
// glide included) before the script starts.
class UiGoldenTest : public test::UiScreenFixture {
protected:
    void SetUp() override {
        UiScreenFixture::SetUp();
        platform::ComponentRegistry::Register<SampleView>();
        test::UseShippedTexts();
        RegisterPrefabFile("UI/Views/SampleView", GoldenDir() / "SampleView.json");
        // The shipped dialog, so that the golden files follow its layout.
        RegisterPrefabFile("UI/Dialogs/ConfirmationDialog", ShippedConfig() / "Prefabs/UI/Dialogs/ConfirmationDialog.json");
        BuildUiRoot();
        ASSERT_NE(views_->Show("Sample"), nullptr);
        for (int i = 0; i < 45; ++i) Frame();
    }
};

// Set GATEHOLD_UPDATE_GOLDEN=1 to write the expected files from the current output.
TEST_F(UiGoldenTest, TheSampleScriptsDumpsMatchTheirGoldenFiles) {
    std::vector<app::UiScriptLine> lines;
    std::string error;
    const fs::path script = GoldenDir() / "sample.script";
    ASSERT_TRUE(app::UiScript::Parse(ReadFile(script), "sample.script", lines, error)) << error;
    app::UiScriptContext context;
    context.stepFrame = [] { Frame(); };
    // The sounds of the boot (the pager's first glide) are not the script's.
    context.soundCursor = platform::UISoundLibrary::Played().size();
    ASSERT_TRUE(app::UiScript::Run(lines, "sample.script", context, error)) << error;
    ASSERT_EQ(context.dumps.size(), 10u) << "the dump after quit does not run";
    const bool update = std::getenv("GATEHOLD_UPDATE_GOLDEN") != nullptr;
    for (size_t i = 0; i < context.dumps.size(); ++i) {
        const fs::path expected = GoldenDir() / ("sample-" + std::to_string(i + 1) + ".txt");
        if (update) std::ofstream(expected, std::ios::binary) << context.dumps[i];
        SCOPED_TRACE(expected.filename().string());
        EXPECT_EQ(context.dumps[i], ReadFile(expected));
    }
    // What the screen showed reached the player's data.
    EXPECT_FALSE(BasicUserData::Ins()->musicOn);
    EXPECT_EQ(UserCurrency::Ins()->Get(test::kCoin)->Value(), 20);
}

}  // namespace
}  // namespace gatehold
