/*
 * Emits one trace line per loaded settings asset, listing its top-level JSON arrays with their
 * lengths.
 */
#include "framework/boot/SingletonScriptObject.h"

#include "platform/Trace.h"

namespace gatehold {

void TraceSettingsAssetLoaded(const std::string& typeName, const nlohmann::json& data) {
    std::string lists;
    if (data.is_object())
        for (const auto& [member, value] : data.items())
            if (value.is_array()) lists += (lists.empty() ? "" : ", ") + member + " " + std::to_string(value.size());
    // Empty arrays still count, as length 0; without arrays the parentheses go.
    platform::Trace::Emit("settings: " + typeName + " loaded" + (lists.empty() ? "" : " (" + lists + ")"));
}

}  // namespace gatehold
