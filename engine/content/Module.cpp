#include "engine/content/Module.h"

namespace engine {

void RegisterContentModule() {}

}  // namespace engine
