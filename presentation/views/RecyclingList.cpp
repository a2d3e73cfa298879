/*
 * Shows a long list with only enough cells for the rows in view plus a spare on either side.
 * ResetItems sets the row count and sizes the content; after that each scroll change leads to
 * Layout, which frees the cells that left the range and binds them to the rows that entered it. A
 * holder's index is its row, or -1 while the cell is unused. Until the first ResetItems, Layout
 * does nothing.
 */
#include "presentation/views/RecyclingList.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/ui/RectTransform.h"

namespace gatehold {

void RecyclingList::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "scrollRect", scrollRect);
    // A prefab name that is set but has no prefab behind it counts as missing too.
    if (rowPrefab.empty() || !platform::Resources::HasPrefab(rowPrefab)) missing.emplace_back("rowPrefab");
}

platform::RectTransform* RecyclingList::Content() const {
    platform::ScrollRect* scroll = scrollRect.Get();
    return scroll ? scroll->content.Get() : nullptr;
}

float RecyclingList::ViewportHeight() const {
    platform::ScrollRect* scroll = scrollRect.Get();
    return scroll ? scroll->Viewport().Size().y : 0;
}

// The content's y position is the scroll offset: 0 at the top, growing as the list moves down.
float RecyclingList::ScrollOffset() const {
    const platform::RectTransform* content = Content();
    return content ? content->AnchoredPosition().y : 0;
}

float RecyclingList::MaxScrollOffset() const {
    // No gap follows the last row, so one spacing comes off. Ten rows with a stride of 110 and a
    // spacing of 10 make 1090; in a viewport of 400 the offset can reach 690.
    const float total = count_ > 0 ? count_ * Stride() - spacing : 0;
    return std::max(0.0f, total - ViewportHeight());
}

void RecyclingList::SetScrollOffset(float offset) {
    platform::ScrollRect* scroll = scrollRect.Get();
    platform::RectTransform* content = Content();
    if (!scroll || !content) return;
    const float clamped = std::clamp(offset, 0.0f, MaxScrollOffset());
    const platform::Vector2 at = content->AnchoredPosition();
    // The scroll view tells its listeners, this list among them, which lays itself out.
    scroll->SetContentPosition({at.x, clamped});
    // While the list is not listening, as when it is disabled, no scroll event reaches it, so it
    // lays itself out here.
    if (!listened_) Layout(false);
}

// Lines up a point of the row with a point of the viewport, both given as fractions from the top.
// For row 10, stride 110, row height 100 and both fractions 0.5, the point is 1150; a viewport of
// 400 takes off 200, giving 950 before the clamp.
float RecyclingList::OffsetOf(int index, float viewportOffset, float rowPivot) const {
    const float point = static_cast<float>(index) * Stride() + rowPivot * rowHeight;
    return std::clamp(point - viewportOffset * ViewportHeight(), 0.0f, MaxScrollOffset());
}

void RecyclingList::SmoothScrollTo(int index, float duration, float viewportOffset, float rowPivot) {
    // An earlier glide is stopped first, or two would set the offset against each other.
    if (glide_) glide_->Kill();
    glide_ = nullptr;
    if (count_ <= 0) return;
    // The target is worked out once, but SetScrollOffset clamps every step, so a list that shrinks
    // during the glide is not scrolled past its end.
    const float to = OffsetOf(std::clamp(index, 0, count_ - 1), viewportOffset, rowPivot);
    if (duration <= 0) {
        SetScrollOffset(to);
        return;
    }
    const float from = ScrollOffset();
    platform::Ref<RecyclingList> self(this);
    glide_ = platform::Tweens::Value(from, to, duration, [self](float y) {
                 if (self) self->SetScrollOffset(y);
             })->SetTarget(&gameObject());
}

void RecyclingList::ResetItems(int count) {
    count_ = std::max(0, count);
    initialized_ = true;
    if (platform::RectTransform* content = Content()) {
        const float total = count_ > 0 ? count_ * Stride() - spacing : 0;
        content->SetSizeDelta({content->SizeDelta().x, total});
    }
    // Row numbers may now mean other data, so no cell may pass as already bound.
    for (auto& holder : holders_) holder->index = -1;
    // Setting the offset to itself clamps it to the new length, which matters when the list got
    // shorter. The full pass after it rebinds the rows whether or not this call led to a layout.
    SetScrollOffset(ScrollOffset());
    Layout(true);
}

void RecyclingList::Refresh() {
    if (initialized_) Layout(true);
}

RecyclingList::RowHolder* RecyclingList::VisibleHolder(int index) {
    if (index < 0 || index >= count_) return nullptr;
    const float top = static_cast<float>(index) * Stride();
    const float offset = ScrollOffset();
    // A row that only touches an edge is not visible: with height 100, a row at 200 is out once
    // the offset reaches 300. Spare rows outside the viewport are bound but yield null here.
    if (top + rowHeight <= offset || top >= offset + ViewportHeight()) return nullptr;
    for (auto& holder : holders_)
        if (holder->index == index && holder->root) return holder.get();
    return nullptr;
}

std::vector<RecyclingList::RowHolder*> RecyclingList::BoundHolders() {
    std::vector<RowHolder*> bound;
    for (auto& holder : holders_)
        if (holder->index >= 0 && holder->root) bound.push_back(holder.get());
    std::sort(bound.begin(), bound.end(), [](const RowHolder* a, const RowHolder* b) { return a->index < b->index; });
    return bound;
}

platform::GameObject* RecyclingList::NewCell() {
    platform::RectTransform* content = Content();
    if (!content) return nullptr;
    platform::GameObject* cell = platform::Resources::Instantiate(rowPrefab, &content->gameObject());
    if (!cell) platform::Log::Error("RecyclingList: no row prefab \"" + rowPrefab + "\" to make a cell of");
    return cell;
}

// The row number is ignored, since a cell is later reused for other rows.
std::unique_ptr<RecyclingList::RowHolder> RecyclingList::CreateViewsHolder(int) {
    platform::GameObject* cell = NewCell();
    if (!cell) return nullptr;
    auto holder = std::make_unique<RowHolder>();
    holder->root = platform::Ref<platform::GameObject>(cell);
    return holder;
}

void RecyclingList::UpdateViewsHolder(RowHolder& holder) {
    if (onBind) onBind(holder);
}

void RecyclingList::Place(RowHolder& holder) const {
    platform::GameObject* cell = holder.root.Get();
    if (!cell) return;
    cell->SetName("Row" + std::to_string(holder.index));
    platform::RectTransform& rect = platform::RectTransform::Of(*cell);
    // Anchored to the content's top edge and stretched across its width. Rows run downwards, so y
    // is negative: row 3 with a stride of 110 sits at -330.
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, rowHeight});
    rect.SetAnchoredPosition({0, -static_cast<float>(holder.index) * Stride()});
}

void RecyclingList::Layout(bool rebindAll) {
    // A binding that scrolls the list would lay it out again from inside this pass.
    if (laying_ || !initialized_ || !Content()) return;
    laying_ = true;
    // Cells destroyed from outside are dropped first, because the loops below use each root
    // unchecked.
    std::erase_if(holders_, [](const std::unique_ptr<RowHolder>& holder) { return !holder->root; });
    int first = 0;
    int last = -1;
    if (count_ > 0 && Stride() > 0) {
        const float offset = ScrollOffset();
        // One spare row is taken on each side. With stride 100, viewport 250 and offset 230, rows
        // 2 to 4 are in view and the range is 1 to 5. The clamps cut it at the ends of the list.
        first = static_cast<int>(std::floor(offset / Stride())) - 1;
        last = static_cast<int>(std::ceil((offset + ViewportHeight()) / Stride())) - 1 + 1;
        first = std::clamp(first, 0, count_ - 1);
        last = std::clamp(last, 0, count_ - 1);
    }
    std::vector<RowHolder*> free;
    // With no rows the range is 0 to -1: nothing is covered, every cell is freed and hidden, and
    // the loop that binds rows does not run.
    std::vector<bool> covered(static_cast<size_t>(std::max(0, last - first + 1)), false);
    for (auto& holder : holders_) {
        if (holder->index >= first && holder->index <= last) {
            covered[static_cast<size_t>(holder->index - first)] = true;
            // On a plain scroll the rows that stay in range keep their binding, so only newly
            // entered rows are bound.
            if (rebindAll) UpdateViewsHolder(*holder);
            continue;
        }
        holder->index = -1;
        holder->root->SetActive(false);
        free.push_back(holder.get());
    }
    for (int index = first; index <= last; ++index) {
        if (covered[static_cast<size_t>(index - first)]) continue;
        RowHolder* holder = nullptr;
        if (!free.empty()) {
            holder = free.back();
            free.pop_back();
        } else {
            std::unique_ptr<RowHolder> made = CreateViewsHolder(index);
            // Without a cell the remaining rows are left out, but the pass still runs to its end,
            // so laying_ is cleared.
            if (!made || !made->root) break;
            // Runs once for a new cell, after its root is set and before its first binding; reused
            // cells skip it.
            made->CollectViews();
            holders_.push_back(std::move(made));
            holder = holders_.back().get();
        }
        holder->index = index;
        Place(*holder);
        holder->root->SetActive(true);
        UpdateViewsHolder(*holder);
    }
    // Bound cells first in row order, the unused ones after them.
    int sibling = 0;
    for (RowHolder* holder : BoundHolders()) holder->root->SetSiblingIndex(sibling++);
    laying_ = false;
}

void RecyclingList::Listen() {
    platform::ScrollRect* scroll = scrollRect.Get();
    if (!scroll || listened_) return;
    platform::Ref<RecyclingList> self(this);
    listener_ = scroll->onValueChanged.Add([self](platform::Vector2) {
        if (self) self->Layout(false);
    });
    // Remembers which scroll view was joined, so StopListening leaves that one even if scrollRect
    // has changed since.
    listened_ = platform::Ref<platform::ScrollRect>(scroll);
}

void RecyclingList::StopListening() {
    if (platform::ScrollRect* scroll = listened_.Get()) scroll->onValueChanged.Remove(listener_);
    listened_ = platform::Ref<platform::ScrollRect>();
    listener_ = -1;
}

void RecyclingList::OnEnable() {
    Listen();
    // What scrolled while the list was off shows now.
    Layout(false);
}

void RecyclingList::OnDisable() {
    // A glide left running would go on moving the content of a disabled list.
    if (glide_) glide_->Kill();
    glide_ = nullptr;
    StopListening();
}

// Harmless after OnDisable, as listened_ is already empty then.
void RecyclingList::OnDestroy() { StopListening(); }

}  // namespace gatehold
