#pragma once
// The board's mobs bucketed by where they stand on the ground (x, z), so that the questions
// "which mobs meet this sphere / this box" that splashes, blasts and traps ask many times a frame
// look at the mobs near the spot, not at every mob of the board. Rebuilt from the board's mob
// list at the first question of a frame (or after a mob was put on the board or moved at once);
// the answer tests each candidate's collider where it stands now, as a physics query would, and
// lists the mobs in the board's targeting order.
//
// Each cell's mobs lie together with the ground spot and reach they had at the build, so a
// question first drops the mobs too far from it by those figures alone and looks at the objects
// of the few left. A mob walks at most kDrift between a build and a question of the same frame.
// A build reads every mob's objects once; it asks for them a few mobs ahead of where it works,
// so that a large crowd, whose objects are no longer near at hand from one frame to the next,
// costs about the same per mob as a small one.
//
// A mob whose collider is a sphere and whose parents only move (no turn, no scale: a pool's
// folder) is placed from its own local values and its parent's world spot, which the build looks
// up once for all the mobs under that parent, not through a walk up its parents each. Such a
// centre may differ from the one the collider works out itself by a few rounding steps: the
// build widens the reach by a bound on that, and a question decides by it only when the sphere
// is clearly in or clearly out by more than that bound and the rounding of the collider's own
// test; a mob near the edge is put to the collider's own test.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/Math.h"
#include "platform/engine/Object.h"

namespace gatehold {
namespace platform {
class Collider;
class GameObject;
class SphereCollider;
class Transform;
}  // namespace platform

class MobController;

// The mobs a question's asker has no use for (a trap's mobs hurt already), dropped before their
// colliders are tested: most of a crowd that stands in a trap was hurt by it in an earlier frame.
class MobSkip {
public:
    virtual bool Skip(const MobController& mob) const = 0;

protected:
    ~MobSkip() = default;
};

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

    // The mobs in play whose collider is on a layer of `layerMask` and meets the sphere, less
    // those `skip` names.
    void OverlapSphere(const platform::Vector3& center, float radius, int32_t layerMask, std::vector<MobController*>& out,
                       const MobSkip* skip = nullptr) const;
    // The same for a box turned by `rotation`.
    void OverlapBox(const platform::Vector3& center, const platform::Vector3& halfExtents, const platform::Quaternion& rotation,
                    int32_t layerMask, std::vector<MobController*>& out) const;

    size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        // The ground spot and the reach of the mob's collider at the build.
        float x, z, reach;
        // The mob's place in the list of the build (refs_).
        uint32_t order;
    };
    // What the build found for each mob of its list: the objects a question looks at, the mob's
    // collider and its object being the mob's own for as long as the mob lives. A build carries
    // the slot of a mob listed in the build before (the same object in the same life) over as it
    // was, when nothing was destroyed since and the mob still names the same collider: those
    // objects then all still live, and only where they stand is looked at again.
    struct Slot {
        MobController* mob = nullptr;
        platform::Collider* collider = nullptr;
        const platform::LifeToken* colliderLife = nullptr;
        platform::GameObject* object = nullptr;
        uint32_t chain = 0;
        // The collider is a sphere (SphereOf).
        bool sphere = false;
        // Placed from its parent's spot (chains_[chain]) at the build.
        bool placed = false;
        // Carried over from the build before.
        bool carried = false;
    };
    static const platform::SphereCollider& SphereOf(const Slot& s);
    // A parent whose chain of parents only moves, as the build found it: its world spot, the sum
    // of the sizes of the positions along the chain (for the bound on rounding), and the tick of
    // the build, after which a change anywhere on the chain makes it stale. Kept from build to
    // build while no change reaches it and some mob stands under it.
    struct Chain {
        const platform::Transform* parent = nullptr;
        platform::Vector3 at;
        float size = 0;
        uint64_t stamp = 0;
        // The tick it was looked at (a chain that turns or scales has no stamp).
        uint64_t seen = 0;
        bool used = false;
        // Whether the chain is still as built, as found by the question `checked`.
        mutable uint64_t checked = 0;
        mutable bool still = false;
    };
    // Where a mob's sphere stands now, placed from its parent's spot, and the sum of the sizes of
    // what was added up to place it (kRounding of which bounds how far each coordinate may lie
    // from the collider's own centre); false when the values are too large to tell.
    struct Near {
        platform::Vector3 at;
        float radius, size;
    };
    static bool Place(const platform::SphereCollider& sphere, const platform::GameObject& object, const Chain& chain, Near& near);
    // The chain of `parent` in this build, added when new; none when it turns or scales.
    // `index` is where it was found the build before, and is set to where it is now.
    const Chain* ChainOf(const platform::Transform* parent, uint32_t& index);
    static void Walk(Chain& chain);
    // Drops the chains no mob stood under in the last build and walks again the ones a change
    // reached since.
    void KeepChains();
    // Whether the sphere of `s` meets the sphere of `radius` about `center` (whose coordinates'
    // sizes add up to `centerSize`), told by its placed centre when that is clear, else by the
    // collider's own test.
    bool MeetsSphere(const Slot& s, const platform::Vector3& center, float radius, float centerSize) const;
    template <class Test>
    void Query(float x, float z, float reach, int32_t layerMask, const MobSkip* skip, const Test& test,
               std::vector<MobController*>& out) const;

    // The list of the last build, held so that its objects' life tokens, and so their addresses,
    // are not reused while they are compared with the next list's; a slot's mob lives while the
    // token of its ref here says so.
    std::vector<platform::Ref<MobController>> refs_;
    std::vector<Slot> slots_;
    std::vector<Slot> lastSlots_;
    // The last build, if any.
    platform::DestructionMark built_;
    // The slots of the last build that had a collider.
    size_t usable_ = 0;
    // The mobs with a collider, cell by cell; a cell's run starts at cellStart_[cell] and ends at
    // cellStart_[cell + 1] (cells + 2 values, the last one of the build's own use).
    std::vector<Entry> entries_;
    std::vector<uint32_t> cellStart_;
    std::vector<Entry> scratch_;
    std::vector<uint32_t> cellOf_;
    mutable std::vector<uint32_t> found_;
    std::vector<Chain> chains_;
    uint32_t lastChain_ = 0;
    mutable uint64_t question_ = 0;
    float minX_ = 0, minZ_ = 0, cell_ = kCell, maxReach_ = 0;
    int32_t nx_ = 0, nz_ = 0;
    int64_t frame_ = -1;
};

// A list of mobs to act on that must stay as it is while the acts ask questions of their own (a
// hit that kills, a kill that lays a trap): each list in use at once has its own buffer, kept
// for the next use, so a warm frame allocates none.
class MobBuffer {
public:
    MobBuffer() : depth_(Depth()++) {
        if (Buffers().size() <= depth_) Buffers().emplace_back();
        Buffers()[depth_].clear();
    }
    ~MobBuffer() { --Depth(); }
    MobBuffer(const MobBuffer&) = delete;
    MobBuffer& operator=(const MobBuffer&) = delete;

    std::vector<MobController*>& List() { return Buffers()[depth_]; }

private:
    static size_t& Depth() {
        thread_local size_t depth = 0;
        return depth;
    }
    // A deque: a deeper buffer added never moves the ones in use.
    static std::deque<std::vector<MobController*>>& Buffers() {
        thread_local std::deque<std::vector<MobController*>> buffers;
        return buffers;
    }
    size_t depth_;
};

}  // namespace gatehold
