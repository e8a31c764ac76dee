#include "units/UnitsClasses.h"

#include "engine/core/Reflection.h"
#include "engine/nav/NavMesh.h"
#include "units/ActivateAfterTime.h"
#include "units/AddRandomMeleeWeapons.h"
#include "units/Arrow.h"
#include "units/AttackSoundAnimationEvent.h"
#include "units/BloodyMesh.h"
#include "units/Castle.h"
#include "units/Character.h"
#include "units/CrouchCover.h"
#include "units/DeactivateAfterTime.h"
#include "units/DeleteParticles.h"
#include "units/DestroyAfterTime.h"
#include "units/DestroyRandom.h"
#include "units/EnemyCastleVisuals.h"
#include "units/EnemyTail.h"
#include "units/EnemyTailMain.h"
#include "units/EnergyBall.h"
#include "units/ExplodeNearEnemy.h"
#include "units/GameSounds.h"
#include "units/GoldField.h"
#include "units/GoldResource.h"
#include "units/Grenade.h"
#include "units/HeadLook.h"
#include "units/HeadLookA.h"
#include "units/MaterialsSettings.h"
#include "units/ObjectLookLR.h"
#include "units/OrientOnDirection.h"
#include "units/PlayLazerRifleSound.h"
#include "units/PlayPlayAttackSoundGroup.h"
#include "units/PlayRifleSound.h"
#include "units/PlayerCastleVisuals.h"
#include "units/RagdollController.h"
#include "units/RandomSprite.h"
#include "units/RemoveCloseGold.h"
#include "units/ResourceBucketVisuals.h"
#include "units/SetAgentRadiusOnAttack.h"
#include "units/SetAnimatorAnimationSpeed.h"
#include "units/SetRandomAudioAndOffset.h"
#include "units/SetRandomHeight.h"
#include "units/SetRandomMaterial.h"
#include "units/SetRandomMesh.h"
#include "units/SetRandomScale.h"
#include "units/SetRandomSkinnedMesh.h"
#include "units/ShootArrowAnimationEvent.h"
#include "units/ShootEnergyBall.h"
#include "units/SoundsGroup.h"
#include "units/SoundsWhenParticlesEmitting.h"
#include "units/SpikesRotateOnAttack.h"
#include "units/UnitColors.h"
#include "units/UnitHealthBar.h"
#include "units/WeaponType.h"
#include "units/archer.h"

namespace kestrune {

void RegisterUnitsClasses() {
    using engine::Registry;
    // Units walk a mesh built from the battlefield's ground.
    engine::NavMesh::SetGroundTag(Arrow::kGroundTag);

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
    Registry::Register<CrouchCover>("CrouchCover");
    Registry::Register<SetAgentRadiusOnAttack>("SetAgentRadiusOnAttack");

    // Ranged units and projectiles.
    Registry::Register<archer>("archer");
    Registry::Register<ShootArrowAnimationEvent>("ShootArrowAnimationEvent");
    Registry::Register<Arrow>("Arrow");
    Registry::Register<Grenade>("Grenade");
    Registry::Register<EnergyBall>("EnergyBall");
    Registry::Register<ShootEnergyBall>("ShootEnergyBall");
    Registry::Register<ExplodeNearEnemy>("ExplodeNearEnemy");

    // Castles and the gold field.
    Registry::Register<Castle>("Castle");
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
    Registry::Register<SetRandomSkinnedMesh>("SetRandomSkinnedMesh");
    Registry::Register<SetRandomMesh>("SetRandomMesh");
    Registry::Register<SetRandomScale>("SetRandomScale");
    Registry::Register<AddRandomMeleeWeapons>("AddRandomMeleeWeapons");
    Registry::Register<BloodyMesh>("BloodyMesh");
    Registry::Register<ObjectLookLR>("ObjectLookLR");
    Registry::Register<HeadLook>("HeadLook");
    Registry::Register<HeadLookA>("HeadLookA");
    Registry::Register<OrientOnDirection>("OrientOnDirection");
    Registry::Register<EnemyTailMain>("EnemyTailMain");
    Registry::Register<EnemyTail>("EnemyTail");
    Registry::Register<RagdollController>("RagdollController");
    Registry::Register<UnitHealthBar>("UnitHealthBar");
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
    Registry::Register<PlayPlayAttackSoundGroup>("PlayPlayAttackSoundGroup");
    Registry::Register<DeactivateAfterTime>("DeactivateAfterTime");
    Registry::Register<DeleteParticles>("DeleteParticles");
    Registry::Register<DestroyAfterTime>("DestroyAfterTime");
    Registry::Register<DestroyRandom>("DestroyRandom");
    Registry::Register<ActivateAfterTime>("ActivateAfterTime");
}

}  // namespace kestrune
