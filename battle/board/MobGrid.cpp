#include "battle/board/MobGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "battle/mobs/MobController.h"
#include "platform/Geometry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"

namespace gatehold {

void MobGrid::Refresh(const std::vector<platform::Ref<MobController>>& mobs) {
    const int64_t frame = platform::Time::frameCount();
    if (frame_ == frame) return;
    Rebuild(mobs);
    frame_ = frame;
}

namespace {
// Asks for the cache line at `p` (and the next `lines` - 1) ahead of its use; never reads it.
void Ahead(const void* p, int lines = 1) {
    const auto at = reinterpret_cast<uintptr_t>(p);
    for (int i = 0; i < lines; ++i) __builtin_prefetch(reinterpret_cast<const void*>(at + static_cast<uintptr_t>(64 * i)));
}

// A placed centre and the collider's own differ by the rounding of a few dozen sums and
// products, each off by at most 2^-24 of the sizes it adds up: this share of those sizes holds
// that many times over, and likewise the rounding of the collider's own test.
constexpr float kRounding = 2e-5f;
// Beyond the shares: the collider's test takes an offset below 1e-5 as none.
constexpr float kNearZero = 1e-4f;
// Longer chains of parents, or more parents in one build, are left to the colliders' own walks.
constexpr int kMaxDepth = 32;
constexpr size_t kMaxChains = 16;

float Spread(const platform::Vector3& v) { return std::fabs(v.x) + std::fabs(v.y) + std::fabs(v.z); }
using platform::math::IsFinite;
}  // namespace

inline const platform::SphereCollider& MobGrid::SphereOf(const Slot& s) { return *static_cast<const platform::SphereCollider*>(s.collider); }

void MobGrid::Walk(Chain& chain) {
    // A stamp of 0 marks a chain that turns or scales somewhere.
    chain.size = 0;
    chain.seen = std::max<uint64_t>(1, platform::Transform::Now());
    int depth = 0;
    bool moves = true;
    for (const platform::Transform* t = chain.parent; t && moves; t = t->Parent()) {
        moves = ++depth <= kMaxDepth && t->LocalRotation() == platform::Quaternion::Identity() &&
                t->LocalScale() == platform::Vector3{1, 1, 1} && IsFinite(t->LocalPosition());
        chain.size += Spread(t->LocalPosition());
    }
    chain.at = {};
    if (moves) {
        chain.at = chain.parent ? chain.parent->Position() : platform::Vector3{};
        chain.stamp = chain.seen;
        moves = IsFinite(chain.at) && std::isfinite(chain.size);
    }
    if (!moves) chain.stamp = 0;
}

void MobGrid::KeepChains() {
    std::erase_if(chains_, [](const Chain& c) { return !c.used; });
    for (Chain& chain : chains_) {
        chain.used = false;
        if (chain.parent && chain.parent->ChainStamp() > chain.seen) Walk(chain);
    }
}

const MobGrid::Chain* MobGrid::ChainOf(const platform::Transform* parent, uint32_t& index) {
    auto found = [&](uint32_t k) -> const Chain* {
        lastChain_ = index = k;
        chains_[k].used = true;
        return chains_[k].stamp ? &chains_[k] : nullptr;
    };
    if (index < chains_.size() && chains_[index].parent == parent) return found(index);
    if (lastChain_ < chains_.size() && chains_[lastChain_].parent == parent) return found(lastChain_);
    for (uint32_t k = 0; k < chains_.size(); ++k)
        if (chains_[k].parent == parent) return found(k);
    if (chains_.size() >= kMaxChains) return nullptr;
    Chain chain;
    chain.parent = parent;
    Walk(chain);
    chains_.push_back(chain);
    return found(static_cast<uint32_t>(chains_.size() - 1));
}

[[gnu::always_inline]] inline bool MobGrid::Place(const platform::SphereCollider& sphere, const platform::GameObject& object, const Chain& chain, Near& near) {
    const platform::Transform& t = object.transform;
    const platform::Vector3& position = t.LocalPosition();
    const platform::Quaternion& q = t.LocalRotation();
    const platform::Vector3& scale = t.LocalScale();
    platform::Vector3 offset = sphere.center;
    near.radius = std::fabs(sphere.radius);
    if (!(scale == platform::Vector3{1, 1, 1})) {
        offset = platform::Vector3::Scale(scale, offset);
        near.radius *= std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    }
    // Turning by q passes through values up to 4 |q|^2 times the offset's size.
    float grow = 1;
    const float offsetSize = Spread(offset);
    if (!(q == platform::Quaternion::Identity())) {
        const float turn = std::fabs(q.x) + std::fabs(q.y) + std::fabs(q.z) + std::fabs(q.w);
        grow = 1 + 4 * turn * turn;
        offset = q * offset;
    }
    near.at = chain.at + (position + offset);
    near.size = chain.size + Spread(position) + grow * offsetSize;
    // Finite sizes this far below the largest float keep every sum above finite too.
    return near.size < 1e30f && near.radius < 1e30f;
}

bool MobGrid::MeetsSphere(const Slot& s, const platform::Vector3& center, float radius, float centerSize) const {
    if (s.placed && s.object->transform.Parent() == chains_[s.chain].parent) {
        const Chain& chain = chains_[s.chain];
        if (chain.checked != question_) {
            chain.checked = question_;
            chain.still = !chain.parent || chain.parent->ChainStamp() <= chain.stamp;
        }
        Near near;
        if (chain.still && Place(SphereOf(s), *s.object, chain, near)) {
            // The collider's test tells whether the centres lie within the sum of the radii, up to
            // its rounding; the placed centre lies within 2 kRounding size of the collider's.
            const float reach = near.radius + radius;
            const float margin = kRounding * (3 * near.size + centerSize + reach) + kNearZero;
            const float apart = (center - near.at).SqrMagnitude();
            const float in = reach - margin, out = reach + margin;
            if (in > 0 && apart < in * in) return true;
            if (apart > out * out) return false;
        }
    }
    return s.collider->OverlapsSphere(center, radius);
}

void MobGrid::Rebuild(const std::vector<platform::Ref<MobController>>& mobs) {
    // With nothing destroyed since the last build, every object it found alive still is, where it
    // was: its slots, and its parents' chains while no change reached them, are kept.
    const bool keep = built_.Quiet();
    built_.Mark();
    if (keep) {
        KeepChains();
    } else {
        chains_.clear();
    }
    lastChain_ = 0;
    const size_t n = mobs.size();
    // Refs name the same object in the same life when their pointer and token are the same: the
    // tokens of refs_ cannot have been reused.
    auto same = [&](const platform::Ref<MobController>& a, const platform::Ref<MobController>& b) {
        return a.Raw() == b.Raw() && a.Token() == b.Token();
    };
    bool unchanged = n == refs_.size();
    for (size_t i = 0; unchanged && i < n; ++i) unchanged = same(refs_[i], mobs[i]);
    if (!unchanged) {
        lastSlots_.swap(slots_);
        slots_.assign(n, Slot{});
        // The mobs still listed, found in order: a mob left the list or was added at its end.
        constexpr size_t kWindow = 4;
        for (size_t i = 0, j = 0; keep && i < n && j < refs_.size(); ++i)
            for (size_t k = j; k < std::min(refs_.size(), j + kWindow); ++k)
                if (same(refs_[k], mobs[i])) {
                    slots_[i] = lastSlots_[k];
                    j = k + 1;
                    break;
                }
        refs_ = mobs;
    }
    // Room for every mob: each placed one is written in at `count`, without a check of the room.
    if (scratch_.size() < n) scratch_.resize(n);
    Entry* const built = scratch_.data();
    size_t count = 0;
    // The bounds of the spots and the widest reach, kept apart from the members while the mobs
    // are placed.
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0, maxReach = 0;
    size_t usable = 0;
    // A mob met anew is met in four steps, kAhead mobs apart: its life, then the mob (for its
    // collider), then the collider and its life, then the object that places it; every step reads
    // only what the step before asked for. A carried mob is asked for at the first step: the mob
    // (to tell that its collider is the same), its collider's shape and its object's place.
    constexpr size_t kAhead = 6;
    auto ahead = [](const Slot& s) {
        Ahead(&s.mob->ColliderRef());
        if (s.sphere) {
            Ahead(&SphereOf(s).center);
            Ahead(&SphereOf(s).radius);
        } else {
            Ahead(s.collider, 3);
        }
        Ahead(&s.object->transform, 2);
    };
    auto look = [&](size_t i) {
        Slot& s = slots_[i];
        s.carried = keep && s.collider;
        if (s.carried) {
            ahead(s);
            return;
        }
        s = Slot{};
        if (const platform::LifeToken* token = refs_[i].Token().get()) Ahead(token);
    };
    auto mob = [this](size_t i) {
        Slot& s = slots_[i];
        if (s.carried) return;
        MobController* m = refs_[i].Get();
        if (!m) return;
        s.mob = m;
        Ahead(&m->ColliderRef());
    };
    auto collider = [this](size_t i) {
        Slot& s = slots_[i];
        if (s.carried || !s.mob) return;
        const platform::Ref<platform::Collider>& c = s.mob->ColliderRef();
        s.collider = c.Raw();
        s.colliderLife = c.Token().get();
        if (!s.collider || !s.colliderLife) return;
        Ahead(s.colliderLife);
        Ahead(s.collider, 3);
    };
    auto object = [this](size_t i) {
        Slot& s = slots_[i];
        if (s.carried) return;
        if (!s.collider || !s.colliderLife || s.colliderLife->destroyed) {
            s.collider = nullptr;
            return;
        }
        s.object = &s.collider->gameObject();
        // A sphere's own collider is the sphere.
        s.sphere = s.collider->AsSphere() == s.collider;
        Ahead(&s.object->transform, 2);
    };
    // `carried`: the slot was carried over (as its flag tells; always, when every mob was).
    auto place = [&](uint32_t i, bool carried) __attribute__((always_inline)) {
        Slot& slot = slots_[i];
        if (carried) {
            const platform::Ref<platform::Collider>& c = slot.mob->ColliderRef();
            if (c.Raw() != slot.collider || c.Token().get() != slot.colliderLife) {
                // Its collider is another now: met anew, all four steps at once.
                slot = Slot{};
                mob(i);
                collider(i);
                object(i);
            }
        }
        platform::Collider* c = slot.collider;
        if (!c) return;
        ++usable;
        platform::Vector3 at;
        float r = 0;
        const Chain* chain = nullptr;
        if (slot.sphere) {
            const platform::Transform* parent = slot.object->transform.Parent();
            if (slot.chain < chains_.size() && chains_[slot.chain].parent == parent) {
                Chain& same = chains_[slot.chain];
                same.used = true;
                if (same.stamp) chain = &same;
            } else {
                chain = ChainOf(parent, slot.chain);
            }
        }
        Near near;
        slot.placed = chain && Place(SphereOf(slot), *slot.object, *chain, near);
        if (slot.placed) {
            at = near.at;
            r = near.radius + 2 * kRounding * near.size;
        } else {
            c->BoundingSphere(at, r);
        }
        // A placed spot is finite: its sizes add up to a finite sum.
        if (!slot.placed && (!std::isfinite(at.x) || !std::isfinite(at.z) || !std::isfinite(r))) return;
        maxReach = std::max(maxReach, r);
        if (count == 0) {
            minX = maxX = at.x;
            minZ = maxZ = at.z;
        }
        minX = std::min(minX, at.x);
        minZ = std::min(minZ, at.z);
        maxX = std::max(maxX, at.x);
        maxZ = std::max(maxZ, at.z);
        built[count++] = {at.x, at.z, r, i};
    };
    // Every mob of an unchanged list carried over (the common frame): one step ahead only.
    const bool carried = keep && unchanged && usable_ == n;
    if (carried) {
        for (size_t step = 0; step < n + kAhead; ++step) {
            if (step < n) ahead(slots_[step]);
            if (step >= kAhead) place(static_cast<uint32_t>(step - kAhead), true);
        }
    } else {
        for (size_t step = 0; step < n + 4 * kAhead; ++step) {
            if (step < n) look(step);
            if (step >= kAhead && step - kAhead < n) mob(step - kAhead);
            if (step >= 2 * kAhead && step - 2 * kAhead < n) collider(step - 2 * kAhead);
            if (step >= 3 * kAhead && step - 3 * kAhead < n) object(step - 3 * kAhead);
            if (step >= 4 * kAhead && step - 4 * kAhead < n) {
                const auto i = static_cast<uint32_t>(step - 4 * kAhead);
                place(i, slots_[i].carried);
            }
        }
    }
    usable_ = usable;
    maxReach_ = maxReach;
    minX_ = minX;
    minZ_ = minZ;
    const float span = std::max(maxX - minX_, maxZ - minZ_);
    cell_ = std::max(kCell, span / static_cast<float>(kMaxCells - 1));
    nx_ = count == 0 ? 0 : static_cast<int32_t>((maxX - minX_) / cell_) + 1;
    nz_ = count == 0 ? 0 : static_cast<int32_t>((maxZ - minZ_) / cell_) + 1;
    const size_t cells = static_cast<size_t>(nx_) * static_cast<size_t>(nz_);
    // Counting sort by cell, each cell's mobs in list order.
    // Counted two places on, so that after the running sum cellStart_[cell + 1] is the cell's
    // start, walked up to its end as the mobs are put in.
    cellStart_.assign(cells + 2, 0);
    cellOf_.resize(count);
    for (size_t k = 0; k < count; ++k) {
        const Entry& e = built[k];
        const auto ix = std::min(nx_ - 1, static_cast<int32_t>((e.x - minX_) / cell_));
        const auto iz = std::min(nz_ - 1, static_cast<int32_t>((e.z - minZ_) / cell_));
        cellOf_[k] = static_cast<uint32_t>(iz) * static_cast<uint32_t>(nx_) + static_cast<uint32_t>(ix);
        ++cellStart_[cellOf_[k] + 2];
    }
    for (size_t i = 1; i <= cells; ++i) cellStart_[i] += cellStart_[i - 1];
    entries_.resize(count);
    for (size_t k = 0; k < count; ++k) entries_[cellStart_[cellOf_[k] + 1]++] = built[k];
    frame_ = platform::Time::frameCount();
}

template <class Test>
void MobGrid::Query(float x, float z, float reach, int32_t layerMask, const MobSkip* skip, const Test& test,
                    std::vector<MobController*>& out) const {
    out.clear();
    if (entries_.empty() || !std::isfinite(x) || !std::isfinite(z) || !(reach >= 0)) return;
    auto index = [this](float v, float min, int32_t n) {
        const float f = (v - min) / cell_;
        if (f < 0) return int32_t{-1};
        if (f >= static_cast<float>(n)) return n;
        return static_cast<int32_t>(f);
    };
    // The cells the query's reach, the widest mob's and the drift can span.
    const float r = reach + maxReach_ + kDrift;
    const int32_t x0 = std::max(0, index(x - r, minX_, nx_)), x1 = std::min(nx_ - 1, index(x + r, minX_, nx_));
    const int32_t z0 = std::max(0, index(z - r, minZ_, nz_)), z1 = std::min(nz_ - 1, index(z + r, minZ_, nz_));
    ++question_;
    std::vector<uint32_t>& found = found_;
    found.clear();
    // With nothing destroyed since the build, every mob it holds and its collider still live: no
    // life token need be looked at.
    const bool alive = built_.Quiet();
    // First by the build's figures alone; what tells the mobs left apart is asked for at once:
    // their lives and activity, and, when a skip may drop most of them, their own line for it
    // before their colliders and places.
    for (int32_t iz = z0; iz <= z1; ++iz) {
        const size_t row = static_cast<size_t>(iz) * static_cast<size_t>(nx_);
        for (uint32_t k = cellStart_[row + static_cast<size_t>(x0)]; k < cellStart_[row + static_cast<size_t>(x1) + 1]; ++k) {
            const Entry& e = entries_[k];
            // Too far by the build's figures: it cannot have walked into reach since.
            const float dx = e.x - x, dz = e.z - z, near = reach + e.reach + kDrift;
            if (dx * dx + dz * dz > near * near) continue;
            const Slot& s = slots_[e.order];
            if (!alive) {
                Ahead(refs_[e.order].Token().get());
                Ahead(s.colliderLife);
            }
            Ahead(s.object, 3);
            if (skip) {
                Ahead(s.mob, 2);
            } else {
                Ahead(s.collider, 3);
            }
            found.push_back(e.order);
        }
    }
    // Then whether each is in play and wanted. A mob that lives keeps its collider, and a
    // collider its object.
    std::erase_if(found, [&](uint32_t i) {
        const Slot& s = slots_[i];
        if (!alive && (refs_[i].Token()->destroyed || s.colliderLife->destroyed)) return true;
        if (!s.object->ActiveInHierarchy() || !platform::LayerMask::Contains(layerMask, s.object->Layer())) return true;
        if (!skip) return false;
        if (skip->Skip(*s.mob)) return true;
        Ahead(s.collider, 3);
        return false;
    });
    // Then where each stands now.
    std::erase_if(found, [&](uint32_t i) {
        const Slot& s = slots_[i];
        return !s.collider->IsActiveAndEnabled() || !test(s);
    });
    // The board's order, whichever cells the mobs fell in.
    std::sort(found.begin(), found.end());
    for (uint32_t i : found) out.push_back(slots_[i].mob);
}

void MobGrid::OverlapSphere(const platform::Vector3& center, float radius, int32_t layerMask, std::vector<MobController*>& out,
                            const MobSkip* skip) const {
    const float centerSize = Spread(center);
    Query(center.x, center.z, radius, layerMask, skip, [&](const Slot& s) { return MeetsSphere(s, center, radius, centerSize); }, out);
}

void MobGrid::OverlapBox(const platform::Vector3& center, const platform::Vector3& halfExtents, const platform::Quaternion& rotation,
                         int32_t layerMask, std::vector<MobController*>& out) const {
    Query(center.x, center.z, halfExtents.Magnitude(), layerMask, nullptr,
          [&](const Slot& s) { return s.collider->OverlapsBox(center, halfExtents, rotation); }, out);
}

}  // namespace gatehold
