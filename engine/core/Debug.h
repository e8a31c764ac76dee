#pragma once
// The engine's debug log. Every line goes to one sink: standard output by default (headless runs), a
// capture buffer in tests. Lines are free text; the game's diagnostics are matched literally by tests.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Log, Warning, Error };

class Debug {
public:
    using Sink = std::function<void(LogType, std::string_view)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

    template <class... Args>
    static void Logf(fmt::format_string<Args...> f, Args&&... args) {
        Log(fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void LogWarningf(fmt::format_string<Args...> f, Args&&... args) {
        LogWarning(fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void LogErrorf(fmt::format_string<Args...> f, Args&&... args) {
        LogError(fmt::format(f, std::forward<Args>(args)...));
    }

    // Replaces the sink; an empty function restores standard output. Returns the previous sink.
    static Sink SetSink(Sink sink);
};

// Collects every log line while it lives (and still forwards to the previous sink when asked to).
// Tests use it to read what the game wrote.
class LogCapture {
public:
    explicit LogCapture(bool forward = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return _lines; }
    bool Contains(std::string_view text) const;  // some line contains text
    int Count(std::string_view line) const;      // lines equal to line
    void Clear() { _lines.clear(); }

private:
    std::vector<std::string> _lines;
    Debug::Sink _previous;
};

}  // namespace engine
