/*
 * Checks that physics types can be found by name in the registry, with their base class, fields
 * and enum values, and that copying an object tree makes a joint refer to the body inside the
 * copy. Both tests use the shared physics fixture, which registers the module and resets the world
 * before each one.
 */
#include "engine/physics/CharacterJoint.h"
#include "tests/engine/physics/PhysicsTestUtil.h"

namespace physics_test {
namespace {

class ModuleTest : public PhysicsTest {};

// Content creates physics components by class and field name, and copies them with Instantiate.
TEST_F(ModuleTest, ClassesFieldsAndEnumsAreRegistered) {
    RegisterPhysicsModule();  // twice is fine
    const ClassInfo* collider = Registry::Find("Collider");
    ASSERT_NE(collider, nullptr);
    for (const char* name : {"BoxCollider", "SphereCollider", "CapsuleCollider"}) {
        const ClassInfo* info = Registry::Find(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_TRUE(info->IsA(collider)) << name;
    }
    EXPECT_NE(Registry::Find("BoxCollider")->FindField("size"), nullptr);
    EXPECT_NE(Registry::Find("CapsuleCollider")->FindField("direction"), nullptr);
    EXPECT_NE(Registry::Find("Rigidbody")->FindField("isKinematic"), nullptr);
    EXPECT_NE(Registry::Find("CharacterJoint")->FindField("connectedBody"), nullptr);
    const auto& forceModes = Registry::EnumTable<ForceMode>().values;
    // Enum values are stored as pairs of name and number, so this pins the spelling and the value
    // of Impulse together.
    EXPECT_NE(std::find(forceModes.begin(), forceModes.end(), std::pair<std::string, int>{"Impulse", 1}),
              forceModes.end());
}

TEST_F(ModuleTest, InstantiatedRagdollKeepsItsJointInsideTheCopy) {
    GameObject* root = GameObject::Create("ragdoll");
    auto* torso = root->AddComponent<Rigidbody>();
    root->AddComponent<BoxCollider>()->isTrigger = false;
    GameObject* limb = GameObject::Create("limb");
    limb->transform()->SetParent(root->transform(), false);
    limb->transform()->SetLocalPosition({0, -1, 0});
    limb->AddComponent<Rigidbody>();
    limb->AddComponent<SphereCollider>();
    limb->AddComponent<CharacterJoint>()->connectedBody = torso;

    GameObject* copy = Instantiate(root, {10, 0, 0}, Quaternion::identity);
    auto* joint = copy->transform()->Find("limb")->gameObject()->GetComponent<CharacterJoint>();
    ASSERT_NE(joint, nullptr);
    // The original joint points at the torso of the tree being copied. The copy has to point at
    // its own torso; a plain pointer copy would tie the new limb to the old ragdoll.
    EXPECT_EQ(joint->connectedBody.get(), copy->GetComponent<Rigidbody>());
    // The joint and the collider's body are looked at after a step, once the simulation has taken
    // in the copied components.
    Step();
    EXPECT_TRUE(joint->isConnected());
    EXPECT_EQ(copy->GetComponent<BoxCollider>()->attachedRigidbody(), copy->GetComponent<Rigidbody>());
}

}  // namespace
}  // namespace physics_test
