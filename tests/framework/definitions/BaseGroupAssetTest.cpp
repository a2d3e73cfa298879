/*
 * Drives a table of records sorted into groups through a small concrete asset type. The fixture
 * writes JSON, reloads the asset and hands out the shared instance, which the tests then query and
 * change. Throughout, the record list, the lookup by id and the lists per group have to agree,
 * also after records or groups are added and removed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/definitions/BaseGroupAsset.h"
#include "tests/framework/DefinitionAssetFolder.h"

namespace gatehold {
namespace {

using platform::LogLevel;

class QuestRecord : public BaseData {
public:
    int32_t groupId = 0;

    template <class V>
    void Visit(V& v) {
        // This template hides the base one, so the base fields, id and name among them, are
        // visited only because of this explicit call.
        BaseData::Visit(v);
        v("groupId", groupId);
    }
};

class QuestGroupRecord : public BaseData {};

class QuestTable : public BaseGroupAsset<QuestTable, QuestRecord, QuestGroupRecord> {
    GATEHOLD_ASSET(QuestTable)
public:
    // The base asset learns a record's group through this override, so the record type is free to
    // choose where it keeps that id.
    int32_t GetGroupId(const QuestRecord& data) const override { return data.groupId; }
};

std::vector<std::string> Names(const std::vector<const QuestRecord*>& records) {
    std::vector<std::string> names;
    for (const QuestRecord* r : records) names.push_back(r->name);
    return names;
}

// Starts from an unnamed record, which draws no random id, and then sets a known one that the
// tests can look up.
QuestRecord Record(int32_t id, const std::string& name, int32_t groupId) {
    QuestRecord record;
    record.id = id;
    record.name = name;
    record.groupId = groupId;
    return record;
}

class BaseGroupAssetTest : public test::DefinitionAssetFolder {
protected:
    // The file has to be written before Reload, or the instance would reflect earlier content.
    // Callers check the result for null before using it.
    QuestTable* Load(const std::string& json) {
        Write("QuestTable", json);
        QuestTable::Reload();
        return QuestTable::Ins();
    }
    // Group 7 owns b and d, group 9 owns a, and c points to group 5, which is not listed; loading
    // this sample therefore logs one error.
    QuestTable* LoadSample() {
        return Load(R"({
          "groups": [{"id": 7, "name": "G1"}, {"id": 9, "name": "G2"}],
          "datas": [{"id": 1, "name": "a", "groupId": 9}, {"id": 2, "name": "b", "groupId": 7},
                    {"id": 3, "name": "c", "groupId": 5}, {"id": 4, "name": "d", "groupId": 7}]})");
    }
};

TEST_F(BaseGroupAssetTest, InitIndexesTheRecordsOfEachListedGroupInOrder) {
    QuestTable* asset = LoadSample();
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(Names(asset->FindByGroup(7)), (std::vector<std::string>{"b", "d"}));
    EXPECT_EQ(Names(asset->FindByGroup(9)), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(asset->FindByGroup(5).empty());
    // Find gives the address of the element inside datas, not of a copy: id 3 is the third record,
    // hence index 2.
    EXPECT_EQ(asset->Find(3), &asset->datas[2]);
    EXPECT_EQ(asset->Find(8), nullptr);
    EXPECT_EQ(asset->FindGroup(9), &asset->groups[1]);
    EXPECT_EQ(asset->FindGroup(5), nullptr);

    // Plain auto makes a copy of the list, so clearing it must leave the asset's own index at two
    // records.
    auto seven = asset->FindByGroup(7);
    seven.clear();
    auto all = asset->Datas();
    all.clear();
    EXPECT_EQ(asset->FindByGroup(7).size(), 2u);
    EXPECT_EQ(asset->Datas().size(), 4u);
    EXPECT_EQ(asset->Groups().size(), 2u);
    // The record of no listed group is reported, naming file, record and its group.
    EXPECT_TRUE(log_.Has(LogLevel::Error, R"(GameAssets/QuestTable.json: datas[2] (id 3, "c"): no group has the id 5)"));
    EXPECT_EQ(log_.Count(LogLevel::Error), 1);
}

TEST_F(BaseGroupAssetTest, TwoGroupsWithOneIdGiveAllRecordsToTheFirst) {
    QuestTable* asset = Load(R"({"groups": [{"id": 7, "name": "G1"}, {"id": 7, "name": "G2"}],
                                 "datas": [{"id": 1, "name": "a", "groupId": 7}]})");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(Names(asset->FindByGroup(7)), (std::vector<std::string>{"a"}));
    // The duplicate id does not stop the load; Validate reports it against the later entry, index
    // 1.
    EXPECT_EQ(asset->Validate(), (std::vector<std::string>{
                                     R"(GameAssets/QuestTable.json: groups[1] (id 7, "G2").id: already used by an earlier group, which takes all its records)"}));
}

TEST_F(BaseGroupAssetTest, AddChecksTheGroupBeforeItStoresOrIndexesTheRecord) {
    QuestTable* asset = LoadSample();
    ASSERT_NE(asset, nullptr);
    // Held by reference across both Add calls, so that the later check sees the live list and not
    // a snapshot.
    const auto& seven = asset->GetOrCreate(7);

    EXPECT_FALSE(asset->Add(Record(10, "lost", 11)));
    EXPECT_EQ(asset->datas.size(), 4u);
    EXPECT_EQ(asset->Find(10), nullptr);
    EXPECT_TRUE(asset->FindByGroup(11).empty());
    EXPECT_TRUE(log_.Has(LogLevel::Error, R"(record (id 10, "lost") not added: no group has the id 11)"));

    EXPECT_TRUE(asset->Add(Record(11, "e", 7)));
    // The list grew from b, d to b, d, e in place. Its older pointers must still be readable too,
    // even if storing the new record moved the others.
    EXPECT_EQ(Names(seven), (std::vector<std::string>{"b", "d", "e"}));
    EXPECT_EQ(seven.back(), asset->Find(11));
}

TEST_F(BaseGroupAssetTest, RemoveTakesOnlyTheSameObject) {
    QuestTable* asset = LoadSample();
    ASSERT_NE(asset, nullptr);
    // The copy has the same id and fields but another address, and Remove goes by address, so
    // nothing is taken out.
    const QuestRecord lookalike = *asset->Find(2);
    asset->Remove(lookalike);
    EXPECT_EQ(asset->datas.size(), 4u);
    EXPECT_EQ(asset->FindByGroup(7).size(), 2u);

    asset->Remove(*asset->Find(2));
    EXPECT_EQ(asset->Find(2), nullptr);
    EXPECT_EQ(Names(asset->FindByGroup(7)), (std::vector<std::string>{"d"}));
    EXPECT_EQ(Names(asset->FindByGroup(9)), (std::vector<std::string>{"a"}));
}

TEST_F(BaseGroupAssetTest, RemoveGroupTakesItsRecordsAndItsEntry) {
    QuestTable* asset = LoadSample();
    ASSERT_NE(asset, nullptr);
    asset->RemoveGroup(7);
    EXPECT_EQ(asset->FindGroup(7), nullptr);
    // Of the four records, b and d go with group 7; a and c stay in their old order.
    EXPECT_EQ(Names(asset->Datas()), (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(asset->FindByGroup(7).empty());
    EXPECT_EQ(Names(asset->FindByGroup(9)), (std::vector<std::string>{"a"}));
    // A group that is not listed removes nothing.
    asset->RemoveGroup(5);
    // Record c does carry group id 5, yet it stays, because the group itself is not listed.
    EXPECT_EQ(asset->datas.size(), 2u);

    QuestGroupRecord group;
    group.id = 5;
    group.name = "G3";
    // Record c has been in datas without a group since the load; adding group 5 must pick up such
    // existing records, not just later ones.
    asset->AddGroup(group);
    EXPECT_EQ(Names(asset->FindByGroup(5)), (std::vector<std::string>{"c"}));
}

}  // namespace
}  // namespace gatehold
