#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/Drivers.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInput.h"
#include "engine/render/gl/GlContext.h"

#if KESTRUNE_HAVE_RENDER_MODULE
#include "engine/render/QualitySettings.h"
#endif

#if KESTRUNE_HAVE_RENDER_GL
#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/Screenshot.h"
#if KESTRUNE_HAVE_UI_MODULE && KESTRUNE_HAVE_IMGUI_RENDERER
#include <imgui.h>

#include "engine/render/gl/ImGuiRenderer.h"
#include "engine/ui/DrawLists.h"
#define KESTRUNE_WINDOW_DRAWS_UI 1
#endif
#endif

namespace engine::app::detail {

namespace {

constexpr Color kDefaultClearColor{0.19f, 0.19f, 0.2f, 1.0f};
constexpr float kFirstFrameSeconds = 1.0f / 60.0f;

// The seams of App.h, set by whoever draws in the window and read here each frame.
struct Hooks {
    std::function<Color()> clearColor;
    std::function<void(int, int)> draw;
    std::function<void(const void*)> event;
};
Hooks& hooks() {
    static Hooks h;
    return h;
}

#if KESTRUNE_HAVE_RENDER_GL
// The picture when no draw hook is set: the main camera's view, then the UI on top. Lives while the
// window's context does.
class DefaultView {
public:
    Color ClearColor() const { return render::SceneRenderer::ClearColor(kDefaultClearColor); }
    void Draw(int w, int h) {
        _scene.Render(w, h);
#if KESTRUNE_WINDOW_DRAWS_UI
        ui::BuildDrawLists(w, h);
        _ui.Render(ImGui::GetDrawData());
#endif
    }

private:
    render::SceneRenderer _scene;
#if KESTRUNE_WINDOW_DRAWS_UI
    render::ImGuiRenderer _ui;
#endif
};

bool SaveScreenshot(const std::string& path) { return render::SaveScreenshot(path); }
#else
class DefaultView {
public:
    Color ClearColor() const { return kDefaultClearColor; }
    void Draw(int, int) {}
};

bool SaveScreenshot(const std::string& path) {
    Debug::LogError("--screenshot: this build has no GL view to save '" + path + "' with");
    return false;
}
#endif

// Owns the SDL video subsystem, window and context (GlContext) for the length of a windowed session.
class Window {
public:
    bool Open() {
        // Video only: the audio module opens its own device, and never in headless runs.
        render::GlWindowOptions options;
        options.title = Application::description().name;
        options.x = options.y = SDL_WINDOWPOS_CENTERED;
        options.width = Screen::width;
        options.height = Screen::height;
        options.flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
        options.logPrefix = "window";
        options.windowName = "the window";
        if (!_gl.Open(options)) return false;
        SDL_GetWindowSize(_gl.window(), &Screen::width, &Screen::height);
        // The display's pixel density, for sizes given in inches; the default stays when the display
        // does not tell (a virtual X server) or tells something implausible.
        float dpi = 0.0f;
        const int display = SDL_GetWindowDisplayIndex(_gl.window());
        if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi >= 48.0f && dpi <= 1000.0f)
            Screen::dpi = dpi;
        _services = std::make_unique<DesktopServices>(_gl.window());
        return true;
    }

    // Draws one frame and shows it; saves it first when `screenshot` is given. Returns whether that
    // screenshot was saved.
    bool Present(DefaultView* view, const std::string* screenshot) {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(_gl.window(), &w, &h);
        glViewport(0, 0, w, h);
        const auto& source = hooks().clearColor;
        Color c = source ? source() : view ? view->ClearColor() : kDefaultClearColor;
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (const auto& draw = hooks().draw)
            draw(w, h);
        else if (view)
            view->Draw(w, h);
        ApplySwapInterval();
        bool saved = false;
        if (screenshot) {
            glViewport(0, 0, w, h);
            saved = SaveScreenshot(*screenshot);
        }
        SDL_GL_SwapWindow(_gl.window());
        return saved;
    }

private:
    // Vertical sync follows the quality setting from the next swap on (0 off, 1 every refresh, 2 every
    // other); without the render module it stays on.
    void ApplySwapInterval() {
#if KESTRUNE_HAVE_RENDER_MODULE
        const int wanted = std::clamp(QualitySettings::vSyncCount, 0, 2);
#else
        const int wanted = 1;
#endif
        if (wanted == _swapInterval) return;
        _swapInterval = wanted;
        if (SDL_GL_SetSwapInterval(wanted) != 0 && !_swapWarned) {
            Debug::LogWarning(std::string("window: vertical sync ") + std::to_string(wanted) +
                              " is not available: " + SDL_GetError());
            _swapWarned = true;
        }
    }

    render::GlContext _gl;
    int _swapInterval = -1;
    bool _swapWarned = false;
    std::unique_ptr<DesktopServices> _services;  // last, so it goes before the window it serves
};

double Seconds(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

int RunWindowed(const RunOptions& o, bool& screenshotSaved) {
    screenshotSaved = false;
    Window window;
    if (!window.Open()) return -1;
    auto view = std::make_unique<DefaultView>();  // released before the window's context
    const Uint64 start = SDL_GetPerformanceCounter();
    // Scripted events follow the real clock here, like the player's own input.
    ScriptedInput::SetClock([start] { return Seconds(start, SDL_GetPerformanceCounter()); });

    int frames = 0;
    bool closed = false;
    Uint64 last = start;
    while (!closed && !Application::quitRequested()) {
        if (o.frames && frames >= *o.frames) break;
        if (o.seconds && Seconds(start, SDL_GetPerformanceCounter()) >= *o.seconds) break;

        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) closed = true;
            SdlInput::HandleEvent(&e);
            if (const auto& hook = hooks().event) hook(&e);
        }
        if (closed) break;

        Uint64 now = SDL_GetPerformanceCounter();
        float dt = frames == 0 ? kFirstFrameSeconds : static_cast<float>(Seconds(last, now));
        last = now;
        World::Get().Frame(dt);
        ++frames;
        const bool shotFrame = !o.screenshotPath.empty() && frames == o.screenshotFrame;
        if (window.Present(view.get(), shotFrame ? &o.screenshotPath : nullptr)) screenshotSaved = true;

        if (Application::targetFrameRate > 0) {
            double budget = 1.0 / Application::targetFrameRate;
            double spent = Seconds(now, SDL_GetPerformanceCounter());
            if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
    }
    ScriptedInput::SetClock({});
    view.reset();
    return frames;
}

}  // namespace engine::app::detail

namespace engine::app {

void SetClearColorSource(std::function<Color()> source) { detail::hooks().clearColor = std::move(source); }
void SetDrawHook(std::function<void(int, int)> hook) { detail::hooks().draw = std::move(hook); }
void SetEventHook(std::function<void(const void*)> hook) { detail::hooks().event = std::move(hook); }

}  // namespace engine::app
