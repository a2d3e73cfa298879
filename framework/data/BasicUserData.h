#pragma once
// The block of the plain player fields: switches, identity texts and the level/stage pair.
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>

#include "framework/data/LocalData.h"

namespace gatehold {

// A level table that knows which level and stage follow a given pair.
template <class T>
concept LevelStageTable = requires(const T& table, int32_t level, int32_t stage, int32_t& out) {
    table.UpdateNextLevelStage(level, stage, out, out);
};

class BasicUserData : public UserDataBlock<BasicUserData> {
    GATEHOLD_BLOCK(BasicUserData)
public:
    // The scope the level and stage widgets follow.
    static constexpr const char* kLevelScope = "level";

    // uid and facebookID are none until something sets them, and are written as null.
    std::optional<std::string> uid;
    std::string name;
    std::optional<std::string> facebookID;
    bool soundOn = true;
    bool musicOn = true;
    bool vip = false;
    int32_t level = 1;
    int32_t stage = 1;
    int32_t matchNum = 0;

    // Moves to the pair that follows in the table, saves, notifies "level" and reports a
    // changed level and a changed stage to analytics.
    template <LevelStageTable Table>
    void UpdateNextLevelStage(const Table& levelConfigs) {
        int32_t newLevel = level;
        int32_t newStage = stage;
        levelConfigs.UpdateNextLevelStage(level, stage, newLevel, newStage);
        ApplyLevelStage(newLevel, newStage);
    }

    template <class V>
    void Visit(V& v) {
        v("uid", uid);
        v("name", name);
        v("facebookID", facebookID);
        v("soundOn", soundOn);
        v("musicOn", musicOn);
        v("vip", vip);
        v("level", level);
        v("stage", stage);
        v("matchNum", matchNum);
    }

private:
    void ApplyLevelStage(int32_t newLevel, int32_t newStage);
};

}  // namespace gatehold
