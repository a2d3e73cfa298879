#include "battle/board/MobGrid.h"

#include <algorithm>
#include <cmath>

#include "battle/mobs/MobController.h"
#include "platform/engine/GameObject.h"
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

void MobGrid::Rebuild(const std::vector<platform::Ref<MobController>>& mobs) {
    entries_.clear();
    reach_ = 0;
    float maxX = 0, maxZ = 0;
    uint32_t order = 0;
    for (const auto& ref : mobs) {
        MobController* mob = ref.Get();
        ++order;
        platform::Collider* collider = mob ? mob->Collider() : nullptr;
        if (!collider) continue;
        platform::Vector3 c;
        float r = 0;
        collider->BoundingSphere(c, r);
        if (!std::isfinite(c.x) || !std::isfinite(c.z) || !std::isfinite(r)) continue;
        reach_ = std::max(reach_, r);
        if (entries_.empty()) {
            minX_ = maxX = c.x;
            minZ_ = maxZ = c.z;
        }
        minX_ = std::min(minX_, c.x);
        minZ_ = std::min(minZ_, c.z);
        maxX = std::max(maxX, c.x);
        maxZ = std::max(maxZ, c.z);
        entries_.push_back({ref, c.x, c.z, order});
    }
    const float span = std::max(maxX - minX_, maxZ - minZ_);
    cell_ = std::max(kCell, span / static_cast<float>(kMaxCells - 1));
    nx_ = static_cast<int32_t>((maxX - minX_) / cell_) + 1;
    nz_ = static_cast<int32_t>((maxZ - minZ_) / cell_) + 1;
    if (entries_.empty()) nx_ = nz_ = 0;
    const size_t cells = static_cast<size_t>(nx_) * static_cast<size_t>(nz_);
    cellStart_.assign(cells + 1, 0);
    auto cellOf = [this](const Entry& e) {
        const auto ix = std::min(nx_ - 1, static_cast<int32_t>((e.x - minX_) / cell_));
        const auto iz = std::min(nz_ - 1, static_cast<int32_t>((e.z - minZ_) / cell_));
        return static_cast<size_t>(iz) * static_cast<size_t>(nx_) + static_cast<size_t>(ix);
    };
    for (const Entry& e : entries_) ++cellStart_[cellOf(e) + 1];
    for (size_t i = 1; i <= cells; ++i) cellStart_[i] += cellStart_[i - 1];
    items_.assign(entries_.size(), 0);
    std::vector<uint32_t>& next = scratch_;
    next.assign(cellStart_.begin(), cellStart_.end() - (cells ? 1 : 0));
    for (uint32_t i = 0; i < entries_.size(); ++i) items_[next[cellOf(entries_[i])]++] = i;
    frame_ = platform::Time::frameCount();
}

template <class Test>
void MobGrid::Query(float x, float z, float reach, int32_t layerMask, const Test& test, std::vector<MobController*>& out) const {
    out.clear();
    if (entries_.empty() || !std::isfinite(x) || !std::isfinite(z) || !(reach >= 0)) return;
    const float r = reach + reach_ + kDrift;
    auto index = [this](float v, float min, int32_t n) {
        const float f = (v - min) / cell_;
        if (f < 0) return int32_t{-1};
        if (f >= static_cast<float>(n)) return n;
        return static_cast<int32_t>(f);
    };
    const int32_t x0 = std::max(0, index(x - r, minX_, nx_)), x1 = std::min(nx_ - 1, index(x + r, minX_, nx_));
    const int32_t z0 = std::max(0, index(z - r, minZ_, nz_)), z1 = std::min(nz_ - 1, index(z + r, minZ_, nz_));
    thread_local std::vector<uint32_t> found;
    found.clear();
    for (int32_t iz = z0; iz <= z1; ++iz)
        for (int32_t ix = x0; ix <= x1; ++ix) {
            const size_t cell = static_cast<size_t>(iz) * static_cast<size_t>(nx_) + static_cast<size_t>(ix);
            for (uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
                const Entry& e = entries_[items_[k]];
                MobController* mob = e.mob.Get();
                platform::Collider* collider = mob ? mob->Collider() : nullptr;
                if (!collider || !collider->IsActiveAndEnabled() || !mob->gameObject().ActiveInHierarchy()) continue;
                if (!platform::LayerMask::Contains(layerMask, mob->gameObject().Layer())) continue;
                if (test(*collider)) found.push_back(items_[k]);
            }
        }
    // The board's order, whichever cells the mobs fell in.
    std::sort(found.begin(), found.end(), [this](uint32_t a, uint32_t b) { return entries_[a].order < entries_[b].order; });
    for (uint32_t i : found) out.push_back(entries_[i].mob.Get());
}

void MobGrid::OverlapSphere(const platform::Vector3& center, float radius, int32_t layerMask, std::vector<MobController*>& out) const {
    Query(center.x, center.z, radius, layerMask, [&](const platform::Collider& c) { return c.OverlapsSphere(center, radius); }, out);
}

void MobGrid::OverlapBox(const platform::Vector3& center, const platform::Vector3& halfExtents, const platform::Quaternion& rotation,
                         int32_t layerMask, std::vector<MobController*>& out) const {
    Query(center.x, center.z, halfExtents.Magnitude(), layerMask,
          [&](const platform::Collider& c) { return c.OverlapsBox(center, halfExtents, rotation); }, out);
}

}  // namespace gatehold
