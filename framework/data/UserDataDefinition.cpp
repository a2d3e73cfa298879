/*
 * Gives a schema without stats its two built-in ones before OnAfterDeserialize runs, so that the
 * rebuilt columns include them; a schema with even one stat gains nothing.
 */
#include "framework/data/UserDataDefinition.h"

namespace gatehold {
namespace {

StatDefinition BuiltInStat(const char* name, int32_t initial) {
    StatDefinition stat(name);
    stat.displayName = name;
    stat.type = StatValueType::Int;
    stat.initValue = StatValue(initial);
    stat.deletable = false;
    return stat;
}

}  // namespace

void UserDataDefinition::Init() {
    if (stats.empty()) {
        stats.push_back(BuiltInStat("Level", 1));
        stats.push_back(BuiltInStat("Vip", 0));
    }
    OnAfterDeserialize();
}

}  // namespace gatehold
