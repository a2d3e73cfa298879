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

const MobGrid::Chain* MobGrid::ChainOf(const platform::GameObject* parent, uint32_t& index) {
    auto found = [&](uint32_t k) -> const Chain* {
        lastChain_ = index = k;
        return chains_[k].stamp ? &chains_[k] : nullptr;
    };
    if (lastChain_ < chains_.size() && chains_[lastChain_].parent == parent) return found(lastChain_);
    for (uint32_t k = 0; k < chains_.size(); ++k)
        if (chains_[k].parent == parent) return found(k);
    if (chains_.size() >= kMaxChains) return nullptr;
    // A stamp of 0 marks a chain that turns or scales somewhere.
    Chain chain;
    chain.parent = parent;
    int depth = 0;
    bool moves = true;
    for (const platform::GameObject* p = parent; p && moves; p = p->Parent()) {
        const platform::Transform& t = p->transform;
        moves = ++depth <= kMaxDepth && t.LocalRotation() == platform::Quaternion::Identity() &&
                t.LocalScale() == platform::Vector3{1, 1, 1} && IsFinite(t.LocalPosition());
        chain.size += Spread(t.LocalPosition());
    }
    if (moves) {
        chain.at = parent ? parent->transform.Position() : platform::Vector3{};
        chain.stamp = std::max<uint64_t>(1, platform::Transform::Now());
        moves = IsFinite(chain.at) && std::isfinite(chain.size);
    }
    if (!moves) chain.stamp = 0;
    chains_.push_back(chain);
    return found(static_cast<uint32_t>(chains_.size() - 1));
}

bool MobGrid::Place(const platform::SphereCollider& sphere, const platform::GameObject& object, const Chain& chain, Near& near) {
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
    if (s.sphere && s.object->Parent() == chains_[s.chain].parent) {
        const Chain& chain = chains_[s.chain];
        if (chain.checked != question_) {
            chain.checked = question_;
            chain.still = !chain.parent || chain.parent->transform.ChainStamp() <= chain.stamp;
        }
        Near near;
        if (chain.still && Place(*s.sphere, *s.object, chain, near)) {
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
    // Assigned over the last build's references: the same mob in the same place copies nothing.
    refs_ = mobs;
    const size_t n = refs_.size();
    slots_.assign(n, Slot{});
    std::vector<Entry>& built = scratch_;
    built.clear();
    float maxX = 0, maxZ = 0;
    maxReach_ = 0;
    chains_.clear();
    lastChain_ = 0;
    // Each mob is met in four steps, kAhead mobs apart: its life, then the mob (for its
    // collider), then the collider and its life, then the object that places it; every step reads
    // only what the step before asked for.
    constexpr size_t kAhead = 6;
    auto life = [this](size_t i) {
        if (const platform::LifeToken* token = refs_[i].Token().get()) Ahead(token);
    };
    auto mob = [this](size_t i) {
        MobController* m = refs_[i].Get();
        if (!m) return;
        slots_[i].mob = m;
        slots_[i].life = refs_[i].Token().get();
        Ahead(&m->ColliderRef());
    };
    auto collider = [this](size_t i) {
        Slot& s = slots_[i];
        if (!s.mob) return;
        const platform::Ref<platform::Collider>& c = s.mob->ColliderRef();
        s.collider = c.Raw();
        s.colliderLife = c.Token().get();
        if (!s.collider || !s.colliderLife) return;
        Ahead(s.colliderLife);
        Ahead(s.collider, 3);
    };
    auto object = [this](size_t i) {
        Slot& s = slots_[i];
        if (!s.collider || !s.colliderLife || s.colliderLife->destroyed) {
            s.collider = nullptr;
            return;
        }
        s.object = &s.collider->gameObject();
        Ahead(&s.object->transform, 2);
    };
    for (size_t step = 0; step < n + 4 * kAhead; ++step) {
        if (step < n) life(step);
        if (step >= kAhead && step - kAhead < n) mob(step - kAhead);
        if (step >= 2 * kAhead && step - 2 * kAhead < n) collider(step - 2 * kAhead);
        if (step >= 3 * kAhead && step - 3 * kAhead < n) object(step - 3 * kAhead);
        if (step < 4 * kAhead || step - 4 * kAhead >= n) continue;
        const auto i = static_cast<uint32_t>(step - 4 * kAhead);
        Slot& slot = slots_[i];
        platform::Collider* c = slot.collider;
        if (!c) continue;
        platform::Vector3 at;
        float r = 0;
        const platform::SphereCollider* sphere = c->AsSphere();
        const Chain* chain = sphere ? ChainOf(slot.object->Parent(), slot.chain) : nullptr;
        Near near;
        if (chain && Place(*sphere, *slot.object, *chain, near)) {
            slot.sphere = sphere;
            at = near.at;
            r = near.radius + 2 * kRounding * near.size;
        } else {
            c->BoundingSphere(at, r);
        }
        if (!std::isfinite(at.x) || !std::isfinite(at.z) || !std::isfinite(r)) continue;
        maxReach_ = std::max(maxReach_, r);
        if (built.empty()) {
            minX_ = maxX = at.x;
            minZ_ = maxZ = at.z;
        }
        minX_ = std::min(minX_, at.x);
        minZ_ = std::min(minZ_, at.z);
        maxX = std::max(maxX, at.x);
        maxZ = std::max(maxZ, at.z);
        built.push_back({at.x, at.z, r, i});
    }
    const float span = std::max(maxX - minX_, maxZ - minZ_);
    cell_ = std::max(kCell, span / static_cast<float>(kMaxCells - 1));
    nx_ = built.empty() ? 0 : static_cast<int32_t>((maxX - minX_) / cell_) + 1;
    nz_ = built.empty() ? 0 : static_cast<int32_t>((maxZ - minZ_) / cell_) + 1;
    const size_t cells = static_cast<size_t>(nx_) * static_cast<size_t>(nz_);
    // Counting sort by cell, each cell's mobs in list order.
    cellStart_.assign(cells + 1, 0);
    cellOf_.resize(built.size());
    for (size_t k = 0; k < built.size(); ++k) {
        const Entry& e = built[k];
        const auto ix = std::min(nx_ - 1, static_cast<int32_t>((e.x - minX_) / cell_));
        const auto iz = std::min(nz_ - 1, static_cast<int32_t>((e.z - minZ_) / cell_));
        cellOf_[k] = static_cast<uint32_t>(iz) * static_cast<uint32_t>(nx_) + static_cast<uint32_t>(ix);
        ++cellStart_[cellOf_[k] + 1];
    }
    for (size_t i = 1; i <= cells; ++i) cellStart_[i] += cellStart_[i - 1];
    entries_.resize(built.size());
    // cellStart_[cell] is walked up to the next cell's start and put back after.
    for (size_t k = 0; k < built.size(); ++k) entries_[cellStart_[cellOf_[k]]++] = built[k];
    for (size_t i = cells; i > 0; --i) cellStart_[i] = cellStart_[i - 1];
    if (cells) cellStart_[0] = 0;
    frame_ = platform::Time::frameCount();
}

template <class Test>
void MobGrid::Query(float x, float z, float reach, int32_t layerMask, const Test& test, std::vector<MobController*>& out) const {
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
    // First by the build's figures alone; the objects of the mobs left are asked for at once.
    for (int32_t iz = z0; iz <= z1; ++iz) {
        const size_t row = static_cast<size_t>(iz) * static_cast<size_t>(nx_);
        for (uint32_t k = cellStart_[row + static_cast<size_t>(x0)]; k < cellStart_[row + static_cast<size_t>(x1) + 1]; ++k) {
            const Entry& e = entries_[k];
            // Too far by the build's figures: it cannot have walked into reach since.
            const float dx = e.x - x, dz = e.z - z, near = reach + e.reach + kDrift;
            if (dx * dx + dz * dz > near * near) continue;
            const Slot& s = slots_[e.order];
            Ahead(s.life);
            Ahead(s.colliderLife);
            Ahead(s.collider, 3);
            Ahead(s.object, 2);
            found.push_back(e.order);
        }
    }
    // Then where each stands now. A mob that lives keeps its collider, and a collider its object.
    std::erase_if(found, [&](uint32_t i) {
        const Slot& s = slots_[i];
        if (s.life->destroyed || s.colliderLife->destroyed) return true;
        if (!s.collider->IsActiveAndEnabled() || !s.object->ActiveInHierarchy()) return true;
        if (!platform::LayerMask::Contains(layerMask, s.object->Layer())) return true;
        return !test(s);
    });
    // The board's order, whichever cells the mobs fell in.
    std::sort(found.begin(), found.end());
    for (uint32_t i : found) out.push_back(slots_[i].mob);
}

void MobGrid::OverlapSphere(const platform::Vector3& center, float radius, int32_t layerMask, std::vector<MobController*>& out) const {
    const float centerSize = Spread(center);
    Query(center.x, center.z, radius, layerMask, [&](const Slot& s) { return MeetsSphere(s, center, radius, centerSize); }, out);
}

void MobGrid::OverlapBox(const platform::Vector3& center, const platform::Vector3& halfExtents, const platform::Quaternion& rotation,
                         int32_t layerMask, std::vector<MobController*>& out) const {
    Query(center.x, center.z, halfExtents.Magnitude(), layerMask,
          [&](const Slot& s) { return s.collider->OverlapsBox(center, halfExtents, rotation); }, out);
}

}  // namespace gatehold
