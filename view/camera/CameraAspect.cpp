/*
 * Picks one of two fixed local positions from the screen's aspect ratio, once, in Start.
 */
#include "view/camera/CameraAspect.h"

#include "engine/core/Application.h"
#include "engine/core/Transform.h"

namespace kestrune {

void CameraAspect::Reflect(engine::ClassBuilder<CameraAspect>&) {}

void CameraAspect::Start() {
    // Overwrites whatever the two fields held before Start.
    widePosition = engine::Vector3(-112.2f, -2.2f, -42.4f);
    narrowPosition = engine::Vector3(-111.9f, 2.07f, -46.85f);
    ApplyAspect();
}

void CameraAspect::ApplyAspect() {
    const int h = engine::Screen::height;
    // The casts avoid integer division: 1920 / 1080 must give 1.78, not 1.
    const float aspect = h > 0 ? static_cast<float>(engine::Screen::width) / static_cast<float>(h) : 0.0f;
    transform()->SetLocalPosition(aspect > kWideAspect ? widePosition : narrowPosition);
}

}  // namespace kestrune
