#pragma once
// The render data module: registers the component classes (Renderer, MeshFilter, MeshRenderer,
// SkinnedMeshRenderer, SpriteRenderer, LineRenderer, ParticleSystem, Light, Camera,
// RenderSettingsSetter), the asset kinds "Material", "Sprite" and "Mesh", their enums, and the built-in
// assets: a mesh per shape ("Cube", "Sphere", ..., "Tower"), "Default-Material" and "Default-Sprite".
// Safe to call more than once.
namespace engine {

void RegisterRenderModule();

}  // namespace engine
