#pragma once
// AudioListener: the ears of the scene, usually on the main camera; the first enabled one on an active
// object places what is heard. `volume` scales everything heard (0..1; values outside are clamped when
// applied); `pause` holds every source (see AudioSource).
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    static inline float volume = 1.0f;
    static inline bool pause = false;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
