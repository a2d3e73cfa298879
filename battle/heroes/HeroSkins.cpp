/*
 * Routes a hero's animation, colour and look calls to its list of skins, with `current_` as the
 * index of the one shown. While `current_` is still -1, the first skin stands in for it. SetStar
 * moves the index, and the animation methods then reach the new model through AnimationInstance.
 * Tint, brightness and grayscale take another path: they are stored in each skin's
 * HeroAdditionalData, which copies them into the instance cache when UpdateInstanceArrays is
 * called.
 */
#include "battle/heroes/HeroSkins.h"

#include "platform/engine/GameObject.h"

namespace gatehold {

void HeroAdditionalData::Initialize(InstanceVertexCache& vertexCache) {
    vertexCache.VectorArray(tintKey);
    vertexCache.FloatArray(grayScaleKey);
    vertexCache.FloatArray(brightnessKey);
}

void HeroAdditionalData::UpdateInstanceArrays(InstanceVertexCache& vertexCache, int instanceIdx) {
    // An index outside 0 to instanceCount - 1 writes nothing, so the three array writes below stay
    // within the instance count.
    if (instanceIdx < 0 || instanceIdx >= vertexCache.instanceCount) return;
    const auto i = static_cast<size_t>(instanceIdx);
    vertexCache.VectorArray(tintKey)[i] = {tintColor.r, tintColor.g, tintColor.b, tintColor.a};
    vertexCache.FloatArray(grayScaleKey)[i] = grayscale;
    vertexCache.FloatArray(brightnessKey)[i] = brightness;
}

void HeroSkins::OnCreated() { animSpeeds = {1, 1, 1}; }

AnimationInstancing* HeroSkins::AnimationInstance() const {
    if (skins.empty()) return nullptr;
    const size_t index = current_ >= 0 ? static_cast<size_t>(current_) : 0;
    return skins[index].animIns.Get();
}

int32_t HeroSkins::ShownStar() const {
    if (skins.empty()) return 0;
    return skins[current_ >= 0 ? static_cast<size_t>(current_) : 0].star;
}

void HeroSkins::PlayAnimation(int32_t animIdx) {
    AnimationInstancing* instance = AnimationInstance();
    if (!instance) return;
    instance->PlayAnimation(animIdx);
    // Speeds exist for indices 0 to 2 only, so animation 3 would play without its speed being set
    // here. An inactive model gets no speed either, which is why SetStar shows a skin before
    // playing on it.
    if (animIdx >= 0 && animIdx < kSpeedSlots && instance->gameObject().ActiveInHierarchy())
        instance->SetPlaySpeed(animSpeeds[static_cast<size_t>(animIdx)]);
}

void HeroSkins::CrossFade(int32_t animIdx, float duration) {
    AnimationInstancing* instance = AnimationInstance();
    if (!instance) return;
    instance->CrossFade(animIdx, duration);
    if (animIdx >= 0 && animIdx < kSpeedSlots && instance->gameObject().ActiveInHierarchy())
        instance->SetPlaySpeed(animSpeeds[static_cast<size_t>(animIdx)]);
}

void HeroSkins::SetAnimationPlaySpeed(int32_t animIdx, float speed) {
    if (animIdx < 0 || animIdx >= kSpeedSlots) return;
    // The speed is stored even when another animation is playing; PlayAnimation or CrossFade
    // applies it the next time this one starts.
    animSpeeds[static_cast<size_t>(animIdx)] = speed;
    AnimationInstancing* instance = AnimationInstance();
    if (instance && instance->PlayingIndex == animIdx && instance->gameObject().ActiveInHierarchy()) instance->SetPlaySpeed(speed);
}

// With duplicate stars the first match wins. The pointer leads into `skins`, so it must not be
// kept across a change to that vector.
SkinConfig* HeroSkins::Find(int32_t star) {
    for (SkinConfig& skin : skins)
        if (skin.star == star) return &skin;
    return skins.empty() ? nullptr : &skins.front();
}

void HeroSkins::ShowSkin(SkinConfig& skin, bool shown) {
    if (AnimationInstancing* instance = skin.animIns.Get()) {
        instance->gameObject().SetActive(shown);
        instance->Visible = shown;
    }
}

void HeroSkins::SetStar(const StarConfig& starConfig) {
    AnimationInstancing* old = AnimationInstance();
    // This also covers an empty list, so the indexing below is valid and Find cannot return null.
    if (!old) return;
    SkinConfig& current = skins[current_ >= 0 ? static_cast<size_t>(current_) : 0];
    // Read before the old model is hidden, so the new one can take over the same animation.
    const int32_t playing = old->PlayingIndex;
    ShowSkin(current, false);
    SkinConfig* next = Find(starConfig.star);
    // With stars 1, 2, 3 and a config of star 2, the difference is 1; an unlisted star 9 falls
    // back to index 0. It must be set before PlayAnimation, which finds its model through
    // `current_`.
    current_ = static_cast<int32_t>(next - skins.data());
    ShowSkin(*next, true);
    AnimationInstancing* instance = next->animIns.Get();
    if (!instance) return;
    // An attacking hero keeps attacking through a merge.
    if (playing >= 0) PlayAnimation(playing);
    if (!instance->Initialized) instance->Initialize();
    instance->SetMaterialColor(kColorB, starConfig.colorB);
    SetBrightness(1);
    SetTintColor(platform::Color::White());
    SetGrayScale(0);
}

void HeroSkins::SetAlias(const std::string& alias) {
    for (SkinConfig& skin : skins)
        if (AnimationInstancing* instance = skin.animIns.Get()) instance->Alias = alias;
}

void HeroSkins::SetLayer(int layer) {
    for (SkinConfig& skin : skins)
        if (AnimationInstancing* instance = skin.animIns.Get()) instance->gameObject().SetLayer(layer);
}

HeroAdditionalData* HeroSkins::Data(SkinConfig& skin) {
    if (!skin.additionalLooked) {
        // Marked before the search, so a model without the component is searched once and not
        // again on each colour change.
        skin.additionalLooked = true;
        if (AnimationInstancing* instance = skin.animIns.Get())
            skin.AdditionalData = platform::Ref<HeroAdditionalData>(instance->gameObject().GetComponent<HeroAdditionalData>());
    }
    return skin.AdditionalData.Get();
}

void HeroSkins::SetTintColor(const platform::Color& color) {
    for (SkinConfig& skin : skins)
        if (HeroAdditionalData* data = Data(skin)) data->tintColor = color;
}

void HeroSkins::SetBrightness(float value) {
    for (SkinConfig& skin : skins)
        if (HeroAdditionalData* data = Data(skin)) data->brightness = value;
}

void HeroSkins::SetGrayScale(float value) {
    for (SkinConfig& skin : skins)
        if (HeroAdditionalData* data = Data(skin)) data->grayscale = value;
}

}  // namespace gatehold
