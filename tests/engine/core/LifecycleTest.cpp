/*
 * Steps a world by hand and checks the exact order in which component callbacks reach a shared
 * event log. A test builds objects, drains the log to drop the setup events, runs one or more
 * frames, then drains it again and compares the whole sequence. Refs and name lookups show when a
 * destroyed object is really gone. Later tests copy object trees through reflected fields and look
 * at the store that holds the live objects. Because the log is global and a drain empties it, a
 * drain added or removed changes what the next expectation must list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Recorder.h"

using namespace engine;
using namespace enginetest;
using ::testing::ElementsAre;

class Lifecycle : public CoreTest {};

TEST_F(Lifecycle, AwakeAndOnEnableAtOnceStartAtTheNextFrameThenTheFrameOrder) {
    // Awake runs inside AddComponent, before any field is set by the caller; the label comes after.
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    // Take empties the log as it returns it, so each expectation lists only what happened since
    // the one before.
    EXPECT_THAT(Take(), ElementsAre("r.Awake", "r.OnEnable"));
    Frame();
    EXPECT_THAT(Take(), ElementsAre("r.Start", "r.Update", "r.LateUpdate"));
    Frame();
    EXPECT_THAT(Take(), ElementsAre("r.Update", "r.LateUpdate"));
}

// The Start pass comes before the Update pass, so an object made in Update has missed its Start
// for this frame and gets no Update or LateUpdate either. In the next frame b starts before a
// updates, and from then on each pass runs in creation order.
TEST_F(Lifecycle, ObjectsCreatedDuringUpdateStartNextFrameAndSkipThisFramesUpdate) {
    auto* a = MakeRecorder("a");
    bool made = false;
    // The hook captures made by reference, which works because every frame that calls it runs
    // inside this test body. The flag limits it to one new object, although a updates twice.
    a->onUpdate = [&](Recorder&) {
        if (!made) MakeRecorder("b"), made = true;
    };
    Take();
    Frame();
    // b wakes inside AddComponent, before MakeRecorder gives it its label.
    EXPECT_THAT(Take(), ElementsAre("a.Start", "a.Update", "r.Awake", "r.OnEnable", "a.LateUpdate"));
    Frame();
    EXPECT_THAT(Take(), ElementsAre("b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
}

// Unlike Update, the Start pass picks up components added while it is running. So b starts
// straight after a and takes part in the rest of the same frame.
TEST_F(Lifecycle, ObjectsCreatedDuringStartStartInTheSameFrame) {
    auto* a = MakeRecorder("a");
    a->onStart = [](Recorder&) { MakeRecorder("b"); };
    Take();
    Frame();
    EXPECT_THAT(Take(), ElementsAre("a.Start", "r.Awake", "r.OnEnable", "b.Start", "a.Update", "b.Update",
                                    "a.LateUpdate", "b.LateUpdate"));
}

TEST_F(Lifecycle, DestroyedMidFrameKeepsItsCallbacksUntilTheEndOfTheFrame) {
    auto* a = MakeRecorder("a");
    auto* b = MakeRecorder("b");
    Ref<GameObject> bRef(b->gameObject());
    Ref<Recorder> bComp(b);
    // Uses up both Starts, so the frame under test shows only the regular passes.
    Frame();
    a->onUpdate = [&](Recorder&) {
        // Destroy only marks the object here: b still gets its Update and LateUpdate, and
        // OnDisable and OnDestroy follow once the passes are over.
        if (GameObject* g = bRef.get()) Destroy(g);
    };
    Take();
    Frame();
    EXPECT_THAT(Take(),
                ElementsAre("a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "b.OnDisable", "b.OnDestroy"));
    // A Ref tests false once its target is gone, for the object and for the component on it alike.
    // The raw pointer b must not be used from here on.
    EXPECT_FALSE(bRef);
    EXPECT_FALSE(bComp);
    EXPECT_EQ(GameObject::Find("b"), nullptr);
}

TEST_F(Lifecycle, DisabledBeforeStartWaitsUntilEnabled) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    Take();
    r->SetEnabled(false);
    Frame();
    Frame();
    // Two frames pass with a single event: a component that is disabled before its Start gets
    // neither Start nor Update.
    EXPECT_THAT(Take(), ElementsAre("r.OnDisable"));
    r->SetEnabled(true);
    Frame();
    // Enabling does not repeat Awake. The Start that was held back now runs in the next frame,
    // ahead of the first Update.
    EXPECT_THAT(Take(), ElementsAre("r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"));
}

TEST_F(Lifecycle, InactiveObjectsWakeWhenActivatedAndStopGettingCallbacks) {
    auto* parent = GameObject::Create("p");
    parent->SetActive(false);
    auto* child = GameObject::Create("c");
    child->transform()->SetParent(parent->transform());
    auto* r = child->AddComponent<Recorder>();
    // Awake has not run yet, as the parent is inactive, so the label set here already shows in the
    // Awake event, unlike with an active object.
    r->label = "c";
    Frame();
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    Frame();
    // Activating the parent is enough to wake the child, and Awake comes first because it was put
    // off when the component was added.
    EXPECT_THAT(Take(), ElementsAre("c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"));
    parent->SetActive(false);
    Frame();
    EXPECT_THAT(Take(), ElementsAre("c.OnDisable"));
    // Moving out from under an inactive parent wakes it too, and back again puts it to sleep.
    child->transform()->SetParent(nullptr);
    // No frame runs between the move and this check, so OnEnable is called from within SetParent
    // itself. There is no second Awake or Start.
    EXPECT_THAT(Take(), ElementsAre("c.OnEnable"));
    child->transform()->SetParent(parent->transform());
    EXPECT_THAT(Take(), ElementsAre("c.OnDisable"));
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
    auto* r = MakeRecorder("a");
    GameObject* go = r->gameObject();
    Ref<Recorder> ref(r);
    // Passing the component rather than its object removes only the component, which is why go may
    // still be used after the frame.
    Destroy(r);
    EXPECT_TRUE(ref);  // until the end of the frame
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(GameObject::Find("a"), go);
}

TEST_F(Lifecycle, AChildMarkedForDestructionMayGoWithItsParentFirst) {
    // A reset (the end of a session) or a scene load destroys whole trees at once; a child that was
    // marked for destruction in the same frame is then gone before its own turn.
    for (bool reset : {true, false}) {
        GameObject* parent = GameObject::Create("parent");
        GameObject* child = GameObject::Create("child");
        child->transform()->SetParent(parent->transform());
        Destroy(child);
        if (reset) {
            World::Get().Reset();
        } else {
            Destroy(parent);
            Destroy(child);
            Frame();
        }
        EXPECT_EQ(GameObject::Find("child"), nullptr);
    }
}

TEST_F(Lifecycle, DestroyWithADelayWaitsScaledTime) {
    auto* r = MakeRecorder("a");
    Ref<GameObject> ref(r->gameObject());
    Destroy(r->gameObject(), 0.5f);
    // Set after the request on purpose: the delay is counted on the scaled clock as it advances,
    // not converted to real time when Destroy is called. At half speed, 0.5 s takes 60 frames of
    // 1/60 s.
    Time::timeScale = 0.5f;
    for (int i = 0; i < 59; ++i) Frame(1.0f / 60.0f);  // 0.49 s scaled
    EXPECT_TRUE(ref);
    // Reaches 62 frames, or about 0.517 s scaled, which leaves a margin for rounding around the
    // 0.5 s limit.
    for (int i = 0; i < 3; ++i) Frame(1.0f / 60.0f);
    EXPECT_FALSE(ref);
}

// ---- Instantiate ----

namespace {
// Carries one field of each kind that copying must handle, and notes in Awake what it could see at
// that moment.
class Linker : public Component {
public:
    int lives = 1;
    Ref<GameObject> inner;  // a node inside the copied tree
    Ref<GameObject> outer;  // an object outside it
    Ref<Linker> peer;       // a component inside the tree
    std::vector<Ref<GameObject>> list;
    // Stays at -1 until Awake runs, so it tells "never woken" from "woken with the default lives",
    // which is 1.
    int awakeLives = -1;
    Vector3 awakePosition;
    void Awake() override {
        awakeLives = lives;
        awakePosition = transform()->position();
    }
    // Lists the five fields that a copy should carry over. The two awake fields are left out
    // because Awake writes them on each instance.
    static void Reflect(ClassBuilder<Linker>& c) {
        c.Field("lives", &Linker::lives).Field("inner", &Linker::inner).Field("outer", &Linker::outer);
        c.Field("peer", &Linker::peer).Field("list", &Linker::list);
    }
};
}  // namespace

TEST_F(Lifecycle, InstantiateCopiesFieldsRemapsInnerReferencesAndWakesBeforeReturning) {
    // The fixture registers only Recorder, so this type has to be registered before its objects
    // are copied.
    Registry::Register<Linker>("Linker");
    // Objects made in a store of their own are templates: adding components to them does not call
    // Awake.
    ObjectStore templates;
    GameObject* root = GameObject::Create("Unit", templates);
    GameObject* head = GameObject::Create("Head", templates);
    head->transform()->SetParent(root->transform());
    head->transform()->SetLocalPosition({0, 2, 0});
    auto* a = root->AddComponent<Linker>();
    auto* b = head->AddComponent<Linker>();
    GameObject* world = GameObject::Create("Elsewhere");
    a->lives = 7;
    // The four kinds of reference: inner and peer point into the tree and must move to the copy,
    // outer points outside and must stay, and list holds one of each.
    a->inner = head;
    a->outer = world;
    a->peer = b;
    a->list = {Ref<GameObject>(head), Ref<GameObject>(world)};
    EXPECT_EQ(a->awakeLives, -1) << "templates get no callbacks";

    GameObject* copy = Instantiate(root, Vector3(10, 0, 0), Quaternion::Euler(0, 90, 0));
    ASSERT_NE(copy, nullptr);
    auto* ca = copy->GetComponent<Linker>();
    GameObject* copyHead = copy->transform()->Find("Head")->gameObject();
    EXPECT_EQ(ca->awakeLives, 7) << "Awake sees the copied fields";
    EXPECT_NEAR(ca->awakePosition.x, 10.0f, 1e-5f) << "Awake sees the final pose";
    EXPECT_EQ(ca->inner.get(), copyHead);
    EXPECT_EQ(ca->outer.get(), world);
    EXPECT_EQ(ca->peer.get(), copyHead->GetComponent<Linker>());
    ASSERT_EQ(ca->list.size(), 2u);
    EXPECT_EQ(ca->list[0].get(), copyHead);
    EXPECT_EQ(ca->list[1].get(), world);
    EXPECT_TRUE(copy->isLive());
    // The head's local offset is (0, 2, 0). Turning the root about y and moving it along x leaves
    // that height unchanged.
    EXPECT_NEAR(copyHead->transform()->position().y, 2.0f, 1e-5f);

    // A live object copies the same way.
    GameObject* again = Instantiate(copy);
    // The copy's inner pointed at its own head, so the second copy must point at its own head in
    // turn, not at the first copy's or the template's.
    EXPECT_EQ(again->GetComponent<Linker>()->inner.get(), again->transform()->Find("Head")->gameObject());
    EXPECT_EQ(Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
}

// The live store leaves a hole where an object went and closes up only once holes are half of it; a
// walk over objects() sees the objects left, in creation order, either way.
TEST_F(Lifecycle, DestroyedObjectsLeaveTheStoreInOrderWithHolesClosedUpInBulk) {
    std::vector<GameObject*> made;
    for (int i = 0; i < 300; ++i) made.push_back(GameObject::Create(std::to_string(i)));
    // objects() on the store walks the objects that remain, while slots() gives the raw array,
    // holes included.
    auto names = [] {
        std::vector<std::string> out;
        for (auto& go : World::Get().objects().objects()) out.push_back(go->name);
        return out;
    };
    auto expect = [&](auto keep) {
        std::vector<std::string> out;
        for (int i = 0; i < 300; ++i)
            if (keep(i)) out.push_back(std::to_string(i));
        return out;
    };
    // Destroys 0, 10, ... 290, which is 30 objects. Their pointers in made dangle after the frame,
    // so the second round skips the multiples of ten.
    for (int i = 0; i < 300; i += 10) Destroy(made[static_cast<std::size_t>(i)]);
    Frame();
    EXPECT_EQ(World::Get().objects().slots().size(), 300u);  // 30 holes: left in place
    EXPECT_EQ(names(), expect([](int i) { return i % 10 != 0; }));
    // Takes another 180 objects, making 210 holes among 300 slots. That is past half, so the array
    // shrinks to the 90 objects left between 200 and 299.
    for (int i = 0; i < 300; ++i)
        if (i % 10 != 0 && i < 200) Destroy(made[static_cast<std::size_t>(i)]);
    Frame();
    EXPECT_EQ(World::Get().objects().slots().size(), 90u);  // more holes than objects: closed up
    EXPECT_EQ(names(), expect([](int i) { return i % 10 != 0 && i >= 200; }));
    World::Get().Reset();
    EXPECT_TRUE(World::Get().objects().objects().empty());
    EXPECT_TRUE(World::Get().objects().slots().empty());
}

TEST_F(Lifecycle, FindAndTagsSeeActiveObjectsOnly) {
    auto* a = GameObject::Create("Canvas");
    auto* b = GameObject::Create("Panel");
    b->transform()->SetParent(a->transform());
    b->tag = "Unit";
    auto* c = GameObject::Create("Panel");
    c->tag = "Unit";
    EXPECT_EQ(GameObject::Find("Canvas/Panel"), b);
    // A leading slash matches root objects only, so the older Panel under Canvas is passed over.
    EXPECT_EQ(GameObject::Find("/Panel"), c);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Unit").size(), 2u);
    // Only the parent is switched off. The child's own flag is untouched, yet lookups by path and
    // by tag leave it out because they go by the state of the whole hierarchy.
    a->SetActive(false);
    EXPECT_EQ(GameObject::Find("Canvas/Panel"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Unit"), c);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Unit").size(), 1u);
}
