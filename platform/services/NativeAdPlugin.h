#pragma once
// Stand-in of the native-ads plug-in that lives in the host activity: the game calls its methods
// by name with text arguments, on the activity's UI thread, and gets nothing back. It records
// every call. Part of the engine's process reset.
#include <string>
#include <vector>

namespace gatehold::platform {

class NativeAdPlugin {
public:
    NativeAdPlugin() = delete;
    struct Call {
        std::string name;
        std::vector<std::string> args;
        bool operator==(const Call&) const = default;
    };

    static void CallJavaFunc(const std::string& name, const std::vector<std::string>& args = {});
    static std::vector<Call> Calls();
    static int CountOf(const std::string& name);
};

}  // namespace gatehold::platform
