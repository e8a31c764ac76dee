#pragma once
// One kestrune process of a two-process test: started headless in the networked scene with its own log
// and report in a scratch folder, stopped (SIGTERM, so it writes its report) or killed at the end.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace kestrune_test {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

inline const fs::path kScripts = fs::path(KESTRUNE_TEST_DIR) / ".." / "scripts";

// One kestrune process with its log.
class Peer {
public:
    Peer(const std::string& name, std::vector<std::string> args)
        : log(Scratch() / (name + ".log")), report(Scratch() / (name + ".json")) {
        args.insert(args.begin(),
                    {"--headless", "--scene", "Multiplayer", "--prefs-memory", "--report", report.string()});
        fs::remove(report);
        pid = fork();
        if (pid == 0) {
            FILE* out = std::fopen(log.c_str(), "w");
            dup2(fileno(out), 1);
            dup2(fileno(out), 2);
            setenv("ALSOFT_DRIVERS", "null", 1);
            std::vector<char*> argv{const_cast<char*>(KESTRUNE_BINARY)};
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(KESTRUNE_BINARY, argv.data());
            _exit(127);
        }
    }
    ~Peer() {
        if (pid > 0 && running()) kill(pid, SIGKILL);
        if (pid > 0) waitpid(pid, nullptr, 0);
    }

    bool running() {
        if (exited) return false;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            exited = true;
            exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        return !exited;
    }
    std::string Log() const {
        std::ifstream in(log);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Waits until the log has `text` (false when the time is up or the process is gone).
    bool WaitFor(const std::string& text, double seconds) {
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < until) {
            if (Log().find(text) != std::string::npos) return true;
            if (!running()) return Log().find(text) != std::string::npos;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    // Asks it to stop (it writes its report) and waits for the exit code.
    int Stop(double seconds = 20) {
        if (running()) kill(pid, SIGTERM);
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        while (running() && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return running() ? -1 : exitCode;
    }
    void Kill() {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        exited = true;
    }
    nlohmann::json Report() const {
        std::ifstream in(report);
        return nlohmann::json::parse(in, nullptr, false);
    }

    static fs::path Scratch() {
        static const fs::path dir = [] {
            fs::path d = fs::temp_directory_path() / ("kestrune-net-" + std::to_string(getpid()));
            fs::create_directories(d);
            return d;
        }();
        return dir;
    }

    fs::path log, report;
    pid_t pid = -1;
    bool exited = false;
    int exitCode = -1;
};

inline std::string Join(std::uint16_t port) { return "127.0.0.1:" + std::to_string(port); }

}  // namespace kestrune_test
