/*
 * Turns the bound calls of a UI event from content into method calls on live objects. Reading
 * fixes the argument's type from the JSON value; Invoke then picks the argument, dispatches by
 * target type and logs whatever could not be called.
 */
#include "engine/ui/UIEvent.h"

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

void FieldCodec<MethodArg>::Read(MethodArg& out, const Json& v, ReadContext&) {
    if (v.is_null())
        out = std::monostate{};
    else if (v.is_boolean())
        out = v.get<bool>();
    else if (v.is_number_integer()) {
        // Integers are tested before is_number, which is true for them too: 1 stays an int, 0.5
        // reaches the float branch.
        int n = 0;
        ReadScalar(n, v);
        out = n;
    } else if (v.is_number()) {
        float f = 0.0f;
        ReadScalar(f, v);
        out = f;
    } else if (v.is_string())
        out = v.get<std::string>();
    else
        throw ContentError("expected a bool, number or string argument");
}

void PersistentCall::Reflect(RecordBuilder<PersistentCall>& r) {
    r.Field("target", &PersistentCall::target).Field("method", &PersistentCall::method);
    r.Field("argument", &PersistentCall::argument);
}

void PersistentCall::Invoke(const MethodArg& value, const char* eventName) const {
    // An empty argument, which a JSON null also gives, means the event's own value is passed.
    const MethodArg& arg = std::holds_alternative<std::monostate>(argument) ? value : argument;
    Object* t = target.get();
    bool called = false;
    if (auto* go = dynamic_cast<GameObject*>(t))
        called = go->SendMessage(method, arg);
    else if (auto* comp = dynamic_cast<Component*>(t))
        called = Registry::Call(comp, method, arg);
    if (called) return;
    // A null target fails both casts above, so it arrives here uncalled.
    if (!t) {
        Debug::LogErrorf("{}: the target of '{}' is missing", eventName, method);
        return;
    }
    auto* c = dynamic_cast<Component*>(t);
    const std::string& owner = c && c->gameObject() ? c->gameObject()->name : t->name;
    Debug::LogErrorf("{}: '{}' has no method '{}'", eventName, owner, method);
}

}  // namespace engine
