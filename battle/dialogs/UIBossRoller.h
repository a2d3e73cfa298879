#pragma once
// The roulette's strip of boss cards: the list of boss rows repeated `maxSize` times, shown
// through a few recycled card views around the strip's position (the item at the centre), which
// jumps or glides to an item.
#include <cstdint>
#include <functional>
#include <vector>

#include "battle/BossConfig.h"
#include "framework/util/TemplateRef.h"
#include "platform/JsonRange.h"
#include "platform/JsonVisit.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace gatehold {

// One card of the strip.
class UICardBoss : public platform::Component {
    GATEHOLD_TYPE(UICardBoss)
public:
    platform::ObjectRef<platform::Image> icon;
    platform::ObjectRef<platform::Text> nameText;

    template <class V>
    void Visit(V& v) {
        v("icon", icon);
        v("nameText", nameText);
    }

    // The row's name and card picture.
    void SetData(const BossConfig& bossConfig);
};

class UIBossRoller : public platform::Component {
    GATEHOLD_TYPE(UIBossRoller)
public:
    int32_t maxSize = 2000;
    // The card template the views are made from, and where they go.
    TemplateRef cardTemplate;
    platform::ObjectRef<platform::RectTransform> content;
    // Canvas units from one card's centre to the next; card views kept around the centre.
    float itemSize = 360;
    int32_t visibleItems = 5;

    template <class V>
    void Visit(V& v) {
        platform::VisitInRange(v, "maxSize", maxSize, 1, 100000);
        v("cardTemplate", cardTemplate.path);
        v("content", content);
        platform::VisitInRange(v, "itemSize", itemSize, 1, 10000);
        platform::VisitInRange(v, "visibleItems", visibleItems, 1, 15);
    }

    // The strip has its items (after its first frame).
    bool Initialized() const { return initialized_; }
    int64_t ItemCount() const { return itemCount_; }
    void ResetItems(int64_t count);
    // The item at the centre now (a fraction while gliding).
    double Position() const { return position_; }
    // Jumps to `index`, centred.
    void ScrollTo(int64_t index);
    // Glides to `index`, centred, over `seconds` of real time, stopping any glide under way;
    // `onProgress` gets the share done (1 at the end) and answers whether to go on.
    void SmoothScrollTo(int64_t index, float seconds, std::function<bool(float)> onProgress);
    // The row shown at item `index`: the rows repeat in order.
    static size_t RowOf(int64_t index, size_t rows) { return rows == 0 ? 0 : static_cast<size_t>(index % static_cast<int64_t>(rows)); }

protected:
    void OnDestroy() override;
    void Start() override;

private:
    void MakeViews();
    // Places the views around the position and fills each with its item's row.
    void Layout();

    bool initialized_ = false;
    int64_t itemCount_ = 0;
    double position_ = 0;
    std::vector<platform::Ref<UICardBoss>> views_;
    platform::Tween::Ptr glide_;
};

}  // namespace gatehold
