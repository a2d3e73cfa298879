#pragma once
// Applies one baked lighting set-up of a scene: loads its lightmap textures by name from a
// resource folder, installs its light probes, points every renderer and terrain at its lightmap,
// sets the ambient, fog and sky, and restores the baking state of the lights. A scene that holds
// several set-ups switches between them by loading another folder.
//
// The editing half (writing a baked set-up next to its textures, reading it back) works only
// inside the built-in resources folder: folder and file names are checked before any path is
// made from them, and a name that could leave that folder is refused.
#include <string>

#include "platform/engine/Component.h"
#include "presentation/animation/ScenarioData.h"

namespace gatehold {

class ScenarioDataHolder : public platform::Component {
    GATEHOLD_TYPE(ScenarioDataHolder)
public:
    static constexpr const char* kDefaultResourceFolder = "LightMapData_1";
    static constexpr const char* kDefaultJsonFileName = "mapconfig.txt";

    // The resource folder that holds the lightmap textures (and the set-up's JSON file).
    std::string m_resourceFolder = kDefaultResourceFolder;
    std::string jsonFileName = kDefaultJsonFileName;
    // The file the set-up was last written to.
    std::string absoluteName;
    ScenarioData scenarioData;
    bool loadOnAwake = false;
    bool verbose = false;

    template <class V>
    void Visit(V& v) {
        v("m_resourceFolder", m_resourceFolder);
        v("jsonFileName", jsonFileName);
        v("absoluteName", absoluteName);
        v("scenarioData", scenarioData);
        v("loadOnAwake", loadOnAwake);
        v("verbose", verbose);
    }

    const std::string& resourceFolder() const { return m_resourceFolder; }

    // Applies scenarioData.
    void Load();
    // Applies scenarioData with the textures of another folder, which is kept for later loads.
    // A folder name that is not a plain relative name is refused (logged) and nothing changes.
    void Load(const std::string& folderName);

    // Editing path. The built-in resources folder + "/" + dir + "/"; empty for a name that is not
    // a plain relative folder name (see IsSafeFolderName).
    static std::string GetResourcesDirectory(const std::string& dir);
    static bool CheckResourcesDirectoryExists(const std::string& dir);
    // False (logged) for a refused name or a folder that cannot be made.
    static bool CreateResourcesDirectory(const std::string& dir);
    // Writes `json` to `path` + jsonFileName and keeps that name in absoluteName. `path` must be
    // a folder inside the resources folder (as GetResourcesDirectory gives) and jsonFileName a
    // plain file name; otherwise nothing is written and the answer is false (logged).
    bool WriteJsonFile(const std::string& path, const std::string& json);
    // The file's text; empty when it does not exist or lies outside the resources folder.
    static std::string GetJsonFile(const std::string& file);
    // Reads scenarioData from m_resourceFolder's jsonFileName. Object paths in it are found from
    // this object's root. A missing, unreadable or broken file is logged and leaves scenarioData
    // as it was; the answer says whether it was replaced.
    bool LoadJsonData();

    // Names the editing path accepts: relative, without empty, "." or ".." parts, without
    // backslashes, colons or control characters. A file name is one such part.
    static bool IsSafeFolderName(const std::string& name);
    static bool IsSafeFileName(const std::string& name);

protected:
    void OnCreated() override;

private:
    void ApplyRendererInfos();
    void ApplyTerrainInfos();
    void ApplyAmbient();
    void ApplyLights();
    std::string TexturePath(const std::string& name) const;
};

}  // namespace gatehold
