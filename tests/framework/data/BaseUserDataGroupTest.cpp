/*
 * Drives a small task block, built on BaseUserDataGroup, through load, lookup, add, remove and
 * save against definitions the test can change. The fixture fills the definitions and points the
 * save path at a temporary folder; a test may then write a save, and the first LocalData::Get
 * loads the block and brings it in step with the definitions. Tasks and groups hold just ids and
 * reach their details through the shared defs pointer, so that pointer must be set before a block
 * is loaded or a detail is asked for.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/definitions/BaseData.h"
#include "framework/data/BaseUserDataGroup.h"
#include "framework/data/SaveStore.h"
#include "platform/Application.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/TestEnvironment.h"

namespace gatehold {
namespace {

// Definitions shaped like the quest ones: details in groups, each group with a saved object.
struct TaskDetail : BaseData {
    int32_t groupId = 0;
};
// Adds nothing to BaseData, but a separate type lets the FindGroupDetail overloads and the group
// object tell group details from task details.
struct TaskGroupDetail : BaseData {};

// What the shipped definitions hold in this run. Deques, so that details handed out stay put.
struct TaskDefinitions {
    std::deque<TaskDetail> details;
    std::deque<TaskGroupDetail> groups;
    // A group listed here still gets its group object at load. What is held back is the making of
    // its tasks.
    std::set<int32_t> manualGroups;  // groups whose objects are not made at load
    // Counts calls of Detail, so a test can tell a kept detail from one that was searched for
    // again.
    int lookups = 0;

    // Hands out the address of the deque element, or null for an unknown id. Not const because it
    // counts the call.
    const TaskDetail* Detail(int32_t id) {
        ++lookups;
        for (const auto& d : details)
            if (d.id == id) return &d;
        return nullptr;
    }
    const TaskGroupDetail* Group(int32_t id) const {
        for (const auto& g : groups)
            if (g.id == id) return &g;
        return nullptr;
    }
};
// Saved objects are made by the loader from ids alone and cannot be handed the definitions, so
// they find them here. Set in SetUp and null between tests.
TaskDefinitions* defs = nullptr;

class Task : public DataObject<TaskDetail> {
public:
    GATEHOLD_SAVE_CLASS(Task)
    Task() = default;
    explicit Task(const TaskDetail& detail) : DataObject(detail) {}
    int32_t progress = 0;
    const TaskDetail* GetDetail() const override { return defs->Detail(detailId); }
    template <class V>
    void Visit(V& v) {
        // The fields are written in visiting order. Visiting progress before the base puts it
        // ahead of id and detailId, which the exact save text below depends on.
        v("progress", progress);
        DataObject::Visit(v);
    }
};

class TaskGroup : public GroupObject<TaskGroupDetail> {
public:
    TaskGroup() = default;
    explicit TaskGroup(const TaskGroupDetail& detail) : GroupObject(detail) {}
    // A value that no definition supplies, so finding it again shows that the saved group object
    // was kept and not made anew.
    int32_t key = 0;
    const TaskGroupDetail* GetDetail() const override { return defs->Group(groupId); }
    template <class V>
    void Visit(V& v) {
        v("key", key);
        GroupObject::Visit(v);
    }
};

class TaskBook : public BaseUserDataGroup<TaskBook, Task, TaskDetail, TaskGroup, TaskGroupDetail> {
    GATEHOLD_BLOCK(TaskBook)
public:
    // What a subclass operation that hands out a new task does.
    Task* Give(int32_t detailId) { return Add(std::make_unique<Task>(*defs->Detail(detailId))); }
    // Ownership passes to the caller. A caller that drops the result destroys the task, and
    // pointers to it dangle from then on.
    std::unique_ptr<Task> Take(Task& task) { return Remove(task); }

    template <class V>
    void Visit(V& v) {
        BaseUserDataGroup::Visit(v);
    }

protected:
    // With the fixture's definitions this is true for groups 1 and 2 and false for 3, so detail 30
    // gets no task until Give is called.
    bool AutoAddDetailInGroup(const TaskGroupDetail& group) const override { return !defs->manualGroups.count(group.id); }
    std::unique_ptr<Task> CreateNew(const TaskDetail& detail) override { return std::make_unique<Task>(detail); }
    const TaskDetail* FindDetail(int32_t detailId) const override { return defs->Detail(detailId); }
    std::vector<const TaskDetail*> Details() const override {
        std::vector<const TaskDetail*> all;
        for (const auto& d : defs->details) all.push_back(&d);
        return all;
    }
    // Keeps the order of the definitions, which decides the order in which missing tasks of a
    // group are appended.
    std::vector<const TaskDetail*> DetailsByGroup(int32_t groupId) const override {
        std::vector<const TaskDetail*> all;
        for (const auto& d : defs->details)
            if (d.groupId == groupId) all.push_back(&d);
        return all;
    }
    std::unique_ptr<TaskGroup> CreateNewGroup(const TaskGroupDetail& group) override {
        return std::make_unique<TaskGroup>(group);
    }
    const TaskGroupDetail* FindGroupDetail(int32_t groupId) const override { return defs->Group(groupId); }
    // Null when the detail names a group that is not shipped, such as detail 40 in group 8. The
    // load drops the saved task in that case.
    const TaskGroupDetail* FindGroupDetail(const TaskDetail& detail) const override { return defs->Group(detail.groupId); }
    std::vector<const TaskGroupDetail*> GroupDetails() const override {
        std::vector<const TaskGroupDetail*> all;
        for (const auto& g : defs->groups) all.push_back(&g);
        return all;
    }
};

TaskDetail MakeDetail(int32_t id, int32_t groupId) {
    TaskDetail d;
    d.id = id;
    d.name = "task " + std::to_string(id);
    d.groupId = groupId;
    return d;
}
TaskGroupDetail MakeGroup(int32_t id, std::string name) {
    TaskGroupDetail g;
    g.id = id;
    g.name = std::move(name);
    return g;
}

std::vector<int32_t> DetailIds(const std::vector<Task*>& tasks) {
    std::vector<int32_t> ids;
    for (const Task* t : tasks) ids.push_back(t->DetailId());
    return ids;
}
std::vector<int32_t> DetailIds(const std::vector<std::unique_ptr<Task>>& tasks) {
    std::vector<int32_t> ids;
    for (const auto& t : tasks) ids.push_back(t->DetailId());
    return ids;
}

class BaseUserDataGroupTest : public ::testing::Test {
protected:
    // Must run before the first LocalData::Get, which reads both the definitions and the save
    // folder. Assigning the containers anew also undoes what a test changed in them, so it can be
    // called a second time within a test.
    void SetUp() override {
        defs = &defs_;
        platform::Application::SetPersistentDataPath(folder_.Path().string());
        // Daily (1) and weekly (2) groups fill themselves; events (3) are handed out by hand.
        defs_.groups = {MakeGroup(1, "Daily"), MakeGroup(2, "Weekly"), MakeGroup(3, "Events")};
        defs_.details = {MakeDetail(10, 1), MakeDetail(11, 1), MakeDetail(20, 2), MakeDetail(30, 3)};
        defs_.manualGroups = {3};
    }
    void TearDown() override { defs = nullptr; }

    void Save(const std::string& json) { ASSERT_TRUE(SaveStore::Write(folder_.Path().string(), "TaskBook", json)); }
    // Reads the file and not the block, so a change held in memory does not show here until it has
    // been written.
    std::string Stored() const { return SaveStore::Read(folder_.Path().string(), "TaskBook").json; }

    TaskDefinitions defs_;
    test::TempFolder folder_;
};

TEST_F(BaseUserDataGroupTest, LoadKeepsTheSaveInStepWithTheDefinitionsWithoutMarkingDirty) {
    // Saved: a task of a detail still shipped (progress 7), one whose detail is gone (99), one
    // whose detail moved into a group that is gone (40 in group 8), a null entry, the daily
    // group with its key, a group that is gone (8) and a null group.
    defs_.details.push_back(MakeDetail(40, 8));
    const std::string saved =
        R"({"datas":[{"progress":7,"id":5,"detailId":11},{"progress":1,"id":6,"detailId":99},)"
        R"({"progress":2,"id":7,"detailId":40},null],)"
        R"("groups":[{"Key":1,"Value":{"key":4,"groupId":1}},{"Key":8,"Value":{"key":1,"groupId":8}},)"
        R"({"Key":2,"Value":null}],"$type":"TaskBook"})";
    Save(saved);

    TaskBook* book = LocalData::Get<TaskBook>();
    ASSERT_NE(book, nullptr);
    // The kept task first, then the missing ones of the self-filling groups in group order.
    EXPECT_EQ(DetailIds(book->Datas()), (std::vector<int32_t>{11, 10, 20}));
    EXPECT_EQ(book->Find(11)->progress, 7);
    EXPECT_EQ(book->Find(11)->Id(), 5);
    EXPECT_FALSE(book->Contains(99));
    // Detail 40 itself is shipped, so it is the missing group 8 alone that costs this task its
    // place.
    EXPECT_FALSE(book->Contains(40));
    EXPECT_FALSE(book->Contains(30)) << "a group that does not fill itself gets no objects";

    std::vector<int32_t> groupIds;
    for (TaskGroup* group : book->FindAllGroups()) groupIds.push_back(group->GroupId());
    // The saved null for group 2 and the absent entry for group 3 both end in new group objects,
    // while group 1 keeps its saved key of 4.
    EXPECT_EQ(groupIds, (std::vector<int32_t>{1, 2, 3})) << "every group detail has its group object";
    EXPECT_EQ(book->FindGroup(1).key, 4);
    // The order follows Datas and not the definitions: 11 came from the save, and 10 was appended
    // after it.
    EXPECT_EQ(DetailIds(book->FindByGroup(1)), (std::vector<int32_t>{11, 10}));
    EXPECT_TRUE(book->FindByGroup(3).empty());

    // A load that dropped three entries and made two tasks still leaves the flag clear, so the
    // file keeps its old text until something else saves the block.
    EXPECT_FALSE(book->dirty);
    EXPECT_EQ(Stored(), saved) << "what the load changed waits for the block's next write";
    book->Save();
    EXPECT_NE(Stored().find(R"("detailId":20)"), std::string::npos);
    EXPECT_EQ(Stored().find(R"("detailId":99)"), std::string::npos);
}

TEST_F(BaseUserDataGroupTest, TheSaveFormHoldsGroupsAsKeyValueEntries) {
    // Leaves group 1 and detail 10, so the whole save text is short enough to compare exactly.
    defs_.groups.resize(1);
    defs_.details.resize(1);
    TaskBook* book = LocalData::Get<TaskBook>();
    book->Find(10)->progress = 3;
    book->Save();
    // The id is drawn when the task is made, so the expected text has to take it from the task.
    const int32_t id = book->Find(10)->Id();
    EXPECT_EQ(Stored(), R"({"datas":[{"progress":3,"id":)" + std::to_string(id) +
                            R"(,"detailId":10}],"groups":[{"Key":1,"Value":{"key":0,"groupId":1}}],"$type":"TaskBook"})");
}

TEST_F(BaseUserDataGroupTest, TwoSavedObjectsOfOneDetailStayAndTheIndexHoldsTheLater) {
    Save(R"({"datas":[{"progress":1,"id":1,"detailId":10},{"progress":2,"id":2,"detailId":10}],"$type":"TaskBook"})");
    TaskBook* book = LocalData::Get<TaskBook>();
    // Detail 10 counts as present, so the load adds no third task for it and appends just 11 and
    // 20.
    EXPECT_EQ(DetailIds(book->Datas()), (std::vector<int32_t>{10, 10, 11, 20}));
    EXPECT_EQ(book->Find(10)->progress, 2);

    // Removing the earlier one leaves the later one found.
    Task* earlier = book->Datas()[0].get();
    // The index entry for detail 10 points at the other task. Removal must therefore compare the
    // object and not just its detail id, or Find(10) would lose the task that stays. The returned
    // owner is dropped here, so earlier dangles after this line.
    EXPECT_NE(book->Take(*earlier), nullptr);
    ASSERT_NE(book->Find(10), nullptr);
    EXPECT_EQ(book->Find(10)->progress, 2);
    EXPECT_EQ(DetailIds(book->FindByGroup(1)), (std::vector<int32_t>{10, 11}));
}

TEST_F(BaseUserDataGroupTest, LookupsOfAGroupTheBlockDoesNotHoldFailWithTheirOwnTexts) {
    TaskBook* book = LocalData::Get<TaskBook>();
    // Made locally and absent from the definitions, so the load had no reason to make a group
    // object for it.
    const TaskGroupDetail unlisted = MakeGroup(77, "Unlisted");
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string message;
    };
    // The casts and the explicit std::string choose the intended FindByGroup overload; a bare
    // nullptr or literal could pick another or be ambiguous.
    const std::vector<Case> cases = {
        {"no group detail", [&] { book->FindByGroup(static_cast<const TaskGroupDetail*>(nullptr)); }, "GroupDetail is null"},
        {"a group detail without a group object", [&] { book->FindByGroup(&unlisted); }, "GroupDetail is null"},
        {"an unknown id", [&] { book->FindByGroup(77); }, "Group id does not exists"},
        {"an unknown name", [&] { book->FindByGroup(std::string("Monthly")); }, "Group Monthly does not exists"},
        {"a name in another case", [&] { book->FindByGroup(std::string("daily")); }, "Group daily does not exists"},
        {"removing by an unknown id", [&] { book->RemoveByGroup(77); }, "Group id does not exists"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const NullReferenceError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.what;
        }
    }
    // Asking for the group object itself fails with a different exception type than asking for the
    // tasks of a group.
    EXPECT_THROW(book->FindGroup(77), std::out_of_range);
    EXPECT_EQ(DetailIds(book->FindByGroup(std::string("Weekly"))), std::vector<int32_t>{20});
}

TEST_F(BaseUserDataGroupTest, AddRefusesAnObjectOfAGroupTheBlockDoesNotHoldWholly) {
    TaskBook* book = LocalData::Get<TaskBook>();
    // Takes away the group object while the definition of group 3 stays, so Give still finds
    // detail 30 and the failure comes from Add.
    book->RemoveGroup(3);
    try {
        book->Give(30);
        FAIL() << "no error";
    } catch (const NullReferenceError& e) {
        EXPECT_STREQ(e.what(), "GroupDetail is null");
    }
    // A refused task must leave no trace. An index entry left behind would point at a task the
    // block does not own.
    EXPECT_FALSE(book->Contains(30)) << "not indexed by detail id either";
    EXPECT_EQ(DetailIds(book->Datas()), (std::vector<int32_t>{10, 11, 20}));

    // With the group back (as the next load makes it), the same task is taken.
    test::ResetProcess();
    // Sets the definitions and the save path again after the reset, before the next Get loads a
    // new block.
    SetUp();
    book = LocalData::Get<TaskBook>();
    Task* given = book->Give(30);
    EXPECT_EQ(book->Find(30), given);
    EXPECT_EQ(book->FindByGroup(3), std::vector<Task*>{given});
}

TEST_F(BaseUserDataGroupTest, RemovingByGroupKeepsTheGroupObjectRemovingTheGroupDropsIt) {
    TaskBook* book = LocalData::Get<TaskBook>();
    book->FindGroup(1).key = 9;
    // Removes tasks 10 and 11 from the list and from both lookups. The group object stays with its
    // key, so FindByGroup(1) then gives an empty list and does not throw.
    book->RemoveByGroup(1);
    EXPECT_EQ(book->FindGroup(1).key, 9);
    EXPECT_TRUE(book->FindByGroup(1).empty());
    EXPECT_FALSE(book->Contains(10));
    EXPECT_EQ(DetailIds(book->Datas()), std::vector<int32_t>{20});

    book->RemoveGroup(77);  // nothing to remove
    // Drops the group object together with its tasks. Task 20 was the last one left, so the list
    // is empty afterwards.
    book->RemoveGroup(2);
    EXPECT_TRUE(book->Datas().empty());
    EXPECT_THROW(book->FindGroup(2), std::out_of_range);
    EXPECT_THROW(book->FindByGroup(2), NullReferenceError);
}

TEST_F(BaseUserDataGroupTest, AnObjectsDetailIsLookedUpOnceAndKept) {
    TaskBook* book = LocalData::Get<TaskBook>();
    Task* task = book->Find(20);
    const TaskDetail* first = task->Detail();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(task->ToString(), "task 20");
    const int lookups = defs_.lookups;
    defs_.details.back().name = "renamed";
    // Removing the front of a deque leaves references to its other elements valid, so first still
    // points at detail 20 here.
    defs_.details.pop_front();  // the definitions change later in the run
    EXPECT_EQ(task->Detail(), first);
    EXPECT_EQ(defs_.lookups, lookups);

    // A lookup that finds nothing is not kept.
    Task orphan(MakeDetail(55, 1));
    EXPECT_EQ(orphan.Detail(), nullptr);
    EXPECT_EQ(orphan.ToString(), "");
    defs_.details.push_back(MakeDetail(55, 1));
    EXPECT_NE(orphan.Detail(), nullptr);
}

TEST_F(BaseUserDataGroupTest, InitDrawsANewIdAndForgetsTheOldDetail) {
    Task task(MakeDetail(10, 1));
    EXPECT_GE(task.Id(), 0);
    ASSERT_NE(task.Detail(), nullptr);
    EXPECT_EQ(task.Detail()->id, 10);
    const int32_t before = task.Id();
    // Task has already looked up and kept detail 10. Init must clear that pointer along with
    // changing the id, or Detail() would go on answering 10.
    task.Init(*defs_.Detail(20));
    EXPECT_NE(task.Id(), before);
    EXPECT_EQ(task.DetailId(), 20);
    ASSERT_NE(task.Detail(), nullptr);
    EXPECT_EQ(task.Detail()->id, 20);
}

}  // namespace
}  // namespace gatehold
