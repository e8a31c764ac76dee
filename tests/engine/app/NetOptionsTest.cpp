// --host PORT and --join HOST:PORT: what they accept and what they refuse.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/net/Transport.h"

namespace engine::app {
namespace {

// An empty result means the options were accepted, and a number is the exit code.
std::optional<int> ParseNet(std::vector<std::string> args, RunOptions& options) {
    args.insert(args.begin(), "kestrune");
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options);
}

// The side that was not asked for stays at port 0 with an empty host, which is how later code can
// tell hosting from joining. 65535 is the highest port that exists.
TEST(NetOptionsTest, ReadsHostAndJoin) {
    struct Case {
        std::vector<std::string> args;
        int hostPort;
        std::string joinHost;
        int joinPort;
    };
    const Case cases[] = {
        {{"--host", "7777"}, 7777, "", 0},
        {{"--host", "1"}, 1, "", 0},
        {{"--join", "127.0.0.1:7777"}, 0, "127.0.0.1", 7777},
        {{"--join", "battle.example.org:65535"}, 0, "battle.example.org", 65535},
        {{}, 0, "", 0},
    };
    for (const Case& c : cases) {
        RunOptions o;
        EXPECT_FALSE(ParseNet(c.args, o)) << (c.args.empty() ? "" : c.args.back());
        EXPECT_EQ(o.hostPort, c.hostPort);
        EXPECT_EQ(o.joinHost, c.joinHost);
        EXPECT_EQ(o.joinPort, c.joinPort);
    }
}

// Ports run from 1 to 65535 and must be digits to the end, so "77x" fails. A join needs both parts
// around the colon, and hosting and joining exclude each other even when both are well formed.
TEST(NetOptionsTest, RefusesWhatIsNotAPortOrAnAddress) {
    const std::vector<std::vector<std::string>> bad = {
        {"--host", "0"},
        {"--host", "65536"},
        {"--host", "http"},
        {"--host"},
        {"--join", "localhost"},
        {"--join", ":7777"},
        {"--join", "h:"},
        {"--join", "h:0"},
        {"--join", "h:70000"},
        {"--join", "h:77x"},
        {"--host", "7777", "--join", "h:7777"},
    };
    for (const auto& args : bad) {
        RunOptions o;
        testing::internal::CaptureStderr();
        EXPECT_EQ(ParseNet(args, o), 2) << args.back();
        // The text is thrown away, but the call is needed: it ends the capture, and the next pass
        // could not start one otherwise.
        testing::internal::GetCapturedStderr();
    }
}

// Run with --host or --join: the networked scene without --scene, and a headless join to a name that does
// not resolve (the resolver is the test's: nothing is looked up) stops with exit code 2.
class NetStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // directories.
        _dir = std::filesystem::temp_directory_path() / ("kestrune_net_start_" + std::to_string(::getpid()));
        std::filesystem::create_directories(_dir / "scenes");
        std::ofstream(_dir / "build.json") << R"({"scenes": ["Menu", "Duel"]})";
        std::ofstream(_dir / "scenes/Menu.json") << R"({"objects": [{"name": "Title"}]})";
        std::ofstream(_dir / "scenes/Duel.json") << R"({"objects": [{"name": "Field"}]})";
        // The description is shared by the whole process and Options changes it, so it is saved
        // here for TearDown to put back.
        _saved = Application::description();
        // Resolves "duel.test" and nothing else, noting each question. Failure is an empty address
        // together with an error text.
        SetHostResolver([this](const std::string& host, std::string& error) {
            asked.push_back(host);
            if (host == "duel.test") return std::string("127.0.0.1");
            error = "cannot resolve the host name '" + host + "'";
            return std::string();
        });
    }
    void TearDown() override {
        // The resolver holds a pointer to this fixture, so it has to be removed before the fixture
        // is gone.
        SetHostResolver({});
        Application::Describe(_saved);
        World::Get().Reset();
        std::filesystem::remove_all(_dir);
    }
    // Also sets the process-wide description, so the latest call decides which networked scene a
    // run sees. It starts from the saved description, which keeps an earlier call's scene from
    // carrying over. Two headless frames let a run end by itself, and every run writes to the same
    // report file.
    RunOptions Options(const std::string& networkScene) {
        ApplicationDescription d = _saved;
        d.networkScene = networkScene;
        Application::Describe(d);
        RunOptions o;
        o.headless = true;
        o.frames = 2;
        o.seed = 1;
        o.prefsMemory = true;
        o.contentDir = _dir.string();
        o.reportFile = (_dir / "report.json").string();
        return o;
    }
    std::string SceneOfReport() const {
        std::ifstream in(_dir / "report.json");
        // Parsing without exceptions turns a missing or broken report into a value that is no
        // object, and the result is then "?", which matches no scene name used here.
        const nlohmann::json r = nlohmann::json::parse(in, nullptr, false);
        return r.is_object() && r.contains("scene") ? r["scene"].get<std::string>() : std::string("?");
    }
    std::vector<std::string> asked;

private:
    std::filesystem::path _dir;
    ApplicationDescription _saved;
};

TEST_F(NetStartTest, HostOrJoinWithoutASceneStartTheNetworkedScene) {
    RunOptions host = Options("Duel");
    host.hostPort = 7777;  // the scene has no NetworkManager: nothing is opened
    EXPECT_EQ(app::Run(host), 0);
    EXPECT_EQ(SceneOfReport(), "Duel");

    RunOptions named = Options("Duel");
    named.joinHost = "duel.test";
    named.joinPort = 7777;
    // A scene named outright wins over the networked one, yet the join address is still looked up,
    // once.
    named.scene = "Menu";
    EXPECT_EQ(app::Run(named), 0);
    EXPECT_EQ(SceneOfReport(), "Menu");
    EXPECT_EQ(asked, (std::vector<std::string>{"duel.test"}));

    // Hosting with neither a networked scene nor a named one has nothing to start, so the run ends
    // with 2 and the log points to the option that is needed.
    RunOptions none = Options("");
    none.hostPort = 7777;
    LogCapture log;
    EXPECT_EQ(app::Run(none), 2);
    EXPECT_TRUE(log.Contains("--host: ")) << (log.lines().empty() ? "" : log.lines().back());
    EXPECT_TRUE(log.Contains("has no networked scene; name one with --scene"));
}

TEST_F(NetStartTest, AHeadlessJoinToANameThatDoesNotResolveExitsWithTwo) {
    struct Case {
        const char* host;
        bool asksTheResolver;
    };
    // "bad_name!" has characters that a host name may not contain, and "a..b" has an empty part
    // between its dots. Both are turned down before the resolver is asked, but they give the same
    // message and exit code as a name that is looked up in vain.
    const Case cases[] = {{"nowhere.test", true}, {"bad_name!", false}, {"a..b", false}};
    for (const Case& c : cases) {
        // Cleared for each case, so the count below belongs to this run alone.
        asked.clear();
        RunOptions o = Options("Duel");
        o.joinHost = c.host;
        o.joinPort = 7777;
        LogCapture log;
        EXPECT_EQ(app::Run(o), 2) << c.host;
        EXPECT_TRUE(log.Contains(std::string("--join: cannot resolve the host name '") + c.host + "'")) << c.host;
        EXPECT_EQ(asked.size(), c.asksTheResolver ? 1u : 0u) << c.host;
    }
    // A numeric address is taken as it is.
    std::string error;
    EXPECT_EQ(ResolveHost("10.1.2.3", error), "10.1.2.3");
    // The last case asked nothing, so the list would hold the numeric address only if ResolveHost
    // had passed it on to the resolver.
    EXPECT_TRUE(asked.empty() || asked.back() != "10.1.2.3");
}

}  // namespace
}  // namespace engine::app
