/*
 * Settles which player this device plays as, then runs the callback given to DoLoad. A stored
 * anonymous player, or a new device without a platform sign-in, goes straight on; otherwise a
 * dialog opens and the flow runs through sign-in, a document read, or both. A sign-in or read that
 * fails brings the login buttons back and leaves the flow open, so the player can try again or go
 * anonymous. Answers arrive later through callbacks, and running_, Authenticating and
 * pendingAttempt_ together decide whether a sign-in answer still counts.
 */
#include "matches/SocialConnect.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <set>

#include "framework/data/LocalData.h"
#include "framework/data/UserData.h"
#include "framework/data/UserProperty.h"
#include "framework/data/UserSaveData.h"
#include "framework/items/CardFragment.h"
#include "framework/items/Currency.h"
#include "framework/items/Hero.h"
#include "framework/items/UserCurrency.h"
#include "framework/items/UserInventory.h"
#include "matches/FireStore.h"
#include "matches/SocialConnectDialog.h"
#include "matches/cloud/RemoteUserData.h"
#include "matches/records/MatchRecordCheck.h"
#include "platform/Application.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "platform/WallClock.h"
#include "platform/cloud/CloudValue.h"
#include "progression/battlepass/BattlePassAsset.h"
#include "progression/ChestAsset.h"
#include "progression/achievements/UserAchievement.h"
#include "progression/quests/UserQuest.h"
#include "progression/shops/ShopAsset.h"
#include "progression/shops/UserShop.h"
#include "services/IAPPackageAsset.h"
#include "services/SocialWrapper.h"
#include "services/UserStore.h"

namespace gatehold {

using platform::DateTime;
using platform::DateTimeKind;

namespace {

void Say(const std::string& line) { platform::Trace::Emit("sign-in: " + line); }

std::string DocumentPath(const std::string& userId) { return std::string(FireStore::userKey) + "/" + userId; }

platform::TimeSpan LocalOffset() { return platform::WallClock::Current()->LocalOffset(); }
DateTime LocalNow() { return platform::WallClock::Current()->LocalNow(); }
// Document times are taken as UTC whatever kind they carry, then moved by the device's offset, so
// that they can be compared with LocalNow. With an offset of two hours, a stored 22:00 becomes
// 00:00 of the next day.
DateTime ToLocal(const DateTime& stored) {
    return DateTime::SpecifyKind(stored, DateTimeKind::Utc).ToLocalTime(LocalOffset());
}

// Reports an entry whose id was already seen earlier in the list, naming its position. Ids 5, 7, 5
// under "Cards" give the one problem "Cards[2]: 5 is listed twice". Ids are widened to 64 bits, so
// one set type serves the different lists.
template <class List, class IdOf>
void OnePerId(std::vector<std::string>& problems, const std::string& where, const List& list, IdOf idOf) {
    std::set<int64_t> seen;
    for (size_t i = 0; i < list.size(); ++i)
        if (!seen.insert(idOf(list[i])).second)
            problems.push_back(where + "[" + std::to_string(i) + "]: " + std::to_string(idOf(list[i])) + " is listed twice");
}

}  // namespace

std::vector<std::string> SocialConnect::StatusKeys() { return {kLoadUser, kAuthUser, kInitializingUser, kAuthFailed, kTimeOut}; }

void SocialConnect::OnCreated() { executer_.Bind(&gameObject()); }

void SocialConnect::Update() {
    // The platform's answers reach the game on the frame they are due.
    SocialWrapper::Update();
}

SocialConnectDialog* SocialConnect::Dialog() const { return dialog_.Get(); }

// Names the dialog while progress depends on a person: either its buttons are shown, or a sign-in
// is pending whose answer comes from outside. An empty string means that nothing is awaited from
// the player, which includes the time before DoLoad and after End.
std::string SocialConnect::WaitingForPlayer() const {
    if (!running_) return {};
    const SocialConnectDialog* dialog = dialog_.Get();
    if (dialog && dialog->ButtonsShown()) return SocialConnectDialog::kName;
    if (Authenticating && SocialWrapper::AnswersFromOutside()) return SocialConnectDialog::kName;
    return {};
}

// Chooses the route from the stored id. The callback may run before this method returns, as it
// does on the two early exits and in the editor, so the caller must be ready for it when calling.
void SocialConnect::DoLoad(std::function<void()> onDone) {
    onDone_ = std::move(onDone);
    running_ = true;
    UserSaveData* save = UserSaveData::Ins();
    const std::string stored = save ? save->userId : std::string();
    const bool anonymous = save && save->isAnonymous;
    const std::string offered = SocialWrapper::OfferedPlayer();
    // This only leaves a trace line: once an id is stored, it wins over the player the platform
    // offers.
    if (!stored.empty() && !offered.empty() && offered != stored)
        Say(std::string(anonymous ? "this folder plays anonymously as " : "this folder's player is ") + stored +
            "; the platform's player " + offered + " is not used");
    // A device without a platform sign-in and a new folder: nothing to settle, nothing stored.
    if (stored.empty() && !SocialWrapper::Available()) {
        running_ = false;
        if (onDone_) onDone_();
        return;
    }
    // An anonymous player needs no sign-in and no document read, so the flow ends before a dialog
    // is created.
    if (!stored.empty() && anonymous) {
        running_ = false;
        if (onDone_) onDone_();
        return;
    }
    dialog_ = platform::Ref<SocialConnectDialog>(SocialConnectDialog::Show());
    if (SocialConnectDialog* dialog = dialog_.Get()) {
        platform::Ref<SocialConnect> self(this);
        // The Authenticating test keeps a second press from starting another attempt while one is
        // pending. The anonymous button below has no such test, because choosing it abandons a
        // pending attempt.
        const auto signIn = [self] {
            if (self && self->running_ && !self->Authenticating) self->DoAuthenticate();
        };
        if (dialog->gameCenterButton) dialog->gameCenterButton->onClick.Add(signIn);
        if (dialog->googlePlayButton) dialog->googlePlayButton->onClick.Add(signIn);
        if (dialog->anonymousButton) dialog->anonymousButton->onClick.Add([self] {
            if (self && self->running_) self->CreateAnonymous();
        });
        dialog->SetButtonsShown(false);
    }
    // In the editor neither the platform sign-in nor the document is consulted: a new folder gets
    // an anonymous player, and a stored id is accepted as it is.
    if (platform::Application::IsEditor()) {
        if (stored.empty())
            CreateAnonymous();
        else
            End();
        return;
    }
    if (stored.empty()) {
        DoAuthenticate();
        return;
    }
    // A linked player's document is read directly by the stored id, without a platform sign-in.
    // The sign-in comes into play only if that read fails and the player presses a button.
    if (SocialConnectDialog* dialog = dialog_.Get()) dialog->SetStatus(kLoadUser);
    GetLinkedUser();
}

void SocialConnect::DoAuthenticate() {
    UserSaveData* save = UserSaveData::Ins();
    // Taken once at the start and carried into the answer, this decides which read follows a
    // success: the stored player's document, or the one of the id that the platform reports.
    const bool withStoredId = save && !save->userId.empty();
    Authenticating = true;
    if (SocialConnectDialog* dialog = dialog_.Get()) {
        dialog->SetButtonsShown(false);
        dialog->SetStatus(withStoredId ? kAuthUser : kInitializingUser);
    }
    // Every attempt is told apart: an answer is taken only for the attempt still awaited.
    executer_.Cancel(timeOut_);
    platform::Ref<SocialConnect> self(this);
    // If attempt 1 times out and the player presses again, attempt 2 is awaited; a late answer
    // still carrying 1 no longer matches and is ignored.
    const int64_t attempt = ++pendingAttempt_;
    timeOut_ = executer_.Delay(kTimeOutSeconds, [self, attempt] {
        if (self) self->AuthenticateTimeOut(attempt);
    });
    // This comes last because the answer may arrive during the call: by then Authenticating, the
    // attempt number and the timeout are set, so HandleAnswer can accept it and cancel the timer.
    SocialWrapper::Authenticate([self, attempt, withStoredId](bool success) {
        if (self) self->HandleAnswer(attempt, withStoredId, success);
    });
}

void SocialConnect::AuthenticateTimeOut(int64_t attempt) {
    if (attempt != pendingAttempt_ || !Authenticating) return;
    // Clearing the flag is what closes the attempt. Its number stays current until the next press,
    // so a late answer with the same number is turned away by the flag alone.
    Authenticating = false;
    Say("timed out: no answer within " + std::to_string(static_cast<int>(kTimeOutSeconds)) + " s");
    if (SocialConnectDialog* dialog = dialog_.Get()) dialog->SetStatus(kTimeOut);
    ShowLoginMethods();
}

void SocialConnect::HandleAnswer(int64_t attempt, bool withStoredId, bool success) {
    // An answer is dropped if the flow has ended, if no attempt is pending because of a timeout or
    // an anonymous choice, or if it belongs to an earlier attempt. It must not touch the dialog or
    // the newer attempt's timer.
    if (!running_ || !Authenticating || attempt != pendingAttempt_) {
        Say("late answer ignored (" + std::string(success ? "success" : "failure") + " of attempt " +
            std::to_string(attempt) + ")");
        return;
    }
    Authenticating = false;
    executer_.Cancel(timeOut_);
    SocialConnectDialog* dialog = dialog_.Get();
    if (success) {
        // Set before the branch, because GetOrCreateLinkedUser takes its document id from here.
        // GetLinkedUser keeps to the id in the save instead.
        SocialUserId = SocialWrapper::UserId();
        if (dialog) dialog->SetStatus(kLoadUser);
        if (withStoredId)
            GetLinkedUser();
        else
            GetOrCreateLinkedUser();
        return;
    }
    Say("failed: the platform sign-in failed");
    // A returning player sees the failure status, while for a new one the status line is hidden.
    // Both get the buttons back.
    if (withStoredId) {
        if (dialog) dialog->SetStatus(kAuthFailed);
    } else if (dialog) {
        dialog->SetStatusShown(false);
    }
    ShowLoginMethods();
}

void SocialConnect::ShowLoginMethods() {
    SocialConnectDialog* dialog = dialog_.Get();
    if (!dialog) return;
    // The single buttons are switched after the group call, so their own settings have the last
    // word: the googlePlayButton is on and the gameCenterButton is off.
    dialog->SetButtonsShown(true);
    if (dialog->googlePlayButton) dialog->googlePlayButton->gameObject().SetActive(true);
    if (dialog->gameCenterButton) dialog->gameCenterButton->gameObject().SetActive(false);
}

void SocialConnect::CreateAnonymous() {
    // Cleared first, so that the answer of a sign-in still under way is ignored and cannot replace
    // the anonymous player later.
    Authenticating = false;
    executer_.Cancel(timeOut_);
    UserSaveData* save = UserSaveData::Ins();
    const int32_t number = platform::Random::Default().Range(0, std::numeric_limits<int32_t>::max());
    const std::string id = "User-" + std::to_string(number);
    // The id is saved before End runs the callback, so what follows already finds it. The next
    // DoLoad sees isAnonymous and leaves by its early exit.
    if (save) {
        save->userId = id;
        save->isAnonymous = true;
        save->Save();
    }
    FireStore::SetHasDocument(false);
    Say("anonymous as " + id);
    End();
}

// Leaves running_ set and does not run the callback, which keeps the buttons working. With a
// stored id, the next press goes through DoAuthenticate and back to GetLinkedUser, so the same
// document is read again.
void SocialConnect::ReadFailed(const std::string& why) {
    Say("failed: " + why);
    if (SocialConnectDialog* dialog = dialog_.Get()) dialog->SetStatusShown(false);
    ShowLoginMethods();
}

// For a device that already has a player. A document that passes the checks becomes the mirror of
// later changes, but nothing is copied out of it: the progress on the device stays as it is. That
// is the difference from GetOrCreateLinkedUser, which restores.
void SocialConnect::GetLinkedUser() {
    UserSaveData* save = UserSaveData::Ins();
    const std::string userId = save ? save->userId : std::string();
    platform::Ref<SocialConnect> self(this);
    FireStore::FindUserData(userId).Then([self, userId](const CloudTask<RemoteUserData>& task) {
        // The read may finish after this component is gone, so the Ref is tested before anything
        // else is touched.
        if (!self) return;
        if (task.IsFaulted()) return self->ReadFailed(DocumentPath(userId) + " did not read (" + task.Error() + ")");
        if (!task.Result()) {
            // The device signed in before and its document is gone: it is made again from here.
            self->HandleCreateNewUser(userId, true);
            return self->End();
        }
        const std::vector<std::string> problems = CheckDocument(*task.Result(), userId);
        // A refused document is marked as not held before the buttons return, so the flow does not
        // go on as if it had one. Only the first problem is traced, though CheckDocument gathers
        // the whole list.
        if (!problems.empty()) {
            FireStore::SetHasDocument(false);
            return self->ReadFailed(DocumentPath(userId) + " is refused (" + problems.front() + ")");
        }
        Say("loaded " + DocumentPath(userId));
        self->End();
    });
}

// For a device without a stored player. An existing document wins over the local progress, which
// Restore overwrites or adds to; without one, the local progress becomes the new document.
void SocialConnect::GetOrCreateLinkedUser() {
    const std::string userId = SocialUserId;
    platform::Ref<SocialConnect> self(this);
    FireStore::FindUserData(userId).Then([self, userId](const CloudTask<RemoteUserData>& task) {
        if (!self) return;
        if (task.IsFaulted()) return self->ReadFailed(DocumentPath(userId) + " did not read (" + task.Error() + ")");
        if (!task.Result()) {
            self->HandleCreateNewUser(userId, true);
            // The document first: a kill between the two finds it at the next start and
            // restores this same progress from it.
            if (UserSaveData* save = UserSaveData::Ins()) {
                save->userId = userId;
                save->isAnonymous = false;
                save->Save();
            }
            return self->End();
        }
        // The check must come before Restore, which puts values such as the hero class into the
        // local blocks without testing them again. A refused document therefore leaves the
        // device's progress unchanged.
        const std::vector<std::string> problems = CheckDocument(*task.Result(), userId);
        if (!problems.empty()) {
            FireStore::SetHasDocument(false);
            return self->ReadFailed(DocumentPath(userId) + " is refused (" + problems.front() + ")");
        }
        self->Restore(userId);
        Say("restored from " + DocumentPath(userId));
        self->End();
    });
}

// Builds the record from what the device holds now. A block or currency that is absent is skipped,
// and its field keeps the value the record was constructed with.
RemoteUserData SocialConnect::NewDocument(const std::string& userId) const {
    RemoteUserData record(userId);
    record.Linked = true;
    if (UserCurrency* currencies = UserCurrency::Ins()) {
        if (Currency* coin = currencies->Get("Coin")) record.Coin = coin->Value();
        if (Currency* cash = currencies->Get("Cash")) record.Cash = cash->Value();
        if (Currency* box = currencies->Get("CardBox")) record.CardBox = box->Value();
    }
    record.Critical = UserData::GetStatValue(UserProperty::kCritDmg).AsInt();
    record.Cards = RemoteUserData::GetCards();
    record.DailyQuestGroup = RemoteUserData::GetQuestGroup(dailyQuest);
    record.DailyLoginGroup = RemoteUserData::GetQuestGroup(dailyLogin);
    if (const UserSaveData* save = UserSaveData::Ins()) record.BattlePass = RemoteBattlePassData(save->battlePass);
    record.AchievementTrophy = RemoteAchievementGroupData(achievementTrophy);
    record.DailyOffer = RemoteUserData::GetShop(dailyOffer);
    return record;
}

void SocialConnect::HandleCreateNewUser(const std::string& userId, bool linked) {
    RemoteUserData record = NewDocument(userId);
    record.Linked = linked;
    FireStore::SaveUserData(std::move(record));
    Say("created " + DocumentPath(userId));
}

// Gathers problems instead of stopping at the first; an empty list means the document is accepted.
// It changes nothing, so the callers can refuse a document without undoing anything.
std::vector<std::string> SocialConnect::CheckDocument(const RemoteUserData& record, const std::string& documentId) {
    std::vector<std::string> problems = record.Validate();
    // Later updates go to the document the record names.
    if (record.Id != documentId) problems.push_back("Id: \"" + MatchRecordCheck::LogText(record.Id) + "\" is not the document's name");
    OnePerId(problems, "Cards", record.Cards, [](const RemoteCardData& c) { return c.Id; });
    OnePerId(problems, "Keys", record.Keys, [](const RemoteKeyData& k) { return k.Id; });
    OnePerId(problems, "ActiveIAPPackages", record.ActiveIAPPackages, [](const RemoteIAPPackage& p) { return p.Id; });
    OnePerId(problems, "DailyOffer.Items", record.DailyOffer.Items, [](const RemoteShopItemData& i) { return i.Id; });
    // The entries sit under keys but carry their own Id, and Restore looks them up by that Id.
    // Distinct keys do not rule out a repeated Id, so the Ids are collected and compared.
    std::vector<int32_t> achievementIds;
    for (const auto& [key, entry] : record.AchievementTrophy.Achievements) achievementIds.push_back(entry.Id);
    OnePerId(problems, "AchievementTrophy.Achievements", achievementIds, [](int32_t id) { return id; });
    for (const auto* group : {&record.DailyQuestGroup, &record.DailyLoginGroup}) {
        const std::string where = group == &record.DailyQuestGroup ? "DailyQuestGroup" : "DailyLoginGroup";
        OnePerId(problems, where + ".Quests", group->Quests, [](const RemoteQuestData& q) { return q.QuestId; });
        OnePerId(problems, where + ".ClaimedKeys", group->ClaimedKeys, [](int32_t k) { return k; });
    }
    // A card's class is one its hero's rarity has a row for.
    const MatchRecordRules rules = MatchRecordRules::FromContent({});
    UserInventory* inventory = UserInventory::Ins();
    for (size_t i = 0; i < record.Cards.size(); ++i) {
        const RemoteCardData& card = record.Cards[i];
        const CardFragment* fragment = inventory ? inventory->Find<CardFragment>(card.Id) : nullptr;
        const ReferenceDetail* reference = fragment ? fragment->Reference("Hero") : nullptr;
        // A card the device does not know, or one without a hero reference, has no class limit to
        // test against. Restore changes no hero for such a card either.
        if (!reference) continue;
        auto known = rules.heroMaxClass.find(reference->referenceId);
        // A hero without an entry in the rules may only have class 1. With a known maximum of 3,
        // classes 1 to 3 pass while 0 and 4 are reported.
        const int32_t maxClass = known == rules.heroMaxClass.end() ? 1 : known->second;
        if (card.HeroClass < 1 || card.HeroClass > maxClass)
            problems.push_back("Cards[" + std::to_string(i) + "].HeroClass: " + std::to_string(card.HeroClass) +
                               " is not a class from 1 to " + std::to_string(maxClass));
    }
    const ChestAsset* chests = ChestAsset::Ins();
    // Stricter than the card check: an unknown chest is a problem and not skipped, and without the
    // chest asset each listed key is reported.
    for (size_t i = 0; i < record.Keys.size(); ++i)
        if (!chests || !chests->Find(record.Keys[i].Id))
            problems.push_back("Keys[" + std::to_string(i) + "].Id: " + std::to_string(record.Keys[i].Id) + " is no chest");
    const RemoteBattlePassData& pass = record.BattlePass;
    if (pass.Season < 0) problems.push_back("BattlePass.Season: " + std::to_string(pass.Season) + " is below 0");
    // The pair SeasonId -1 and Season 0 passes without a lookup. Any other pair, including -1 with
    // Season 2, needs a season that BattlePassAsset can find.
    if (!(pass.SeasonId == -1 && pass.Season == 0) && !BattlePassAsset::Find(pass.SeasonId))
        problems.push_back("BattlePass.SeasonId: " + std::to_string(pass.SeasonId) + " is no season");
    return problems;
}

// Replaces local progress with the document's, block by block, and stores the player id at the
// end. It expects a loaded document that has passed CheckDocument; with none loaded it returns
// without changing anything.
void SocialConnect::Restore(const std::string& userId) {
    RemoteUserData* loaded = FireStore::LoadedUserData();
    if (!loaded) return;
    // What the document held: the loaded record itself follows the changes below.
    const RemoteUserData stored = *loaded;
    // The document's changes wait for the local write: a kill before it leaves the document as
    // it was, to be restored from again.
    FireStore::HeldWrites held;
    // Declared after held and therefore destroyed before it, so the local batch closes before the
    // cloud writes are released. Swapping the two declarations would reverse that order.
    LocalData::WriteTogether together;

    // Profile.
    if (UserData* user = UserData::Ins()) {
        user->SetDateOff(ToLocal(stored.DateOff));
        UserProperty::SetPlayerName(MatchRecordCheck::CleanName(stored.Name, MatchRecordRules::kMaxNameLength));
        const std::pair<const char*, int32_t> stats[] = {
            {UserProperty::kTrophy, stored.Trophy},       {UserProperty::kMaxTrophy, stored.MaxTrophy},
            {UserProperty::kMaxCoopWave, stored.MaxCoopWave}, {UserProperty::kWinCount, stored.WinCount},
            {UserProperty::kLoseCount, stored.LoseCount}, {UserProperty::kWinStreak, stored.WinStreak},
            {UserProperty::kCritDmg, stored.Critical},    {UserProperty::kVip, stored.Vip},
            {UserProperty::kRemoveAds, stored.RemoveAds}, {UserProperty::kPaidBattlePass, stored.PaidBattlePass}};
        for (const auto& [name, value] : stats) UserData::SetStatValue(name, StatValue(value));
        user->Save();
    }
    // Currencies: a set raises no gain or spend.
    if (UserCurrency* currencies = UserCurrency::Ins()) {
        const std::pair<const char*, double> balances[] = {{"Coin", stored.Coin}, {"Cash", stored.Cash}, {"CardBox", stored.CardBox}};
        for (const auto& [name, value] : balances)
            if (Currency* currency = currencies->Get(name)) currency->SetValue(value, true);
    }
    // Cards, and the heroes they belong to.
    std::vector<int32_t> heroIds;
    UserInventory* inventory = UserInventory::Ins();
    if (inventory) {
        for (const RemoteCardData& card : stored.Cards) {
            CardFragment* fragment = inventory->Find<CardFragment>(card.Id);
            if (!fragment) continue;
            // The amount is restored even when the card's hero cannot be found; only the hero's
            // part below is skipped then.
            fragment->SetAmount(card.Amount);
            const ReferenceDetail* reference = fragment->Reference("Hero");
            Hero* hero = reference ? inventory->Find<Hero>(reference->referenceId) : nullptr;
            if (!hero) continue;
            // A listed card is taken as proof that its hero is owned, so the hero is unlocked
            // here. This is why InventoryCallback does not mirror cards of heroes the player
            // lacks.
            hero->SetAmount(1);
            hero->SetClass(card.HeroClass);
            heroIds.push_back(hero->DetailId());
        }
    }
    UserSaveData* save = UserSaveData::Ins();
    // Decks are refilled only when at least five heroes came back. Slot i of each deck takes the
    // i-th restored hero in card order, so with six heroes a deck of five slots gets the first
    // five. The second bound leaves slots beyond the list unchanged.
    if (save && heroIds.size() > 4)
        for (UserDeck& deck : save->decks)
            for (size_t i = 0; i < deck.heroIds.size() && i < heroIds.size(); ++i) deck.heroIds[i] = heroIds[i];
    // The daily offer.
    loaded->DailyOffer.Id = dailyOffer;
    if (UserShop* shops = UserShop::Ins())
        if (Shop* shop = shops->FindShop(dailyOffer)) {
            const DateTime next = ToLocal(stored.DailyOffer.NextRefreshTime);
            shop->SetNextRefreshTime(next);
            // The stored offer counts only while its rotation lasts. With the next refresh at
            // 18:00, a restore at 15:00 replaces the shop's items; one at 19:00 leaves them and
            // only sets the time, which is already due.
            if (next > LocalNow()) {
                shops->RemoveByGroup(dailyOffer);
                const ShopAsset* asset = ShopAsset::Ins();
                for (const RemoteShopItemData& entry : stored.DailyOffer.Items) {
                    const ShopItemDetail* detail = asset ? asset->FindItem(entry.Id) : nullptr;
                    // Entries that the asset no longer lists, or that belong to another shop, are
                    // dropped instead of being put into this one.
                    if (!detail || detail->shopId != dailyOffer) continue;
                    ShopItem* item = shops->AddShopItem(std::make_unique<ShopItem>(*detail));
                    // Never more purchases than the item offers.
                    const int32_t most = detail->quantity == ShopItemDetail::kUnlimited ? std::numeric_limits<int32_t>::max() : detail->quantity;
                    // With a limit of 3, a stored 5 becomes 3 and a stored 2 stays 2. An unlimited
                    // item gets the largest int32 as its limit, so its stored quantity is kept.
                    if (item) item->SetQuantity(std::min(entry.Quantity, most));
                }
            }
            shops->Save();
        }
    // The battle pass. An ended season starts anew, with its kills counted from 0.
    if (save) {
        stored.BattlePass.ToBattlePass(save->battlePass);
        save->battlePass.lastValue = stored.KillCount;
        UserData::SetStatValue(UserProperty::kKillCount, StatValue(stored.KillCount));
        // Tested after the stored pass has been written into the save, so it is the restored pass
        // that is judged. A refresh time equal to now already counts as ended.
        if (save->battlePass.nextSeasonRefresh <= LocalNow()) {
            save->UpdateNextSeason();
            save->battlePass.lastValue = 0;
        }
        // Both play counts are set to the veteran value and not read from the document, so a
        // restored player does not start from the counts of a new device.
        save->pvpPlayCount = UserSaveData::kVeteranPlayCount;
        save->coopPlayCount = UserSaveData::kVeteranPlayCount;
    }
    if (UserData* user = UserData::Ins()) user->Save();
    // Chest keys are added to what the device holds; each addition is mirrored by its hook.
    if (inventory) {
        // The loop reads the copy, because the hook may change the loaded record meanwhile. If the
        // device holds 2 keys and the document 3, the device ends with 5, and the Single type
        // makes InventoryCallback send that total. Zero amounts are skipped and raise no hook.
        for (const RemoteKeyData& key : stored.Keys)
            if (key.Amount != 0) inventory->AddKey(key.Id, key.Amount, UnitApplyType::Single);
        inventory->Save();
    }
    // The two quest groups.
    loaded->DailyQuestGroup.GroupId = dailyQuest;
    loaded->DailyLoginGroup.GroupId = dailyLogin;
    if (UserQuest* quests = UserQuest::Ins()) {
        const std::pair<int32_t, const RemoteQuestGroupData*> groups[] = {{dailyQuest, &stored.DailyQuestGroup},
                                                                          {dailyLogin, &stored.DailyLoginGroup}};
        for (const auto& [groupId, remote] : groups) {
            QuestGroup* group = quests->FindQuestGroup(groupId);
            if (!group) continue;
            const DateTime next = ToLocal(remote->NextRefreshTime);
            group->SetNextRefreshTime(next);
            // For a refreshing group whose time has come, the stored keys and quests belong to a
            // finished round and are not applied; the group keeps only the due time. A group
            // without refresh takes its stored progress whatever the time is.
            if (group->RefreshEnabled() && next <= LocalNow()) continue;
            group->SetClaimedKeys(remote->Key, remote->ClaimedKeys);
            for (const RemoteQuestData& entry : remote->Quests) {
                Quest* quest = quests->FindQuest(entry.QuestId);
                if (!quest || quest->GroupId() != groupId) continue;
                quest->SetClaimed(entry.Claimed);
                // Only the first progress value is set, matching QuestCallback, which mirrors no
                // other.
                if (!quest->progresses.empty()) quest->progresses.front().value = entry.Progress;
                quest->Notify();
            }
            // The group notifies after its quests are filled in, so a listener reading them at
            // this point finds the restored values.
            group->Notify();
        }
        quests->Save();
    }
    // Trophy-road claims, on the road's achievements the block holds.
    if (stored.AchievementTrophy.GroupId != achievementTrophy) {
        loaded->AchievementTrophy.GroupId = achievementTrophy;
        FireStore::UpdateAchievementTrophy();
    }
    if (UserAchievement* achievements = UserAchievement::Ins(); achievements && achievements->HasGroup(achievementTrophy)) {
        for (const auto& [key, entry] : stored.AchievementTrophy.Achievements) {
            Achievement* achievement = achievements->FindAchievement(entry.Id);
            // Claims are restored only for achievements of this group; an entry whose id is
            // unknown or lies in another group is passed over.
            if (achievement && achievement->GroupId() == achievementTrophy)
                achievements->RestoreClaims(*achievement, entry.Claimed, entry.VipClaimed);
        }
        achievements->Save();
    }
    // Packages, their promotion ends as read.
    if (UserStore* store = UserStore::Ins()) {
        const IAPPackageAsset* asset = IAPPackageAsset::Ins();
        for (const RemoteIAPPackage& entry : stored.ActiveIAPPackages) {
            const IAPPackage* package = asset ? asset->Find(entry.Id) : nullptr;
            if (!package) continue;
            // Unlike the refresh times above, this end time does not go through ToLocal. A package
            // missing from the asset was skipped before, so only known ones are activated.
            if (InStorePackage* record = store->FindAndActive(package)) record->promotionEndTime = entry.EndPromotionTime;
        }
        store->Save();
    }
    // The id comes last: until it is stored, the next DoLoad finds no player, goes through sign-in
    // again and restores from the document.
    if (save) {
        save->userId = userId;
        save->isAnonymous = false;
        save->Save();
    }
}

// The running_ test makes repeated calls harmless, so the callback runs once for a DoLoad. The
// flags are cleared and the dialog hidden before it, so code started by the callback finds the
// sign-in closed.
void SocialConnect::End() {
    if (!running_) return;
    running_ = false;
    Authenticating = false;
    executer_.Cancel(timeOut_);
    if (SocialConnectDialog* dialog = dialog_.Get()) dialog->Hide();
    if (onDone_) onDone_();
}

}  // namespace gatehold
