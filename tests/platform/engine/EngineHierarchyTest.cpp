/*
 * Builds small trees of GameObjects and checks what the engine reports about them: placement,
 * sibling order, activity, references, component lookups and time. For transforms, slow reference
 * sums climb the parent chain level by level, and the engine's answers must match them bit for bit
 * in the strict tests or within a tolerance in the others. Many tests are tables of steps run in
 * order on one tree, so a step starts from what the step before it left behind. Several
 * expectations, such as frame 0 or an empty scene after its one root moves away, need an engine
 * with nothing left in it when the test begins.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "tests/platform/LogCapture.h"
#include "tests/support/ExpectVector.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

namespace gatehold::platform {
namespace {

using test::LogCapture;
// The length in seconds of one simulated frame. Engine::Step takes it as an argument, so no test
// has to wait for real time to pass.
constexpr double kFrame = 1.0 / 60.0;

using test::ExpectNear;

// Turns a list of objects into names in the same order, so that a failed order check prints
// readable text and not pointers. Entries must not be null.
std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> out;
    for (auto* o : objects) out.push_back(o->Name());
    return out;
}

// Counts its own enable, disable and update hooks. Adding one to an active object already raises
// enables to 1, which is why later checks expect 2 after one switch off and on.
struct Counter : Component {
    GATEHOLD_TYPE(Counter)
public:
    int enables = 0, disables = 0, updates = 0;

protected:
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    void Update() override { ++updates; }
};

// Notes its going in a log.
struct Noted : Component {
    GATEHOLD_TYPE(Noted)
public:
    // Not owned. The vector has to outlive the component, because the destructor writes to it;
    // with a null log the destructor writes nothing.
    std::vector<std::string>* log = nullptr;
    std::string note;
    // Writes from the destructor and not from a hook, so the log shows the order in which
    // components are really freed.
    ~Noted() override {
        if (log) log->push_back(note);
    }
};

// An interface before the engine base, so that the component's address differs from its
// Component sub-object's.
struct Clickable {
    virtual ~Clickable() = default;
    virtual void Click() {}
    int clicks = 0;
};
// Clickable comes first among the bases and has a vtable and a field of its own, so the Component
// part starts further into the object. Casting a Button to Component therefore changes the
// address, which the reference and lookup tests depend on.
struct Button : Clickable, Component {
    GATEHOLD_TYPE(Button)
};

// A parent moved, turned a quarter turn about z and doubled in size.
GameObject* MovedParent() {
    // A child's local point is scaled first, then turned, then moved: (1, 2, 0) becomes (2, 4, 0),
    // then (-4, 2, 0), then (6, 2, 0) in the world.
    auto* parent = GameObject::Create("Parent");
    parent->transform.SetLocalPosition({10, 0, 0});
    parent->transform.SetLocalEulerAngles({0, 0, 90});
    parent->transform.SetLocalScale({2, 2, 2});
    return parent;
}

// The second argument of SetParent decides which values survive: with true the world placement
// stays and the local values are worked out again, with false the local values stay and the world
// placement follows the new parent.
TEST(EngineHierarchyTest, SetParentKeepsTheWorldPlacementOnlyWhenAsked) {
    auto* parent = MovedParent();
    auto* kept = GameObject::Create("Kept");
    kept->transform.SetLocalPosition({1, 2, 0});
    kept->transform.SetLocalEulerAngles({0, 0, 30});
    kept->SetParent(parent, true);
    ExpectNear(kept->transform.Position(), {1, 2, 0});
    EXPECT_NEAR(kept->transform.EulerAngles().z, 30, 1e-3);
    ExpectNear(kept->transform.LossyScale(), {1, 1, 1});
    // The local position is the world one taken back through the parent: (1, 2, 0) minus (10, 0,
    // 0) is (-9, 2, 0), turned back by 90 degrees it is (2, 9, 0), and halved it is (1, 4.5, 0).
    ExpectNear(kept->transform.LocalPosition(), {1, 4.5f, 0});
    // The world angle of 30 less the parent's 90 is -60, which is read back as 300.
    EXPECT_NEAR(kept->transform.LocalEulerAngles().z, 300, 1e-3);
    ExpectNear(kept->transform.LocalScale(), {0.5f, 0.5f, 0.5f});

    auto* local = GameObject::Create("Local");
    local->transform.SetLocalPosition({1, 2, 0});
    local->SetParent(parent, false);
    ExpectNear(local->transform.LocalPosition(), {1, 2, 0});
    // The local values are untouched, so the parent's scale, turn and offset now apply to them:
    // (1, 2, 0) lands on (6, 2, 0).
    ExpectNear(local->transform.Position(), {6, 2, 0});
    ExpectNear(local->transform.LossyScale(), {2, 2, 2});

    // Moving the parent carries its children; leaving it keeps where they are now.
    parent->transform.SetPosition({20, 0, 0});
    // The child's offset from its parent in world axes is (-4, 2, 0), so a parent at x 20 puts it
    // at x 16.
    ExpectNear(local->transform.Position(), {16, 2, 0});
    local->SetParent(nullptr, true);
    EXPECT_EQ(local->Parent(), nullptr);
    ExpectNear(local->transform.Position(), {16, 2, 0});
    // With no parent left to supply the doubling, the object has to carry it in its own local
    // scale to look the same.
    ExpectNear(local->transform.LocalScale(), {2, 2, 2});
    // Kept is still under Parent and so is no root; Local joins the roots at the end.
    EXPECT_EQ(Names(Engine::ActiveScene()->GetRootGameObjects()), (std::vector<std::string>{"Parent", "Local"}));
}

// The child is scaled unevenly and turned under a parent that is itself moved, turned and scaled,
// so undoing the steps in a wrong order would not lead back to the starting point.
TEST(EngineHierarchyTest, WorldPointsRoundTripThroughNestedTransforms) {
    auto* parent = MovedParent();
    auto* child = GameObject::Create("Child", parent);
    child->transform.SetLocalPosition({0, 3, 1});
    child->transform.SetLocalEulerAngles({0, 0, -45});
    child->transform.SetLocalScale({1, 3, 1});
    const Vector3 points[] = {{0, 0, 0}, {1, 2, 3}, {-5, 0.5f, 2}};
    for (const Vector3& p : points) {
        ExpectNear(child->transform.InverseTransformPoint(child->transform.TransformPoint(p)), p);
        // This also moves the child, so the next point makes its round trip from a different
        // place.
        child->transform.SetPosition(p);
        ExpectNear(child->transform.Position(), p);
    }
}

// The sums a transform's level stands for, done in full: what a parent that neither turns nor
// scales must give too, to the bit (zeros of either sign included).
Vector3 FullUp(const Transform& t, Vector3 p) {
    // Climbs from the transform itself to its root. At each level the point is scaled, then
    // turned, then moved, and the result is a point in the space of the level above.
    for (const Transform* level = &t; level; level = level->Parent())
        p = level->LocalPosition() + level->LocalRotation() * Vector3::Scale(level->LocalScale(), p);
    return p;
}
// The reverse of FullUp. It recurses to the root first, because a world point has to be taken out
// of the outermost level before the inner ones.
Vector3 FullDown(const Transform& t, Vector3 p) {
    if (const Transform* parent = t.Parent()) p = FullDown(*parent, p);
    const Vector3 r = t.LocalRotation().Inverse() * (p - t.LocalPosition());
    // An axis with zero scale cannot be undone. It gives 0 here, where a plain division would give
    // an infinity or a NaN.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {div(r.x, t.LocalScale().x), div(r.y, t.LocalScale().y), div(r.z, t.LocalScale().z)};
}
// Compares the stored bits because == would hide what these tests look for: it calls 0 and -0
// equal, and it calls a NaN different from an identical NaN.
bool SameBits(const Vector3& a, const Vector3& b) {
    return std::memcmp(&a.x, &b.x, sizeof(float)) == 0 && std::memcmp(&a.y, &b.y, sizeof(float)) == 0 &&
           std::memcmp(&a.z, &b.z, sizeof(float)) == 0;
}

// A level that neither turns nor scales could be reduced to an addition, but the full sums can
// still change a value: they may turn a -0 into 0, or an infinity times zero into a NaN. The test
// holds the engine to the same bits as the full sums in such cases.
TEST(EngineHierarchyTest, ParentsThatOnlyMoveGiveTheSameBitsAsTheFullSums) {
    auto* root = GameObject::Create("Root");
    auto* plain = GameObject::Create("Plain", root);
    auto* leaf = GameObject::Create("Leaf", plain);
    leaf->transform.SetLocalPosition({1, -0.0f, 2});
    leaf->transform.SetLocalEulerAngles({0, 90, 0});
    // Flat keeps its default placement, so its answers depend on the levels above it alone.
    auto* flat = GameObject::Create("Flat", plain);  // plain itself
    const float inf = std::numeric_limits<float>::infinity();
    // Besides ordinary points there are zeros of both signs, a value below the normal float range
    // (1e-40), an infinity and a very large number, the inputs for which a shortened sum is
    // likeliest to differ.
    const Vector3 points[] = {{0, 0, 0},       {-0.0f, 0, -0.0f}, {-0.0f, -0.0f, -0.0f}, {1.5f, -0.0f, -2},
                              {-3, 0, 1e-40f}, {2, 3, 4},         {inf, 0, -0.0f},       {-1e30f, 0, 7}};
    for (const Vector3& p : points) {
        // At this stage root and plain still have their default placement, so leaf is the one
        // level here that does more than pass a point on.
        for (GameObject* o : {leaf, flat, root}) {
            EXPECT_TRUE(SameBits(o->transform.TransformPoint(p), FullUp(o->transform, p))) << o->Name() << " " << p.x << "," << p.y << "," << p.z;
            EXPECT_TRUE(SameBits(o->transform.InverseTransformPoint(p), FullDown(o->transform, p))) << o->Name();
        }
    }
    // A level that only moves (by a large offset too, so that sums overflow), one moved by a -0,
    // and one that scales.
    const Vector3 moves[] = {{3, 0, -2}, {-3e38f, 1e-40f, 0}, {0, 0, -0.0f}};
    for (const Vector3& move : moves) {
        // Only the middle level changes. Whatever leaf and flat may have kept about the levels
        // above them has to be brought up to date at once.
        plain->transform.SetLocalPosition(move);
        for (const Vector3& p : points) {
            EXPECT_TRUE(SameBits(leaf->transform.TransformPoint(p), FullUp(leaf->transform, p))) << move.x << " " << p.x;
            EXPECT_TRUE(SameBits(flat->transform.TransformPoint(p), FullUp(flat->transform, p))) << move.x << " " << p.x;
            EXPECT_TRUE(SameBits(flat->transform.InverseTransformPoint(p), FullDown(flat->transform, p))) << move.x << " " << p.x;
        }
    }
    // Plain still has the last of the moves, the one by -0, so this level now both moves and
    // scales. On the way down the point (2, 3, 4) leaves plain as (2, 1.5, 4) before leaf's own
    // turn and offset are undone.
    plain->transform.SetLocalScale({1, 2, 1});
    for (const Vector3& p : points) EXPECT_TRUE(SameBits(leaf->transform.InverseTransformPoint(p), FullDown(leaf->transform, p)));
}

// The full sums again, walked through the objects' own parents rather than the transforms' links.
Vector3 ObjectUp(const GameObject* o, Vector3 p) {
    // A null object returns the point as it came. ExpectWorldValuesOf relies on this for a root,
    // whose world position is then its local position.
    for (; o; o = o->Parent()) {
        const Transform& t = o->transform;
        p = t.LocalPosition() + t.LocalRotation() * Vector3::Scale(t.LocalScale(), p);
    }
    return p;
}
// Unlike ObjectUp this needs a real object, since it reads the parent straight away.
Vector3 ObjectDown(const GameObject* o, Vector3 p) {
    if (o->Parent()) p = ObjectDown(o->Parent(), p);
    const Transform& t = o->transform;
    const Vector3 r = t.LocalRotation().Inverse() * (p - t.LocalPosition());
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {div(r.x, t.LocalScale().x), div(r.y, t.LocalScale().y), div(r.z, t.LocalScale().z)};
}
// Multiplies the scales axis by axis and leaves rotation out. The product is built from the root
// downwards; float multiplication may round differently when grouped another way, so the grouping
// matters for a comparison to the bit.
Vector3 ObjectScale(const GameObject* o) {
    return o->Parent() ? Vector3::Scale(ObjectScale(o->Parent()), o->transform.LocalScale()) : o->transform.LocalScale();
}

// Every world value of `o` against the full sums through its objects' parents, to the bit.
void ExpectWorldValuesOf(const GameObject* o) {
    // Adds the object's name to any failure below, since the callers run this for a whole list of
    // objects.
    SCOPED_TRACE(o->Name());
    const Transform& t = o->transform;
    // The transform's own parent link has to agree with the object's. The sums above climb through
    // the objects, so a stale link in the transforms shows up here.
    EXPECT_EQ(t.Parent(), o->Parent() ? &o->Parent()->transform : nullptr);
    // An object's local position is a point in its parent's space, so it is carried up from the
    // parent and not from the object itself.
    EXPECT_TRUE(SameBits(t.Position(), ObjectUp(o->Parent(), t.LocalPosition())));
    EXPECT_TRUE(SameBits(t.LossyScale(), ObjectScale(o)));
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // An infinity and a NaN are included because even those must come out with the same bits as in
    // the full sums.
    for (const Vector3& p : {Vector3{1.5f, -2, 3}, Vector3{-0.0f, 0, -0.0f}, Vector3{inf, 1, 0}, Vector3{nan, 2, -1}}) {
        EXPECT_TRUE(SameBits(t.TransformPoint(p), ObjectUp(o, p))) << p.x << "," << p.y << "," << p.z;
        EXPECT_TRUE(SameBits(t.InverseTransformPoint(p), ObjectDown(o, p))) << p.x << "," << p.y << "," << p.z;
    }
}

// Runs one tree through moves, new objects, a clone and a change of scene, and after each step
// checks every listed object, the untouched ones too. A value kept from before the step would show
// as a difference.
TEST(EngineHierarchyTest, WorldValuesFollowEveryMoveInTheTree) {
    auto* a = MovedParent();
    auto* b = GameObject::Create("B", a);
    b->transform.SetLocalPosition({0, 1, -2});
    auto* c = GameObject::Create("C", b);
    c->transform.SetLocalPosition({3, 0, 1});
    c->transform.SetLocalEulerAngles({0, 45, 0});
    auto* d = GameObject::Create("D");
    d->transform.SetLocalPosition({-4, 0, 0});
    d->transform.SetLocalScale({1, 3, 1});
    // The steps below add to this list the objects they create, so that later steps check those as
    // well.
    std::vector<GameObject*> all = {a, b, c, d};
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    // The order matters, as each step builds on the tree left by the one before. Starting from A
    // over B over C with D beside them, C goes under D, B becomes a root, and A goes under C. The
    // chain is then D, C, A, so making C A's parent is no cycle by that time.
    const std::vector<Case> cases = {
        {"as made", [] {}},
        {"a grandchild moves to another root, keeping its place", [&] { c->SetParent(d, true); }},
        {"a child goes to the top", [&] { b->SetParent(nullptr, true); }},
        {"a root goes under its old grandchild, as it lies", [&] { a->SetParent(c, false); }},
        {"a new child of the deepest object", [&] { all.push_back(GameObject::Create("E", a)); }},
        {"a clone of a subtree under another object",
         [&] { Resources::Instantiate(d, b, true)->ForEachInTree([&](GameObject& o) { all.push_back(&o); }); }},
        {"a root kept across scene loads", [&] { Engine::DontDestroyOnLoad(b); }},
        {"a grandparent moved and turned", [&] {
             // D now stands above C, A and E, so this one change has to reach the world values of
             // all of them.
             d->transform.SetPosition({1, 1, 1});
             d->transform.SetEulerAngles({0, 0, 30});
         }},
    };
    for (const Case& step : cases) {
        SCOPED_TRACE(step.what);
        step.act();
        // The list is walked only after the step has finished, so the step may append to it
        // without disturbing this loop.
        for (const GameObject* o : all) ExpectWorldValuesOf(o);
    }
}

TEST(EngineHierarchyTest, ChainsDeeperThanUsualGiveTheFullSums) {
    // Levels that stay at the origin (one after another too), move, move by a -0 or far enough for
    // sums to overflow, turn or scale, so that each way through a level follows each other way.
    struct Level {
        // These are local values, relative to the level above, with the turn given in degrees.
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
    };
    const Vector3 none{}, unit{1, 1, 1};
    // 3e38 is close to the largest float, about 3.4e38, so adding a second far level or scaling
    // the sum can go past it.
    const Level levels[] = {
        {none, none, unit},           {none, none, unit},         {{1, 2, 3}, none, unit},
        {none, none, unit},           {{0.5f, 0, 1}, {0, 40, 10}, unit}, {none, none, unit},
        {{0, -0.0f, 0}, none, unit},  {{3e38f, 0, 0}, none, unit}, {none, none, unit},
        {{-1, 0, 0.5f}, none, {1.5f, 1, 0.75f}}, {none, none, unit}, {none, none, unit},
    };
    GameObject* leaf = nullptr;
    std::vector<GameObject*> chain;
    // The first object has no parent and each later one goes under the one before, which gives a
    // single line of 40 levels.
    for (int i = 0; i < 40; ++i) {
        // The table has 12 entries and repeats: levels 0, 12, 24 and 36 are alike, and the last
        // level, 39, uses entry 3.
        const Level& level = levels[i % std::size(levels)];
        leaf = GameObject::Create("Level" + std::to_string(i), leaf);
        leaf->transform.SetLocalPosition(level.position);
        leaf->transform.SetLocalEulerAngles(level.euler);
        leaf->transform.SetLocalScale(level.scale);
        chain.push_back(leaf);
    }
    for (const GameObject* o : chain) ExpectWorldValuesOf(o);
    const Vector3 world{2, -3, 4};
    leaf->transform.SetPosition(world);
    // Setting a world position must store exactly what the full way down through the parent gives,
    // even with the far levels still in the chain.
    EXPECT_TRUE(SameBits(leaf->transform.LocalPosition(), ObjectDown(leaf->Parent(), world)));
    // The same chain without the far level: no sum overflows, every level is taken on clean points.
    chain[7]->transform.SetLocalPosition({0, 0, 0});
    chain[19]->transform.SetLocalPosition({0, 0, 0});
    chain[31]->transform.SetLocalPosition({0, 0, 0});
    for (const GameObject* o : chain) ExpectWorldValuesOf(o);
}

// A chain stamp stands for a transform together with everything above it. Keeping a stamp and
// comparing it later tells whether any of those changed, so it must grow with each such change and
// stay put when only siblings or other trees change.
TEST(EngineHierarchyTest, ChainStampsSeeEveryChangeAboveAndNoneBeside) {
    auto* top = GameObject::Create("Top");
    auto* middle = GameObject::Create("Middle", top);
    auto* leaf = GameObject::Create("Leaf", middle);
    auto* sibling = GameObject::Create("Sibling", middle);
    auto* elsewhere = GameObject::Create("Elsewhere");
    struct Case {
        const char* what;
        std::function<void()> act;
        // Whether the leaf's stamp has to grow after the step.
        bool seen;
    };
    // The steps run in order. Once middle hangs under elsewhere the two roots swap roles: a move
    // of elsewhere must now be seen and a move of top must not.
    const std::vector<Case> cases = {
        {"the grandparent moved", [&] { top->transform.SetLocalPosition({1, 0, 0}); }, true},
        {"the grandparent turned", [&] { top->transform.SetLocalEulerAngles({0, 90, 0}); }, true},
        {"the parent scaled", [&] { middle->transform.SetLocalScale({2, 2, 2}); }, true},
        {"the leaf moved", [&] { leaf->transform.SetPosition({0, 5, 0}); }, true},
        {"a sibling moved", [&] { sibling->transform.SetLocalPosition({3, 3, 3}); }, false},
        {"another root moved", [&] { elsewhere->transform.SetLocalPosition({3, 3, 3}); }, false},
        {"the parent went under another root, as it lies", [&] { middle->SetParent(elsewhere, false); }, true},
        {"the new grandparent moved", [&] { elsewhere->transform.SetLocalPosition({0, 0, 9}); }, true},
        {"the old grandparent moved", [&] { top->transform.SetLocalPosition({7, 0, 0}); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const uint64_t before = leaf->transform.ChainStamp();
        // No stamp may lie ahead of the current count. Otherwise a later change could be given a
        // stamp that is not greater than the old one and would go unnoticed.
        EXPECT_LE(before, Transform::Now());
        c.act();
        if (c.seen)
            EXPECT_GT(leaf->transform.ChainStamp(), before);
        else
            EXPECT_EQ(leaf->transform.ChainStamp(), before);
    }
}

// The count is shared by the whole program, not kept for each transform: it tells that some
// watched transform changed, but not which one.
TEST(EngineHierarchyTest, WatchedChangesCountEveryChangeOfAWatchedTransformAndNoOther) {
    auto* top = GameObject::Create("Top");
    auto* middle = GameObject::Create("Middle", top);
    auto* leaf = GameObject::Create("Leaf", middle);
    auto* other = GameObject::Create("Other");
    auto* doomed = GameObject::Create("Doomed", other);
    auto* plain = GameObject::Create("Plain");
    auto* plainChild = GameObject::Create("PlainChild", plain);
    // Leaf, other, plain and plainChild stay unwatched on purpose, although some of them sit
    // beside or below watched ones.
    for (GameObject* o : {top, middle, doomed}) o->transform.Watch();
    struct Case {
        const char* what;
        std::function<void()> act;
        bool counted;
    };
    // Writing the value a transform already has counts too, so the counter follows writes and not
    // differences. The watch also stays with middle through its changes of parent, while leaf is
    // not counted merely for being below watched objects.
    const std::vector<Case> cases = {
        {"a watched root moved", [&] { top->transform.SetLocalPosition({1, 0, 0}); }, true},
        {"a watched one was set where it is", [&] { top->transform.SetLocalPosition(top->transform.LocalPosition()); }, true},
        {"a watched one moved through its world position", [&] { middle->transform.SetPosition({0, 2, 0}); }, true},
        {"a watched one turned", [&] { middle->transform.SetLocalEulerAngles({0, 90, 0}); }, true},
        {"a watched one scaled", [&] { middle->transform.SetLocalScale({2, 2, 2}); }, true},
        {"a watched one went under another root, as it lies", [&] { middle->SetParent(other, false); }, true},
        {"a watched one left every parent", [&] { middle->SetParent(nullptr, false); }, true},
        {"a watched one went back", [&] { middle->SetParent(top, false); }, true},
        {"an unwatched child of watched ones moved", [&] { leaf->transform.SetLocalPosition({0, 0, 4}); }, false},
        {"an unwatched one turned", [&] { plain->transform.SetLocalEulerAngles({0, 45, 0}); }, false},
        {"an unwatched one went under a watched one", [&] { plainChild->SetParent(top, false); }, false},
        {"a watched one's end", [&] {
             // Destroy only takes effect when a frame ends, so the step has to run here for the
             // end to fall between the two readings.
             Engine::Destroy(doomed);
             Engine::Step(kFrame);
         }, true},
        {"an unwatched one's end", [&] {
             // PlainChild was moved under top by an earlier step, so plain goes alone.
             Engine::Destroy(plain);
             Engine::Step(kFrame);
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only growth is checked, not its size, so one action may raise the count by more than
        // one.
        const uint64_t before = Transform::WatchedChanges();
        c.act();
        if (c.counted)
            EXPECT_GT(Transform::WatchedChanges(), before);
        else
            EXPECT_EQ(Transform::WatchedChanges(), before);
    }
}

// Covers the order of children under one parent, then lookups by path and the questions about
// ancestry.
TEST(EngineHierarchyTest, SiblingOrderAndPathsFollowTheTree) {
    auto* root = GameObject::Create("Root");
    for (const char* name : {"A", "B", "C"}) GameObject::Create(name, root);
    auto* b = root->Find("B");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->SiblingIndex(), 1);

    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> order;
    };
    // Each order follows from the one before it. An index is limited to the valid range: 10 among
    // three children means the last place, and -3 means the first.
    const std::vector<Case> cases = {
        {"first", [&] { b->SetAsFirstSibling(); }, {"B", "A", "C"}},
        {"last", [&] { b->SetAsLastSibling(); }, {"A", "C", "B"}},
        {"index 1", [&] { b->SetSiblingIndex(1); }, {"A", "B", "C"}},
        {"index beyond the end", [&] { b->SetSiblingIndex(10); }, {"A", "C", "B"}},
        {"negative index", [&] { b->SetSiblingIndex(-3); }, {"B", "A", "C"}},
        {"a new child goes last", [&] { GameObject::Create("D", root); }, {"B", "A", "C", "D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        EXPECT_EQ(Names(root->Children()), c.order);
    }
    for (size_t i = 0; i < root->ChildCount(); ++i) EXPECT_EQ(root->GetChild(i)->SiblingIndex(), static_cast<int>(i));
    // An index past the end gives null and is not an error.
    EXPECT_EQ(root->GetChild(99), nullptr);

    // The inner call runs first, as its result is the parent for the outer one. The path from root
    // is then C/Middle/Deep.
    auto* deep = GameObject::Create("Deep", GameObject::Create("Middle", root->Find("C")));
    EXPECT_EQ(root->Find("C/Middle/Deep"), deep);
    EXPECT_EQ(root->Find("C/Middle"), deep->Parent());
    EXPECT_EQ(root->Find("C/Nope/Deep"), nullptr);
    EXPECT_EQ(root->Find("Deep"), nullptr);  // children only, not grandchildren
    // A path that goes on below an object without children finds nothing, even though its first
    // parts all match.
    EXPECT_EQ(root->Find("C/Middle/Deep/More"), nullptr);
    EXPECT_TRUE(deep->IsChildOf(root));
    EXPECT_FALSE(root->IsChildOf(deep));
    EXPECT_EQ(deep->Root(), root);
}

// Taking one object out of its list, from the front, the middle or the end, leaves the others in
// their order, whatever takes it out; it goes last in its new list.
TEST(EngineHierarchyTest, TakingOneOutLeavesTheOthersInOrder) {
    struct Case {
        const char* what;
        std::function<void(GameObject* taken, GameObject* other)> takeOut;
        // When set, the taken object must turn up behind X in the other parent's list; otherwise
        // that list must stay as it was.
        bool movesToOther;
    };
    const std::vector<Case> cases = {
        {"moved under another parent", [](GameObject* t, GameObject* o) { t->SetParent(o, false); }, true},
        {"moved keeping its world place", [](GameObject* t, GameObject* o) { t->SetParent(o, true); }, true},
        {"made a root", [](GameObject* t, GameObject*) { t->SetParent(nullptr); }, false},
        {"destroyed at once", [](GameObject* t, GameObject*) { Engine::DestroyImmediate(t); }, false},
        {"destroyed at the frame's end", [](GameObject* t, GameObject*) {
             // Needs a whole frame, since the object stays in its parent's list until the frame
             // ends.
             Engine::Destroy(t);
             Engine::Step(kFrame);
         }, false},
    };
    const std::vector<std::string> names = {"0", "1", "2", "3", "4", "5", "6", "7"};
    for (const Case& c : cases)
        for (size_t index : {size_t{0}, size_t{3}, names.size() - 1}) {
            SCOPED_TRACE(std::string(c.what) + " from place " + std::to_string(index));
            // Each round builds its own pair of parents, because taking an object out spoils the
            // list for the next place.
            auto* root = GameObject::Create("Root");
            auto* other = GameObject::Create("Other");
            // With one child already there, an object that arrives can be seen to go behind it.
            GameObject::Create("X", other);
            for (const std::string& name : names) GameObject::Create(name, root);
            c.takeOut(root->GetChild(index), other);
            std::vector<std::string> left = names;
            // The expected list is the full one without that place: for index 3 it is 0, 1, 2, 4,
            // 5, 6, 7.
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(index));
            EXPECT_EQ(Names(root->Children()), left);
            // A sibling index must match the real place after the removal, so those behind the gap
            // have to move down by one.
            for (size_t i = 0; i < root->ChildCount(); ++i) EXPECT_EQ(root->GetChild(i)->SiblingIndex(), static_cast<int>(i));
            if (c.movesToOther)
                EXPECT_EQ(Names(other->Children()), (std::vector<std::string>{"X", names[index]}));
            else
                EXPECT_EQ(Names(other->Children()), std::vector<std::string>{"X"});
            Engine::DestroyImmediate(root);
            Engine::DestroyImmediate(other);
        }
}

// The roots of a scene keep their order the same way, and a root's place can be set among them.
TEST(EngineHierarchyTest, RootsKeepTheirOrderAsOnesLeaveAndMove) {
    std::vector<GameObject*> roots;
    for (const char* name : {"R0", "R1", "R2", "R3"}) roots.push_back(GameObject::Create(name));
    // Lists the scene's roots in the scene's order but keeps only those made here, so a root from
    // elsewhere cannot upset the comparison.
    auto ours = [&roots] {
        std::vector<std::string> out;
        for (GameObject* r : Engine::ActiveScene()->GetRootGameObjects())
            if (std::find(roots.begin(), roots.end(), r) != roots.end()) out.push_back(r->Name());
        return out;
    };
    roots[1]->SetParent(roots[3]);
    EXPECT_EQ(ours(), (std::vector<std::string>{"R0", "R2", "R3"}));
    // Coming back to the top does not restore the old place; the object goes behind the present
    // roots.
    roots[1]->SetParent(nullptr);
    EXPECT_EQ(ours(), (std::vector<std::string>{"R0", "R2", "R3", "R1"}));
    roots[1]->SetAsFirstSibling();
    EXPECT_EQ(roots[1]->SiblingIndex(), 0);
    roots[0]->SetAsLastSibling();
    EXPECT_EQ(ours(), (std::vector<std::string>{"R1", "R2", "R3", "R0"}));
    // The last place is counted over all roots of the scene, not only over the filtered ones.
    EXPECT_EQ(roots[0]->SiblingIndex(), static_cast<int>(Engine::ActiveScene()->RootCount()) - 1);
}

// An object's components go before its children, and children go in their order, each with its
// own components before its own children.
TEST(EngineHierarchyTest, ATreeIsFreedComponentsFirstThenChildrenInOrder) {
    std::vector<std::string> log;
    // The object's name is copied into the component now, so that writing the note during
    // destruction needs nothing from an object that is itself going away. The log is declared
    // before the objects and outlives them.
    auto note = [&log](GameObject* object) {
        object->AddComponent<Noted>([&log, object](Noted& n) {
            n.log = &log;
            n.note = object->Name();
        });
    };
    auto* parent = GameObject::Create("Parent");
    auto* a = GameObject::Create("A", parent);
    auto* b = GameObject::Create("B", parent);
    auto* a1 = GameObject::Create("A1", a);
    for (GameObject* o : {parent, a, b, a1}) note(o);
    // Puts B before A, so the expected order can only come from the sibling order and not from the
    // order of creation. A1 follows A because A's children go right after A's own components.
    b->SetAsFirstSibling();
    Engine::DestroyImmediate(parent);
    EXPECT_EQ(log, (std::vector<std::string>{"Parent", "B", "A", "A1"}));
}

// Such a parent would close a loop, and code that climbs until it meets no parent would never end.
// The request is refused with an error naming the object, and both parent links stay as they were.
TEST(EngineHierarchyTest, AnObjectCannotBecomeAChildOfItsOwnDescendant) {
    LogCapture log;
    auto* root = GameObject::Create("Root");
    auto* child = GameObject::Create("Child", root);
    auto* grandchild = GameObject::Create("Grandchild", child);
    root->SetParent(grandchild);
    EXPECT_TRUE(log.Has(LogLevel::Error, "'Root'"));
    EXPECT_EQ(root->Parent(), nullptr);
    EXPECT_EQ(grandchild->Parent(), child);
    // An object as its own parent is the shortest loop and is refused as well.
    root->SetParent(root);
    EXPECT_EQ(root->Parent(), nullptr);
}

TEST(EngineHierarchyTest, DeactivatingAParentSilencesTheWholeSubtree) {
    auto* parent = GameObject::Create("Parent");
    auto* child = GameObject::Create("Child", parent);
    auto* grandchild = GameObject::Create("Grandchild", child);
    auto* childCounter = child->AddComponent<Counter>();
    auto* deepCounter = grandchild->AddComponent<Counter>();
    // One frame with everything active, so each counter has one update before the switch.
    Engine::Step(kFrame);

    parent->SetActive(false);
    // Only the parent's own flag changed. A child keeps its own setting, and its activity in the
    // hierarchy is worked out from its ancestors too.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_FALSE(grandchild->ActiveInHierarchy());
    EXPECT_EQ(childCounter->disables, 1);
    EXPECT_EQ(deepCounter->disables, 1);
    // The counter sits on this very object, but the search passes over inactive ones unless told
    // otherwise; the true in the next line includes them.
    EXPECT_EQ(grandchild->GetComponentInChildren<Counter>(), nullptr);
    EXPECT_EQ(parent->GetComponentsInChildren<Counter>(true).size(), 2u);
    EXPECT_TRUE(Engine::FindObjectsOfType<Counter>().empty());
    Engine::StepFrames(3, kFrame);
    // Still 1 after three more frames, as components in an inactive tree are not updated.
    EXPECT_EQ(childCounter->updates, 1);
    EXPECT_EQ(deepCounter->updates, 1);

    parent->SetActive(true);
    // The first enable came when the component was added, the second comes from this activation,
    // at once and without a frame.
    EXPECT_EQ(childCounter->enables, 2);
    EXPECT_EQ(deepCounter->enables, 2);
    Engine::Step(kFrame);
    EXPECT_EQ(deepCounter->updates, 2);
    EXPECT_EQ(parent->GetComponentsInChildren<Counter>().size(), 2u);
}

TEST(EngineHierarchyTest, MovingUnderAnInactiveParentDisablesAndMovingBackEnables) {
    auto* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    auto* object = GameObject::Create("Object");
    auto* counter = object->AddComponent<Counter>();
    // Nothing is switched directly on the object. Its new parent is inactive, and that alone must
    // run the disable hook at once.
    object->SetParent(hidden);
    EXPECT_FALSE(counter->IsActiveAndEnabled());
    EXPECT_EQ(counter->disables, 1);
    object->SetParent(nullptr);
    EXPECT_TRUE(counter->IsActiveAndEnabled());
    EXPECT_EQ(counter->enables, 2);
}

TEST(EngineHierarchyTest, DontDestroyOnLoadMovesRootsOnlyAndWarnsForChildren) {
    LogCapture log;
    auto* root = GameObject::Create("Manager");
    auto* child = GameObject::Create("Part", root);
    // Only a root can be moved to the persistent scene, as a child belongs to its parent's scene.
    // The call logs a warning with the child's name and leaves the tree alone.
    Engine::DontDestroyOnLoad(child);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "'Part'"));
    EXPECT_FALSE(child->SurvivesSceneLoad());
    EXPECT_EQ(child->Parent(), root);

    Engine::DontDestroyOnLoad(root);
    EXPECT_TRUE(root->SurvivesSceneLoad());
    // The child has moved along with its root, without a call of its own.
    EXPECT_EQ(root->GetScene(), Engine::PersistentScene());
    EXPECT_EQ(child->GetScene(), Engine::PersistentScene());
    EXPECT_EQ(Engine::ActiveScene()->RootCount(), 0u);
    // A search by name covers the persistent scene too.
    EXPECT_EQ(Engine::FindGameObject("Part"), child);
    // A second call must not list the root twice, which the count below checks.
    Engine::DontDestroyOnLoad(root);  // already there
    EXPECT_EQ(Engine::PersistentScene()->RootCount(), 1u);
}

// Takes references of several types to one object and one component, checks them while both live,
// and then destroys the object. A dead reference has to read as empty whatever type it is held as.
TEST(EngineHierarchyTest, RefsReadAsNoneOnceTheirObjectIsGone) {
    auto* object = GameObject::Create("Object");
    auto* counter = object->AddComponent<Counter>();
    Ref<GameObject> objectRef(object);
    Ref<Counter> counterRef(counter);
    Ref<Component> baseRef = counterRef;
    Ref<Object> objectBase(object);
    const Ref<GameObject> none;

    EXPECT_TRUE(objectRef);
    EXPECT_EQ(objectRef.Get(), object);
    EXPECT_EQ(baseRef.Get(), static_cast<Component*>(counter));
    EXPECT_EQ(&counterRef->gameObject(), object);
    EXPECT_TRUE(baseRef == counterRef);
    EXPECT_TRUE(counterRef == baseRef);
    EXPECT_TRUE(objectRef == object);
    EXPECT_TRUE(objectBase == objectRef);
    EXPECT_FALSE(objectRef == none);
    EXPECT_TRUE(none == nullptr);
    // A cast back to the real type finds the same component, and a cast to a type the component
    // does not have gives an empty reference.
    EXPECT_TRUE(RefCast<Counter>(baseRef) == counterRef);
    EXPECT_TRUE(RefCast<Button>(baseRef).IsNone());

    Engine::Destroy(object);
    // The references stay valid until the frame ends, so they can only be checked as dead after
    // this step.
    Engine::Step(kFrame);
    for (bool alive : {static_cast<bool>(objectRef), static_cast<bool>(counterRef), static_cast<bool>(baseRef),
                       static_cast<bool>(objectBase)})
        EXPECT_FALSE(alive);
    EXPECT_EQ(objectRef.Get(), nullptr);
    EXPECT_TRUE(objectRef.IsNone());
    EXPECT_TRUE(objectRef == nullptr);
    EXPECT_TRUE(objectRef == none);  // a dead ref equals an empty one
    // Both are dead, and dead references compare as equal, just as two empty ones do.
    EXPECT_TRUE(counterRef == baseRef);
    EXPECT_NE(objectRef.Raw(), nullptr);  // identity survives for bookkeeping
    EXPECT_TRUE(RefCast<Counter>(baseRef).IsNone());
}

TEST(EngineHierarchyTest, RefsCompareTheObjectNotTheSubObjectAddress) {
    auto* object = GameObject::Create("Object");
    auto* first = object->AddComponent<Button>();
    auto* second = object->AddComponent<Button>();
    Ref<Button> firstRef(first);
    Ref<Component> firstAsComponent(first);
    Ref<Component> secondAsComponent(second);
    // Guards the test itself: if both addresses were the same, the comparisons below would pass
    // even with a plain comparison of pointers.
    ASSERT_NE(static_cast<void*>(first), static_cast<void*>(static_cast<Component*>(first)));
    EXPECT_TRUE(firstRef == firstAsComponent);
    EXPECT_TRUE(firstAsComponent == firstRef);
    // Two components of one type on one object are still different components.
    EXPECT_FALSE(firstRef == secondAsComponent);
    EXPECT_TRUE(firstRef != secondAsComponent);
    EXPECT_EQ(RefCast<Button>(firstAsComponent).Get(), first);
    // Clickable does not derive from Component. The lookup finds the first component that
    // implements it and returns the address of its Clickable part.
    EXPECT_EQ(object->GetComponent<Clickable>(), static_cast<Clickable*>(first));
}

// Lookups are kept per object: every change of its components must show in the next answer,
// a "none" included, and an interface answers with its own sub-object.
TEST(EngineHierarchyTest, ComponentLookupsFollowEveryChangeOfTheComponents) {
    auto* object = GameObject::Create("Object");
    // Asking before anything is added lets the object remember a "none", which the next addition
    // has to replace.
    EXPECT_EQ(object->GetComponent<Button>(), nullptr);
    EXPECT_EQ(object->GetComponent<Clickable>(), nullptr);
    auto* first = object->AddComponent<Button>();
    EXPECT_EQ(object->GetComponent<Button>(), first);
    EXPECT_EQ(object->GetComponent<Clickable>(), static_cast<Clickable*>(first));
    // The same trap for Counter: the answer is none just before a Counter is added.
    EXPECT_EQ(object->GetComponent<Counter>(), nullptr);
    auto* counter = object->AddComponent<Counter>();
    EXPECT_EQ(object->GetComponent<Counter>(), counter);
    auto* second = object->AddComponent<Button>();
    // The first of a type stays the answer when another is added behind it.
    EXPECT_EQ(object->GetComponent<Button>(), first);

    // A destroyed component is found until the frame ends, as the engine's are, then the next one.
    Engine::Destroy(first);
    EXPECT_EQ(object->GetComponent<Button>(), first);
    Engine::Step(kFrame);
    EXPECT_EQ(object->GetComponent<Button>(), second);
    EXPECT_EQ(object->GetComponent<Clickable>(), static_cast<Clickable*>(second));
    Engine::Destroy(second);
    Engine::Step(kFrame);
    EXPECT_EQ(object->GetComponent<Button>(), nullptr);
    EXPECT_EQ(object->GetComponent<Clickable>(), nullptr);
    // Removing the buttons must not disturb the answer for a type that is still there.
    EXPECT_EQ(object->GetComponent<Counter>(), counter);
}

TEST(EngineHierarchyTest, ClocksScaleGameTimeOnly) {
    EXPECT_EQ(Time::frameCount(), 0);
    struct Case {
        float timeScale;
        double dt;
        int frames;
    };
    // Added up over the rows, game time goes 1, 1.5, 1.5, 1.9 and real time 1, 2, 3, 3.2. The row
    // with scale 0 still counts its frames and its real time.
    const Case cases[] = {{1, 0.1, 10}, {0.5f, 0.1, 10}, {0, 0.1, 10}, {2, 0.05, 4}};
    double game = 0, real = 0;
    int64_t frames = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "scale " << c.timeScale);
        Time::SetTimeScale(c.timeScale);
        Engine::StepFrames(c.frames, c.dt);
        game += c.timeScale * c.dt * c.frames;
        real += c.dt * c.frames;
        frames += c.frames;
        EXPECT_NEAR(Time::time(), game, 1e-5);
        EXPECT_NEAR(Time::unscaledTime(), real, 1e-5);
        EXPECT_NEAR(Time::realtimeSinceStartup(), real, 1e-5);
        // Read between frames, this still holds the scaled length of the last frame.
        EXPECT_NEAR(Time::deltaTime(), c.timeScale * c.dt, 1e-6);
        EXPECT_NEAR(Time::unscaledDeltaTime(), c.dt, 1e-6);
        EXPECT_EQ(Time::frameCount(), frames);
    }
    // A negative scale is taken as 0, so game time can stop but not run backwards.
    Time::SetTimeScale(-1);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

struct FrameReader : Component {
    GATEHOLD_TYPE(FrameReader)
public:
    // Has to be set while the component is being configured, because Update writes through it
    // without a check.
    int64_t* out = nullptr;

protected:
    void Update() override { *out = Time::frameCount(); }
};

TEST(EngineHierarchyTest, TheFirstStepIsFrameOne) {
    // Starts at a value no frame can have, so a reader that never ran would be noticed.
    int64_t seen = -1;
    GameObject::Create("Reader")->AddComponent<FrameReader>([&](FrameReader& r) { r.out = &seen; });
    EXPECT_EQ(Time::frameCount(), 0);
    Engine::Step(kFrame);
    EXPECT_EQ(seen, 1);
    // A negative or broken delta does not run time backwards.
    Engine::Step(-1);
    // Both odd steps still count as frames, so the reader sees frame 3, but they add no time: the
    // clock stays at the one proper frame.
    Engine::Step(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(seen, 3);
    EXPECT_NEAR(Time::time(), kFrame, 1e-6);
}

}  // namespace
}  // namespace gatehold::platform
