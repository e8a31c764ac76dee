/*
 * Turns a part towards the position recorded one interval earlier.
 */
#include "units/ranged/OrientOnDirection.h"

namespace kestrune {

void OrientOnDirection::Reflect(engine::ClassBuilder<OrientOnDirection>& c) {
    c.Field("_objectToOrient", &OrientOnDirection::_objectToOrient);
    // InvokeRepeating finds the method by this string, so the two names must match.
    c.Method("OrientToLastPosition", &OrientOnDirection::OrientToLastPosition);
}

void OrientOnDirection::Start() {
    _lastPosition = transform()->position();
    InvokeRepeating("OrientToLastPosition", 0.0f, kInterval);
}

void OrientOnDirection::OrientToLastPosition() {
    // Turn first, record after: the other order would aim at the present position.
    if (engine::Transform* part = _objectToOrient.get()) part->LookAt(_lastPosition);
    _lastPosition = transform()->position();
}

}  // namespace kestrune
