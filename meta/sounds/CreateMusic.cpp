/*
 * Finds or spawns the music object and hangs it under this one.
 */
#include "meta/sounds/CreateMusic.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "model/ResourceSpawner.h"

namespace kestrune {

void CreateMusic::Start() {
    engine::GameObject* music = engine::GameObject::Find(kMusicName);
    engine::Debug::Log(std::string("music == null = ") + (music ? "False" : "True"));
    if (!music) {
        music = ResourceSpawner::Spawn(kMusicTemplate, transform()->position());
        if (!music) return;  // the spawner has said why
        // Start searches by this name, so without it a later search would miss the spawned object
        // and spawn another.
        music->name = kMusicName;
    }
    music->transform()->SetParent(transform(), false);
    music->transform()->SetLocalPosition(engine::Vector3::zero);
}

}  // namespace kestrune
