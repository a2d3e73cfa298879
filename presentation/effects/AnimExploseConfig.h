#pragma once
// Fly-in style "explosion ring": the icons burst out to points on a ring around this object,
// then fly to the target one by one as their bursts end.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/values/Range.h"
#include "framework/util/TemplateRef.h"
#include "platform/engine/Tween.h"
#include "presentation/effects/AnimConfig.h"

namespace gatehold {

// An ease stored by its name ("OutCubic"), for the settings of the fly-in styles.
struct EaseSetting {
    platform::Ease& ease;
    void ReadJson(const nlohmann::json& j, const std::string& where);
    nlohmann::json WriteJson() const;
    static const char* NameOf(platform::Ease ease);
};

class AnimExploseConfig : public AnimConfig {
    GATEHOLD_TYPE(AnimExploseConfig)
public:
    // In world units of this config's canvas.
    float radius = 100;
    Range scale = Range::By(0.5f, 0.7f);
    Range exploseDuration = Range::By(0.5f, 1);
    Range flyDuration = Range::By(0.3f, 0.6f);
    platform::Ease exploseEase = platform::Ease::OutCubic;
    // The image prefab that flies plain icons; the built-in icon image when empty.
    TemplateRef imageTemplate;

    template <class V>
    void Visit(V& v) {
        AnimConfig::Visit(v);
        v("radius", radius);
        v("scale", scale);
        v("exploseDuration", exploseDuration);
        v("flyDuration", flyDuration);
        EaseSetting ease{exploseEase};
        v("exploseEase", ease);
        v("imageTemplate", imageTemplate.path);
    }

    // `amount` points (r cos a, r sin a, 0): r = radius x sqrt(u) for u drawn in [0.5, 1], a = 2π t
    // for t drawn in [0, 1]; they fill a ring between about 0.707 x radius and radius.
    void GeneratePoints() override;
    // Each icon: the request's template when set (else the image showing the icon) bursts from
    // here to its point over a drawn `exploseDuration` with `exploseEase`, then flies to the
    // target over a drawn `flyDuration`.
    void Collect(int32_t requestAmount) override;
    // Points `imageTemplate` at the built-in icon image when it is empty.
    void CreateImageTemplate();
};

}  // namespace gatehold
