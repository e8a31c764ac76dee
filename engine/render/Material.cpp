/*
 * Stores and looks up the named properties of a surface. The main colour lives in its own field
 * and is tested first; other names are searched in the lists, and an absent one reads as a default
 * instead of failing. Clone builds on CopyPropertiesFrom, so both carry over the same set of
 * fields.
 */
#include "engine/render/Material.h"

namespace engine {

Color Material::GetColor(std::string_view property) const {
    if (property == kMainColor) return color;
    const Color* c = colors.Find(property);
    return c ? *c : Color::black;
}

void Material::SetColor(std::string_view property, const Color& c) {
    // The main colour must not land in `colors`, because GetColor answers that name from `color`
    // alone.
    if (property == kMainColor)
        color = c;
    else
        colors.Set(property, c);
}

float Material::GetFloat(std::string_view property) const {
    const float* f = floats.Find(property);
    return f ? *f : 0.0f;
}

void Material::SetFloat(std::string_view property, float value) { floats.Set(property, value); }

bool Material::HasProperty(std::string_view property) const {
    // Find returns a pointer, so a float stored as 0 still counts as present.
    return property == kMainColor || colors.Find(property) || floats.Find(property);
}

void Material::CopyPropertiesFrom(const Material& other) {
    // A property added to the class must be added here too, or clones lose it. `name` stays
    // untouched.
    color = other.color;
    colors = other.colors;
    floats = other.floats;
    mainTexture = other.mainTexture;
    mainTextureScale = other.mainTextureScale;
    mainTextureOffset = other.mainTextureOffset;
    worldUV = other.worldUV;
    renderQueue = other.renderQueue;
    transparent = other.transparent;
}

std::unique_ptr<Material> Material::Clone(std::string newName) const {
    auto m = std::make_unique<Material>();
    m->name = std::move(newName);
    m->CopyPropertiesFrom(*this);
    return m;
}

Material* Material::Default() {
    return dynamic_cast<Material*>(
        Registry::FindBuiltinAsset(kDefaultName, [](Object* o) { return dynamic_cast<Material*>(o) != nullptr; }));
}

void Material::Reflect(RecordBuilder<Material>& r) {
    r.Field("color", &Material::color)
        .Field("colors", &Material::colors)
        .Field("floats", &Material::floats)
        .Field("mainTexture", &Material::mainTexture)
        .Field("mainTextureScale", &Material::mainTextureScale)
        .Field("mainTextureOffset", &Material::mainTextureOffset)
        .Field("worldUV", &Material::worldUV)
        .Field("renderQueue", &Material::renderQueue)
        .Field("transparent", &Material::transparent);
}

}  // namespace engine
