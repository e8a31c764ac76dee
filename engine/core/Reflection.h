#pragma once
// The registry of component classes: a name, a factory, the fields that content sets and that
// Instantiate copies, and the methods that content binds by name (buttons, clip events, Invoke).
//
//   void Unit::Reflect(ClassBuilder<Unit>& c) {
//       c.Field("lives", &Unit::lives).Field("target", &Unit::target);
//       c.Method("Death", &Unit::Death);
//   }
//   Registry::Register<Unit>("Unit");              // base: Component
//   Registry::Register<Archer, Unit>("Archer");    // inherits Unit's fields and methods
//
// Field types: bool, int, float, double, std::string, enums (by name once their names are registered with
// Registry::Enum, or by value), Vector2, Vector3, Quaternion (Euler angles), Color, std::vector of any
// of these, Ref<T> (node, component, template or asset: see ReadContext), and record structs with a
// static Reflect(RecordBuilder<R>&) and an optional OnAfterDeserialize() hook run after they are read.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class GameObject;
using Json = nlohmann::json;
// How messages name the kind of a JSON value: "null", "a boolean", "a number", "a string", "an array" or
// "an object" ("expected a string, got an array").
const char* JsonKindName(const Json& v);

// Thrown by field readers; the content loader turns it into an error that names the file and path.
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What a reference field needs from the loader. `accepts` tells whether an object has the field's type.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    // Resolves a reference value ({"node": path}, {"node": path, "component": Class}, {"template": path},
    // {"asset": name}) to an object that `accepts` takes; throws ContentError when it cannot.
    virtual Object* Resolve(const Json& value, const std::function<bool(Object*)>& accepts, const char* typeName) = 0;
};

// Maps the originals of a copied tree to their copies; references outside the tree stay as they are.
class CloneContext {
public:
    std::map<const Object*, Object*> copies;
    Object* Remap(Object* original) const {
        auto it = copies.find(original);
        return it == copies.end() ? original : it->second;
    }
};

using MethodArg = std::variant<std::monostate, int, float, std::string, bool>;

struct MethodInfo {
    enum class Arg { None, Int, Float, String, Bool };
    std::string name;
    Arg arg = Arg::None;
    std::function<void(void*, const MethodArg&)> call;
};

struct FieldInfo {
    std::string name;
    std::function<void(void* object, const Json& value, ReadContext& ctx)> read;
    std::function<void(const void* source, void* target, const CloneContext& ctx)> copy;
};

struct RecordInfo {
    std::vector<FieldInfo> fields;
    const FieldInfo* FindField(std::string_view name) const;
};

struct ClassInfo {
    std::string name;
    const ClassInfo* base = nullptr;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> factory;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* FindField(std::string_view n) const;
    const MethodInfo* FindMethod(std::string_view n) const;
    bool IsA(const ClassInfo* other) const;
    // Every field of the class and its bases, bases first.
    std::vector<const FieldInfo*> AllFields() const;
};

template <class T>
struct FieldCodec;

namespace detail {

template <class T>
concept HasAfterLoad = requires(T& t) {
    t.OnAfterDeserialize();
};

template <class T, class M>
FieldInfo MakeField(std::string name, M T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.read = [member](void* o, const Json& v, ReadContext& ctx) {
        FieldCodec<M>::Read(static_cast<T*>(o)->*member, v, ctx);
    };
    f.copy = [member](const void* s, void* d, const CloneContext& ctx) {
        FieldCodec<M>::Copy(static_cast<const T*>(s)->*member, static_cast<T*>(d)->*member, ctx);
    };
    return f;
}

template <class T>
MethodInfo MakeMethod(std::string name, void (T::*fn)()) {
    MethodInfo m;
    m.name = std::move(name);
    m.call = [fn](void* o, const MethodArg&) { (static_cast<T*>(o)->*fn)(); };
    return m;
}

// One argument: int, float, std::string (by value or const reference) or bool. A missing or mismatched
// argument passes the type's default; ints and floats convert to each other.
template <class T, class A>
MethodInfo MakeMethod(std::string name, void (T::*fn)(A)) {
    using P = std::decay_t<A>;
    MethodInfo m;
    m.name = std::move(name);
    if constexpr (std::is_same_v<P, int>)
        m.arg = MethodInfo::Arg::Int;
    else if constexpr (std::is_same_v<P, float>)
        m.arg = MethodInfo::Arg::Float;
    else if constexpr (std::is_same_v<P, std::string>)
        m.arg = MethodInfo::Arg::String;
    else if constexpr (std::is_same_v<P, bool>)
        m.arg = MethodInfo::Arg::Bool;
    else
        static_assert(sizeof(P) == 0, "argument must be int, float, std::string or bool");
    m.call = [fn](void* o, const MethodArg& a) {
        P value{};
        if (auto* p = std::get_if<P>(&a))
            value = *p;
        else if constexpr (std::is_same_v<P, float>) {
            if (auto* i = std::get_if<int>(&a)) value = static_cast<float>(*i);
        } else if constexpr (std::is_same_v<P, int>) {
            if (auto* f = std::get_if<float>(&a)) value = static_cast<int>(*f);
        }
        (static_cast<T*>(o)->*fn)(value);
    };
    return m;
}
}  // namespace detail

template <class R>
class RecordBuilder {
public:
    explicit RecordBuilder(RecordInfo& info) : _info(info) {}
    template <class M>
    RecordBuilder& Field(std::string name, M R::*member) {
        _info.fields.push_back(detail::MakeField<R, M>(std::move(name), member));
        return *this;
    }

private:
    RecordInfo& _info;
};

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : _info(info) {}
    template <class C, class M>
    ClassBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        _info.fields.push_back(detail::MakeField<T, M>(std::move(name), static_cast<M T::*>(member)));
        return *this;
    }
    template <class C, class... A>
    ClassBuilder& Method(std::string name, void (C::*fn)(A...)) {
        static_assert(std::is_base_of_v<C, T>);
        static_assert(sizeof...(A) <= 1, "methods bound by name take at most one argument");
        _info.methods.push_back(detail::MakeMethod<T>(std::move(name), static_cast<void (T::*)(A...)>(fn)));
        return *this;
    }
    ClassInfo& info() { return _info; }

private:
    ClassInfo& _info;
};

// Asset kinds (materials, sprites, meshes, clips, sounds): content names an asset by name; the content
// store reads it from its file with the kind's reader. Built-in assets (primitive meshes) need no file.
using AssetReader = std::function<std::unique_ptr<Object>(const Json& data, ReadContext& ctx)>;

struct EnumInfo {
    std::vector<std::pair<std::string, int>> values;
};

class Registry {
public:
    // Registers T under `name` (Base's fields and methods are inherited). Calls T::Reflect when T has one.
    template <class T, class Base = Component>
    static ClassInfo& Register(const std::string& name);

    template <class E>
    static void Enum(std::vector<std::pair<std::string, int>> values) {
        EnumTable<E>().values = std::move(values);
    }
    template <class E>
    static EnumInfo& EnumTable() {
        static EnumInfo info;
        return info;
    }

    // An asset class A (deriving Object, default-constructible, with a static Reflect(RecordBuilder<A>&))
    // whose files hold {"kind": kind, field: value, ...}.
    template <class A>
    static void RegisterAsset(const std::string& kind);
    static void RegisterAssetKind(const std::string& kind, AssetReader reader);
    static const AssetReader* FindAssetKind(std::string_view kind);
    // Keeps a built-in asset (found by its name before any file); returns it.
    static Object* AddBuiltinAsset(std::unique_ptr<Object> asset);
    static Object* FindBuiltinAsset(std::string_view name, const std::function<bool(Object*)>& accepts);

    static const ClassInfo* Find(std::string_view name);
    static const ClassInfo* Of(std::type_index type);
    static const ClassInfo* Of(const Component* c);
    static std::vector<const ClassInfo*> All();

    // Calls a registered method of c by name. Returns false (and logs nothing) when there is none.
    static bool Call(Component* c, std::string_view method, const MethodArg& arg = {});

private:
    static ClassInfo& Add(const std::string& name, std::type_index type, const ClassInfo* base);
};

namespace detail {
template <class T>
concept Record = requires(RecordBuilder<T>& b) {
    T::Reflect(b);
};
}  // namespace detail

template <class R>
const RecordInfo& RecordOf() {
    static const RecordInfo info = [] {
        RecordInfo i;
        RecordBuilder<R> b(i);
        R::Reflect(b);
        return i;
    }();
    return info;
}

// Codecs: how a field type is read from JSON and copied by Instantiate.
template <class T>
struct FieldCodec {
    static void Read(T& out, const Json& v, ReadContext& ctx);
    static void Copy(const T& src, T& dst, const CloneContext&) { dst = src; }
};

void ReadScalar(bool& out, const Json& v);
void ReadScalar(int& out, const Json& v);
void ReadScalar(float& out, const Json& v);
void ReadScalar(double& out, const Json& v);
void ReadScalar(std::string& out, const Json& v);
void ReadScalar(Vector2& out, const Json& v);
void ReadScalar(Vector3& out, const Json& v);
void ReadScalar(Quaternion& out, const Json& v);
void ReadScalar(Color& out, const Json& v);
int ReadEnumValue(const EnumInfo& info, const Json& v);

template <class T>
void FieldCodec<T>::Read(T& out, const Json& v, ReadContext& ctx) {
    if constexpr (std::is_enum_v<T>) {
        out = static_cast<T>(ReadEnumValue(Registry::EnumTable<T>(), v));
    } else {
        (void)ctx;
        ReadScalar(out, v);
    }
}

template <class T>
requires detail::Record<T>
struct FieldCodec<T> {
    static void Read(T& out, const Json& v, ReadContext& ctx) {
        if (!v.is_object()) throw ContentError("expected an object");
        const RecordInfo& info = RecordOf<T>();
        for (auto it = v.begin(); it != v.end(); ++it) {
            const FieldInfo* f = info.FindField(it.key());
            if (!f) throw ContentError("unknown field '" + it.key() + "'");
            try {
                f->read(&out, it.value(), ctx);
            } catch (const ContentError& e) {
                throw ContentError(it.key() + ": " + e.what());
            }
        }
        if constexpr (detail::HasAfterLoad<T>) out.OnAfterDeserialize();
    }
    static void Copy(const T& src, T& dst, const CloneContext& ctx) {
        dst = src;
        for (const FieldInfo& f : RecordOf<T>().fields) f.copy(&src, &dst, ctx);
        if constexpr (detail::HasAfterLoad<T>) dst.OnAfterDeserialize();
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(std::vector<T>& out, const Json& v, ReadContext& ctx) {
        if (!v.is_array()) throw ContentError("expected an array");
        out.clear();
        out.resize(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            try {
                FieldCodec<T>::Read(out[i], v[i], ctx);
            } catch (const ContentError& e) {
                throw ContentError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
    }
    static void Copy(const std::vector<T>& src, std::vector<T>& dst, const CloneContext& ctx) {
        dst.resize(src.size());
        for (std::size_t i = 0; i < src.size(); ++i) FieldCodec<T>::Copy(src[i], dst[i], ctx);
    }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(Ref<T>& out, const Json& v, ReadContext& ctx) {
        if (v.is_null()) {
            out = nullptr;
            return;
        }
        Object* o = ctx.Resolve(
            v, [](Object* x) { return dynamic_cast<T*>(x) != nullptr; }, typeid(T).name());
        out = dynamic_cast<T*>(o);
    }
    static void Copy(const Ref<T>& src, Ref<T>& dst, const CloneContext& ctx) {
        dst = static_cast<T*>(ctx.Remap(src.get()));
    }
};

template <class A>
void Registry::RegisterAsset(const std::string& kind) {
    RegisterAssetKind(kind, [](const Json& data, ReadContext& ctx) -> std::unique_ptr<Object> {
        auto asset = std::make_unique<A>();
        Json fields = data;
        if (fields.is_object()) fields.erase("kind");
        FieldCodec<A>::Read(*asset, fields, ctx);
        return asset;
    });
}

}  // namespace engine
