/*
 * Fills the Registry with what content can name from the render module: enum values, asset kinds,
 * component classes and ready-made assets. A single function does it in that order, once per
 * process. The mesh shapes come from Mesh::ShapeNames(), which feeds both the enum and the
 * built-in meshes, so the two stay in step.
 */
#include "engine/render/Module.h"

#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettingsSetter.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void RegisterRenderModule() {
    static bool done = false;
    // The flag is set before the work starts, so later calls, and a call made from within the
    // registration, return without registering anything twice.
    if (done) return;
    done = true;

    // Custom is put in by hand with value 0; the named shapes follow from the mesh code.
    std::vector<std::pair<std::string, int>> shapes{{"Custom", 0}};
    for (auto& s : Mesh::ShapeNames()) shapes.push_back(s);
    Registry::Enum<MeshShape>(shapes);
    Registry::Enum<SpriteShape>({{"quad", 0},
                                 {"circle", 1},
                                 {"arrow", 2},
                                 {"bar", 3},
                                 {"star", 5},
                                 {"arrowLeft", 6},
                                 {"arrowUp", 7},
                                 {"arrowDown", 8}});
    Registry::Enum<LightType>({{"Spot", 0}, {"Directional", 1}, {"Point", 2}});
    Registry::Enum<LightShadows>({{"None", 0}, {"Hard", 1}, {"Soft", 2}});
    Registry::Enum<CameraClearFlags>({{"Skybox", 1}, {"SolidColor", 2}, {"Depth", 3}, {"Nothing", 4}});
    Registry::Enum<FogMode>({{"Linear", 1}, {"Exponential", 2}, {"ExponentialSquared", 3}});
    Registry::Enum<AmbientMode>({{"Skybox", 0}, {"Trilight", 1}, {"Flat", 3}});

    Registry::RegisterAsset<Material>("Material");
    Registry::RegisterAsset<Sprite>("Sprite");
    Registry::RegisterAsset<Mesh>("Mesh");

    // Renderer goes first because the four classes after it name it as their base.
    Registry::Register<Renderer>("Renderer");
    Registry::Register<MeshRenderer, Renderer>("MeshRenderer");
    Registry::Register<SkinnedMeshRenderer, Renderer>("SkinnedMeshRenderer");
    Registry::Register<SpriteRenderer, Renderer>("SpriteRenderer");
    Registry::Register<LineRenderer, Renderer>("LineRenderer");
    Registry::Register<MeshFilter>("MeshFilter");
    Registry::Register<ParticleSystem>("ParticleSystem");
    Registry::Register<Light>("Light");
    Registry::Register<Camera>("Camera");
    Registry::Register<RenderSettingsSetter>("RenderSettingsSetter");

    // This walks ShapeNames() and not the list above, so the added Custom entry gets no mesh.
    for (auto& [name, value] : Mesh::ShapeNames()) Registry::AddBuiltinAsset(Mesh::CreateShape(MeshShape(value)));
    auto material = std::make_unique<Material>();
    // The name is set before the pointer is handed over, since material is given up by the move.
    material->name = Material::kDefaultName;
    Registry::AddBuiltinAsset(std::move(material));
    auto sprite = std::make_unique<Sprite>();
    sprite->name = Sprite::kDefaultName;
    Registry::AddBuiltinAsset(std::move(sprite));
}

}  // namespace engine
