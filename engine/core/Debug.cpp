/*
 * Sends each log line through one replaceable sink, standard output at first. SetSink hands back
 * the old sink; LogCapture relies on this to install itself when built and to restore the old one
 * when destroyed. Nested captures must therefore end in reverse order.
 */
#include "engine/core/Debug.h"

#include <cstdio>

namespace engine {
namespace {

void StdoutSink(LogType type, std::string_view message) {
    const char* prefix = type == LogType::Error ? "[error] " : type == LogType::Warning ? "[warning] " : "";
    // A string_view need not end in a null character, so its length is passed to bound the print.
    std::fprintf(stdout, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
    std::fflush(stdout);
}

Debug::Sink& CurrentSink() {
    static Debug::Sink sink = StdoutSink;
    return sink;
}

}  // namespace

void Debug::Log(std::string_view message) { CurrentSink()(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { CurrentSink()(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { CurrentSink()(LogType::Error, message); }

Debug::Sink Debug::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    // Calling an empty std::function throws, so an empty sink is swapped for StdoutSink.
    CurrentSink() = sink ? std::move(sink) : Sink(StdoutSink);
    return previous;
}

LogCapture::LogCapture(bool forward) {
    // The sink holds this object's address, so the capture must stay in place until its destructor
    // removes the sink.
    _previous = Debug::SetSink([this, forward](LogType type, std::string_view message) {
        _lines.emplace_back(message);
        if (forward && _previous) _previous(type, message);
    });
}

LogCapture::~LogCapture() { Debug::SetSink(std::move(_previous)); }

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& line : _lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(std::string_view line) const {
    int n = 0;
    for (const auto& l : _lines) n += (l == line);
    return n;
}

}  // namespace engine
