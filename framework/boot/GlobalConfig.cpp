/*
 * Builds the path of a folder under the application's data and creates it.
 */
#include "framework/boot/GlobalConfig.h"

#include <filesystem>

#include "platform/Application.h"

namespace gatehold {

std::string GlobalConfig::GenPath() {
    std::string path = platform::Application::DataPath() + "/_Game/Scripts/_gen";
    // Taking an error code keeps a failure from throwing; the path is returned either way.
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return path;
}

}  // namespace gatehold
