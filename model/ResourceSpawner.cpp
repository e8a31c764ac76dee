#include "model/ResourceSpawner.h"

#include "engine/content/ResourceStore.h"
#include "engine/core/Debug.h"

namespace kestrune {

engine::GameObject* ResourceSpawner::Spawn(std::string_view path, const engine::Vector3& position) {
    return Spawn(path, position, engine::Quaternion::identity);
}

engine::GameObject* ResourceSpawner::Spawn(std::string_view path, const engine::Vector3& position,
                                           const engine::Quaternion& rotation) {
    const engine::GameObject* original = engine::ResourceStore::TryLoadTemplate(path);
    if (!original) {
        // A template that exists but is broken has already been reported by the store, with the JSON path.
        if (!engine::ResourceStore::TemplateExists(path))
            engine::Debug::LogErrorf("ResourceSpawner.Spawn: no template at \"{}\" (content/{}.json); nothing spawned",
                                     path, path);
        return nullptr;
    }
    return engine::Instantiate(original, position, rotation);
}

}  // namespace kestrune
