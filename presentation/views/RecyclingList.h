#pragma once
// A vertical list of many rows in a scroll view, where only the rows on screen have cells: as the
// list scrolls, the cells of rows that left the viewport are taken back and bound to the rows
// that came in. One row beyond each edge of the viewport keeps its cell as well, so a row that
// scrolls in shows at once.
//
// Rows are all `rowHeight` tall with `spacing` between them, row 0 at the top of the content,
// which the list sizes to the rows. Each cell is a copy of the row prefab named "Row" followed by
// its row's index, and the cells stand among the content's children in row order, so a dump
// reads top to bottom. Unused cells wait inactive under the content.
//
// A subclass decides what a cell shows: CreateViewsHolder makes the holder of a new cell (the
// place to find its parts), UpdateViewsHolder binds a holder to its row. Without a subclass
// `onBind` does the binding.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Tween.h"
#include "platform/ui/ScrollRect.h"
#include "presentation/views/LayoutParts.h"

namespace gatehold {

class RecyclingList : public platform::Component, public LayoutParts {
    GATEHOLD_TYPE(RecyclingList)
public:
    // One cell and the row it shows now (-1: none).
    class RowHolder {
    public:
        virtual ~RowHolder() = default;
        platform::Ref<platform::GameObject> root;
        int index = -1;
        // Runs once, when the cell is made: the place to find its parts.
        virtual void CollectViews() {}
    };

    // The scroll view whose content holds the cells.
    platform::ObjectRef<platform::ScrollRect> scrollRect;
    // The resource path of a row's layout (a prefab).
    std::string rowPrefab;
    float rowHeight = 200;
    float spacing = 0;

    // Binds a cell to its row when no subclass does; optional.
    std::function<void(RowHolder&)> onBind;

    template <class V>
    void Visit(V& v) {
        v("scrollRect", scrollRect);
        v("rowPrefab", rowPrefab);
        v("rowHeight", rowHeight);
        v("spacing", spacing);
    }

    void MissingParts(std::vector<std::string>& missing) const override;

    // Makes the list `count` rows long and binds the rows now in view afresh; the scroll position
    // stays where it was, within the new length.
    void ResetItems(int count);
    int Count() const { return count_; }
    // Whether ResetItems has run: before it the list has no rows and binds nothing.
    bool Initialized() const { return initialized_; }
    // Binds every row that has a cell again, where it stands.
    void Refresh();
    // The holder of the row when the row shows at least in part; none otherwise.
    RowHolder* VisibleHolder(int index);
    // The holders of every row that has a cell, in row order (the rows beside the viewport
    // included).
    std::vector<RowHolder*> BoundHolders();

    // How far the content is scrolled down from its top, and the most it can be.
    float ScrollOffset() const;
    float MaxScrollOffset() const;
    void SetScrollOffset(float offset);
    // The scroll offset that puts the point at `rowPivot` of the row's height (0 its top, 1 its
    // bottom) at `viewportOffset` of the viewport's height, within the list's ends.
    float OffsetOf(int index, float viewportOffset, float rowPivot) const;
    // Glides there in `duration` seconds of game time (at once for 0 or less); a glide before it
    // stops.
    void SmoothScrollTo(int index, float duration, float viewportOffset, float rowPivot);
    void ScrollTo(int index, float viewportOffset, float rowPivot) { SmoothScrollTo(index, 0, viewportOffset, rowPivot); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // A holder for a new cell of the row prefab, put under the content; the cell is the holder's
    // root. None, logged, when the prefab cannot be made.
    virtual std::unique_ptr<RowHolder> CreateViewsHolder(int index);
    // Binds the holder to its row (`holder.index`).
    virtual void UpdateViewsHolder(RowHolder& holder);
    // A new cell of the row prefab under the content; none, logged, when it cannot be made.
    platform::GameObject* NewCell();

private:
    float Stride() const { return rowHeight + spacing; }
    float ViewportHeight() const;
    platform::RectTransform* Content() const;
    // Takes back the cells of rows out of reach, gives cells to the rows in reach and puts the
    // cells in row order; `rebindAll` binds the rows that kept their cells again too.
    void Layout(bool rebindAll);
    void Place(RowHolder& holder) const;
    void Listen();
    void StopListening();

    std::vector<std::unique_ptr<RowHolder>> holders_;
    int count_ = 0;
    bool initialized_ = false;
    bool laying_ = false;
    int listener_ = -1;
    platform::Ref<platform::ScrollRect> listened_;
    platform::Tween::Ptr glide_;
};

}  // namespace gatehold
