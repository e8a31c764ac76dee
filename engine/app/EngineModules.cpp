#include "engine/app/App.h"

// engine/app/CMakeLists.txt defines KESTRUNE_HAVE_<MODULE>_MODULE for every engine module built in this
// tree that has a Module.h, and links it.
#if KESTRUNE_HAVE_CONTENT_MODULE
#include "engine/content/Module.h"
#endif
#if KESTRUNE_HAVE_PHYSICS_MODULE
#include "engine/physics/Module.h"
#endif
#if KESTRUNE_HAVE_NAV_MODULE
#include "engine/nav/Module.h"
#endif
#if KESTRUNE_HAVE_ANIM_MODULE
#include "engine/anim/Module.h"
#endif
#if KESTRUNE_HAVE_RENDER_MODULE
#include "engine/render/Module.h"
#endif
#if KESTRUNE_HAVE_AUDIO_MODULE
#include "engine/audio/Module.h"
#endif
#if KESTRUNE_HAVE_UI_MODULE
#include "engine/ui/Module.h"
#endif
#if KESTRUNE_HAVE_SERVICES_MODULE
#include "engine/services/Module.h"
#endif
#if KESTRUNE_HAVE_NET_MODULE
#include "engine/net/Module.h"
#endif

namespace engine::app {

// >>> Engine modules. One engine::Register<Module>Module() call per module, in dependency order (a base
// class is registered before its subclasses), each with its include above. Every one of them is idempotent.
void RegisterEngineModules() {
#if KESTRUNE_HAVE_CONTENT_MODULE
    RegisterContentModule();
#endif
#if KESTRUNE_HAVE_PHYSICS_MODULE
    RegisterPhysicsModule();
#endif
#if KESTRUNE_HAVE_NAV_MODULE
    RegisterNavModule();
#endif
#if KESTRUNE_HAVE_ANIM_MODULE
    RegisterAnimModule();
#endif
#if KESTRUNE_HAVE_RENDER_MODULE
    RegisterRenderModule();
#endif
#if KESTRUNE_HAVE_AUDIO_MODULE
    RegisterAudioModule();
#endif
#if KESTRUNE_HAVE_UI_MODULE
    RegisterUIModule();
#endif
#if KESTRUNE_HAVE_SERVICES_MODULE
    RegisterServicesModule();
#endif
#if KESTRUNE_HAVE_NET_MODULE
    RegisterNetModule();
#endif
}
// <<< Engine modules

}  // namespace engine::app
