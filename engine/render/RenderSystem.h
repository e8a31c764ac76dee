#pragma once
// RenderSystem: the service that knows what there is to draw. Renderers, lights, cameras and particle
// systems join it while they are enabled on an active object (OnEnable) and leave it in OnDisable, so
// after World::Reset it is empty. Each list keeps the order in which its members were enabled.
// It advances particle systems in Subsystem::Animate, on scaled time (a time scale of 0 freezes them).
#include <cstdint>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class Renderer;
class Light;
class Camera;
class ParticleSystem;

class RenderSystem final : public Subsystem {
public:
    static RenderSystem& Get();

    const std::vector<Renderer*>& renderers() const { return _renderers; }
    const std::vector<Light*>& lights() const { return _lights; }
    const std::vector<Camera*>& cameras() const { return _cameras; }
    const std::vector<ParticleSystem*>& particleSystems() const { return _particles; }

    void Add(Renderer* r);
    void Remove(Renderer* r);
    void Add(Light* l);
    void Remove(Light* l);
    void Add(Camera* c);
    void Remove(Camera* c);
    void Add(ParticleSystem* p);
    void Remove(ParticleSystem* p);

    void Animate(float dt) override;

private:
    RenderSystem();
    ~RenderSystem() override;
    std::vector<Renderer*> _renderers;
    std::vector<Light*> _lights;
    std::vector<Camera*> _cameras;
    std::vector<ParticleSystem*> _particles;
    std::uint64_t _particleRemovals = 0;
};

}  // namespace engine
