#pragma once
// A copy of a data folder's save files, in a temporary folder of its own, that the blocks are
// read from: a read runs the blocks' loading as a start of the game does (finishing a write a
// kill left, moving a damaged file aside, writing what a load changed), and none of that may
// touch the player's folder. The copy goes with the object.
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>

namespace gatehold::app {

class ScratchCopy {
public:
    // `prefix` starts the temporary folder's name.
    explicit ScratchCopy(std::string prefix) : prefix_(std::move(prefix)) {}
    ~ScratchCopy();
    ScratchCopy(const ScratchCopy&) = delete;
    ScratchCopy& operator=(const ScratchCopy&) = delete;

    // False, with the reason, when the copy cannot be made. `saves` counts the block files met.
    bool Make(const std::filesystem::path& from, int& saves, std::string& error);
    // Makes the copy and points the game's saves at it, on a fixed clock: what the loads count in
    // days does not show, and the read does not follow the machine's clock. False, the reason
    // printed to `err`, when the copy cannot be made.
    bool Open(const std::filesystem::path& from, int& saves, std::ostream& err);
    const std::filesystem::path& Path() const { return path_; }

private:
    std::string prefix_;
    std::filesystem::path path_;
};

}  // namespace gatehold::app
