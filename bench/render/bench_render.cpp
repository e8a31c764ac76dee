// Frame time of a battle view under the GL renderer: N unit-like objects (a humanoid body with one of four
// team materials, and a health-bar sprite above each) on a ground plane, seen whole by a 1280 × 720
// camera. A frame is World::Frame, SceneRenderer::Render and glFinish (so that a software rasteriser's
// work is counted). Needs a display (run under xvfb-run when there is none); skipped without one.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Module.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/render/gl/SceneRenderer.h"

namespace {

using namespace engine;

constexpr int kWidth = 1280, kHeight = 720;

render::OffscreenContext* Context() {
    static std::unique_ptr<render::OffscreenContext> context = [] {
        auto c = std::make_unique<render::OffscreenContext>();
        if (!c->Open(kWidth, kHeight)) c.reset();
        return c;
    }();
    return context.get();
}

struct Battle {
    std::vector<std::unique_ptr<Material>> materials;
    Sprite bar;

    explicit Battle(int units) {
        RegisterRenderModule();
        World::Get().Reset();
        RenderSettings::Reset();
        RenderSettings::fog = true;
        RenderSettings::fogMode = FogMode::Linear;
        RenderSettings::fogStartDistance = 40.0f;
        RenderSettings::fogEndDistance = 150.0f;
        Screen::width = kWidth;
        Screen::height = kHeight;

        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = Camera::kMainCameraTag;
        cam->transform()->SetPositionAndRotation({0, 38, -52}, Quaternion::Euler(38, 0, 0));
        cam->AddComponent<Camera>()->clearFlags = CameraClearFlags::SolidColor;
        auto* sun = GameObject::Create("Sun")->AddComponent<Light>();
        sun->type = LightType::Directional;
        sun->shadows = LightShadows::Soft;
        sun->transform()->SetRotation(Quaternion::Euler(50, -30, 0));

        for (Color c : {Color::red, Color::blue, Color::green, Color::yellow}) {
            materials.push_back(std::make_unique<Material>());
            materials.back()->color = c;
        }
        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->SetLocalScale({8, 1, 6});
        ground->AddComponent<MeshFilter>()->sharedMesh = Mesh::Builtin("Plane");
        auto* groundRenderer = ground->AddComponent<MeshRenderer>();
        groundRenderer->sharedMaterial = materials[2].get();
        groundRenderer->shadowCastingMode = ShadowCastingMode::Off;

        bar.shape = SpriteShape::Bar;
        bar.size = {1.2f, 0.25f};
        const int columns = static_cast<int>(std::ceil(std::sqrt(units * 1.5)));
        for (int i = 0; i < units; ++i) {
            GameObject* unit = GameObject::Create("Unit");
            float x = -36.0f + 72.0f * static_cast<float>(i % columns) / static_cast<float>(columns);
            float z = -24.0f + 48.0f * static_cast<float>(i / columns) * 1.5f / static_cast<float>(columns);
            unit->transform()->SetPositionAndRotation({x, 0, z}, Quaternion::Euler(0, i % 2 ? 0.0f : 180.0f, 0));
            unit->AddComponent<MeshFilter>()->sharedMesh = Mesh::Builtin("Humanoid");
            unit->AddComponent<MeshRenderer>()->sharedMaterial = materials[static_cast<std::size_t>(i % 2)].get();
            GameObject* health = GameObject::Create("HealthBar");
            health->transform()->SetParent(unit->transform(), false);
            health->transform()->SetLocalPosition({0, 2.2f, 0});
            auto* sr = health->AddComponent<SpriteRenderer>();
            sr->sprite = &bar;
            sr->color = Color::green;
            sr->sortingOrder = 1;
        }
    }
    ~Battle() { World::Get().Reset(); }
};

// One battle of state.range(0) units, drawn each iteration into a viewport of `width` × `height`, with
// 2× anti-aliasing and state.range(1) shadow cascades (0: shadows off).
void DrawBattle(benchmark::State& state, int width, int height) {
    render::OffscreenContext* context = Context();
    if (!context) {
        state.SkipWithError("no display or no OpenGL 3.3 context");
        return;
    }
    context->Bind();
    Battle battle(static_cast<int>(state.range(0)));
    QualitySettings::Reset();
    QualitySettings::antiAliasing = std::getenv("BENCH_AA") ? std::atoi(std::getenv("BENCH_AA")) : 2;
    QualitySettings::shadowDistance = 150.0f;
    QualitySettings::shadowCascades = static_cast<int>(std::max<std::int64_t>(state.range(1), 1));
    if (state.range(1) == 0) QualitySettings::shadowDistance = 0.0f;
    render::SceneRenderer renderer;
    for (auto _ : state) {
        World::Get().Frame(1.0f / 60.0f);
        renderer.Render(width, height);
        glFinish();
    }
    state.counters["draws"] = renderer.stats().drawCalls;
    state.counters["instances"] = renderer.stats().meshInstances;
    state.counters["quads"] = renderer.stats().quads;
    state.counters["shadowCasters"] = renderer.stats().shadowCasters;
    state.counters["samples"] = renderer.stats().samples;
    QualitySettings::Reset();
}

void BM_BattleFrame(benchmark::State& state) { DrawBattle(state, kWidth, kHeight); }
BENCHMARK(BM_BattleFrame)
    ->ArgNames({"units", "cascades"})
    ->Args({400, 2})
    ->Args({400, 0})
    ->Args({2000, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same frame into a 1 × 1 viewport: everything but filling pixels (the CPU side, vertex shading).
void BM_BattleFrameNoFill(benchmark::State& state) { DrawBattle(state, 1, 1); }
BENCHMARK(BM_BattleFrameNoFill)
    ->ArgNames({"units", "cascades"})
    ->Args({2000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
