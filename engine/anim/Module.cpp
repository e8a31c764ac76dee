/*
 * Gives the engine's Registry the animation module's names: its enums' text values, two components
 * and one asset kind. Everything happens inside a single static initializer.
 */
#include "engine/anim/Module.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"

namespace engine {

void RegisterAnimModule() {
    // A function-local static runs its lambda on the first call only, so later calls register
    // nothing twice.
    static const bool done = [] {
        Registry::Enum<WrapMode>({{"Once", static_cast<int>(WrapMode::Once)},
                                  {"Loop", static_cast<int>(WrapMode::Loop)},
                                  {"PingPong", static_cast<int>(WrapMode::PingPong)},
                                  {"ClampForever", static_cast<int>(WrapMode::ClampForever)}});
        Registry::Enum<AnimatorParameterType>({{"Bool", static_cast<int>(AnimatorParameterType::Bool)},
                                               {"Trigger", static_cast<int>(AnimatorParameterType::Trigger)}});
        // Indices run in groups of three, position 0 to 2, rotation 3 to 5, scale 6 to 8;
        // "rotation.y" is 4. They are plain literals, so the compiler does not check them against
        // AnimatedProperty.
        Registry::Enum<AnimatedProperty>({{"position.x", 0},
                                          {"position.y", 1},
                                          {"position.z", 2},
                                          {"rotation.x", 3},
                                          {"rotation.y", 4},
                                          {"rotation.z", 5},
                                          {"scale.x", 6},
                                          {"scale.y", 7},
                                          {"scale.z", 8}});
        Registry::Register<Animation>("Animation");
        Registry::Register<Animator>("Animator");
        Registry::RegisterAsset<AnimatorController>("AnimatorController");
        return true;
    }();
    (void)done;
}

}  // namespace engine
