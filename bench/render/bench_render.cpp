// Frame time of the battle view under the GL renderer: the game's field (ground, road, camp with its fire
// light, the first background's hills and trees, the sun with its shadows) seen by the battle camera at
// 1280 × 720, with N unit bodies from the shipped templates (the "Model" subtree of knights, shield
// knights, archers, riflemen, cavalry, giants, zombies and bots, running) spread over the screen from
// the front to the horizon. A frame is World::Frame (the clips pose the bodies), SceneRenderer::Render and
// glFinish (so that a software rasteriser's work is counted). Needs a display (run under xvfb-run when
// there is none); skipped without one.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/app/App.h"
#include "engine/content/ResourceStore.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/render/gl/SceneRenderer.h"
#include "game/Game.h"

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

GameObject* Place(const char* templatePath) {
    GameObject* t = ResourceStore::LoadTemplate(templatePath);
    return t ? Instantiate(t) : nullptr;
}

struct Battle {
    bool ok = false;

    explicit Battle(int units) {
        static const bool installed = [] {
            app::RegisterEngineModules();
            kestrune::RegisterGameClasses();
            return InstallContent(KESTRUNE_CONTENT_DIR);
        }();
        World::Get().Reset();
        RenderSettings::Reset();
        Screen::width = kWidth;
        Screen::height = kHeight;
        if (!installed || !Place("Game/Battlefield") || !Place("Backgrounds/Background0")) return;

        // The battle camera where the rig puts it (the rig itself brings the game's menus and controls).
        GameObject* rig = ResourceStore::LoadTemplate("Game/CameraRig");
        Transform* shot = rig ? rig->transform()->Find("Rig/Main Camera") : nullptr;
        const Camera* lens = shot ? shot->gameObject()->GetComponent<Camera>() : nullptr;
        if (!lens) return;
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = Camera::kMainCameraTag;
        cam->transform()->SetPositionAndRotation(shot->position(), shot->rotation());
        Camera* camera = cam->AddComponent<Camera>();
        camera->fieldOfView = lens->fieldOfView;
        camera->farClipPlane = lens->farClipPlane;
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = lens->backgroundColor;

        // Two armies meeting at the front, one body every 1.6 m: the grid points nearest the front line
        // whose body shows whole on screen, the player's side facing the enemy's.
        const char* kinds[] = {"Units/Knight",        "Units/ShieldKnight", "Units/Archer",   "Units/Rifleman",
                               "Units/GoblinCavalry", "Units/GiantZombie",  "Units/ZombieB1", "Units/Bot"};
        std::vector<const GameObject*> models;
        for (const char* k : kinds) {
            GameObject* t = ResourceStore::LoadTemplate(k);
            Transform* model = t ? t->transform()->Find("Model") : nullptr;
            if (!model) return;
            models.push_back(model->gameObject());
        }
        const Vector3 front(-505, 0, 30);
        auto inView = [&](const Vector3& p) {
            for (const Vector3& q : {p, p + Vector3(0, 2, 0)}) {
                const Vector3 s = camera->WorldToScreenPoint(q);
                if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > kWidth || s.y > kHeight) return false;
            }
            return true;
        };
        std::vector<Vector3> spots;
        for (float x = front.x - 70; x <= front.x + 70; x += 1.6f)
            for (float z = front.z - 70; z <= front.z + 70; z += 1.6f)
                if (inView({x, 0, z})) spots.push_back({x, 0, z});
        std::sort(spots.begin(), spots.end(), [&](const Vector3& a, const Vector3& b) {
            return Vector3::Distance(a, front) < Vector3::Distance(b, front);
        });
        if (spots.size() < static_cast<std::size_t>(units)) return;
        for (int i = 0; i < units; ++i) {
            const Vector3 feet = spots[static_cast<std::size_t>(i)];
            GameObject* body = Instantiate(models[static_cast<std::size_t>(i) % models.size()], feet,
                                           Quaternion::Euler(0, feet.x < front.x ? 90.0f : -90.0f, 0));
            if (auto* anim = body->GetComponent<Animation>()) anim->Play("Running");
        }
        ok = true;
    }
    ~Battle() { World::Get().Reset(); }
};

// One battle of state.range(0) units, drawn each iteration into a viewport of `width` × `height`, with
// state.range(1) shadow cascades at the default shadow distance (0: shadows off) and state.range(2)
// samples of anti-aliasing (0: none).
void DrawBattle(benchmark::State& state, int width, int height) {
    render::OffscreenContext* context = Context();
    if (!context) {
        state.SkipWithError("no display or no OpenGL 3.3 context");
        return;
    }
    context->Bind();
    Battle battle(static_cast<int>(state.range(0)));
    if (!battle.ok) {
        state.SkipWithError("the content did not load, or the ground in view has no room for the units");
        return;
    }
    QualitySettings::Reset();
    QualitySettings::antiAliasing = static_cast<int>(state.range(2));
    QualitySettings::shadowCascades = static_cast<int>(std::max<std::int64_t>(state.range(1), 1));
    if (state.range(1) == 0) QualitySettings::shadowDistance = 0.0f;
    render::SceneRenderer renderer;
    // The first frames build the rasteriser's shader variants: not part of a frame's cost.
    for (int i = 0; i < 8; ++i) {
        World::Get().Frame(1.0f / 60.0f);
        renderer.Render(width, height);
        glFinish();
    }
    // The CPU time of every thread of the process, the rasteriser's workers included: on a shared machine
    // the steadier figure of how much work a frame is.
    timespec cpu0{}, cpu1{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu0);
    for (auto _ : state) {
        World::Get().Frame(1.0f / 60.0f);
        renderer.Render(width, height);
        glFinish();
    }
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu1);
    const double cpuMs = (static_cast<double>(cpu1.tv_sec - cpu0.tv_sec) * 1e3 +
                          static_cast<double>(cpu1.tv_nsec - cpu0.tv_nsec) * 1e-6);
    state.counters["allCpuMs"] =
        cpuMs / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["draws"] = renderer.stats().drawCalls;
    state.counters["instances"] = renderer.stats().meshInstances;
    state.counters["quads"] = renderer.stats().quads;
    state.counters["shadowCasters"] = renderer.stats().shadowCasters;
    state.counters["samples"] = renderer.stats().samples;
    QualitySettings::Reset();
}

void BM_BattleFrame(benchmark::State& state) { DrawBattle(state, kWidth, kHeight); }
BENCHMARK(BM_BattleFrame)
    ->ArgNames({"units", "cascades", "msaa"})
    ->Args({400, 2, 2})
    ->Args({400, 0, 2})
    ->Args({400, 2, 0})
    ->Args({400, 0, 0})
    ->Args({2000, 2, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same frame into a 1 × 1 viewport: everything but filling pixels (the CPU side, vertex shading, the
// shadow maps).
void BM_BattleFrameNoFill(benchmark::State& state) { DrawBattle(state, 1, 1); }
BENCHMARK(BM_BattleFrameNoFill)
    ->ArgNames({"units", "cascades", "msaa"})
    ->Args({400, 2, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
