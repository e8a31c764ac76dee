// The JSON that content writes for clips and controllers, read through the registry as the content store
// reads it.
#include "AnimTestSupport.h"

using namespace engine;
using namespace animtest;

namespace {

// Stands in for the context that looks up object references. The JSON in these tests holds none,
// so a reader that asks for one by mistake ends in an exception.
class NoReferences : public ReadContext {
public:
    Object* Resolve(const Json&, const std::function<bool(Object*)>&, const char*) override {
        throw ContentError("no references here");
    }
};

class ContentFormatTest : public AnimTest {};

// Goes through the registry instead of setting members directly: the class is found by name, each
// JSON key is matched to a field, and that field's reader writes into the component. A field that
// is renamed or not registered therefore fails here.
TEST_F(ContentFormatTest, AnimationFieldsReadFromJson) {
    const ClassInfo* info = Registry::Find("Animation");
    ASSERT_NE(info, nullptr);
    Json fields = Json::parse(R"({
        "clips": [{"name": "Attacking", "length": 0.8, "wrapMode": "PingPong", "speed": 1.5,
                   "events": [{"time": 0.4, "function": "Say", "intParameter": 2, "floatParameter": 0.5,
                               "stringParameter": "hey"}]}],
        "clip": "Attacking",
        "playAutomatically": false})");
    GameObject* go = GameObject::Create("Unit");
    auto* a = go->AddComponent<Animation>();
    NoReferences ctx;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const FieldInfo* f = info->FindField(it.key());
        // Stops the test before a null field is used and prints the key that has no match.
        ASSERT_NE(f, nullptr) << it.key();
        f->read(a, it.value(), ctx);
    }
    const AnimationClip* c = a->GetClip("Attacking");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->wrapMode, WrapMode::PingPong);
    EXPECT_FLOAT_EQ(c->length, 0.8f);
    EXPECT_FLOAT_EQ(c->speed, 1.5f);
    ASSERT_EQ(c->events.size(), 1u);
    EXPECT_EQ(c->events[0].functionName, "Say");
    EXPECT_EQ(c->events[0].intParameter, 2);
    EXPECT_EQ(c->events[0].stringParameter, "hey");
    EXPECT_EQ(a->clip, "Attacking");
    EXPECT_FALSE(a->playAutomatically);

    // An unknown wrap mode must raise an error and not fall back to a default, so that a typing
    // mistake in content is noticed.
    EXPECT_THROW(info->FindField("clips")->read(a, Json::parse(R"([{"name": "X", "wrapMode": "Forever"}])"), ctx),
                 ContentError);
}

// Asset kinds are read by a function that builds a whole new object, unlike component fields,
// which are filled into an existing one. The result comes back as a plain Object, so the cast also
// checks that the kind gave the right class.
TEST_F(ContentFormatTest, ControllerAssetReadsFromJson) {
    const AssetReader* reader = Registry::FindAssetKind("AnimatorController");
    ASSERT_NE(reader, nullptr);
    NoReferences ctx;
    // Owns the controller until the test ends; the pointer cast from it below, which the animator
    // plays, is borrowed. The "Go" parameter leaves out its default, and the second transition
    // shows the exit time keys.
    std::unique_ptr<Object> asset = (*reader)(Json::parse(R"({
        "kind": "AnimatorController",
        "states": [{"name": "Idle", "length": 1.0, "loop": true},
                   {"name": "Attack", "length": 0.5, "loop": true, "speed": 2.0,
                    "events": [{"time": 0.25, "function": "Hit"}]}],
        "defaultState": "Idle",
        "parameters": [{"name": "Attacking", "type": "Bool", "default": false},
                       {"name": "Go", "type": "Trigger"}],
        "transitions": [{"from": "Any", "to": "Attack", "conditions": [{"parameter": "Attacking", "value": true}]},
                        {"from": "Attack", "to": "Idle", "conditions": [{"parameter": "Attacking", "value": false}],
                         "hasExitTime": true, "exitTime": 1.0}]})"),
                                              ctx);
    auto* ctrl = dynamic_cast<AnimatorController*>(asset.get());
    ASSERT_NE(ctrl, nullptr);
    ASSERT_EQ(ctrl->states.size(), 2u);
    EXPECT_TRUE(ctrl->states[1].loop);
    EXPECT_EQ(ctrl->states[1].events[0].functionName, "Hit");
    EXPECT_EQ(ctrl->parameters[1].type, AnimatorParameterType::Trigger);
    ASSERT_EQ(ctrl->transitions.size(), 2u);
    EXPECT_EQ(ctrl->transitions[0].from, "Any");
    EXPECT_TRUE(ctrl->transitions[1].hasExitTime);

    // Plays the controller as read, which shows that names in states, parameters and transitions
    // fit together: "Attacking" starts false, and setting it takes the "Any" transition to
    // "Attack" within one frame.
    Animator* a = GameObject::Create("Unit")->AddComponent<Animator>();
    a->controller = ctrl;
    a->SetBool("Attacking", true);
    RunFrames(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Attack"));

    // A state whose name key is misspelt must make the read throw, not produce a state without a
    // name.
    EXPECT_THROW((*reader)(Json::parse(R"({"kind": "AnimatorController", "states": [{"nam": "Idle"}]})"), ctx),
                 ContentError);
}

}  // namespace
