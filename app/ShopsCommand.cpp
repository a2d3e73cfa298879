/*
 * Prints the shops with their items, prices and remaining stock as they stand after a boot. The
 * shop asset gives the order and the wording, while the UserShop block gives what is held now.
 * Names come from singletons that may be absent, so ShopsList boots a session first and the
 * helpers fall back to bare ids. The daily offer is brought up to date before printing, because
 * that can change the items listed.
 */
#include "app/ShopsCommand.h"

#include <CLI/CLI.hpp>

#include <string>

#include "app/ServiceState.h"
#include "app/SessionOptionsCli.h"
#include "app/SessionScript.h"
#include "battle/GameConfig.h"
#include "framework/boot/AssetFailures.h"
#include "framework/data/UserProperty.h"
#include "framework/items/ItemAsset.h"
#include "framework/items/UserCurrency.h"
#include "progression/ChestAsset.h"
#include "progression/RankConfig.h"
#include "progression/shops/DailyOffer.h"
#include "progression/shops/ShopAsset.h"
#include "progression/shops/UserShop.h"

namespace gatehold::app {
namespace {

// An id that cannot be resolved is printed with a question mark, for instance "currency 7?", so
// one bad entry does not stop the listing.
std::string CurrencyName(int32_t currencyId) {
    UserCurrency* currencies = UserCurrency::Ins();
    const Currency* currency = currencies ? currencies->Get(currencyId) : nullptr;
    return currency ? currency->Name() : "currency " + std::to_string(currencyId) + "?";
}

// "500 Coin", "1 chest \"Wood Chest\"", "3 \"Hero Card: Archer\"".
std::string Content(const ShopItemDetail& item) {
    const std::string count = std::to_string(item.contentValue);
    switch (item.type) {
        case ShopItemType::Currency:
            return count + " " + CurrencyName(item.contentId);
        case ShopItemType::Item: {
            const ItemAsset* items = ItemAsset::Ins();
            const ItemDetail* detail = items ? items->Find(item.contentId) : nullptr;
            // An unknown item keeps its count and id, for example "3 item 42?".
            return count + " " + (detail ? Quoted(detail->name) : "item " + std::to_string(item.contentId) + "?");
        }
        case ShopItemType::Chest: {
            const ChestAsset* chests = ChestAsset::Ins();
            const ChestDetail* chest = chests ? chests->Find(item.contentId) : nullptr;
            return count + " chest " + (chest ? Quoted(chest->displayName) : std::to_string(item.contentId) + "?");
        }
        default:
            return "nothing";
    }
}

std::string Price(const PriceConfig& price) {
    // Zero and negative prices both read "free", and their currency is not looked up.
    if (price.value <= 0) return "free";
    return std::to_string(price.value) + " " + CurrencyName(price.currencyId);
}

std::string Left(const ShopItem& item) {
    // Tested before the sold-out case, so the unlimited marker is never read as an amount,
    // whatever its value.
    if (item.Quantity() == ShopItemDetail::kUnlimited) return "unlimited";
    if (item.Quantity() <= 0) return "sold out";
    return std::to_string(item.Quantity()) + " left";
}

void PrintItems(UserShop& block, const ShopDetail& detail, std::ostream& out) {
    const auto items = block.FindByGroup(detail.id);
    // Printed only when the block holds no entry for the shop. Entries without a detail are
    // skipped below and print nothing.
    if (items.empty()) out << "  (nothing on offer)\n";
    for (const ShopItem* item : items) {
        const ShopItemDetail* itemDetail = item->Detail();
        if (!itemDetail) continue;
        out << "  item " << itemDetail->id << " " << Quoted(itemDetail->name) << ": " << Content(*itemDetail) << " for "
            << Price(itemDetail->price) << ", " << Left(*item) << "\n";
    }
}

void PrintShops(UserShop& block, int32_t dailyOffer, std::ostream& out) {
    const ShopAsset* asset = ShopAsset::Ins();
    if (!asset) return;
    for (const ShopDetail* detail : asset->Groups()) {
        Shop* shop = block.FindShop(detail->id);
        // A shop of the asset that the block does not hold is left out of the listing.
        if (!shop) continue;
        out << "shop " << detail->id << " " << Quoted(detail->name) << ": ";
        const ShopRotateConfig& refresh = detail->refreshConfig;
        // A shop that does not rotate lists its items whatever the rank, so `dailyOffer` matters
        // only to the rotating ones below.
        if (!refresh.enabled) {
            out << "permanent\n";
            PrintItems(block, *detail, out);
            continue;
        }
        // A period of 1 gives "every 1 minute", and 30 gives "every 30 minutes". The line stays
        // open here, since the branches below end it.
        out << "rotates every " << refresh.period << " minute" << (refresh.period == 1 ? "" : "s") << ", next at "
            << ReadableTime(shop->NextRefreshTime()) << " (" << TimeUntil(shop->NextRefreshTime()) << ")";
        if (detail->id == dailyOffer) {
            out << "; this rank's daily offer\n";
            PrintItems(block, *detail, out);
        } else {
            // Other rotating shops may still hold items; only their number is shown, as this rank
            // is not offered them.
            const size_t held = block.FindByGroup(detail->id).size();
            out << "; not shown at this rank (" << held << " item" << (held == 1 ? "" : "s") << " held)\n";
        }
    }
}

}  // namespace

// Parsing only fills `options`, which must outlive it; ShopsList does the work.
CLI::App* AddShopsCommand(CLI::App& cli, ShopsOptions& options) {
    CLI::App* command = cli.add_subcommand("shops", "List the shops and what each offers now");
    AddSessionOptions(command, options.session, SessionServices::Left);
    return command;
}

int ShopsList(const ShopsOptions& options, std::ostream& out, std::ostream& err) {
    Session session;
    if (!session.Open(options.session, err)) return session.OpenFailureCode();
    auto done = [&](int code) { return Finish(session, code, "shops", out, err); };
    // No command name is passed, so a boot that waits for the player is reported without a "shops:
    // " heading.
    if (!session.LoadFirstScene("Boot", err) || !BootToFirstView(session, err)) return done(1);
    if (!AssetFailures::All().empty()) return done(1);
    UserShop* block = UserShop::Ins();
    if (!block) {
        err << "gatehold: the shop block is not available\n";
        return done(1);
    }
    // As the shop page does when shown: the rank's offer, rebuilt when due.
    const int32_t dailyOffer = DailyOffer::Follow(-1);
    PrintShops(*block, dailyOffer, out);
    // The exit code can still become 1 here, if Finish finds that progress was not saved.
    return done(0);
}

}  // namespace gatehold::app
