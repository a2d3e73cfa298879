/*
 * Pins down how PoolSystem hands out, takes back and destroys clones of a prefab. A request takes
 * the front of the free list; when that is empty the pool first collects deactivated clones from
 * those handed out, and makes a new batch only if it finds none. Returned clones join the back of
 * the free list. The fixture loads one prefab, whose pool and container are looked up through the
 * PoolSystem instance, and steps the engine when a destruction has to take effect. Most of the
 * numbers rest on a batch of five.
 */
#include "framework/util/PoolSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/platform/LogCapture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

namespace gatehold {
namespace {

using platform::Engine;
using platform::GameObject;
using platform::LogLevel;
using platform::Ref;
using platform::Resources;

struct Bullet : platform::Component {
    GATEHOLD_TYPE(Bullet)
};

class PoolSystemTest : public ::testing::Test {
protected:
    // The pool is keyed by the loaded prefab, so the pointer kept here is what the requests,
    // returns and lookups in the tests have to share.
    void SetUp() override {
        Resources::RegisterPrefab("Test/Bullet", [](GameObject& root) { root.AddComponent<Bullet>(); });
        source_ = Resources::LoadPrefab("Test/Bullet");
        ASSERT_NE(source_, nullptr);
    }

    GameObject* Require() { return PoolSystem::RequireObject(source_); }
    std::vector<GameObject*> Require(int n) {
        std::vector<GameObject*> out;
        for (int i = 0; i < n; ++i) out.push_back(Require());
        return out;
    }
    // Looked up anew on each call, because ReleasePool drops the pool and a later request makes
    // another.
    PoolSystem::Pool& Pool() {
        PoolSystem::Pool* pool = PoolSystem::Ins()->FindPool(source_);
        EXPECT_NE(pool, nullptr);
        return *pool;
    }
    GameObject* Container() { return PoolSystem::Ins()->gameObject().Find("Bullets"); }
    // Turns a list of handles into plain pointers so that whole lists can be compared. A handle
    // whose object was destroyed comes out as null.
    template <class Refs>
    static std::vector<GameObject*> Raw(const Refs& refs) {
        std::vector<GameObject*> out;
        for (auto& r : refs) out.push_back(r.Get());
        return out;
    }
    void EndFrame() { Engine::Step(1.0 / 60); }

    GameObject* source_ = nullptr;
};

TEST_F(PoolSystemTest, FirstRequestMakesAContainerWithABatchAndHandsOutTheFirst) {
    GameObject* clone = Require();
    ASSERT_NE(clone, nullptr);
    GameObject* container = Container();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->Name(), "Bullets");
    // The container must outlive a scene change, or the clones parented to it would go with the
    // old scene.
    EXPECT_TRUE(container->SurvivesSceneLoad());

    // The whole batch is made at once: one clone is handed out active, and the other four wait
    // inactive under the container.
    ASSERT_EQ(container->ChildCount(), 5u);
    EXPECT_EQ(container->GetChild(0), clone);
    EXPECT_TRUE(clone->ActiveSelf());
    for (GameObject* other : Raw(Pool().freeObjects)) {
        EXPECT_FALSE(other->ActiveSelf());
        EXPECT_EQ(other->Parent(), container);
    }
    EXPECT_EQ(Pool().Count(), 4u);
    EXPECT_EQ(Raw(Pool().requiredObjects), std::vector<GameObject*>{clone});
    EXPECT_EQ(clone->PrefabSource(), source_);
    EXPECT_NE(clone->GetComponent<Bullet>(), nullptr);
}

TEST_F(PoolSystemTest, PoolGrowsByABatchOnlyWhenNothingIsFree) {
    // The first five requests use up one batch and the sixth makes another, which gives ten clones
    // with six out and four free.
    auto clones = Require(6);
    EXPECT_EQ(std::set<GameObject*>(clones.begin(), clones.end()).size(), 6u);
    EXPECT_EQ(Pool().ToList().size(), 10u);
    EXPECT_EQ(Raw(Pool().requiredObjects), clones);
    EXPECT_EQ(Pool().Count(), 4u);
    EXPECT_EQ(Container()->ChildCount(), 10u);
}

TEST_F(PoolSystemTest, DeactivatedClonesComeBackOnlyOnceThePoolRunsDryInHandOutOrder) {
    auto clones = Require(3);
    auto* board = GameObject::Create("Board");
    // Moved away from the container, so that the check after collection shows the pool moving it
    // back.
    clones[0]->SetParent(board);
    // Deactivated in the opposite order to the hand-out.
    clones[2]->SetActive(false);
    clones[0]->SetActive(false);

    auto more = Require(2);  // the last two free ones; nothing collected yet
    EXPECT_EQ(Pool().requiredObjects.size(), 5u);
    EXPECT_EQ(Pool().Count(), 0u);

    // The free list is empty now, so this request collects. Hand-out order puts clones[0] before
    // clones[2] although clones[2] was deactivated first; the former is handed out and the latter
    // stays free.
    GameObject* next = Require();
    EXPECT_EQ(next, clones[0]);
    EXPECT_TRUE(next->ActiveSelf());
    EXPECT_EQ(next->Parent(), Container());
    EXPECT_EQ(Raw(Pool().FreeObjects()), std::vector<GameObject*>{clones[2]});
    EXPECT_EQ(Pool().ToList().size(), 5u);  // no new batch
}

// Each handed-out clone in its own state when the pool has run dry: still out (A), deactivated
// (I), moved under another parent and deactivated there (P), destroyed (D), returned (R). The next
// request takes a returned one first and takes nothing else back; with none returned, the
// deactivated ones come back in hand-out order under the holder, the destroyed are gone and the
// ones still out keep their order; with nothing to take back, a new batch is made.
TEST_F(PoolSystemTest, WhatADryPoolTakesBackFollowsEachClonesStateInHandOutOrder) {
    // Each pattern has five letters, one for each clone of a batch, so that handing them out
    // leaves the pool dry. In DIDPA, clones 1 and 3 come back: clone 1 is handed out, clone 3 is
    // free, and the handed-out list is clone 4 followed by clone 1.
    const std::vector<std::string> patterns = {"AAAAA", "IIIII", "IAAAA", "AAAAI", "ADAIA",
                                               "DDAII", "DIDPA", "PAIAD", "AIRAI", "DRAAR"};
    auto* board = GameObject::Create("Board");
    for (size_t p = 0; p < patterns.size(); ++p) {
        const std::string& pattern = patterns[p];
        SCOPED_TRACE(pattern);
        // A separate prefab for each pattern gives it a separate pool, so nothing carries over
        // from the pattern before.
        const std::string path = "Test/Dry" + std::to_string(p);
        Resources::RegisterPrefab(path, [](GameObject& root) { root.AddComponent<Bullet>(); });
        GameObject* source = Resources::LoadPrefab(path);
        std::vector<GameObject*> clones;
        for (size_t i = 0; i < pattern.size(); ++i) clones.push_back(PoolSystem::RequireObject(source));
        PoolSystem::Pool& pool = *PoolSystem::Ins()->FindPool(source);
        ASSERT_EQ(pool.Count(), 0u);

        std::vector<GameObject*> out, back, returned;
        for (size_t i = 0; i < pattern.size(); ++i) {
            GameObject* c = clones[i];
            switch (pattern[i]) {
                case 'A': out.push_back(c); break;
                // Falls through because a moved clone also has to be deactivated before the pool
                // may collect it.
                case 'P': c->SetParent(board); [[fallthrough]];
                case 'I':
                    c->SetActive(false);
                    back.push_back(c);
                    break;
                case 'D': Engine::Destroy(c); break;
                case 'R':
                    PoolSystem::ReturnObject(source, c);
                    returned.push_back(c);
                    break;
            }
        }
        // Lets the destructions take effect, so the request below meets handles that are already
        // empty.
        EndFrame();

        GameObject* next = PoolSystem::RequireObject(source);
        ASSERT_NE(next, nullptr);
        EXPECT_TRUE(next->ActiveSelf());
        std::vector<GameObject*> wantOut, wantFree;
        // A returned clone means the pool is not dry, so no collection takes place. In AIRAI,
        // clone 2 is handed out again while the deactivated clones 1 and 4 stay listed as handed
        // out.
        if (!returned.empty()) {
            // The destroyed stay listed, as none, until the pool runs dry.
            for (size_t i = 0; i < pattern.size(); ++i)
                if (pattern[i] != 'R') wantOut.push_back(pattern[i] == 'D' ? nullptr : clones[i]);
            EXPECT_EQ(next, returned[0]);
            wantFree.assign(returned.begin() + 1, returned.end());
        } else if (!back.empty()) {
            wantOut = out;
            EXPECT_EQ(next, back[0]);
            wantFree.assign(back.begin() + 1, back.end());
        } else {
            wantOut = out;
            // Only AAAAA gets here: all five clones are still active, so the clone must be one not
            // seen before, with the rest of its batch free.
            EXPECT_EQ(std::find(clones.begin(), clones.end(), next), clones.end()) << "a new batch";
            EXPECT_EQ(pool.Count(), static_cast<size_t>(PoolSystem::sizePreload) - 1);
        }
        // A clone that is handed out again goes to the end of the list, whatever place it had
        // before.
        wantOut.push_back(next);
        EXPECT_EQ(Raw(pool.requiredObjects), wantOut);
        // The members of a new batch are not known in advance, so for that case the count above
        // has to do.
        if (!returned.empty() || !back.empty()) {
            EXPECT_EQ(Raw(pool.FreeObjects()), wantFree);
        }
        // Clones that were moved to the board are expected under the container again once they are
        // free.
        for (const auto& free : pool.FreeObjects()) EXPECT_EQ(free->Parent(), pool.container.Get());
    }
}

TEST_F(PoolSystemTest, DestroyedHandedOutCloneIsDroppedAtTheNextCollection) {
    auto clones = Require(5);
    Ref<GameObject> doomed(clones[1]);
    Engine::Destroy(clones[1]);
    EndFrame();
    ASSERT_FALSE(doomed);

    GameObject* fresh = Require();
    // Of five clones out, the destroyed one is dropped and the fresh one added, which makes five
    // again. Four more from the new batch are free, so the pool holds nine.
    EXPECT_EQ(Pool().requiredObjects.size(), 5u);
    for (GameObject* kept : {clones[0], clones[2], clones[3], clones[4], fresh})
        EXPECT_NE(std::find(Pool().requiredObjects.begin(), Pool().requiredObjects.end(), kept),
                  Pool().requiredObjects.end());
    EXPECT_EQ(Pool().ToList().size(), 9u);
}

TEST_F(PoolSystemTest, ReturnedClonesAreFreeOnceAndHandedOutActiveAgain) {
    auto clones = Require(2);
    auto* board = GameObject::Create("Board");
    clones[0]->SetParent(board);
    clones[1]->SetActive(false);

    PoolSystem::ReturnObject(source_, clones[0]);
    // Returning the same clone twice must list it once; a second entry could hand one object to
    // two holders. Three clones never handed out plus these two make the count of five below.
    PoolSystem::ReturnObject(source_, clones[0]);
    PoolSystem::ReturnObject(source_, clones[1]);

    EXPECT_TRUE(Pool().requiredObjects.empty());
    ASSERT_EQ(Pool().Count(), 5u);
    // Returned clones queue behind the three that were never handed out, so they come out fourth
    // and fifth when five are requested.
    EXPECT_EQ(Pool().FreeObjects()[3], clones[0]);
    EXPECT_EQ(Pool().FreeObjects()[4], clones[1]);
    EXPECT_TRUE(clones[0]->ActiveSelf());  // returning does not deactivate
    EXPECT_EQ(clones[0]->Parent(), Container());

    auto again = Require(5);
    EXPECT_EQ(again[3], clones[0]);
    EXPECT_EQ(again[4], clones[1]);
    EXPECT_TRUE(clones[1]->ActiveSelf());
    EXPECT_EQ(Pool().ToList().size(), 5u);
}

TEST_F(PoolSystemTest, ReturnedCloneDestroyedLaterDoesNotStopThePool) {
    auto clones = Require(5);
    for (GameObject* c : clones) {
        PoolSystem::ReturnObject(source_, c);
        // The clones are on the free list when they are destroyed, so the request has to pass over
        // five empty entries and make a new batch.
        Engine::Destroy(c);
    }
    EndFrame();

    GameObject* clone = Require();
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->ActiveSelf());
    EXPECT_EQ(Pool().Count(), 4u);
}

// The free list is only looked through again after a destruction: one after the last request
// must still be found.
TEST_F(PoolSystemTest, AFreeCloneDestroyedBetweenRequestsIsDroppedAtTheNext) {
    // Takes the first clone, which leaves four free. The one at index 1 is destroyed below and the
    // one at index 2 is the next still alive after it.
    Require();
    ASSERT_EQ(Pool().Count(), 4u);
    GameObject* doomed = Pool().FreeObjects()[1].Get();
    GameObject* after = Pool().FreeObjects()[2].Get();
    Engine::Destroy(doomed);
    EndFrame();
    Require();
    // Four free, less the destroyed one and the one just handed out at the front.
    ASSERT_EQ(Pool().Count(), 2u);
    EXPECT_EQ(Pool().FreeObjects()[0].Get(), after);
    EXPECT_EQ(Require(), after);
}

TEST_F(PoolSystemTest, ClearDestroysOnlyFreeClonesAndTheNextRequestMakesANewBatch) {
    auto clones = Require(10);
    // Ten requests made exactly two batches and left nothing free, so these seven returns are the
    // whole free list and three clones stay out.
    for (int i = 3; i < 10; ++i) PoolSystem::ReturnObject(source_, clones[i]);
    ASSERT_EQ(Pool().Count(), 7u);

    PoolSystem::Clear();
    // The free list is emptied at once, while the objects themselves last until the end of the
    // frame.
    EXPECT_EQ(Pool().Count(), 0u);
    EndFrame();
    EXPECT_EQ(Container()->ChildCount(), 3u);
    EXPECT_EQ(Pool().requiredObjects.size(), 3u);

    GameObject* next = Require();
    // None of the earlier clones may come back: seven were destroyed and the three still out are
    // active.
    EXPECT_EQ(std::find(clones.begin(), clones.end(), next), clones.end());
    EXPECT_EQ(Pool().requiredObjects.size(), 4u);
    EXPECT_EQ(Pool().Count(), 4u);
}

TEST_F(PoolSystemTest, ComponentFormsWorkOnTheClonesComponent) {
    Bullet* prototype = source_->GetComponent<Bullet>();
    // Handing in the prefab's component reaches the same pool as handing in the prefab object, and
    // the result is the matching component on the clone.
    Bullet* bullet = PoolSystem::RequireObject(prototype);
    ASSERT_NE(bullet, nullptr);
    EXPECT_NE(bullet, prototype);
    EXPECT_EQ(bullet->gameObject().PrefabSource(), source_);

    PoolSystem::ReturnObject(prototype, bullet);
    EXPECT_EQ(Pool().FreeObjects().back(), &bullet->gameObject());
}

TEST_F(PoolSystemTest, ReleasedPoolDestroysItsClonesAndReturnsToItAreRefused) {
    Ref<GameObject> handedOut(Require());
    // Unlike Clear, this also destroys clones that are still handed out, so holders must not use
    // them past the end of the frame.
    PoolSystem::ReleasePool(source_);
    EXPECT_EQ(PoolSystem::Ins()->FindPool(source_), nullptr);
    EndFrame();
    EXPECT_FALSE(handedOut);
    ASSERT_NE(Container(), nullptr);  // the container stays

    test::LogCapture log;
    GameObject* stray = Resources::Instantiate(source_);
    // A source whose pool was released gets a warning and no new pool, and the object is left
    // without a parent. A source never pooled is treated differently: returning to it starts a
    // pool.
    PoolSystem::ReturnObject(source_, stray);
    EXPECT_TRUE(log.Has(LogLevel::Warning,
                        "Object with Id: " + std::to_string(source_->GetInstanceID()) + " does not have pool"));
    EXPECT_EQ(stray->Parent(), nullptr);
    EXPECT_EQ(PoolSystem::Ins()->FindPool(source_), nullptr);

    // A new pool takes the container that is left.
    GameObject* clone = Require();
    EXPECT_EQ(clone->Parent(), Container());
    EXPECT_EQ(Pool().container.Get(), Container());
}

TEST_F(PoolSystemTest, ReturnForASourceNeverPooledStartsItsPool) {
    GameObject* stray = Resources::Instantiate(source_);
    PoolSystem::ReturnObject(source_, stray);
    // The pool starts with just the returned object and makes no batch, which is why the next
    // request hands that same object out.
    EXPECT_EQ(Raw(Pool().FreeObjects()), std::vector<GameObject*>{stray});
    EXPECT_EQ(stray->Parent(), Container());
    EXPECT_EQ(Require(), stray);
}

TEST_F(PoolSystemTest, WithoutThePoolSystemRequestsFailAndClearingDoesNothing) {
    PoolSystem* system = PoolSystem::Ins();
    Require(2);
    // Destroying the object that carries the PoolSystem takes the system away for the calls below.
    Engine::Destroy(&system->gameObject());
    EndFrame();

    test::LogCapture log;
    // Clearing and releasing have nothing left to act on and stay quiet, so shutdown code may call
    // them in any order. Requests and returns cannot do their work without the system and throw.
    PoolSystem::Clear();
    PoolSystem::ReleasePool(source_);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_THROW(Require(), std::logic_error);
    EXPECT_THROW(PoolSystem::ReturnObject(source_, source_), std::logic_error);
}

TEST_F(PoolSystemTest, NullSourceIsAnError) {
    // The cast picks the GameObject form; a bare nullptr has no type from which a component form
    // could be told apart.
    EXPECT_THROW(PoolSystem::RequireObject(static_cast<GameObject*>(nullptr)), std::invalid_argument);
    EXPECT_THROW(PoolSystem::ReturnObject(static_cast<GameObject*>(nullptr), source_), std::invalid_argument);
    EXPECT_THROW(PoolSystem::ReleasePool(static_cast<GameObject*>(nullptr)), std::invalid_argument);
}

TEST_F(PoolSystemTest, BatchSizeGoesBackToFiveOnAProcessReset) {
    // The batch size is static and shared by all pools, so a changed value lasts beyond this test
    // unless the reset below restores it.
    PoolSystem::sizePreload = 2;
    Require();
    EXPECT_EQ(Pool().ToList().size(), 2u);
    Engine::Reset();
    EXPECT_EQ(PoolSystem::sizePreload, 5);
}

}  // namespace
}  // namespace gatehold
