/*
 * Keeps its object across scene loads; engine:: selects the function, not this class.
 */
#include "meta/settings/DontDestroyOnLoad.h"

#include "engine/core/GameObject.h"

namespace kestrune {

void DontDestroyOnLoad::Awake() { engine::DontDestroyOnLoad(gameObject()); }

}  // namespace kestrune
