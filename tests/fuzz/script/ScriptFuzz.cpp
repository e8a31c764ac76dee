// One scripted input file per input: parsed whole; a bad line is an error naming the line, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/input/ScriptedInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool silenced = [] {
        engine::Debug::SetSink([](engine::LogType, std::string_view) {});
        return true;
    }();
    (void)silenced;
    engine::ScriptedInput::LoadText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.jsonl");
    engine::ScriptedInput::Clear();
    return 0;
}
