/*
 * Scatters points over a ring, bursts the icons out to them and hands each on to the base's flight
 * to the target; it also stores eases by name. Collect runs the base step first, which makes sure
 * of the points it then indexes. One name table serves reading and writing, so a name written can
 * be read back.
 */
#include "presentation/effects/AnimExploseConfig.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "platform/JsonVisit.h"
#include "platform/Random.h"

namespace gatehold {

using platform::Ease;
using platform::GameObject;

namespace {
constexpr std::pair<Ease, const char*> kEaseNames[] = {
    {Ease::Linear, "Linear"},       {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"}, {Ease::InQuad, "InQuad"},         {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"}, {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},     {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"}, {Ease::InExpo, "InExpo"},       {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"}, {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"}, {Ease::InBounce, "InBounce"},     {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"}, {Ease::SmoothStep, "SmoothStep"},
};
}  // namespace

// Writes through the reference into the owner's field, and leaves that untouched when it throws.
void EaseSetting::ReadJson(const nlohmann::json& j, const std::string& where) {
    if (!j.is_string()) throw platform::JsonReadError(where + ": expected the name of an ease");
    const auto name = j.get<std::string>();
    for (const auto& [value, text] : kEaseNames)
        if (name == text) {
            ease = value;
            return;
        }
    throw platform::JsonReadError(where + ": unknown ease \"" + name + "\"");
}

nlohmann::json EaseSetting::WriteJson() const { return NameOf(ease); }

const char* EaseSetting::NameOf(Ease ease) {
    for (const auto& [value, text] : kEaseNames)
        if (value == ease) return text;
    // An ease missing from the table is stored as Linear and so reads back as Linear.
    return "Linear";
}

void AnimExploseConfig::GeneratePoints() {
    Points.clear();
    auto& random = platform::Random::Default();
    for (int32_t i = 0; i < amount; ++i) {
        const float t = random.Range(0.0f, 1.0f);
        const float u = random.Range(0.5f, 1.0f);
        // The square root spreads the points evenly over the ring's area instead of crowding its
        // inner edge: radius 100 and u 0.64 give r 80, and t 0.25 then puts the point at about (0,
        // 80, 0).
        const float r = radius * std::sqrt(u);
        const float a = 2 * std::numbers::pi_v<float> * t;
        Points.emplace_back(r * std::cos(a), r * std::sin(a), 0.0f);
    }
}

void AnimExploseConfig::CreateImageTemplate() {
    if (imageTemplate) return;
    EnsureIconPrefab();
    imageTemplate.path = kIconPrefab;
}

void AnimExploseConfig::Collect(int32_t requestAmount) {
    AnimConfig::Collect(requestAmount);
    for (int32_t i = 0; i < MaxCount; ++i) {
        const float d = exploseDuration.Random();
        if (!Template) CreateImageTemplate();
        GameObject* object = RequireRequestClone(imageTemplate, scale.Random());
        if (!object) {
            ReportLost();
            continue;
        }
        // The index is in range because the base step leaves at least MaxCount points. They are
        // offsets, so cached ones still fit after this object has moved.
        const platform::Vector3 to = transform().Position() + Points[static_cast<size_t>(i)];
        FlyToTargetAfter(*platform::Tweens::Move(object->transform, to, d)->SetEase(exploseEase), *object, flyDuration);
    }
}

}  // namespace gatehold
