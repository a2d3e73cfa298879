/*
 * Checks currency balances from their definition to the save file. The fixture writes the
 * definitions, UserCurrency::Ins() then makes or loads a block with a balance for each, and the
 * tests change balances through AddValue and SetValue. A change can reach the balance and its last
 * value, a hook on the block, the observers and the file. Helpers record the hooks and read
 * balances back from the stored block.
 */
#include "framework/items/Currency.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/data/SaveSerializer.h"
#include "framework/items/UserCurrency.h"
#include "tests/support/Capture.h"
#include "tests/framework/UserBlockFixture.h"

namespace gatehold {
namespace {

using platform::LogLevel;
using test::Recorder;
using test::SavedEntry;

constexpr int32_t kCoin = 11;
constexpr int32_t kCash = 12;

// Cash gives no type, icon or initial value; its balance starts at 0, which the SetValue test
// relies on.
const char* const kCurrencies = R"({"currencies": [
    {"id": 11, "name": "Coin", "type": "Soft", "initialValue": 100, "icon": "UI/Icons/Coin"},
    {"id": 12, "name": "Cash"}]})";

// One heard hook call: which hook, the currency's balance and last value then, and the type.
struct Heard {
    std::string hook;
    double value;
    double lastValue;
    UnitApplyType type;
    bool operator==(const Heard&) const = default;
};
// GoogleTest finds this by its name and the argument's namespace and uses it to print a failed
// comparison in readable form.
void PrintTo(const Heard& h, std::ostream* out) {
    *out << h.hook << "(" << h.value << ", last " << h.lastValue << ", " << static_cast<int>(h.type) << ")";
}

class CurrencyTest : public test::UserBlockFixture {
protected:
    // The definitions must be in the asset folder before the first UserCurrency::Ins(), because a
    // new block takes its balances from them.
    void SetUp() override {
        UserBlockFixture::SetUp();
        WriteDefinitions(kCurrencies);
    }
    // The balance of `id` as the block's file holds it; none when the file has no such balance.
    std::optional<double> SavedBalance(int32_t id) const {
        const auto saved = StoredValue("UserCurrency");
        const auto* entry = SavedEntry(*saved.Find("idMaps"), id);
        if (!entry) return std::nullopt;
        SafeDouble balance;
        // The balance is stored in encrypted form, so it is loaded back into a SafeDouble to get
        // the number.
        FromSave(*entry->Find("safeValue"), balance);
        return balance.Value();
    }
    // Records both hooks of the block.
    void Listen(UserCurrency* block) {
        heard_.clear();
        // The hooks run with the change already made, so Value() is the new balance and
        // LastValue() the one before.
        block->onCurrencyUsed = [this](Currency& c, UnitApplyType t) { heard_.push_back({"used", c.Value(), c.LastValue(), t}); };
        block->onCurrencyAdded = [this](Currency& c, UnitApplyType t) { heard_.push_back({"added", c.Value(), c.LastValue(), t}); };
    }
    std::vector<Heard> heard_;
};

TEST_F(CurrencyTest, ANewBlockHasOneBalanceOfTheInitialValuePerDefinition) {
    UserCurrency* block = UserCurrency::Ins();
    ASSERT_NE(block, nullptr);
    const std::vector<Currency*> all = block->Currencies();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->Id(), kCoin);
    EXPECT_EQ(block->Get("Coin"), block->Get(kCoin));
    EXPECT_EQ(block->Get("Cash"), block->Get(kCash));
    EXPECT_EQ(block->Get("coin"), nullptr);
    EXPECT_EQ(block->Get(99), nullptr);
    const Currency& coin = *block->Get(kCoin);
    EXPECT_EQ(coin.Value(), 100);
    EXPECT_EQ(coin.LastValue(), 100);
    EXPECT_EQ(coin.Name(), "Coin");
    EXPECT_EQ(coin.ToString(), "Coin");
    EXPECT_EQ(coin.Icon().path, "UI/Icons/Coin");

    // Written at once, with the balance as ciphertext only.
    const auto saved = StoredValue("UserCurrency");
    const auto* entry = SavedEntry(*saved.Find("idMaps"), kCoin);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Find("id")->GetInt64(), kCoin);
    EXPECT_EQ(entry->Find("name")->GetString(), "Coin");
    EXPECT_EQ(entry->Find("safeValue")->Find("bytes")->Size(), 16u);
    // Unlike the balance, lastValue is in the file as a plain number.
    EXPECT_EQ(platform::SaveJson::Write(*entry->Find("lastValue")), "100.0");
    EXPECT_EQ(SavedBalance(kCoin), 100);
    EXPECT_EQ(saved.GetObject().back().value.GetString(), "UserCurrency");
}

struct AddCase {
    const char* what;
    double start;
    double added;
    bool saveAndNotify;
    UnitApplyType type;
    double value;
    double lastValue;
    std::vector<Heard> heard;
    bool notified;
    bool dirty;
};

TEST_F(CurrencyTest, AddValueFloorsAtZeroRemembersTheLastValueAndTellsOneHook) {
    using enum UnitApplyType;
    // Overspending gives 30 - 50 = -20, floored to 0, with 30 as the last value. Spending from 0
    // moves no balance, so no hook is called, but the block still becomes dirty. Adding 0 touches
    // nothing: the last value is still the initial 100 and not 5, and observers hear nothing
    // although a save was asked for.
    const AddCase cases[] = {
        {"overspend, saved", 30, -50, true, Single, 0, 30, {{"used", 0, 30, Single}}, true, false},
        {"spend from nothing", 0, -10, false, Single, 0, 0, {}, false, true},
        {"bundle gain, unsaved", 5, 2.5, false, Bundle, 7.5, 5, {{"added", 7.5, 5, Bundle}}, false, true},
        {"gain, saved", 5, 10, true, Single, 15, 5, {{"added", 15, 5, Single}}, true, false},
        {"zero changes nothing", 5, 0, true, Single, 5, 100, {}, false, false},
    };
    for (const AddCase& c : cases) {
        // Each case needs a new block, as otherwise the balance and last value of the case before
        // would carry over.
        Wipe();
        UserCurrency* block = UserCurrency::Ins();
        Currency* coin = block->Get("Coin");
        // Saving here puts the start value in the file and leaves the block not dirty, which the
        // dirty and SavedBalance checks below build on.
        coin->SetValue(c.start, true);  // leaves lastValue at the initial 100
        std::vector<std::string> calls;
        Recorder observer("observer", calls);
        coin->Subscibe(&observer);
        EXPECT_EQ(calls, std::vector<std::string>{"observer:Coin"}) << c.what << ": called once at once";
        calls.clear();
        Listen(block);

        coin->AddValue(c.added, c.saveAndNotify, c.type);
        EXPECT_EQ(coin->Value(), c.value) << c.what;
        EXPECT_EQ(coin->LastValue(), c.lastValue) << c.what;
        EXPECT_EQ(coin->DiffFromLastValue(), c.value - c.lastValue) << c.what;
        EXPECT_EQ(heard_, c.heard) << c.what;
        EXPECT_EQ(calls, c.notified ? std::vector<std::string>{"observer:Coin"} : std::vector<std::string>{}) << c.what;
        EXPECT_EQ(block->dirty, c.dirty) << c.what;
        // The file has the new balance only if a save was asked for and the amount was not 0;
        // otherwise it still holds the start value.
        EXPECT_EQ(SavedBalance(kCoin), c.saveAndNotify && c.added != 0 ? c.value : c.start) << c.what;
    }
}

TEST_F(CurrencyTest, ObserversSeeTheNewBalanceBeforeTheSave) {
    Currency* coin = UserCurrency::Ins()->Get("Coin");
    // Notes on each call the live balance and the one in the file at that moment, which shows the
    // order of notify and save.
    struct Checker : IObserver {
        std::function<std::optional<double>()> file;
        Currency* coin;
        std::vector<std::pair<double, std::optional<double>>> seen;  // balance, file
        void OnNotify(IObservable*, const Scopes&) override { seen.emplace_back(coin->Value(), file()); }
    } checker;
    checker.file = [this] { return SavedBalance(kCoin); };
    checker.coin = coin;
    coin->Subscibe(&checker);
    coin->AddValue(20, true, UnitApplyType::Single);
    // The first call comes from subscribing, the second from AddValue: 100 + 20 = 120 live, still
    // 100 in the file.
    ASSERT_EQ(checker.seen.size(), 2u);
    EXPECT_EQ(checker.seen[1].first, 120);
    EXPECT_EQ(checker.seen[1].second, 100) << "the file is written after the observers ran";
    EXPECT_EQ(SavedBalance(kCoin), 120);
}

TEST_F(CurrencyTest, SetValueFloorsAtZeroAndRaisesNoHook) {
    UserCurrency* block = UserCurrency::Ins();
    Currency* cash = block->Get("Cash");
    // Moves the balance from 0 to 8 with 0 as last value, so a SetValue that recorded the old
    // balance would show 8 below.
    cash->AddValue(8, false, UnitApplyType::Single);
    block->Save();
    Listen(block);
    std::vector<std::string> calls;
    Recorder observer("observer", calls);
    block->Subcribe(&observer, {"Cash"});
    calls.clear();

    cash->SetValue(-3, true);
    EXPECT_EQ(cash->Value(), 0);
    EXPECT_EQ(cash->LastValue(), 0) << "still the value before the AddValue";
    EXPECT_TRUE(heard_.empty());
    EXPECT_EQ(calls, std::vector<std::string>{"observer:Cash"});
    EXPECT_EQ(SavedBalance(kCash), 0);

    // With false nothing is notified or written: the call count stays 1 and the file keeps 0, but
    // the block is marked dirty.
    cash->SetValue(4, false);
    EXPECT_EQ(cash->Value(), 4);
    EXPECT_TRUE(block->dirty);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(SavedBalance(kCash), 0);
}

TEST_F(CurrencyTest, EachHookHoldsOneListenerAndSettingItReplacesTheLast) {
    UserCurrency* block = UserCurrency::Ins();
    std::vector<std::string> heard;
    block->onCurrencyAdded = [&](Currency&, UnitApplyType) { heard.push_back("first"); };
    block->onCurrencyAdded = [&](Currency&, UnitApplyType) { heard.push_back("second"); };
    block->Get(kCoin)->AddValue(1, false, UnitApplyType::Single);
    EXPECT_EQ(heard, std::vector<std::string>{"second"});
    block->onCurrencyUsed = nullptr;
    block->Get(kCoin)->AddValue(-1, false, UnitApplyType::Single);  // no listener: nothing to call
    EXPECT_EQ(block->Get(kCoin)->Value(), 100);
}

TEST_F(CurrencyTest, UnsubcribedObserversHearNothingMore) {
    Currency* coin = UserCurrency::Ins()->Get("Coin");
    std::vector<std::string> calls;
    Recorder observer("observer", calls);
    coin->Subscibe(&observer);
    coin->Unsubcribe(&observer);
    calls.clear();
    coin->AddValue(5, true, UnitApplyType::Single);
    coin->Notify();
    EXPECT_TRUE(calls.empty());
}

TEST_F(CurrencyTest, ANewDefinitionGetsABalanceAtTheNextLoadAndItIsWrittenAtOnce) {
    // Leaves 40 in the file, which differs from the initial 100, so a balance reset at load would
    // be noticed.
    UserCurrency::Ins()->Get(kCoin)->AddValue(-60, true, UnitApplyType::Single);
    WriteDefinitions(R"({"currencies": [
        {"id": 11, "name": "Coin", "initialValue": 100},
        {"id": 12, "name": "Cash"},
        {"id": 13, "name": "CardBox", "initialValue": 3}]})");
    // Makes the next Ins() load the definitions and the saved block again.
    Restart();
    UserCurrency* block = UserCurrency::Ins();
    EXPECT_EQ(block->Get("CardBox")->Value(), 3);
    EXPECT_EQ(block->Get(kCoin)->Value(), 40) << "an existing balance keeps its value";
    EXPECT_EQ(SavedBalance(13), 3);
}

TEST_F(CurrencyTest, ABalanceWithoutADefinitionIsKeptAndSkippedAtLoad) {
    UserCurrency::Ins()->Get(kCash)->AddValue(25, true, UnitApplyType::Single);
    WriteDefinitions(R"({"currencies": [{"id": 11, "name": "Coin"}]})");
    Restart();
    test::LogRecorder log;
    UserCurrency* block = UserCurrency::Ins();
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "id 12"));
    EXPECT_EQ(block->Get("Cash"), nullptr);
    // A name is found through the definitions, so "Cash" gives nothing above, while the id still
    // reaches the saved balance.
    Currency* cash = block->Get(kCash);
    ASSERT_NE(cash, nullptr) << "still there by id";
    EXPECT_EQ(cash->Value(), 25);
    EXPECT_EQ(cash->Config(), nullptr);
    EXPECT_EQ(cash->Name(), "Cash") << "the saved name stands in";
    EXPECT_TRUE(cash->Icon().path.empty());
    cash->AddValue(1, true, UnitApplyType::Single);
    EXPECT_EQ(SavedBalance(kCash), 26);
}

TEST_F(CurrencyTest, ValueStringUsesTheGeneralFormat) {
    Currency* coin = UserCurrency::Ins()->Get(kCoin);
    // As a double, 0.1 + 0.2 is slightly above 0.3 and prints as 0.3, so the last digits are
    // rounded off. 123456789012.25 keeps its 14 digits, and 1e20 is written with an exponent.
    const std::pair<double, const char*> cases[] = {
        {1500, "1500"}, {0.5, "0.5"}, {0, "0"}, {0.1 + 0.2, "0.3"}, {123456789012.25, "123456789012.25"}, {1e20, "1E+20"},
    };
    for (const auto& [value, text] : cases) {
        coin->SetValue(value, false);
        EXPECT_EQ(coin->ValueString(), text) << value;
    }
}

}  // namespace
}  // namespace gatehold
