/*
 * Keeps a queue of rectangles to lay out and runs the measure and placement passes over their
 * subtrees. Marking climbs to the outermost group concerned, so several changes inside one nest of
 * groups share a single entry. RebuildPending() takes the whole queue and hands each entry that is
 * still active to ForceRebuildLayoutImmediate(), which can also be called directly.
 */
#include "platform/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "platform/engine/EngineScopedState.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutInterfaces.h"

namespace gatehold::platform {
namespace {
struct State {
    std::vector<Ref<RectTransform>> pending;
    // A depth rather than a flag, so the end of a nested rebuild does not hide the outer one.
    int rebuilding = 0;
};
State& S() { return EngineScopedState<State>(); }

template <class I>
std::vector<I*> Live(GameObject& object) {
    std::vector<I*> out;
    for (auto& c : object.Components())
        if (auto* i = dynamic_cast<I*>(c.get()); i && c->IsActiveAndEnabled()) out.push_back(i);
    return out;
}

void CalculateInputs(GameObject& object, int axis) {
    if (!object.ActiveInHierarchy()) return;
    // Children first: a group's totals are built from what its children have just calculated.
    for (GameObject* child : object.Children()) CalculateInputs(*child, axis);
    for (ILayoutElement* e : Live<ILayoutElement>(object)) {
        if (axis == 0)
            e->CalculateLayoutInputHorizontal();
        else
            e->CalculateLayoutInputVertical();
    }
}

void SetLayouts(GameObject& object, int axis) {
    if (!object.ActiveInHierarchy()) return;
    auto controllers = Live<ILayoutController>(object);
    // A rectangle's own size is settled before its children are placed in it.
    std::stable_partition(controllers.begin(), controllers.end(),
                          [](ILayoutController* c) { return dynamic_cast<ILayoutSelfController*>(c) != nullptr; });
    for (ILayoutController* c : controllers) {
        if (axis == 0)
            c->SetLayoutHorizontal();
        else
            c->SetLayoutVertical();
    }
    // Children last: a nested group places its own children inside the size its parent has just
    // given it.
    for (GameObject* child : object.Children()) SetLayouts(*child, axis);
}

bool HasLayoutGroup(GameObject& object) { return !Live<ILayoutGroup>(object).empty(); }

int Depth(const GameObject& object) {
    int d = 0;
    for (const GameObject* p = object.Parent(); p; p = p->Parent()) ++d;
    return d;
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    auto& s = S();
    ++s.rebuilding;
    // The destructor lowers the count on every way out, exceptions included.
    struct Leave {
        ~Leave() { --S().rebuilding; }
    } leave;
    GameObject& root = rect.gameObject();
    // The x axis is finished for the whole subtree before y is measured, so a height may depend on
    // a final width.
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(root, axis);
        SetLayouts(root, axis);
    }
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    GameObject* root = &rect.gameObject();
    // A parent without a rectangle or a live group ends the climb. For a label in a row in a
    // column under a plain panel, the column is queued.
    for (GameObject* p = root->Parent(); p && p->GetComponent<RectTransform>() && HasLayoutGroup(*p); p = p->Parent()) root = p;
    RectTransform* target = root->GetComponent<RectTransform>();
    if (!target) target = &rect;
    auto& pending = S().pending;
    for (auto& r : pending)
        if (r == target) return;
    pending.emplace_back(target);
}

void LayoutRebuilder::RebuildPending() {
    auto& s = S();
    if (s.pending.empty()) return;
    std::vector<Ref<RectTransform>> batch;
    // Swapping leaves an empty queue behind, so marks made during these rebuilds do not disturb
    // the loop.
    batch.swap(s.pending);
    // Dead references must go before the sort, which follows them to compare depths.
    std::erase_if(batch, [](const Ref<RectTransform>& r) { return !r; });
    std::stable_sort(batch.begin(), batch.end(),
                     [](const Ref<RectTransform>& a, const Ref<RectTransform>& b) { return Depth(a->gameObject()) < Depth(b->gameObject()); });
    // Checked again here because an earlier rebuild in the batch may have destroyed or deactivated
    // this one.
    for (auto& r : batch)
        if (r && r->gameObject().ActiveInHierarchy()) ForceRebuildLayoutImmediate(*r);
}

bool LayoutRebuilder::IsRebuildingLayout() { return S().rebuilding > 0; }
size_t LayoutRebuilder::PendingCount() { return S().pending.size(); }
void LayoutRebuilder::Reset() { S() = State{}; }

}  // namespace gatehold::platform
