/*
 * Drives a small shelf of books, built on BaseUserDataList, through load, restart, lookup and
 * removal. Definitions live in the fixture and are reached through the shared defs pointer, while
 * saves go to a temporary folder, so a test can change either one and load the block again with
 * Restart. The checks compare three views of the block: its list of objects, its lookups by detail
 * and by kind, and the text in the file. An object can be in the list and the file yet be absent
 * from the lookups.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "framework/definitions/BaseData.h"
#include "framework/data/BaseUserDataList.h"
#include "framework/data/SaveStore.h"
#include "platform/Application.h"
#include "platform/engine/Engine.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/Capture.h"
#include "tests/support/TestEnvironment.h"

namespace gatehold {
namespace {

// Definitions shaped like the item ones: details of kinds, the kind found from the detail.
struct BookDetail : BaseData {
    // Id of the detail's kind. It may name a kind that is not shipped, and then the detail has no
    // group.
    int32_t kindId = 0;
};
struct BookKind : BaseData {};

// Deques keep the addresses handed out by Detail and Kind valid when a test appends further
// definitions.
struct BookDefinitions {
    std::deque<BookDetail> details;
    std::deque<BookKind> kinds;

    const BookDetail* Detail(int32_t id) const {
        for (const auto& d : details)
            if (d.id == id) return &d;
        return nullptr;
    }
    const BookKind* Kind(int32_t id) const {
        for (const auto& k : kinds)
            if (k.id == id) return &k;
        return nullptr;
    }
};
// Set by SetUp and Restart, null between tests. Books look up their detail through it, so it must
// be set before a load.
BookDefinitions* defs = nullptr;

class Book : public DataObject<BookDetail> {
public:
    GATEHOLD_SAVE_CLASS(Book)
    Book() = default;
    explicit Book(const BookDetail& detail) : DataObject(detail) {}
    int32_t pages = 0;
    const BookDetail* GetDetail() const override { return defs->Detail(detailId); }
    template <class V>
    void Visit(V& v) {
        v("pages", pages);
        DataObject::Visit(v);
    }
};

class Shelf : public BaseUserDataList<Shelf, Book, BookDetail, BookKind> {
    GATEHOLD_BLOCK(Shelf)
public:
    std::unique_ptr<Book> Take(Book& book) { return Remove(book); }
    // Static because LocalData makes the shelf itself, so a test has no instance to set this on
    // before the load. It outlives the test, which therefore has to set it back.
    static inline bool definitionsMissing = false;
    // A list that is not empty makes the load leave the saved objects as they are, with no
    // indexing and no new books.
    std::vector<std::string> MissingAssets() const override {
        return definitionsMissing ? std::vector<std::string>{"GameAssets/BookAsset"} : std::vector<std::string>{};
    }
    template <class V>
    void Visit(V& v) {
        BaseUserDataList::Visit(v);
    }

protected:
    std::unique_ptr<Book> CreateNewData(const BookDetail& detail) override { return std::make_unique<Book>(detail); }
    const BookDetail* GetDetail(int32_t detailId) const override { return defs->Detail(detailId); }
    std::vector<const BookDetail*> Details() const override {
        std::vector<const BookDetail*> all;
        for (const auto& d : defs->details) all.push_back(&d);
        return all;
    }
    std::vector<const BookKind*> GroupDetails() const override {
        std::vector<const BookKind*> all;
        for (const auto& k : defs->kinds) all.push_back(&k);
        return all;
    }
    // Null for a kind that is not shipped. The load then makes no book for the detail, and leaves
    // a saved one in the list but out of the lookups.
    const BookKind* GetGroupOfDetail(const BookDetail& detail) const override { return defs->Kind(detail.kindId); }
};

BookDetail MakeDetail(int32_t id, int32_t kindId) {
    BookDetail d;
    d.id = id;
    d.name = "book " + std::to_string(id);
    d.kindId = kindId;
    return d;
}
BookKind MakeKind(int32_t id, std::string name) {
    BookKind k;
    k.id = id;
    k.name = std::move(name);
    return k;
}

// Works on the owning pointers of Datas() as well as on the plain pointers FindByGroup returns.
template <class List>
std::vector<int32_t> DetailIds(const List& books) {
    std::vector<int32_t> ids;
    for (const auto& b : books) ids.push_back(b->DetailId());
    return ids;
}

class BaseUserDataListTest : public ::testing::Test {
protected:
    void SetUp() override {
        defs = &defs_;
        platform::Application::SetPersistentDataPath(folder_.Path().string());
        defs_.kinds = {MakeKind(1, "Novel"), MakeKind(2, "Atlas")};
        defs_.details = {MakeDetail(10, 1), MakeDetail(11, 1), MakeDetail(20, 2)};
    }
    void TearDown() override { defs = nullptr; }
    // Stands for a new start of the game. Unlike SetUp it leaves defs_ alone, so definitions a
    // test has added are still there at the next load, as is the save file.
    void Restart() {
        test::ResetProcess();
        defs = &defs_;
        platform::Application::SetPersistentDataPath(folder_.Path().string());
    }

    void Save(const std::string& json) { ASSERT_TRUE(SaveStore::Write(folder_.Path().string(), "Shelf", json)); }
    std::string Stored() const { return SaveStore::Read(folder_.Path().string(), "Shelf").json; }

    BookDefinitions defs_;
    test::TempFolder folder_;
};

TEST_F(BaseUserDataListTest, LoadKeepsWhatIsGoneOutOfTheGameAddsWhatIsNewAndSavesAtOnce) {
    // Saved: a book still shipped (11, 300 pages), one whose detail is gone (99), one whose kind
    // is gone (40, kind 8), a null entry. Shipped besides: 10 and 20, and 50 of no kind.
    defs_.details.push_back(MakeDetail(40, 8));
    defs_.details.push_back(MakeDetail(50, 9));
    Save(R"({"datas":[{"pages":300,"id":5,"detailId":11},{"pages":1,"id":6,"detailId":99},)"
         R"({"pages":2,"id":7,"detailId":40},null],"$type":"Shelf"})");

    test::LogRecorder log;
    Shelf* shelf = LocalData::Get<Shelf>();
    // Saved books come first in their saved order, without the null entry. The missing 10 and 20
    // follow in definition order, and 50 is skipped because kind 9 does not exist.
    EXPECT_EQ(DetailIds(shelf->Datas()), (std::vector<int32_t>{11, 99, 40, 10, 20}));
    EXPECT_EQ(shelf->Find(11)->pages, 300);
    EXPECT_EQ(shelf->Find(11)->Id(), 5);
    for (const int32_t gone : {99, 40}) {
        EXPECT_EQ(shelf->Find(gone), nullptr) << gone << " is out of the game";
        EXPECT_TRUE(log.Has(platform::LogLevel::Warning, "the saved object of detail " + std::to_string(gone)))
            << gone;
    }
    EXPECT_EQ(DetailIds(shelf->FindByGroup(std::string("Novel"))), (std::vector<int32_t>{11, 10}));
    EXPECT_FALSE(shelf->Contains(50)) << "a detail of no kind would be left out again at the next load";
    // The flag is still set here, although the file already holds the new books.
    EXPECT_TRUE(shelf->dirty);
    const std::string written = Stored();
    EXPECT_NE(written.find(R"("detailId":20)"), std::string::npos) << "written right after the load";
    EXPECT_NE(written.find(R"({"pages":1,"id":6,"detailId":99})"), std::string::npos) << "kept in the file";

    // The next start finds nothing to change, so nothing is written; putting a definition back
    // brings its object back as it was.
    Restart();
    shelf = LocalData::Get<Shelf>();
    // The same five books in the same order show that 99 and 40 went through the file and back,
    // and that no second 10 or 20 was made.
    EXPECT_EQ(DetailIds(shelf->Datas()), (std::vector<int32_t>{11, 99, 40, 10, 20}));
    EXPECT_FALSE(shelf->dirty);
    // Kind 2 is shipped, so the saved book 99 has both a detail and a group at the next load and
    // can be found again with its one page.
    defs_.details.push_back(MakeDetail(99, 2));
    Restart();
    shelf = LocalData::Get<Shelf>();
    ASSERT_NE(shelf->Find(99), nullptr);
    EXPECT_EQ(shelf->Find(99)->pages, 1);
}

TEST_F(BaseUserDataListTest, WithTheDefinitionsUnavailableTheLoadTouchesNothingAndTheFileIsKept) {
    const std::string saved = R"({"datas":[{"pages":300,"id":5,"detailId":11},{"pages":1,"id":6,"detailId":99}],"$type":"Shelf"})";
    Save(saved);
    Shelf::definitionsMissing = true;
    Shelf* shelf = LocalData::Get<Shelf>();
    EXPECT_EQ(DetailIds(shelf->Datas()), (std::vector<int32_t>{11, 99}));
    EXPECT_EQ(shelf->Find(11), nullptr) << "nothing is indexed";
    EXPECT_FALSE(shelf->Contains(10)) << "nothing is made";
    // The file is compared after quitting, so a write made on the way out would show. The flag is
    // set back afterwards, because the definitions must still count as missing while the engine
    // quits.
    platform::Engine::Quit();
    Shelf::definitionsMissing = false;
    EXPECT_EQ(Stored(), saved);
}

TEST_F(BaseUserDataListTest, AMissingGroupGivesAnEmptyListNotAFailure) {
    Shelf* shelf = LocalData::Get<Shelf>();
    // The cast picks the overload that takes a kind, since a null pointer could also stand for a
    // string.
    EXPECT_TRUE(shelf->FindByGroup(static_cast<const BookKind*>(nullptr)).empty());
    EXPECT_TRUE(shelf->FindByGroup(std::string("Comic")).empty());
    EXPECT_TRUE(shelf->FindByGroup(std::string("novel")).empty()) << "names compare exactly";
    EXPECT_EQ(DetailIds(shelf->FindByGroup(std::string("Novel"))), (std::vector<int32_t>{10, 11}));

    shelf->RemoveByGroup(defs_.Kind(1));
    // Kind 1 is still defined and only its books are gone, so the lookup gives an empty list.
    EXPECT_TRUE(shelf->FindByGroup(defs_.Kind(1)).empty());
    EXPECT_FALSE(shelf->Contains(10));
    EXPECT_EQ(DetailIds(shelf->Datas()), std::vector<int32_t>{20});
    // A null kind matches no book, so book 20 stays.
    shelf->RemoveByGroup(nullptr);
    EXPECT_EQ(shelf->Datas().size(), 1u);
}

TEST_F(BaseUserDataListTest, TwoSavedObjectsOfOneDetailStayAndTheIndexHoldsTheLater) {
    Save(R"({"datas":[{"pages":1,"id":1,"detailId":10},{"pages":2,"id":2,"detailId":10}],"$type":"Shelf"})");
    Shelf* shelf = LocalData::Get<Shelf>();
    EXPECT_EQ(DetailIds(shelf->Datas()), (std::vector<int32_t>{10, 10, 11, 20}));
    EXPECT_EQ(shelf->Find(10)->pages, 2);
    // The index holds the second book, so removing the first must leave the entry for detail 10
    // alone. The kind's list loses just the removed one, giving 10 and 11 below.
    EXPECT_NE(shelf->Take(*shelf->Datas()[0]), nullptr);
    ASSERT_NE(shelf->Find(10), nullptr) << "removing the earlier one keeps the later one found";
    EXPECT_EQ(shelf->Find(10)->pages, 2);
    EXPECT_EQ(DetailIds(shelf->FindByGroup(defs_.Kind(1))), (std::vector<int32_t>{10, 11}));
}

}  // namespace
}  // namespace gatehold
