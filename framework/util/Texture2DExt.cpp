/*
 * Copies render targets into textures and moves textures to and from PNG files. Each file call
 * first sends its name through Resolve, which rebuilds it segment by segment below a base folder;
 * only then is anything encoded, written or read. Refused names, empty textures and failed reads
 * are logged and come back as false or none.
 */
#include "framework/util/Texture2DExt.h"

#include <filesystem>

#include "platform/Application.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"

namespace gatehold {

using platform::Log;
using platform::RenderTexture;
using platform::Texture2D;

namespace {

// `filename` below `base`, or none (logged) when it names no file inside it.
std::optional<std::filesystem::path> Resolve(const std::string& base, const std::string& filename) {
    auto refuse = [&](const std::string& why) {
        Log::Error("Texture file name \"" + filename + "\" refused: " + why);
        return std::nullopt;
    };
    if (base.empty()) return refuse("no base folder is set");
    // System calls that take C strings stop at a NUL, so the file opened would not be the one
    // named here.
    if (filename.find('\0') != std::string::npos) return refuse("it holds a NUL character");
    // Backslashes count as separators too, so a name written for another system cannot slip by.
    std::string relative;
    size_t start = 0;
    while (start <= filename.size()) {
        size_t end = filename.find_first_of("/\\", start);
        if (end == std::string::npos) end = filename.size();
        const std::string segment = filename.substr(start, end - start);
        // Only a whole segment counts: "a..b" is an ordinary name, while "x/../y" is refused
        // although it would end up inside.
        if (segment == "..") return refuse("it leaves its folder");
        // Dropping empty segments also removes a leading slash, without which the join below would
        // treat the name as absolute and discard `base`. "/shots//./a.png" becomes "shots/a.png".
        if (!segment.empty() && segment != ".") relative += (relative.empty() ? "" : "/") + segment;
        start = end + 1;
    }
    // An empty name leaves `relative` empty, so back() is not reached on an empty string.
    if (relative.empty() || filename.back() == '/' || filename.back() == '\\') return refuse("it names no file");
    return std::filesystem::path(base) / relative;
}

bool WriteUnder(const std::string& base, const Texture2D& texture, const std::string& filename) {
    // Resolved before encoding, so a refused name costs no PNG work.
    const auto path = Resolve(base, filename);
    if (!path) return false;
    const std::string png = texture.EncodeToPng();
    if (png.empty()) {
        Log::Error("Cannot write the empty texture to " + path->string());
        return false;
    }
    return platform::FileSystem::WriteFileAtomic(*path, png);
}

}  // namespace

Texture2D Texture2DExt::ToTexture(RenderTexture& rt) {
    Texture2D tex(rt.Width(), rt.Height());
    Apply(rt, tex);
    return tex;
}

Texture2D& Texture2DExt::Apply(RenderTexture& rt, Texture2D& tex) {
    // ReadPixels takes no source, so `rt` has to be the active target while it runs; the earlier
    // one is put back for whoever was drawing to it.
    RenderTexture* previous = RenderTexture::Active();
    RenderTexture::SetActive(&rt);
    tex.ReadPixels(0, 0, rt.Width(), rt.Height(), 0, 0);
    tex.Apply();
    RenderTexture::SetActive(previous);
    return tex;
}

bool Texture2DExt::WriteToFile(const Texture2D& texture, const std::string& filename) {
    return WriteUnder(platform::Application::PersistentDataPath(), texture, filename);
}

bool Texture2DExt::SaveToAsset(const Texture2D& texture, const std::string& filename) {
    return WriteUnder(platform::Application::DataPath(), texture, filename);
}

std::optional<Texture2D> Texture2DExt::ReadFromFile(const std::string& filename) {
    const auto path = Resolve(platform::Application::PersistentDataPath(), filename);
    if (!path) return std::nullopt;
    const auto bytes = platform::FileSystem::ReadFile(*path);
    if (!bytes) {
        Log::Error("Texture file not found or unreadable: " + path->string());
        return std::nullopt;
    }
    // Starts empty, and a failed decode drops it, so the caller gets a loaded texture or none.
    Texture2D tex(0, 0);
    std::string error;
    if (!tex.LoadImage(*bytes, &error)) {
        Log::Error("Texture file " + path->string() + " is not readable: " + error);
        return std::nullopt;
    }
    return tex;
}

}  // namespace gatehold
