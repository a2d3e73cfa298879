#pragma once
// The package offers, the rating prompt and the cheats in the content: the dialog layouts
// "IAPOffer", "OfferRemoveAds" and "Rating" hold their dialogs; the offer names a package group
// of the packages asset, and every package of that group starts its bundle with a Cash row (the
// offer compares that row with the diamonds missing); in a debug build the cheat layouts build
// with all their parts, each currency cheat names a currency, and each capture's `textureFile`
// is a plain file name.
#include "app/ContentCheck.h"

namespace gatehold {

AssetReport CheckOffers();

}  // namespace gatehold
