/*
 * Registers the names content uses for sound and timed scripts, the music and frame-rate classes
 * and the battle manager, along with the text names of the WeaponType values. The enum goes first,
 * so its names are known before any of the component classes is registered. Each later line pairs
 * one class with its content name.
 */
#include "meta/SoundClasses.h"

#include "battle/Manager.h"
#include "engine/core/Reflection.h"
#include "meta/CreateMusic.h"
#include "meta/DontDestroyOnLoad.h"
#include "meta/GameMusic.h"
#include "meta/GameSounds.h"
#include "meta/HUDFPS.h"
#include "meta/PlaySoundsAtInterval.h"
#include "units/ActivateAfterTime.h"
#include "units/AttackSoundAnimationEvent.h"
#include "units/DeactivateAfterTime.h"
#include "units/DeleteParticles.h"
#include "units/DestroyAfterTime.h"
#include "units/DestroyRandom.h"
#include "units/PlayLazerRifleSound.h"
#include "units/PlayPlayAttackSoundGroup.h"
#include "units/PlayRifleSound.h"
#include "units/SetRandomAudioAndOffset.h"
#include "units/SoundsGroup.h"
#include "units/SoundsWhenParticlesEmitting.h"
#include "units/WeaponType.h"

namespace kestrune {

void RegisterSoundClasses() {
    using engine::Registry;
    // Maps each name to the number of its WeaponType value, so "AK47" stands for 2 and "SVD" for
    // 9. The numbers are written out by hand and do not follow the enum by themselves: a change to
    // WeaponType's values has to be repeated here.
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

    // Unit sound and timed scripts.
    Registry::Register<SoundsGroup>("SoundsGroup");
    Registry::Register<SoundsWhenParticlesEmitting>("SoundsWhenParticlesEmitting");
    Registry::Register<SetRandomAudioAndOffset>("SetRandomAudioAndOffset");
    Registry::Register<AttackSoundAnimationEvent>("AttackSoundAnimationEvent");
    Registry::Register<PlayRifleSound>("PlayRifleSound");
    // The spelling is part of the key, here and in PlayPlayAttackSoundGroup below: content must
    // use exactly this string, so tidying it would break the match.
    Registry::Register<PlayLazerRifleSound>("PlayLazerRifleSound");
    Registry::Register<PlayPlayAttackSoundGroup>("PlayPlayAttackSoundGroup");
    Registry::Register<DeactivateAfterTime>("DeactivateAfterTime");
    Registry::Register<DeleteParticles>("DeleteParticles");
    Registry::Register<DestroyAfterTime>("DestroyAfterTime");
    Registry::Register<DestroyRandom>("DestroyRandom");
    Registry::Register<ActivateAfterTime>("ActivateAfterTime");

    // Sound board, music and frame rate.
    Registry::Register<GameSounds>("GameSounds");
    Registry::Register<GameMusic>("GameMusic");
    Registry::Register<CreateMusic>("CreateMusic");
    Registry::Register<DontDestroyOnLoad>("DontDestroyOnLoad");
    Registry::Register<PlaySoundsAtInterval>("PlaySoundsAtInterval");
    // FPSCounter is not in this group; RegisterMetaClasses registers it.
    Registry::Register<HUDFPS>("HUDFPS");

    // The part of the campaign battle manager that units use; the battle-flow work completes it (the level
    // flow's GameController registers with its own group).
    Registry::Register<Manager>("Manager");
}

}  // namespace kestrune
