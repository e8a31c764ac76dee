// One content file per input: loaded as a template with the engine's own classes registered, then
// instantiated. Every fault must come back as a content error, never as a crash, a hang or a leak.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/Module.h"
#include "engine/content/Module.h"
#include "engine/content/ResourceStore.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Module.h"
#include "engine/render/Module.h"
#include "engine/ui/Module.h"

namespace {

std::string SetUp() {
    engine::Debug::SetSink([](engine::LogType, std::string_view) {});
    engine::RegisterContentModule();
    engine::RegisterPhysicsModule();
    engine::RegisterAnimModule();
    engine::RegisterRenderModule();
    engine::RegisterUIModule();
    auto root = std::filesystem::temp_directory_path() / ("kestrune-fuzz-content-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    engine::ResourceStore::SetRoot(root.string());
    return (root / "T.json").string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string file = SetUp();
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::ResourceStore::Clear();
    if (engine::GameObject* t = engine::ResourceStore::TryLoadTemplate("T")) engine::Instantiate(t);
    engine::World::Get().Reset();
    return 0;
}
