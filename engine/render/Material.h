#pragma once
// Material: how a surface is drawn. Asset kind "Material" (content/Assets/<name>.json):
//   {"kind": "Material", "color": [1, 0.5, 0.5], "colors": {"_TintColor": [0, 0, 0, 0]},
//    "floats": {"_Glossiness": 0.2}, "mainTexture": {"asset": "Textures/Grass"}, "mainTextureScale": [0.25, 0.25],
//    "worldUV": true, "renderQueue": 3000, "transparent": true}
// `color` is the main colour, the property "_Color"; `colors` and `floats` hold further named properties,
// as an object of name → value or as an array of {"name": n, "value": v}. `renderQueue` -1 (default)
// means 2000 for opaque and 3000 for transparent materials. The built-in "Default-Material" is plain white.
// `mainTexture` is multiplied with the colour. Its coordinates are the mesh's texture coordinates ×
// `mainTextureScale` + `mainTextureOffset`; with `worldUV` they are the world position in metres across
// the face (x and z on faces that look up or down, else along the face's wider horizontal axis and y) ×
// `mainTextureScale`, so big and scaled surfaces (ground, walls) tile evenly.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/render/Texture.h"

namespace engine {

// Named property values in the order they were first set.
template <class V>
struct NamedValues {
    std::vector<std::pair<std::string, V>> entries;

    const V* Find(std::string_view name) const {
        for (auto& [n, v] : entries)
            if (n == name) return &v;
        return nullptr;
    }
    void Set(std::string_view name, const V& value) {
        for (auto& [n, v] : entries)
            if (n == name) {
                v = value;
                return;
            }
        entries.emplace_back(std::string(name), value);
    }
};

template <class V>
struct FieldCodec<NamedValues<V>> {
    static void Read(NamedValues<V>& out, const Json& v, ReadContext& ctx) {
        out.entries.clear();
        if (v.is_object()) {
            for (auto it = v.begin(); it != v.end(); ++it) {
                V value{};
                try {
                    FieldCodec<V>::Read(value, it.value(), ctx);
                } catch (const ContentError& e) {
                    throw ContentError(it.key() + ": " + e.what());
                }
                out.Set(it.key(), value);
            }
        } else if (v.is_array()) {
            for (std::size_t i = 0; i < v.size(); ++i) {
                const Json& e = v[i];
                if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("value"))
                    throw ContentError("[" + std::to_string(i) + "]: expected {\"name\": ..., \"value\": ...}");
                V value{};
                try {
                    FieldCodec<V>::Read(value, e["value"], ctx);
                } catch (const ContentError& err) {
                    throw ContentError("[" + std::to_string(i) + "]: value: " + err.what());
                }
                out.Set(e["name"].get<std::string>(), value);
            }
        } else {
            throw ContentError("expected an object of named values");
        }
    }
    static void Copy(const NamedValues<V>& src, NamedValues<V>& dst, const CloneContext&) { dst = src; }
};

class Material : public Object {
public:
    static constexpr const char* kMainColor = "_Color";
    static constexpr const char* kDefaultName = "Default-Material";

    Color color = Color::white;
    NamedValues<Color> colors;
    NamedValues<float> floats;
    Ref<Texture> mainTexture;
    Vector2 mainTextureScale{1.0f, 1.0f};
    Vector2 mainTextureOffset;
    bool worldUV = false;
    int renderQueue = -1;
    bool transparent = false;

    // "_Color" is `color`; other names are looked up in `colors`. An unknown name reads as black and
    // logs nothing (shaders ignore properties they lack).
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const Color& c);
    float GetFloat(std::string_view property) const;  // 0 when absent
    void SetFloat(std::string_view property, float value);
    // Whether the material has the property: "_Color" always; others once content or SetColor/SetFloat
    // gave them.
    bool HasProperty(std::string_view property) const;
    int effectiveRenderQueue() const { return renderQueue >= 0 ? renderQueue : (transparent ? 3000 : 2000); }

    // A copy of every property under `newName`.
    std::unique_ptr<Material> Clone(std::string newName) const;
    void CopyPropertiesFrom(const Material& other);

    // The built-in white material (exists once the render module is registered).
    static Material* Default();

    static void Reflect(RecordBuilder<Material>& r);
};

}  // namespace engine
