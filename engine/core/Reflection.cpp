/*
 * Converts JSON values into typed C++ values and keeps the tables of classes, asset readers and
 * built-in assets. The ReadScalar overloads check the JSON type and throw ContentError on a
 * mismatch, so a bad value stops the read instead of being guessed at. Registration fills one set
 * of tables, and field and method lookups walk from a class up through its bases. Registry::Call
 * joins these steps: runtime type, then ClassInfo, then method. Nothing here locks the tables.
 */
#include "engine/core/Reflection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// byName owns the ClassInfo objects and byType just points at them. The std::less<> comparators
// allow lookup by string_view without building a string.
struct Tables {
    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> byName;
    std::map<std::type_index, ClassInfo*> byType;
    std::map<std::string, AssetReader, std::less<>> assetKinds;
    std::vector<std::unique_ptr<Object>> builtins;
};
// Built on first use, because registrations run during static initialisation, where the order
// between source files is not fixed.
Tables& tables() {
    static Tables t;
    return t;
}

std::string KindOf(const Json& v) {
    switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    default: return "a number";
    }
}

[[noreturn]] void Expected(const char* what, const Json& v) {
    throw ContentError(std::string("expected ") + what + ", got " + KindOf(v));
}

float Number(const Json& v) {
    if (!v.is_number()) Expected("a number", v);
    double d = v.get<double>();
    // Written as a negated <= so that NaN is rejected along with infinities and values such as
    // 1e39.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
        throw ContentError("number out of range for a float: " + v.dump());
    return static_cast<float>(d);
}

// [a, b, ...] or {"x": a, "y": b, ...}
void Components(const Json& v, float* out, std::size_t n, const char* const* names, std::size_t required) {
    // Arrays may hold from required to n numbers. Entries of out that the JSON does not supply
    // keep what the caller put there, so the caller's starting values act as defaults.
    if (v.is_array()) {
        if (v.size() < required || v.size() > n)
            throw ContentError("expected " + std::to_string(required) + " numbers, got " + std::to_string(v.size()));
        for (std::size_t i = 0; i < v.size(); ++i) out[i] = Number(v[i]);
    } else if (v.is_object()) {
        // Objects may name any subset: {"y": 5} over (1, 2, 3) gives (1, 5, 3). An unknown key
        // throws, which catches misspellings.
        for (auto it = v.begin(); it != v.end(); ++it) {
            std::size_t i = 0;
            while (i < n && it.key() != names[i]) ++i;
            if (i == n) throw ContentError("unknown component '" + it.key() + "'");
            out[i] = Number(it.value());
        }
    } else {
        Expected("an array of numbers", v);
    }
}
}  // namespace

void ReadScalar(bool& out, const Json& v) {
    if (v.is_boolean()) out = v.get<bool>();
    else if (v.is_number_integer() && (v.get<long long>() == 0 || v.get<long long>() == 1)) out = v.get<long long>() == 1;
    else Expected("true or false", v);
}

void ReadScalar(int& out, const Json& v) {
    auto outOfRange = [&] { return ContentError("integer out of range (" + v.dump() + ")"); };
    // Unsigned must be tested first: is_number_integer is true for it too, and a value above the
    // signed 64-bit range would come out wrong as a long long.
    if (v.is_number_unsigned()) {
        if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX)) throw outOfRange();
        out = static_cast<int>(v.get<std::uint64_t>());
    } else if (v.is_number_integer()) {
        long long x = v.get<long long>();
        if (x < INT32_MIN || x > INT32_MAX) throw outOfRange();
        out = static_cast<int>(x);
    } else if (v.is_number_float() && v.get<double>() == std::floor(v.get<double>())) {
        // Whole floats such as 3.0 are accepted, while 3.5 falls through to the error. The range
        // test must precede the cast, which is undefined for values that do not fit.
        double d = v.get<double>();
        if (d < INT32_MIN || d > INT32_MAX) throw outOfRange();
        out = static_cast<int>(d);
    } else {
        Expected("an integer", v);
    }
}

void ReadScalar(float& out, const Json& v) { out = Number(v); }
void ReadScalar(double& out, const Json& v) {
    if (!v.is_number()) Expected("a number", v);
    out = v.get<double>();
}

void ReadScalar(std::string& out, const Json& v) {
    if (!v.is_string()) Expected("a string", v);
    out = v.get<std::string>();
}

void ReadScalar(Vector2& out, const Json& v) {
    static const char* const names[] = {"x", "y"};
    float f[2] = {out.x, out.y};
    Components(v, f, 2, names, 2);
    out = Vector2(f[0], f[1]);
}

void ReadScalar(Vector3& out, const Json& v) {
    static const char* const names[] = {"x", "y", "z"};
    float f[3] = {out.x, out.y, out.z};
    Components(v, f, 3, names, 3);
    out = Vector3(f[0], f[1], f[2]);
}

// Euler angles [x, y, z] in degrees, or a quaternion {"x", "y", "z", "w"}.
void ReadScalar(Quaternion& out, const Json& v) {
    if (v.is_object() && v.contains("w")) {
        static const char* const names[] = {"x", "y", "z", "w"};
        // Starts from the identity, not from out, so omitted components are 0. Normalising
        // afterwards absorbs the rounding of hand-written values.
        float f[4] = {0, 0, 0, 1};
        Components(v, f, 4, names, 4);
        out = Quaternion(f[0], f[1], f[2], f[3]).normalized();
        return;
    }
    // Starts at zero, so {"y": 90} means (0, 90, 0) whatever rotation out held before.
    Vector3 e;
    ReadScalar(e, v);
    out = Quaternion::Euler(e);
}

// [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
void ReadScalar(Color& out, const Json& v) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        // Checking each digit first matters because strtol would accept signs and spaces and stop
        // silently at other characters.
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                  std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
        if (!ok) throw ContentError("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
        // For "#FF8000", byte(1) is 255 / 255 = 1, byte(3) is 128 / 255, about 0.502, and byte(5)
        // is 0.
        auto byte = [&](std::size_t i) { return std::strtol(s.substr(i, 2).c_str(), nullptr, 16) / 255.0f; };
        out = Color(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f);
        return;
    }
    static const char* const names[] = {"r", "g", "b", "a"};
    // Alpha starts at 1 instead of out's value, so a colour given without alpha becomes opaque.
    float f[4] = {out.r, out.g, out.b, 1.0f};
    Components(v, f, 4, names, 3);
    out = Color(f[0], f[1], f[2], f[3]);
}

int ReadEnumValue(const EnumInfo& info, const Json& v) {
    // Integers are taken as they are, without a check against the listed values; names must match
    // exactly, including case.
    if (v.is_number_integer()) {
        int n = 0;
        ReadScalar(n, v);
        return n;
    }
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        for (auto& [name, value] : info.values)
            if (name == s) return value;
        throw ContentError("unknown value \"" + s + "\"");
    }
    Expected("a name or an integer", v);
}

const FieldInfo* RecordInfo::FindField(std::string_view name) const {
    for (auto& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

// The nearest class wins, so a derived field hides a base field of the same name. AllFields still
// lists both.
const FieldInfo* ClassInfo::FindField(std::string_view n) const {
    for (const ClassInfo* c = this; c; c = c->base)
        for (auto& f : c->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* ClassInfo::FindMethod(std::string_view n) const {
    for (const ClassInfo* c = this; c; c = c->base)
        for (auto& m : c->methods)
            if (m.name == n) return &m;
    return nullptr;
}

// Compares addresses, relying on one ClassInfo per registered name. A class counts as being
// itself.
bool ClassInfo::IsA(const ClassInfo* other) const {
    for (const ClassInfo* c = this; c; c = c->base)
        if (c == other) return true;
    return false;
}

std::vector<const FieldInfo*> ClassInfo::AllFields() const {
    std::vector<const ClassInfo*> chain;
    for (const ClassInfo* c = this; c; c = c->base) chain.push_back(c);
    std::vector<const FieldInfo*> out;
    // Walking the chain backwards puts the fields of the root base first and those of this class
    // last.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (auto& f : (*it)->fields) out.push_back(&f);
    return out;
}

ClassInfo& Registry::Add(const std::string& name, std::type_index type, const ClassInfo* base) {
    Tables& t = tables();
    auto it = t.byName.find(name);
    if (it != t.byName.end() && it->second->type != type)
        Debug::LogError("Registry: class name '" + name + "' is registered twice for different classes");
    auto info = std::make_unique<ClassInfo>();
    info->name = name;
    info->type = type;
    info->base = base;
    // Taken before the move below, which empties info.
    ClassInfo* raw = info.get();
    if (it != t.byName.end()) {
        // Registering again replaces the entry in place, so pointers held elsewhere stay valid.
        *it->second = std::move(*info);
        raw = it->second.get();
    } else {
        t.byName.emplace(name, std::move(info));
    }
    t.byType[type] = raw;
    return *raw;
}

const ClassInfo* Registry::Find(std::string_view name) {
    auto& m = tables().byName;
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second.get();
}

const ClassInfo* Registry::Of(std::type_index type) {
    auto& m = tables().byType;
    auto it = m.find(type);
    return it == m.end() ? nullptr : it->second;
}

// typeid gives the runtime class, and the null test must come first. Just the exact type matches:
// an unregistered subclass yields nullptr, not its base's entry.
const ClassInfo* Registry::Of(const Component* c) { return c ? Of(typeid(*c)) : nullptr; }

std::vector<const ClassInfo*> Registry::All() {
    std::vector<const ClassInfo*> out;
    for (auto& [name, info] : tables().byName) out.push_back(info.get());
    return out;
}

void Registry::RegisterAssetKind(const std::string& kind, AssetReader reader) {
    tables().assetKinds[kind] = std::move(reader);
}

const AssetReader* Registry::FindAssetKind(std::string_view kind) {
    auto& m = tables().assetKinds;
    auto it = m.find(kind);
    return it == m.end() ? nullptr : &it->second;
}

// The table takes ownership. The returned pointer survives growth of the vector, which moves the
// unique_ptrs and not the assets.
Object* Registry::AddBuiltinAsset(std::unique_ptr<Object> asset) {
    Object* raw = asset.get();
    tables().builtins.push_back(std::move(asset));
    return raw;
}

// Returns the first match in the order added. The accepts filter tells apart assets that share a
// name; an empty one takes any.
Object* Registry::FindBuiltinAsset(std::string_view name, const std::function<bool(Object*)>& accepts) {
    for (auto& a : tables().builtins)
        if (a->name == name && (!accepts || accepts(a.get()))) return a.get();
    return nullptr;
}

// False means a null component, an unregistered class or an unknown method; true says just that
// the method was found and called.
bool Registry::Call(Component* c, std::string_view method, const MethodArg& arg) {
    const ClassInfo* info = Of(c);
    const MethodInfo* m = info ? info->FindMethod(method) : nullptr;
    if (!m) return false;
    m->call(c, arg);
    return true;
}

namespace {
// The core's own classes.
[[maybe_unused]] const bool registered = [] {
    // Runs during static initialisation; the bool exists to give the lambda a place to run.
    Registry::Register<Transform>("Transform");
    return true;
}();
}  // namespace

}  // namespace engine
