#pragma once
// The frame-loop drivers and the command line of the application's executable (its name and help from
// Application::description(), which the application gives before Main).
//
// One loop, two drivers:
// - headless: World::Frame with a fixed step (--dt), no window and no sound device; stops after
//   --frames frames, after --seconds of game time (while the game is paused at time scale 0, unscaled
//   time counts instead so that a paused run still ends), when the game calls Application::Quit(), or
//   at SIGINT or SIGTERM (after the running frame; the report is still written).
// - windowed: an SDL2 window (1280×720, resizable) with an OpenGL 3.3 core context, vertical sync as
//   QualitySettings::vSyncCount says (0 off, 1 every refresh, 2 every other; changes apply at the next
//   swap), frames on the real clock; --frames and --seconds (real seconds) bound it too; it also ends on window close.
//   Each frame: SDL events (to the input backend, then the event hook), World::Frame, clear to the
//   clear-colour source's colour, the draw hook, the screenshot when this is its frame, swap. Without a
//   clear-colour source the window clears to the main camera's background colour (dark grey without
//   one); without a draw hook it draws the main camera's view of the scene (engine/render/gl) and then
//   the UI's draw lists (engine::ui::BuildDrawLists), when those modules are built.
// --host PORT and --join HOST:PORT start the multiplayer layer at once, as the connection panel's buttons
// would: the first scene with a NetworkManager (--scene picks the networked one) hosts or joins.
// --screenshot PATH saves frame --screenshot-frame N (default 1, the first frame drawn) as a PNG, picture
// as drawn before the swap, and the run goes on; it needs a window, so it excludes --headless.
//
// Start-up in Run: engine modules, then the game's classes, the scripted input file (a bad one stops
// the run with exit code 2), prefs (file or memory) and the --pref values, the random seed (logged as
// "Random seed: N"), the content (InstallContent), the start scene (--scene or build index 0), loaded
// before the first frame. At exit: the report (--report), World::Get().Reset(), prefs closed.
// The report's "classes" counts every live component created during the run by class name
// (World::CreatedComponentsByClass), so a headless run shows which classes acted.
// The sections the program added (engine::AddReportSection, engine/core/ReportSections.h) follow, each
// under its key; "errors" comes last, so that errors logged by the sections count too.
// Exit codes: 0 success; 1 content that cannot be installed, a start scene whose content fails to load,
// no window, a report that cannot be written, a screenshot that was not saved (not writable, or the run
// ended before its frame), or (with --check-content) content errors; 2 a bad command line (a number that
// is not finite or out of its range included), an unknown --scene or a bad input file.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine::app {

struct RunOptions {
    bool headless = false;
    float dt = 1.0f / 60.0f;            // headless step, unscaled seconds
    std::optional<int> frames;          // stop after this many frames
    std::optional<double> seconds;      // stop after this much game time (windowed: real time)
    std::string scene;                  // empty: build index 0
    std::optional<std::uint32_t> seed;  // empty: from the clock
    std::string prefsPath;              // empty: PlayerPrefs::DefaultPath()
    bool prefsMemory = false;
    std::vector<std::pair<std::string, std::string>> prefs;  // --pref KEY=VALUE, in order
    std::string inputFile;                                   // scripted input (JSON lines)
    std::string reportFile;                                  // JSON report written at exit
    std::string contentDir;  // empty: the content variable of the description, else the compiled-in folder
    bool checkContent = false;
    std::string screenshotPath;  // empty: no screenshot
    int screenshotFrame = 1;     // the frame saved, counting from 1
    int hostPort = 0;            // --host PORT: host a networked battle at once
    std::string joinHost;        // --join HOST:PORT: join one at once
    int joinPort = 0;
    std::function<void()> registerGameClasses;  // called after the engine modules are registered
};

// Parses the command line into `options`. Returns an exit code when the program should stop now
// (0 after --help, 2 for a bad option, with a message naming it on stderr), nullopt to run.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, RunOptions& options);

// Runs one session in this process; returns the exit code.
int Run(const RunOptions& options);

// ParseCommandLine then Run: what main() calls.
int Main(int argc, char** argv, std::function<void()> registerGameClasses = {});

// Registers every engine module's classes (idempotent).
void RegisterEngineModules();

// The folder Run uses when options.contentDir is empty.
std::string DefaultContentDir();

// How a --pref value is stored: an integer such as -3 as an int (one beyond int's range as a float),
// a number with '.' or an exponent as a float, anything else as a string.
struct PrefValue {
    enum class Kind { Int, Float, String } kind = Kind::String;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};
PrefValue ClassifyPrefValue(const std::string& text);
// Splits "KEY=VALUE" at the first '='; nullopt when there is no '=' or the key is empty.
std::optional<std::pair<std::string, std::string>> SplitPrefAssignment(const std::string& text);
void ApplyPref(const std::string& key, const std::string& value);

// Seams for the modules that come later (rendering, UI). Each replaces the previous hook; an empty
// function restores the default. Only the window driver calls them, and it keeps them.
void SetClearColorSource(std::function<Color()> source);            // default: dark grey
void SetDrawHook(std::function<void(int width, int height)> hook);  // after the clear, before the swap
void SetEventHook(std::function<void(const void* sdlEvent)> hook);  // every SDL event, after input

}  // namespace engine::app
