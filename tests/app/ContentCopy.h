#pragma once
// A copy of the shipped config folder for a test to break, and the content check run over it.
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/ProgramRunner.h"
#include "platform/FileSystem.h"
#include "tests/platform/TempFolder.h"

namespace gatehold::test {

class ShippedContentCopy {
public:
    // From the shipped folder itself, not the process's config root: a check run with --config
    // leaves the root pointing at the folder it checked, so a second copy taken in the same test
    // would copy the first one.
    ShippedContentCopy() {
        std::filesystem::copy(GATEHOLD_CONFIG_DIR, folder_.Path(), std::filesystem::copy_options::recursive);
    }

    // Rewrites GameAssets/<asset>.json with what `edit` made of its document.
    void Edit(const std::string& asset, const std::function<void(nlohmann::json&)>& edit) const {
        const std::filesystem::path file = folder_ / ("GameAssets/" + asset + ".json");
        // A missing file throws, failing the test, instead of parsing nothing.
        nlohmann::json content = nlohmann::json::parse(platform::FileSystem::ReadFile(file).value());
        edit(content);
        Put(file, content.dump(1));
    }
    // `gatehold content check` over the copy.
    ProgramResult Check() const { return Gatehold({"content", "check", "--config", folder_.Path().string()}); }

    std::filesystem::path operator/(const std::string& name) const { return folder_ / name; }
    const std::filesystem::path& Path() const { return folder_.Path(); }

private:
    TempFolder folder_;
};

}  // namespace gatehold::test
