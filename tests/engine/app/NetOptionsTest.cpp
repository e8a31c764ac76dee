// --host PORT and --join HOST:PORT: what they accept and what they refuse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/App.h"

namespace engine::app {
namespace {

std::optional<int> ParseNet(std::vector<std::string> args, RunOptions& options) {
    args.insert(args.begin(), "kestrune");
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options);
}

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
        testing::internal::GetCapturedStderr();
    }
}

}  // namespace
}  // namespace engine::app
