/*
 * Resolves a currency id through the root definitions asset, answering null when there is no
 * asset.
 */
#include "framework/items/CurrencyDetail.h"

#include "framework/definitions/GameDefinitionAsset.h"

namespace gatehold {

const CurrencyDefinition* CurrencyDetail::GetDefinition(int32_t id) const {
    const GameDefinitionAsset* root = GameDefinitionAsset::Ins();
    return root ? root->FindCurrency(id) : nullptr;
}

}  // namespace gatehold
