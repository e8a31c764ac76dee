#pragma once
// RenderSystem: the service that knows what there is to draw. Renderers, lights, cameras and particle
// systems join it while they are enabled on an active object (OnEnable) and leave it in OnDisable, so
// after World::Reset it is empty. Each list keeps the order in which its members were enabled; renderers
// and particle systems, of which a battle has tens of thousands, join and leave in constant time.
// It advances particle systems in Subsystem::Animate, on scaled time (a time scale of 0 freezes them),
// many of them on the engine's worker threads.
#include <vector>

#include "engine/core/SlotList.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace engine {

class Light;
class Camera;

class RenderSystem final : public Subsystem {
public:
    static RenderSystem& Get();

    const std::vector<Renderer*>& renderers() const { return _renderers.items(); }
    const std::vector<Light*>& lights() const { return _lights; }
    const std::vector<Camera*>& cameras() const { return _cameras; }
    const std::vector<ParticleSystem*>& particleSystems() const { return _particles.items(); }

    void Add(Renderer* r);
    void Remove(Renderer* r);
    void Add(Light* l);
    void Remove(Light* l);
    void Add(Camera* c);
    void Remove(Camera* c);
    void Add(ParticleSystem* p);
    void Remove(ParticleSystem* p);

    void Animate(float dt) override;
    // Fewest particle systems worth spreading over the threads (tests lower it).
    inline static int minParallelParticles = 64;

private:
    RenderSystem();
    ~RenderSystem() override;
    SlotList<Renderer, &Renderer::_renderSlot> _renderers;
    std::vector<Light*> _lights;
    std::vector<Camera*> _cameras;
    SlotList<ParticleSystem, &ParticleSystem::_renderSlot> _particles;
};

}  // namespace engine
