#pragma once
// The look of a hero's battle model: one instanced model per merge grade (a skin), the skin of
// the current star shown, its animations played at per-animation speeds, the star's colour in
// its materials, and the per-hero tint, brightness and grayscale handed to the renderer as
// per-instance data.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/GameConfigRows.h"
#include "platform/JsonVisit.h"
#include "platform/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "presentation/animation/AnimationInstancing.h"
#include "presentation/animation/AnimationInstancingData.h"

namespace gatehold {

// The renderer's per-instance look of a hero: tint, grayscale and brightness.
class HeroAdditionalData : public AnimationInstancingData {
    GATEHOLD_TYPE(HeroAdditionalData)
public:
    static inline const std::string tintKey = "tintColor";
    static inline const std::string grayScaleKey = "grayScale";
    static inline const std::string brightnessKey = "brightness";

    platform::Color tintColor = platform::Color::White();
    float grayscale = 0;
    float brightness = 1;

    template <class V>
    void Visit(V& v) {
        v("tintColor", tintColor);
        v("grayscale", grayscale);
        v("brightness", brightness);
    }

    void Initialize(InstanceVertexCache& vertexCache) override;
    void UpdateInstanceArrays(InstanceVertexCache& vertexCache, int instanceIdx) override;
};

struct SkinConfig {
    int32_t star = 1;
    platform::ObjectRef<AnimationInstancing> animIns;
    // Found on first use.
    platform::Ref<HeroAdditionalData> AdditionalData;
    bool additionalLooked = false;

    template <class V>
    void Visit(V& v) {
        v("star", star);
        v("animIns", animIns);
    }
};

class HeroSkins : public platform::Component {
    GATEHOLD_TYPE(HeroSkins)
public:
    static constexpr int32_t kIdle = 0;
    static constexpr int32_t kAttack = 1;
    static constexpr int32_t kWalk = 2;
    static constexpr int32_t kSpeedSlots = 3;
    static inline const std::string kColorR = "Color_R";
    static inline const std::string kColorG = "Color_G";
    static inline const std::string kColorB = "Color_B";

    // The first is the fallback.
    std::vector<SkinConfig> skins;

    template <class V>
    void Visit(V& v) {
        v("skins", skins);
    }

    std::array<float, kSpeedSlots> animSpeeds{1, 1, 1};

    // The instance shown now; the first skin's until a star is applied; none without skins.
    AnimationInstancing* AnimationInstance() const;
    void PlayAnimation(int32_t animIdx);
    void CrossFade(int32_t animIdx, float duration);
    void SetAnimationPlaySpeed(int32_t animIdx, float speed);
    void SetStar(const StarConfig& starConfig);
    // The skin of `star`, else the first; none without skins.
    SkinConfig* Find(int32_t star);
    void ShowSkin(SkinConfig& skin, bool shown);
    void SetAlias(const std::string& alias);
    void SetLayer(int layer);
    void SetTintColor(const platform::Color& color);
    void SetBrightness(float value);
    void SetGrayScale(float value);
    // The star of the skin shown now (0 without skins).
    int32_t ShownStar() const;

protected:
    void OnCreated() override;

private:
    HeroAdditionalData* Data(SkinConfig& skin);
    int32_t current_ = -1;
};

}  // namespace gatehold
