#pragma once
namespace engine {
// Registers the animation classes (Animation, Animator), the AnimatorController asset kind and the
// enums WrapMode and AnimatorParameterType by name. Idempotent.
void RegisterAnimModule();
}  // namespace engine
