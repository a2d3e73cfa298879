#pragma once
// The board's mobs bucketed by where they stand on the ground (x, z), so that the questions
// "which mobs meet this sphere / this box" that splashes, blasts and traps ask many times a frame
// look at the mobs near the spot, not at every mob of the board. Rebuilt from the board's mob
// list at the first question of a frame (or after a mob was put on the board or moved at once);
// the answer tests each candidate's collider where it stands now, as a physics query would, and
// lists the mobs in the board's targeting order.
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/engine/Object.h"

namespace gatehold {

class MobController;

class MobGrid {
public:
    // Cell side in world units: about a splash across.
    static constexpr float kCell = 2.0f;
    // At most this many cells a side; a wider spread makes the cells larger.
    static constexpr int32_t kMaxCells = 64;
    // How far a mob may walk between a rebuild and a question in the same frame.
    static constexpr float kDrift = 0.5f;

    void MarkDirty() { frame_ = -1; }
    void Rebuild(const std::vector<platform::Ref<MobController>>& mobs);
    // Rebuilds when the frame has moved on since the last build.
    void Refresh(const std::vector<platform::Ref<MobController>>& mobs);

    // The mobs in play whose collider is on a layer of `layerMask` and meets the sphere.
    void OverlapSphere(const platform::Vector3& center, float radius, int32_t layerMask, std::vector<MobController*>& out) const;
    // The same for a box turned by `rotation`.
    void OverlapBox(const platform::Vector3& center, const platform::Vector3& halfExtents, const platform::Quaternion& rotation,
                    int32_t layerMask, std::vector<MobController*>& out) const;

    size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        platform::Ref<MobController> mob;
        float x, z;
        uint32_t order;
    };
    template <class Test>
    void Query(float x, float z, float reach, int32_t layerMask, const Test& test, std::vector<MobController*>& out) const;

    std::vector<Entry> entries_;
    // Counting-sorted entry indices by cell, and where each cell's run starts (cells + 1 values).
    std::vector<uint32_t> items_;
    std::vector<uint32_t> cellStart_;
    float minX_ = 0, minZ_ = 0, cell_ = kCell, reach_ = 0;
    int32_t nx_ = 0, nz_ = 0;
    std::vector<uint32_t> scratch_;
    int64_t frame_ = -1;
};

}  // namespace gatehold
