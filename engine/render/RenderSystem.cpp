#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/render/ParticleSystem.h"

namespace engine {

namespace {
template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
}  // namespace

RenderSystem& RenderSystem::Get() {
    static RenderSystem system;
    return system;
}

// Drawing comes after the simulations; particles move with the animation step.
RenderSystem::RenderSystem() { World::Get().AddSubsystem(this, 100); }
RenderSystem::~RenderSystem() { World::Get().RemoveSubsystem(this); }

void RenderSystem::Add(Renderer* r) { AddOnce(_renderers, r); }
void RenderSystem::Remove(Renderer* r) { std::erase(_renderers, r); }
void RenderSystem::Add(Light* l) { AddOnce(_lights, l); }
void RenderSystem::Remove(Light* l) { std::erase(_lights, l); }
void RenderSystem::Add(Camera* c) { AddOnce(_cameras, c); }
void RenderSystem::Remove(Camera* c) { std::erase(_cameras, c); }
void RenderSystem::Add(ParticleSystem* p) { AddOnce(_particles, p); }
void RenderSystem::Remove(ParticleSystem* p) {
    std::erase(_particles, p);
    ++_particleRemovals;
}

void RenderSystem::Animate(float dt) {
    // A system may stop or disable another (or itself) while it advances.
    // Only after a removal does a system of the copy need looking up (the lookup is linear).
    std::vector<ParticleSystem*> list = _particles;
    const std::uint64_t removals = _particleRemovals;
    for (ParticleSystem* p : list)
        if (_particleRemovals == removals || std::find(_particles.begin(), _particles.end(), p) != _particles.end())
            p->Advance(dt);
}

}  // namespace engine
