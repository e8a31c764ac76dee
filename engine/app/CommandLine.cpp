/*
 * Turns argv into RunOptions and turns --pref text into typed PlayerPrefs entries. Validators
 * refuse a bad value while CLI11 parses, so the code that later splits or converts a value relies
 * on its form. ParseCommandLine only fills the options; ApplyPref is a separate step that needs an
 * open prefs store. SplitPrefAssignment serves both as the check on --pref and as the splitter
 * afterwards, which keeps the two in agreement.
 */
#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "engine/app/App.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"

namespace engine::app {

namespace {
// CLI11 reads "nan" and "inf" as numbers, and a NaN passes every range check.
const CLI::Validator kFinite(
    [](std::string& value) {
        // An empty result means accepted. Text that does not convert at all gets the same message
        // as "nan" or "inf".
        double d = 0.0;
        return CLI::detail::lexical_cast(value, d) && std::isfinite(d) ? std::string()
                                                                       : "'" + value + "' is not a finite number";
    },
    "FINITE");

// --prefs and --report name a regular file (or a link to one), or a file to create in a folder that
// exists. A device, a pipe, a socket or a folder is refused here, before anything opens it: opening a
// pipe would wait for a writer for ever, and a store that is not a file must never be moved aside.
const CLI::Validator kFileOption(
    [](std::string& value) -> std::string {
        // Without this test an empty path would pass: stat fails with ENOENT, and its empty parent
        // is taken as the current folder.
        if (value.empty()) return "an empty path names no file";
        struct stat st {};
        // stat follows links, so a link is judged by its target.
        if (::stat(value.c_str(), &st) == 0)
            return S_ISREG(st.st_mode) ? std::string() : "'" + value + "' is not a regular file";
        // Only ENOENT leaves the file to be created. Any other failure, such as a folder that may
        // not be searched, is refused with the system's reason.
        if (errno != ENOENT) return "'" + value + "': " + std::strerror(errno);
        // "out/r.json" needs the folder "out"; a bare "r.json" has an empty parent, so "." is
        // tested. The error_code overload reports a failed lookup as false instead of throwing.
        const std::filesystem::path parent = std::filesystem::path(value).parent_path();
        std::error_code ec;
        if (!std::filesystem::is_directory(parent.empty() ? "." : parent, ec))
            return "'" + value + "': there is no folder '" + parent.string() + "' to create it in";
        return std::string();
    },
    "FILE");

// --host PORT and --join HOST:PORT (the multiplayer layer).
void AddNetworkOptions(CLI::App& cli, RunOptions& options) {
    // The range leaves out 0, so hostPort 0 keeps meaning that --host was not given.
    auto* host = cli.add_option("--host", options.hostPort, "Host a networked battle on this UDP port")
                     ->check(CLI::Range(1, 65535));
    auto* join = cli.add_option_function<std::string>(
                        "--join",
                        [&options](const std::string& value) {
                            // CLI11 runs the check below before this callback, so a colon exists
                            // and stoi sees a port within range. Splitting at the last colon lets
                            // the host hold colons itself: "::1:7777" gives "::1" and 7777.
                            const auto colon = value.rfind(':');
                            options.joinHost = value.substr(0, colon);
                            options.joinPort = std::stoi(value.substr(colon + 1));
                        },
                        "Join the networked battle hosted at HOST:PORT")
                     ->check(CLI::Validator(
                         [](std::string& value) {
                             // The port must use up the rest of the text, so "host:80x" fails. A
                             // number too large for int leaves port at 0, which the lower bound
                             // refuses.
                             const auto colon = value.rfind(':');
                             int port = 0;
                             const char* end = value.data() + value.size();
                             const bool ok = colon != std::string::npos && colon > 0 && colon + 1 < value.size() &&
                                             std::from_chars(value.data() + colon + 1, end, port).ptr == end &&
                                             port >= 1 && port <= 65535;
                             return ok ? std::string() : "'" + value + "' is not HOST:PORT (port 1 to 65535)";
                         },
                         "HOST:PORT"));
    host->excludes(join);
}
}  // namespace

// Options with a plain default are bound straight to `options`. Those that must tell "not given"
// from a value go through locals first and are copied after a successful parse.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, RunOptions& options) {
    const ApplicationDescription& app = Application::description();
    CLI::App cli{app.summary.empty() ? app.name : app.name + ": " + app.summary, app.executable};
    int frames = 0;
    double seconds = 0.0;
    std::uint32_t seed = 0;
    std::vector<std::string> prefs;
    cli.add_flag("--headless", options.headless, "No window and no sound: a fixed-step run with the log on stdout");
    cli.add_option("--dt", options.dt, "Headless frame step in seconds (default 1/60)")
        ->check(kFinite & CLI::Range(1e-6, 1.0));
    auto* framesOpt = cli.add_option("--frames", frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    auto* secondsOpt =
        cli.add_option("--seconds", seconds, "Stop after S seconds (game time headless, real time windowed)")
            ->check(kFinite & CLI::NonNegativeNumber);
    cli.add_option("--scene", options.scene, "Start scene (default: build index 0)");
    auto* seedOpt = cli.add_option("--seed", seed, "Random seed (default: from the clock)");
    auto* prefsOpt = cli.add_option("--prefs", options.prefsPath, "PlayerPrefs file")->check(kFileOption);
    cli.add_flag("--prefs-memory", options.prefsMemory, "Keep prefs in memory only")->excludes(prefsOpt);
    // Each --pref takes exactly one value, so it cannot swallow the argument after it, and
    // repeated ones are kept in order.
    cli.add_option("--pref", prefs, "KEY=VALUE set before the first scene (repeatable)")
        ->take_all()
        ->allow_extra_args(false)
        ->check(CLI::Validator(
            [](std::string& value) {
                return SplitPrefAssignment(value) ? std::string() : "'" + value + "' is not KEY=VALUE";
            },
            "KEY=VALUE"));
    cli.add_option("--input", options.inputFile, "Scripted input file (JSON lines)");
    cli.add_option("--report", options.reportFile, "Write a JSON report here at exit")->check(kFileOption);
    cli.add_option("--content", options.contentDir,
                   app.contentVariable.empty()
                       ? "Content folder (default: the built-in one)"
                       : "Content folder (default: $" + app.contentVariable + " or the built-in one)");
    cli.add_flag("--check-content", options.checkContent, "Load all content, print every error, exit 1 if any");
    auto* shotOpt = cli.add_option("--screenshot", options.screenshotPath, "Save a frame as a PNG here (windowed)");
    cli.add_option("--screenshot-frame", options.screenshotFrame, "The frame --screenshot saves (default 1)")
        ->check(CLI::PositiveNumber)
        ->needs(shotOpt);
    // get_option throws for an unknown name, so --headless has to be added before this line.
    shotOpt->excludes(cli.get_option("--headless"));
    AddNetworkOptions(cli, options);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports --help as an exception too; exit prints the text and returns 0 for it. Its
        // various error codes all become 2.
        int code = cli.exit(e);
        return code == 0 ? 0 : 2;
    }
    // count() tells an explicit "--frames 0" from no --frames at all, which the value 0 alone
    // could not.
    if (framesOpt->count()) options.frames = frames;
    if (secondsOpt->count()) options.seconds = seconds;
    if (seedOpt->count()) options.seed = seed;
    // Dereferencing relies on the --pref check having already split the same text successfully.
    for (auto& p : prefs) options.prefs.push_back(*SplitPrefAssignment(p));
    return std::nullopt;
}

// "a=b=c" gives "a" and "b=c"; "a=" gives an empty value, which is allowed.
std::optional<std::pair<std::string, std::string>> SplitPrefAssignment(const std::string& text) {
    auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0) return std::nullopt;
    return std::make_pair(text.substr(0, eq), text.substr(eq + 1));
}

// Starts out as a string holding the untouched text, so every early return keeps it as typed, a
// leading '+' included. "+7" becomes the int 7, "1.5" a float, and "1.2.3" stays a string.
PrefValue ClassifyPrefValue(const std::string& text) {
    PrefValue v;
    v.kind = PrefValue::Kind::String;
    v.stringValue = text;
    // from_chars takes no leading '+'; a sign is only allowed in front of a digit or a point.
    std::string_view s = text;
    bool plus = !s.empty() && s[0] == '+';
    if (plus) s.remove_prefix(1);
    // Returns the empty text, a lone "+", "++5" and "+-5" as strings.
    if (s.empty() || s[0] == '+' || (plus && s[0] == '-')) return v;
    const char* end = s.data() + s.size();
    // The size test keeps a lone "-" from counting as digits.
    bool digitsOnly = s.find_first_not_of("0123456789", s[0] == '-' ? 1 : 0) == std::string_view::npos &&
                      s.size() > (s[0] == '-' ? 1u : 0u);
    if (digitsOnly) {
        long long n = 0;
        auto [ptr, ec] = std::from_chars(s.data(), end, n);
        // "3000000000" parses but exceeds int, so it falls through to the float branch, as does a
        // number too long for long long.
        if (ec == std::errc() && ptr == end && n >= INT32_MIN && n <= INT32_MAX) {
            v.kind = PrefValue::Kind::Int;
            v.intValue = static_cast<int>(n);
            return v;
        }
    }
    // from_chars would accept "inf" and "nan"; requiring a number form and at least one digit
    // keeps such words strings.
    bool numberForm = digitsOnly || s.find_first_of(".eE") != std::string_view::npos;
    if (!numberForm || s.find_first_of("0123456789") == std::string_view::npos) return v;
    float f = 0.0f;
    auto [ptr, ec] = std::from_chars(s.data(), end, f, std::chars_format::general);
    // Trailing text ("1.5x") or a value beyond float's range ("1e99") leaves the string kind in
    // place.
    if (ec == std::errc() && ptr == end && std::isfinite(f)) {
        v.kind = PrefValue::Kind::Float;
        v.floatValue = f;
    }
    return v;
}

// The spelling picks the stored type: "3" is set as an int, "3.0" as a float. The log line names
// the type chosen.
void ApplyPref(const std::string& key, const std::string& value) {
    PrefValue v = ClassifyPrefValue(value);
    switch (v.kind) {
        case PrefValue::Kind::Int:
            PlayerPrefs::SetInt(key, v.intValue);
            Debug::Logf("Pref {} = {} (int)", key, v.intValue);
            break;
        case PrefValue::Kind::Float:
            PlayerPrefs::SetFloat(key, v.floatValue);
            Debug::Logf("Pref {} = {} (float)", key, v.floatValue);
            break;
        case PrefValue::Kind::String:
            PlayerPrefs::SetString(key, v.stringValue);
            Debug::Logf("Pref {} = '{}' (string)", key, v.stringValue);
            break;
    }
}

}  // namespace engine::app
