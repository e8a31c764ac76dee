#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Jobs.h"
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
RenderSystem::RenderSystem() { World::Get().AddSubsystem(this, SubsystemOrder::Render); }
RenderSystem::~RenderSystem() { World::Get().RemoveSubsystem(this); }

void RenderSystem::Add(Renderer* r) { _renderers.Add(r); }
void RenderSystem::Remove(Renderer* r) { _renderers.Remove(r); }
void RenderSystem::Add(Light* l) { AddOnce(_lights, l); }
void RenderSystem::Remove(Light* l) { std::erase(_lights, l); }
void RenderSystem::Add(Camera* c) { AddOnce(_cameras, c); }
void RenderSystem::Remove(Camera* c) { std::erase(_cameras, c); }
void RenderSystem::Add(ParticleSystem* p) { _particles.Add(p); }
void RenderSystem::Remove(ParticleSystem* p) { _particles.Remove(p); }

void RenderSystem::Animate(float dt) {
    // A system's step reads its Transform and writes only its own particles and state, so the systems
    // advance side by side on the worker threads, with the same outcome as one after another.
    const std::vector<ParticleSystem*>& list = _particles.items();
    const int count = static_cast<int>(list.size());
    if (count < minParallelParticles) {
        for (ParticleSystem* p : list) p->Advance(dt);
        return;
    }
    Jobs::ParallelFor(count, std::max(8, count / (Jobs::threadCount() * 4)), [&](int begin, int end, int) {
        for (int i = begin; i < end; ++i) list[static_cast<std::size_t>(i)]->Advance(dt);
    });
}

}  // namespace engine
