/*
 * Makes castle, gold-field, unit-visual and scenery behaviours available to content by registering
 * each class in engine::Registry under its name. The names of engine::Space go in first, then the
 * classes in three groups. The function keeps no state of its own and no registration uses the
 * result of another. Many of the keys are also registered by RegisterUnitsClasses, so the two
 * lists have to agree on spelling.
 */
#include "units/VisualClasses.h"

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "units/AddRandomMeleeWeapons.h"
#include "units/BloodyMesh.h"
#include "units/UnitHealthBar.h"
#include "units/Castle.h"
#include "units/EnemyCastleVisuals.h"
#include "units/EnemyTail.h"
#include "units/EnemyTailMain.h"
#include "units/GoldField.h"
#include "units/GoldResource.h"
#include "units/HeadLook.h"
#include "units/HeadLookA.h"
#include "units/ObjectLookLR.h"
#include "units/OrientOnDirection.h"
#include "units/PlayerCastleVisuals.h"
#include "units/RagdollController.h"
#include "units/RemoveCloseGold.h"
#include "units/ResourceBucketVisuals.h"
#include "units/SetAnimatorAnimationSpeed.h"
#include "units/SetRandomHeight.h"
#include "units/SetRandomMaterial.h"
#include "units/SetRandomMesh.h"
#include "units/SetRandomScale.h"
#include "units/SetRandomSkinnedMesh.h"
#include "units/SpikesRotateOnAttack.h"
#include "view/AnimatedSprite.h"
#include "view/Billboard.h"
#include "view/BillboardA.h"
#include "view/LateRotate.h"
#include "view/MoveTransform.h"
#include "view/MoveTransformForward.h"
#include "view/RandomFlipX.h"
#include "view/RandomSprite.h"
#include "view/RandomTranslateY.h"
#include "view/RotateOnStart.h"
#include "view/RotateTransformLocal.h"
#include "view/SimpleRotation.h"
#include "view/SortingOrderScript.h"
#include "view/WaterFade.h"

namespace kestrune {

// The Space numbers are cast from the enumerators, so "World" and "Self" stay right even if the
// enum's values change; just the two strings are fixed by content. With no done flag, a repeated
// call goes through the whole list again.
void RegisterVisualClasses() {
    using engine::Registry;
    // The core names no enum values of its own; MoveTransform's "_space" is written by name.
    Registry::Enum<engine::Space>({{"World", static_cast<int>(engine::Space::World)},
                                   {"Self", static_cast<int>(engine::Space::Self)}});

    // Castles and the gold field.
    Registry::Register<Castle>("Castle");
    // The two visuals classes have separate keys, so content picks the castle's side by the name
    // it writes.
    Registry::Register<PlayerCastleVisuals>("PlayerCastleVisuals");
    Registry::Register<EnemyCastleVisuals>("EnemyCastleVisuals");
    Registry::Register<GoldField>("GoldField");
    Registry::Register<GoldResource>("GoldResource");
    Registry::Register<RemoveCloseGold>("RemoveCloseGold");
    Registry::Register<ResourceBucketVisuals>("ResourceBucketVisuals");

    // Unit visual scripts.
    Registry::Register<SpikesRotateOnAttack>("SpikesRotateOnAttack");
    Registry::Register<SetAnimatorAnimationSpeed>("SetAnimatorAnimationSpeed");
    Registry::Register<SetRandomHeight>("SetRandomHeight");
    Registry::Register<SetRandomMaterial>("SetRandomMaterial");
    Registry::Register<SetRandomSkinnedMesh>("SetRandomSkinnedMesh");
    // Keep string and type paired: nothing at build time notices if this key and
    // "SetRandomSkinnedMesh" trade places.
    Registry::Register<SetRandomMesh>("SetRandomMesh");
    Registry::Register<SetRandomScale>("SetRandomScale");
    Registry::Register<AddRandomMeleeWeapons>("AddRandomMeleeWeapons");
    Registry::Register<BloodyMesh>("BloodyMesh");
    Registry::Register<ObjectLookLR>("ObjectLookLR");
    Registry::Register<HeadLook>("HeadLook");
    // "HeadLook" and "HeadLookA" are two classes with two keys; content written for one does not
    // get the other.
    Registry::Register<HeadLookA>("HeadLookA");
    Registry::Register<OrientOnDirection>("OrientOnDirection");
    Registry::Register<EnemyTailMain>("EnemyTailMain");
    Registry::Register<EnemyTail>("EnemyTail");
    Registry::Register<RagdollController>("RagdollController");
    Registry::Register<UnitHealthBar>("UnitHealthBar");

    // Small scenery behaviours.
    Registry::Register<MoveTransform>("MoveTransform");
    // Also a separate class from MoveTransform above, which is the one that reads the Space names
    // through its "_space" field.
    Registry::Register<MoveTransformForward>("MoveTransformForward");
    Registry::Register<RotateTransformLocal>("RotateTransformLocal");
    Registry::Register<SimpleRotation>("SimpleRotation");
    Registry::Register<LateRotate>("LateRotate");
    Registry::Register<RotateOnStart>("RotateOnStart");
    Registry::Register<RandomFlipX>("RandomFlipX");
    Registry::Register<RandomTranslateY>("RandomTranslateY");
    // Taken from view/RandomSprite.h here, under the same key that RegisterUnitsClasses uses.
    Registry::Register<RandomSprite>("RandomSprite");
    Registry::Register<Billboard>("Billboard");
    Registry::Register<BillboardA>("BillboardA");
    Registry::Register<SortingOrderScript>("SortingOrderScript");
    Registry::Register<WaterFade>("WaterFade");
    Registry::Register<AnimatedSprite>("AnimatedSprite");
}

}  // namespace kestrune
