#include "engine/app/App.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>

#include "engine/app/Drivers.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/ReportSections.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PlayerPrefs.h"

#if KESTRUNE_HAVE_NET_MODULE
#include "engine/net/NetworkManager.h"
#endif
#if KESTRUNE_HAVE_CONTENT
#include "engine/content/ResourceStore.h"
#else
// Stand-ins until the content store is built into this tree: nothing can be installed.
namespace engine {
namespace {
bool InstallContent(const std::string& dir) {
    Debug::LogError("content: this build has no content store; cannot install '" + dir + "'");
    return false;
}
int CheckContent(const std::string& dir) {
    Debug::LogError("content: this build has no content store; cannot check '" + dir + "'");
    return 1;
}
}  // namespace
}  // namespace engine
#endif

namespace engine::app {

namespace {

// Counts the error lines logged while it lives and passes every line on to the sink it replaced.
class ErrorCounter {
public:
    ErrorCounter() {
        _previous = Debug::SetSink([this](LogType type, std::string_view message) {
            if (type == LogType::Error) ++_errors;
            if (_previous) _previous(type, message);
        });
    }
    ~ErrorCounter() { Debug::SetSink(std::move(_previous)); }
    ErrorCounter(const ErrorCounter&) = delete;
    ErrorCounter& operator=(const ErrorCounter&) = delete;
    int errors() const { return _errors; }

private:
    Debug::Sink _previous;
    int _errors = 0;
};

bool WriteReport(const std::string& path, const nlohmann::json& report) {
    // Checked again at exit: a pipe put there meanwhile would hold the exit until someone reads it.
    if (struct stat st{}; ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        Debug::LogError("--report: cannot write '" + path + "': it is not a regular file");
        return false;
    }
    std::ofstream out(path, std::ios::trunc);
    if (out) out << report.dump(2) << '\n';
    out.close();  // a full disk shows only when the buffer is written out
    if (out.fail()) {
        Debug::LogError("--report: cannot write '" + path + "'");
        return false;
    }
    return true;
}

nlohmann::json BuildReport(int frames, std::uint32_t seed, const ErrorCounter& counter) {
    nlohmann::json r;
    r["scene"] = SceneManager::GetActiveScene().name;
    r["frames"] = frames;
    r["time"] = Time::time;
    r["seed"] = seed;
    r["quitRequested"] = Application::quitRequested();
    nlohmann::json classes = nlohmann::json::object();
    for (auto& [name, count] : World::Get().CreatedComponentsByClass()) classes[name] = count;
    r["classes"] = std::move(classes);
    for (auto& [key, section] : ReportSections()) {
        try {
            r[key] = section();
        } catch (const std::exception& e) {
            Debug::LogError("report section '" + key + "' failed: " + e.what());
            r[key] = nullptr;
        }
    }
    // Last, so that errors logged by the sections count too.
    r["errors"] = counter.errors();
    return r;
}

bool OpenPrefs(const RunOptions& o) {
    if (o.prefsMemory) {
        PlayerPrefs::OpenInMemory();
        return true;
    }
    std::string path = o.prefsPath.empty() ? PlayerPrefs::DefaultPath() : o.prefsPath;
    // A store that cannot be opened leaves the game on an in-memory one; PlayerPrefs logs why.
    return PlayerPrefs::Open(path);
}

// The exit code when the start scene cannot be had: 2 for an unknown --scene, 1 when the content fails.
std::optional<int> LoadStartScene(const RunOptions& o) {
    if (!o.scene.empty()) {
        if (SceneManager::BuildIndexOf(o.scene) < 0) {
            Debug::LogError("--scene: there is no scene '" + o.scene + "' in the content's build list");
            return 2;
        }
        SceneManager::LoadScene(o.scene);
    } else {
        if (SceneManager::sceneCountInBuildSettings() == 0) {
            Debug::LogError("content: build.json lists no scenes, so there is no start scene");
            return 1;
        }
        SceneManager::LoadScene(0);
    }
    if (!World::Get().LoadPendingScene()) return 1;
    return std::nullopt;
}

#if KESTRUNE_HAVE_NET_MODULE
// --host and --join: without --scene they start the application's networked scene; a headless join to a
// host name that does not resolve stops here (in a window the connection panel says why).
std::optional<int> RequestNetworkStart(RunOptions& o) {
    if (o.hostPort <= 0 && o.joinPort <= 0) return std::nullopt;
    const char* option = o.hostPort > 0 ? "--host" : "--join";
    if (o.scene.empty()) {
        o.scene = Application::description().networkScene;
        if (o.scene.empty()) {
            Debug::LogErrorf("{}: {} has no networked scene; name one with --scene", option,
                             Application::description().name);
            return 2;
        }
    }
    if (o.hostPort > 0) {
        NetworkManager::RequestStart(NetworkManager::StartMode::Host, {}, o.hostPort);
        return std::nullopt;
    }
    std::string error;
    if (o.headless && ResolveHost(o.joinHost, error).empty()) {
        Debug::LogErrorf("--join: {}", error);
        return 2;
    }
    NetworkManager::RequestStart(NetworkManager::StartMode::Client, o.joinHost, o.joinPort);
    return std::nullopt;
}
#endif

// Undoes what a session set up, on every way out of Run.
struct SessionEnd {
    bool prefsOpen = false;
    ~SessionEnd() {
        World::Get().Reset();
#if KESTRUNE_HAVE_NET_MODULE
        NetworkManager::RequestStart(NetworkManager::StartMode::None);
#endif
        ScriptedInput::Clear();
        ScriptedInput::SetClock({});
        InputState::Clear();
        if (prefsOpen) PlayerPrefs::Close();
    }
};

}  // namespace

std::string DefaultContentDir() {
    const std::string& variable = Application::description().contentVariable;
    if (const char* env = variable.empty() ? nullptr : std::getenv(variable.c_str()); env && *env) return env;
    return KESTRUNE_DEFAULT_CONTENT_DIR;
}

int Run(const RunOptions& options) {
    ErrorCounter counter;
    SessionEnd end;
    World::Get().Reset();
    Application::ResetQuit();
    RegisterEngineModules();
    if (options.registerGameClasses) options.registerGameClasses();

    const std::string contentDir = options.contentDir.empty() ? DefaultContentDir() : options.contentDir;
    if (options.checkContent) {
        int errors = CheckContent(contentDir);
        Debug::Logf("check-content: {} error{} in {}", errors, errors == 1 ? "" : "s", contentDir);
        return errors == 0 ? 0 : 1;
    }
    if (!options.inputFile.empty() && !ScriptedInput::LoadFile(options.inputFile)) return 2;

    end.prefsOpen = true;
    OpenPrefs(options);
    for (auto& [key, value] : options.prefs) ApplyPref(key, value);

    std::uint32_t seed = options.seed
                             ? *options.seed
                             : static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    Random::InitState(seed);
    Debug::Logf("Random seed: {}", seed);

    if (!InstallContent(contentDir)) {
        Debug::LogError("content: cannot install the content folder '" + contentDir + "'");
        return 1;
    }
    RunOptions start = options;
#if KESTRUNE_HAVE_NET_MODULE
    if (auto code = RequestNetworkStart(start)) return *code;
#endif
    if (auto code = LoadStartScene(start)) return *code;

    bool screenshotSaved = false;
    int frames = options.headless ? detail::RunHeadless(options) : detail::RunWindowed(options, screenshotSaved);
    if (frames < 0) return 1;

    int code = 0;
    if (!options.headless && !options.screenshotPath.empty() && !screenshotSaved) {
        if (frames < options.screenshotFrame)
            Debug::LogErrorf("--screenshot: the run ended after {} frames, before frame {}", frames,
                             options.screenshotFrame);
        code = 1;
    }
    if (!options.reportFile.empty()) {
        if (!WriteReport(options.reportFile, BuildReport(frames, seed, counter))) code = 1;
    }
    return code;
}

int Main(int argc, char** argv, std::function<void()> registerGameClasses) {
    RunOptions options;
    if (auto code = ParseCommandLine(argc, argv, options)) return *code;
    options.registerGameClasses = std::move(registerGameClasses);
    if (options.headless) detail::CatchStopSignalsForProcess();
    return Run(options);
}

}  // namespace engine::app
