// Templates placed inside one another multiply: 31 files of a few bytes, each placing the next one four
// times, ask for 4^30 nodes. The loader must refuse them within the memory of its node limit.
#include <sys/resource.h>
#include <sys/wait.h>

#include <functional>

#include "ContentFixture.h"
#include "engine/content/ContentLoader.h"

namespace contenttest {
namespace {

using ExpansionLimitTest = ContentTest;
using engine::content::ContentLoader;

constexpr int kLevels = 31;

std::string Level(int k) { return "Bomb/T" + std::to_string(k); }

// Runs `body` in a child and gives its exit code (-1 when it did not exit) and its peak resident memory.
int InChild(const std::function<int()>& body, long& peakKiB) {
    const pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return -1;
    peakKiB = usage.ru_maxrss;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(ExpansionLimitTest, ATemplateBombIsRefusedNamingTheFileAndTheChain) {
    for (int k = 0; k < kLevels; ++k) {
        std::string children;
        for (int i = 0; k + 1 < kLevels && i < 4; ++i)
            children += (i ? ", " : "") + std::string(R"({"template": ")") + Level(k + 1) + "\"}";
        Write(Level(k) + ".json", R"({"children": [)" + children + "]}");
    }
    // Three copies of T23 (21,845 nodes each) in one scene cross the limit of 50,000 too.
    Write("scenes/Bomb.json", R"({"objects": [{"template": "Bomb/T23"}, {"template": "Bomb/T23"},
                                              {"template": "Bomb/T23"}]})");
    ASSERT_EQ(ContentLoader::kMaxExpandedNodes, 50000u) << "the expected lines below count on it";

    // T22 (87,381 nodes) is the first level past the limit; in both cases the 50,001st node lies at the
    // bottom of the chain T23 -> ... -> T30.
    std::string chain;
    for (int k = 23; k < kLevels; ++k) chain += (k > 23 ? " -> " : "") + Level(k);
    const std::string overTemplate =
        "content/Bomb/T22.json: expands to more than 50000 nodes (through the templates " + chain + ")";
    const std::string overScene =
        "content/scenes/Bomb.json: expands to more than 50000 nodes (through the templates " + chain + ")";
    struct Case {
        const char* name;
        std::function<bool()> load;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"template",
         [] { return ResourceStore::LoadTemplate(Level(0)) != nullptr; },
         {overTemplate, "content/Bomb/T21.json: /children/0/template: template 'Bomb/T22' has errors"}},
        {"scene", [] { return LoadSceneContent("Bomb"); }, {overScene}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        long peakKiB = 0;
        const int code = InChild(
            [&] {
#ifndef __SANITIZE_ADDRESS__
                // Should the limit fail, the child runs out of address space instead of the machine of memory.
                const rlimit space{std::size_t{4} << 30, std::size_t{4} << 30};
                setrlimit(RLIMIT_AS, &space);
#endif
                LogCapture log;
                if (c.load()) return 1;
                for (const std::string& line : c.expected)
                    if (log.Count(line) != 1) {
                        std::fprintf(stderr, "missing line: %s\n", line.c_str());
                        return 2;
                    }
                return 0;
            },
            peakKiB);
        EXPECT_EQ(code, 0);
        // A few kilobytes a node (more under the sanitizers); without the limit it took gigabytes.
        EXPECT_LT(peakKiB, 1024 * 1024) << "KiB";
        std::printf("%s: peak resident memory %ld KiB\n", c.name, peakKiB);
    }
    // Just under the limit still loads.
    EXPECT_NE(ResourceStore::LoadTemplate(Level(23)), nullptr);
}

}  // namespace
}  // namespace contenttest
