#include "presentation/widgets/BlockSubscription.h"

namespace gatehold {

void BlockSubscription::Subscribe(BaseUserData* block, IObserver* observer, bool first, const Scopes& scopes) {
    Unsubscribe(observer);
    if (!block) return;
    Remember(block);
    block->Subcribe(observer, first, scopes);
}

namespace {

bool Holds(const LocalData& store, const BaseUserData* block) {
    for (const auto& [id, held] : store.Blocks())
        if (held.get() == block) return true;
    return false;
}

}  // namespace

void BlockSubscription::Remember(BaseUserData* block) {
    block_ = block;
    store_.Reset();
    inStore_ = false;
    // The store that owns the block: a block never outlives it, and its Ref reads none once the
    // store is destroyed. A block made by hand outside the store is its maker's to keep alive.
    if (block && LocalData::Exists()) {
        LocalData* store = LocalData::Ins();
        if (store && Holds(*store, block)) {
            store_ = platform::Ref<LocalData>(store);
            inStore_ = true;
        }
    }
}

BaseUserData* BlockSubscription::Block() const {
    if (!block_) return nullptr;
    if (!inStore_) return block_;
    return store_ && Holds(*store_, block_) ? block_ : nullptr;
}

void BlockSubscription::Unsubscribe(IObserver* observer) {
    if (BaseUserData* block = Block()) block->Unsubcribe(observer);
    block_ = nullptr;
    store_.Reset();
    inStore_ = false;
}

}  // namespace gatehold
