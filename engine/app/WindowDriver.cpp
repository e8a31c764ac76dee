#include <SDL.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "engine/app/Drivers.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInput.h"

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

// Owns the SDL video subsystem, window and context for the length of a windowed session.
class Window {
public:
    ~Window() {
        _services.reset();
        if (_context) SDL_GL_DeleteContext(_context);
        if (_window) SDL_DestroyWindow(_window);
        if (_videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool Open() {
        // Video only: the audio module opens its own device, and never in headless runs.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail("SDL could not start its video subsystem");
        _videoUp = true;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        _window = SDL_CreateWindow("Kestrune", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Screen::width,
                                   Screen::height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
        if (!_window) return Fail("SDL could not create the window");
        _context = SDL_GL_CreateContext(_window);
        if (!_context) return Fail("SDL could not create an OpenGL 3.3 core context");
        if (SDL_GL_SetSwapInterval(1) != 0) Debug::LogWarning("window: vsync is not available");
        SDL_GetWindowSize(_window, &Screen::width, &Screen::height);
        _services = std::make_unique<DesktopServices>(_window);
        return true;
    }

    // Draws one frame and shows it; saves it first when `screenshot` is given. Returns whether that
    // screenshot was saved.
    bool Present(DefaultView* view, const std::string* screenshot) {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(_window, &w, &h);
        glViewport(0, 0, w, h);
        const auto& source = ClearColorSource();
        Color c = source ? source() : view ? view->ClearColor() : kDefaultClearColor;
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (const auto& draw = DrawHook()) draw(w, h);
        else if (view) view->Draw(w, h);
        bool saved = false;
        if (screenshot) {
            glViewport(0, 0, w, h);
            saved = SaveScreenshot(*screenshot);
        }
        SDL_GL_SwapWindow(_window);
        return saved;
    }

private:
    static bool Fail(const char* what) {
        Debug::LogError(std::string("window: ") + what + ": " + SDL_GetError());
        return false;
    }

    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    bool _videoUp = false;
    std::unique_ptr<DesktopServices> _services;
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
            if (const auto& hook = EventHook()) hook(&e);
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
