/*
 * Ties class names, written as strings, to C++ types in engine::Registry, so that content can ask
 * for a behaviour by name. One function does it in a single pass: it sets the navigation's ground
 * tag, names the WeaponType values, then registers the classes group by group. No registration
 * takes a result from another; the groups are there for the reader. A new behaviour needs both its
 * include and its own Register line before content can name it through this list.
 */
#include "units/UnitsClasses.h"

#include "engine/core/Reflection.h"
#include "engine/nav/NavMesh.h"
#include "units/character/Character.h"
#include "units/character/CrouchCover.h"
#include "units/character/SetAgentRadiusOnAttack.h"
#include "units/character/UnitHealthBar.h"
#include "units/character/WeaponType.h"
#include "units/field/Castle.h"
#include "units/field/EnemyCastleVisuals.h"
#include "units/field/GoldField.h"
#include "units/field/GoldResource.h"
#include "units/field/PlayerCastleVisuals.h"
#include "units/field/RemoveCloseGold.h"
#include "units/field/ResourceBucketVisuals.h"
#include "units/looks/AddRandomMeleeWeapons.h"
#include "units/looks/BloodyMesh.h"
#include "units/looks/DestroyRandom.h"
#include "units/looks/EnemyTail.h"
#include "units/looks/EnemyTailMain.h"
#include "units/looks/HeadLook.h"
#include "units/looks/HeadLookA.h"
#include "units/looks/MaterialsSettings.h"
#include "units/looks/ObjectLookLR.h"
#include "units/looks/RagdollController.h"
#include "units/looks/RandomSprite.h"
#include "units/looks/SetAnimatorAnimationSpeed.h"
#include "units/looks/SetRandomHeight.h"
#include "units/looks/SetRandomMaterial.h"
#include "units/looks/SetRandomMesh.h"
#include "units/looks/SetRandomScale.h"
#include "units/looks/SetRandomSkinnedMesh.h"
#include "units/looks/SpikesRotateOnAttack.h"
#include "units/looks/UnitColors.h"
#include "units/ranged/Arrow.h"
#include "units/ranged/EnergyBall.h"
#include "units/ranged/ExplodeNearEnemy.h"
#include "units/ranged/Grenade.h"
#include "units/ranged/OrientOnDirection.h"
#include "units/ranged/ShootArrowAnimationEvent.h"
#include "units/ranged/ShootEnergyBall.h"
#include "units/ranged/archer.h"
#include "units/sound/AttackSoundAnimationEvent.h"
#include "units/sound/GameSounds.h"
#include "units/sound/PlayLazerRifleSound.h"
#include "units/sound/PlayPlayAttackSoundGroup.h"
#include "units/sound/PlayRifleSound.h"
#include "units/sound/SetRandomAudioAndOffset.h"
#include "units/sound/SoundsGroup.h"
#include "units/sound/SoundsWhenParticlesEmitting.h"
#include "units/timed/ActivateAfterTime.h"
#include "units/timed/DeactivateAfterTime.h"
#include "units/timed/DeleteParticles.h"
#include "units/timed/DestroyAfterTime.h"

namespace kestrune {

// Keeps no done flag, unlike RegisterRangedClasses: each call sets the tag, the enum names and all
// the classes again.
void RegisterUnitsClasses() {
    using engine::Registry;
    // Units walk a mesh built from the battlefield's ground.
    engine::NavMesh::SetGroundTag(Arrow::kGroundTag);

    // The numbers are written out by hand, not taken from the enumerators, so they do not follow
    // when WeaponType is reordered or gains a value in the middle. Content that says "SVD" gets 9
    // and "M4" gets 10, whatever the enum holds by then. Change this table and the enum together.
    Registry::Enum<WeaponType>({{"PistolA", 0},
                                {"PistolB", 1},
                                {"AK47", 2},
                                {"ASKU", 3},
                                {"M249", 4},
                                {"MAC10", 5},
                                {"MP5K", 6},
                                {"ShotgunA", 7},
                                {"ShotgunB", 8},
                                {"SVD", 9},
                                {"M4", 10}});

    // Unit behaviour.
    Registry::Register<Character>("Character");
    // The string is the key that content uses, and the template argument is the class behind it.
    // Renaming the class leaves content working as long as the string stays the same.
    Registry::Register<CrouchCover>("CrouchCover");
    Registry::Register<SetAgentRadiusOnAttack>("SetAgentRadiusOnAttack");

    // Ranged units and projectiles.
    Registry::Register<archer>("archer");
    // The key "archer" just above is lower case like its class, unlike its neighbours; keep that
    // spelling.
    Registry::Register<ShootArrowAnimationEvent>("ShootArrowAnimationEvent");
    // Arrow also supplies kGroundTag for the navigation call above, so its header is needed for
    // more than this line.
    Registry::Register<Arrow>("Arrow");
    Registry::Register<Grenade>("Grenade");
    Registry::Register<EnergyBall>("EnergyBall");
    Registry::Register<ShootEnergyBall>("ShootEnergyBall");
    Registry::Register<ExplodeNearEnemy>("ExplodeNearEnemy");

    // Castles and the gold field.
    Registry::Register<Castle>("Castle");
    // RegisterVisualClasses registers the castle and gold-field classes under the same strings, so
    // a key changed here has to change there too.
    Registry::Register<PlayerCastleVisuals>("PlayerCastleVisuals");
    Registry::Register<EnemyCastleVisuals>("EnemyCastleVisuals");
    Registry::Register<GoldField>("GoldField");
    Registry::Register<GoldResource>("GoldResource");
    Registry::Register<RemoveCloseGold>("RemoveCloseGold");
    Registry::Register<ResourceBucketVisuals>("ResourceBucketVisuals");

    // Unit visual scripts and the colouring by side.
    Registry::Register<SpikesRotateOnAttack>("SpikesRotateOnAttack");
    Registry::Register<SetAnimatorAnimationSpeed>("SetAnimatorAnimationSpeed");
    Registry::Register<SetRandomHeight>("SetRandomHeight");
    Registry::Register<SetRandomMaterial>("SetRandomMaterial");
    // The compiler checks the type but not the string. "SetRandomSkinnedMesh" and "SetRandomMesh"
    // differ by one word, and a swapped pair would still build while giving content the wrong
    // class.
    Registry::Register<SetRandomSkinnedMesh>("SetRandomSkinnedMesh");
    Registry::Register<SetRandomMesh>("SetRandomMesh");
    Registry::Register<SetRandomScale>("SetRandomScale");
    Registry::Register<AddRandomMeleeWeapons>("AddRandomMeleeWeapons");
    Registry::Register<BloodyMesh>("BloodyMesh");
    Registry::Register<ObjectLookLR>("ObjectLookLR");
    Registry::Register<HeadLook>("HeadLook");
    Registry::Register<HeadLookA>("HeadLookA");
    // Grouped with the visual scripts although its header lies in units/ranged.
    Registry::Register<OrientOnDirection>("OrientOnDirection");
    Registry::Register<EnemyTailMain>("EnemyTailMain");
    Registry::Register<EnemyTail>("EnemyTail");
    Registry::Register<RagdollController>("RagdollController");
    Registry::Register<UnitHealthBar>("UnitHealthBar");
    // This RandomSprite comes from units/looks; RegisterVisualClasses uses the same key with the
    // header from view.
    Registry::Register<RandomSprite>("RandomSprite");
    Registry::Register<UnitColors>("UnitColors");
    Registry::Register<MaterialsSettings>("MaterialsSettings");

    // Sounds and timed scripts.
    Registry::Register<GameSounds>("GameSounds");
    Registry::Register<SoundsGroup>("SoundsGroup");
    Registry::Register<SoundsWhenParticlesEmitting>("SoundsWhenParticlesEmitting");
    Registry::Register<SetRandomAudioAndOffset>("SetRandomAudioAndOffset");
    Registry::Register<AttackSoundAnimationEvent>("AttackSoundAnimationEvent");
    Registry::Register<PlayRifleSound>("PlayRifleSound");
    Registry::Register<PlayLazerRifleSound>("PlayLazerRifleSound");
    // The doubled "Play" belongs to the key, as does "Lazer" above; tidying either spelling would
    // cut off content that uses it.
    Registry::Register<PlayPlayAttackSoundGroup>("PlayPlayAttackSoundGroup");
    Registry::Register<DeactivateAfterTime>("DeactivateAfterTime");
    Registry::Register<DeleteParticles>("DeleteParticles");
    Registry::Register<DestroyAfterTime>("DestroyAfterTime");
    // Grouped with the timed scripts although its header lies in units/looks.
    Registry::Register<DestroyRandom>("DestroyRandom");
    Registry::Register<ActivateAfterTime>("ActivateAfterTime");
}

}  // namespace kestrune
