/*
 * Runs whole engine sessions through engine::app::Run and compares the exit code, the log and the
 * JSON report with what a small generated content folder must produce. The fixture writes that
 * folder into a temporary directory, and its Options() points a run at it and hands over the
 * function that registers the probe components. The probes leave their findings in static fields,
 * because the session's objects are gone once Run returns. When KESTRUNE_BINARY is defined,
 * further tests start the executable through the shell and judge it by exit code, captured output
 * and report.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/app/App.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/ReportSections.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"

namespace engine::app {
namespace {

namespace fs = std::filesystem;

// Placed by the test scene: records what the run fed it and quits on escape.
struct RunProbe : Component {
    static inline int level = 0;
    static inline int spaceFrame = 0;
    // The default of -1 differs both from the 0 set before a test and from the 3 a test passes in,
    // so a preference that arrives too late can be told apart.
    void Awake() override { level = PlayerPrefs::GetInt("level", -1); }
    void Update() override {
        // Copied while the run is going on, since Time::frameCount is back at 0 after Run returns.
        if (Input::GetKeyDown("space")) spaceFrame = Time::frameCount;
        if (Input::GetKeyDown("escape")) Application::Quit();
    }
};

// Starts the "Churn" scene: makes three probes and destroys them at once, then moves on to "Other".
struct ChurnProbe : Component {
    void Start() override {
        for (int i = 0; i < 3; ++i) {
            GameObject* go = GameObject::Create("Churned");
            go->AddComponent<RunProbe>();
            Destroy(go);
        }
        SceneManager::LoadScene("Other");
    }
};

// Handed to each run as registerGameClasses. The flag makes several runs in one process register
// each class name once.
void RegisterProbe() {
    static bool done = false;
    if (!done) {
        Registry::Register<RunProbe>("RunProbe");
        Registry::Register<ChurnProbe>("ChurnProbe");
    }
    done = true;
}

// Creates the parent folders first. The temporary stream closes at the end of its statement, so
// the text is on file when Write returns; existing content is replaced.
void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

// Parses with exceptions turned off: a missing or malformed file gives a discarded value instead
// of a throw, which is_object() then tells from a real report.
nlohmann::json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in, nullptr, false);
}

class RunTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Get().Reset();
        // Statics keep their values from one test to the next within a process, so they start from
        // 0 here.
        RunProbe::level = RunProbe::spaceFrame = 0;
        // The process id keeps test processes that run side by side out of each other's folder;
        // remove_all then clears what an earlier process with the same id may have left.
        _dir = fs::temp_directory_path() / ("kestrune_run_test_" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        // Arena comes first and is the scene a run starts in when the options name none.
        Write(_dir / "content/build.json", R"({"scenes": ["Arena", "Other", "Broken", "Churn"]})");
        Write(_dir / "content/scenes/Churn.json",
              R"({"objects": [{"name": "Churner", "components": [{"type": "ChurnProbe"}]}]})");
        Write(_dir / "content/scenes/Arena.json",
              R"({"objects": [{"name": "Probe", "components": [{"type": "RunProbe"}]}]})");
        Write(_dir / "content/scenes/Other.json", R"({"objects": [{"name": "Empty"}]})");
        // Valid JSON with a component type that RegisterProbe does not register, so reading the
        // file works but building the scene fails.
        Write(_dir / "content/scenes/Broken.json", R"({"objects": [{"components": [{"type": "Nope"}]}]})");
    }
    void TearDown() override {
        // Drops the section a test has added, so its callback does not add to the reports of later
        // tests.
        engine::ClearReportSections();
        World::Get().Reset();
        fs::remove_all(_dir);
    }
    // Baseline that tests adjust before calling Run. The fixed step makes frame numbers
    // predictable, and the limit of 100 frames ends a run whose quit key does not arrive.
    RunOptions Options() const {
        RunOptions o;
        o.headless = true;
        o.dt = 0.1f;
        o.frames = 100;
        o.seed = 7;
        o.prefsMemory = true;
        o.contentDir = (_dir / "content").string();
        o.registerGameClasses = RegisterProbe;
        return o;
    }
    fs::path _dir;
};

TEST_F(RunTest, ScriptedRunQuitsAndReports) {
    // The callback runs when the report is made, so it picks up the level stored during the run
    // and not the 0 it holds at this point.
    engine::AddReportSection("probe", [] { return nlohmann::json{{"level", RunProbe::level}}; });
    RunOptions o = Options();
    o.inputFile = std::string(KESTRUNE_TEST_DIR) + "/scripts/quit.jsonl";
    o.reportFile = (_dir / "report.json").string();
    // The preference is given as text, and GetInt in the probe's Awake returns it as the number 3.
    o.prefs = {{"level", "3"}};
    LogCapture log;
    EXPECT_EQ(engine::app::Run(o), 0);

    EXPECT_TRUE(log.Contains("Random seed: 7"));
    // Frames are 0.1 s apart from 0: space is due in frame 6, escape (and so the end) in frame 11.
    EXPECT_EQ(RunProbe::spaceFrame, 6);
    nlohmann::json r = ReadJson(o.reportFile);
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["scene"], "Arena");
    EXPECT_EQ(r["frames"], 11);
    // 11 frames of 0.1 s; the tolerance absorbs the rounding of a float step.
    EXPECT_NEAR(r["time"].get<double>(), 1.1, 1e-4);
    EXPECT_EQ(r["seed"], 7);
    EXPECT_EQ(r["quitRequested"], true);
    EXPECT_EQ(r["errors"], 1) << "the click on a UI object nobody registered";
    EXPECT_EQ(r["probe"]["level"], 3) << "--pref applies before the first scene wakes";
    EXPECT_EQ(r["classes"], (nlohmann::json{{"RunProbe", 1}, {"Transform", 1}}))
        << "the scene's live objects only: neither its checking build nor an earlier test's objects count";

    // The session leaves a clean world and a reusable engine behind.
    EXPECT_EQ(World::Get().componentCount(), 0u);
    EXPECT_EQ(Time::frameCount, 0);
}

TEST_F(RunTest, SecondsBoundTheRunAndSceneOptionPicksTheScene) {
    RunOptions o = Options();
    // Without a frame limit the time limit alone ends the run: 0.5 s at 0.1 s a frame gives the 5
    // frames expected below.
    o.frames.reset();
    o.seconds = 0.5;
    o.scene = "Other";
    o.reportFile = (_dir / "report.json").string();
    EXPECT_EQ(engine::app::Run(o), 0);
    nlohmann::json r = ReadJson(o.reportFile);
    EXPECT_EQ(r["scene"], "Other");
    EXPECT_EQ(r["frames"], 5);
    EXPECT_EQ(r["quitRequested"], false);
    EXPECT_EQ(r["errors"], 0);
}

// Components destroyed in the frame that made them, and those of every scene the run passed through.
TEST_F(RunTest, ReportCountsEveryComponentCreatedOverTheRun) {
    RunOptions o = Options();
    o.frames = 5;
    o.scene = "Churn";
    o.reportFile = (_dir / "report.json").string();
    EXPECT_EQ(engine::app::Run(o), 0);
    nlohmann::json r = ReadJson(o.reportFile);
    EXPECT_EQ(r["scene"], "Other");
    // Transforms: one for the Churner, three for the churned objects and one for the object in
    // "Other", 5 together. The three RunProbes count although they were destroyed in the frame
    // that made them.
    EXPECT_EQ(r["classes"], (nlohmann::json{{"ChurnProbe", 1}, {"RunProbe", 3}, {"Transform", 5}}));
}

TEST_F(RunTest, BadStartInputsStopTheRunWithAClearError) {
    // One way to spoil the baseline options, with the exit code and log text it must lead to. Code
    // 2 goes with a bad script or scene name, code 1 with content that does not load or a report
    // that cannot be written.
    struct Case {
        const char* label;
        std::function<void(RunOptions&)> change;
        int code;
        std::string logged;
    };
    const Case cases[] = {
        {"malformed input file",
         [](RunOptions& o) { o.inputFile = std::string(KESTRUNE_TEST_DIR) + "/scripts/bad.jsonl"; }, 2,
         "bad.jsonl:2: unknown key name 'spacebar'"},
        {"input file is a folder", [](RunOptions& o) { o.inputFile = std::string(KESTRUNE_TEST_DIR); }, 2,
         "the scripted input file is not a regular file"},
        {"unknown scene", [](RunOptions& o) { o.scene = "Nowhere"; }, 2, "--scene: there is no scene 'Nowhere'"},
        {"start scene fails to load", [](RunOptions& o) { o.scene = "Broken"; }, 1,
         "LoadScene: scene 'Broken' could not be loaded"},
        {"missing content", [](RunOptions& o) { o.contentDir = "/nonexistent/content"; }, 1,
         "cannot install the content folder '/nonexistent/content'"},
        {"unwritable report", [](RunOptions& o) { o.reportFile = "/nonexistent/dir/report.json"; }, 1,
         "--report: cannot write '/nonexistent/dir/report.json'"},
        {"report on a full disk", [](RunOptions& o) { o.reportFile = "/dev/full"; }, 1,
         "--report: cannot write '/dev/full'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        RunOptions o = Options();
        // A case that gets as far as running frames ends after three.
        o.frames = 3;
        c.change(o);
        LogCapture log;
        EXPECT_EQ(engine::app::Run(o), c.code);
        EXPECT_TRUE(log.Contains(c.logged)) << testing::PrintToString(log.lines());
    }
}

#ifdef KESTRUNE_BINARY
// The executable itself, on the real content's start scene.
// With a time limit, a run that hangs ends with timeout's own code (124) instead of holding the suite.
int RunBinary(const std::string& args, const fs::path& output, int limitSeconds = 0) {
    // The quotes keep paths with spaces in one piece, and both output streams go to the same file,
    // which each call overwrites. A limit of 0 leaves out the timeout prefix.
    std::string command = (limitSeconds > 0 ? "timeout -s KILL " + std::to_string(limitSeconds) + " " : std::string()) +
                          "\"" + KESTRUNE_BINARY + "\" " + args + " > \"" + output.string() + "\" 2>&1";
    // std::system returns a wait status, not an exit code, so it has to be decoded; -1 stands for
    // a shell that did not exit normally and matches no expected code.
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadText(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(RunTest, BinaryRunsHeadlessAndRejectsBadOptions) {
    fs::path report = _dir / "binary_report.json";
    fs::path log = _dir / "binary.log";
    ASSERT_EQ(RunBinary("--headless --frames 30 --prefs-memory --seed 11 --report \"" + report.string() + "\"", log), 0)
        << ReadText(log);
    nlohmann::json r = ReadJson(report);
    ASSERT_TRUE(r.is_object()) << ReadText(log);
    EXPECT_EQ(r["frames"], 30);
    // No step is given on the command line, so this also fixes the headless default: 30 frames in
    // 0.5 s is 1/60 s a frame.
    EXPECT_NEAR(r["time"].get<double>(), 0.5, 1e-3);
    EXPECT_EQ(r["seed"], 11);
    EXPECT_EQ(r["quitRequested"], false);
    EXPECT_TRUE(r["scene"].is_string() && !r["scene"].get<std::string>().empty());
    EXPECT_EQ(r["errors"], 0) << ReadText(log);
    EXPECT_NE(ReadText(log).find("Random seed: 11"), std::string::npos);

    // "many" is not a number, so the run must end with code 2 and name the option in its output.
    EXPECT_EQ(RunBinary("--headless --frames many", log), 2);
    EXPECT_NE(ReadText(log).find("--frames"), std::string::npos) << ReadText(log);
}

TEST_F(RunTest, PrefsAndReportTakeOnlyRegularFiles) {
    const fs::path fifo = _dir / "fifo";
    const fs::path device = _dir / "zero";
    const fs::path socketPath = _dir / "socket";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // A copy of /dev/zero: were it ever moved aside, the system's own stays where it is. Only root makes one.
    const bool haveDevice = mknod(device.c_str(), S_IFCHR | 0644, makedev(1, 5)) == 0;
    // Binding creates the socket's entry in the file system, and closing the descriptor leaves it
    // there, so the path still names a socket when the binary is started.
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies at most one byte less than the array holds; the structure starts zeroed, so the name
    // stays terminated.
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);

    const fs::path log = _dir / "refused.log";
    for (const char* option : {"--prefs", "--report"}) {
        for (const fs::path& path : {fifo, device, socketPath, _dir, _dir / "no-folder" / "file", fs::path()}) {
            if (path == device && !haveDevice) continue;
            SCOPED_TRACE(std::string(option) + " " + path.string());
            struct stat before {};
            // lstat examines the entry without opening it, so it does not block on the pipe. A
            // path that does not exist skips the inode comparison below.
            const bool existed = lstat(path.c_str(), &before) == 0;
            // A pipe opened for reading or writing would wait for ever: the run must end on its own.
            const std::string args = std::string("--headless --frames 1 ") + option + " \"" + path.string() + "\"";
            EXPECT_EQ(RunBinary(args, log, 20), 2) << ReadText(log);
            EXPECT_NE(ReadText(log).find(option), std::string::npos) << ReadText(log);
            struct stat after {};
            if (existed) {
                ASSERT_EQ(lstat(path.c_str(), &after), 0) << "moved away";
                // The same inode number shows that the entry is still the original one and not a
                // new file put under its name.
                EXPECT_EQ(after.st_ino, before.st_ino);
            }
        }
    }
    for (const auto& entry : fs::directory_iterator(_dir))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
}
#endif

}  // namespace
}  // namespace engine::app
