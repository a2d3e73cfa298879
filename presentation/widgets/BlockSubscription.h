#pragma once
// One widget's subscription to a user-data block, remembered so that it can be taken back
// exactly once and only while the block still exists: the store (and every block with it) goes
// at quit, possibly before the widgets that watched it.
#include "framework/data/BaseUserData.h"
#include "framework/data/LocalData.h"
#include "platform/engine/Object.h"

namespace gatehold {

class BlockSubscription {
public:
    // Registers `observer` on `block` (which notifies it once at once) and remembers where; a
    // subscription held before is taken back first. Nothing for a block that is none.
    void Subscribe(BaseUserData* block, IObserver* observer, bool first, const Scopes& scopes);
    // Remembers a subscription the caller made itself on `block`.
    void Remember(BaseUserData* block);
    // Takes the observer off the remembered block, when it still exists; then forgets it.
    void Unsubscribe(IObserver* observer);
    // The remembered block; none when nothing is held or the block is gone.
    BaseUserData* Block() const;
    bool Active() const { return Block() != nullptr; }

private:
    BaseUserData* block_ = nullptr;
    platform::Ref<LocalData> store_;
    bool inStore_ = false;
};

}  // namespace gatehold
