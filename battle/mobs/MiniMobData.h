#pragma once
// A small mob a boss skill lays (an egg): its own template, health and speed, and no gold.
#include <cstdint>

#include "battle/mobs/MobData.h"
#include "framework/util/TemplateRef.h"

namespace gatehold {

class MiniMobData : public MobData {
public:
    TemplateRef mobTemplate;
    float speed = 0;
    int32_t heal = 0;

    std::unique_ptr<MobData> Clone() const override {
        auto copy = std::make_unique<MiniMobData>();
        copy->mobTemplate = mobTemplate;
        copy->speed = speed;
        copy->heal = heal;
        copy->gold = gold;
        copy->wave = wave;
        return copy;
    }
    float GetSpeed() const override { return speed; }
    int64_t GetHeal() const override { return heal; }
};

}  // namespace gatehold
