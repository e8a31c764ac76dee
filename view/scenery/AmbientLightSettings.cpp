/*
 * Copies the configured look into the main camera, the global render settings and one light found
 * by name, in a single pass from Start. Nothing here runs per frame, so a later change to a field
 * has no effect by itself. The render settings are shared by the whole program, so the values stay
 * in force until other code overwrites them.
 */
#include "view/scenery/AmbientLightSettings.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"

namespace kestrune {

void AmbientLightSettings::Start() {
    // The pointer is kept because the clear mode is set through it further down; a missing camera
    // skips both camera steps but not the light or the fog.
    engine::Camera* camera = engine::Camera::main();
    if (camera)
        camera->backgroundColor = backgroundColor;
    else
        engine::Debug::LogError("AmbientLightSettings: no main camera to set the background of");

    engine::RenderSettings::ambientIntensity = ambientIntensity;
    engine::RenderSettings::ambientLight = ambientLight;

    // The light is looked up by its object's name, so renaming that object leaves its colour and
    // intensity untouched. An object without a Light ends in the same error as no object.
    engine::GameObject* lightObject = engine::GameObject::Find(kDirectionalLightName);
    engine::Light* light = lightObject ? lightObject->GetComponent<engine::Light>() : nullptr;
    if (light) {
        light->color = lightDirectionalColor;
        light->intensity = lightDirectionalIntensity;
    } else {
        engine::Debug::LogErrorf("AmbientLightSettings: no light on an object named '{}'", kDirectionalLightName);
    }

    // The distances and density are written even when useFog is false, so fog switched on later by
    // other code starts from these values.
    engine::RenderSettings::fog = useFog;
    engine::RenderSettings::fogMode = _fogMode;
    engine::RenderSettings::fogStartDistance = fogStart;
    engine::RenderSettings::fogEndDistance = fogEnd;
    engine::RenderSettings::fogDensity = _fogDensity;
    engine::Debug::Log("Fog mode: " + engine::RenderSettings::FogModeName(engine::RenderSettings::fogMode));

    if (camera) camera->clearFlags = _backgroundType;
    if (_backgroundType == engine::CameraClearFlags::Skybox && _skyboxMaterial)
        engine::RenderSettings::skybox = _skyboxMaterial;
}

void AmbientLightSettings::Reflect(engine::ClassBuilder<AmbientLightSettings>& c) {
    c.Field("ambientIntensity", &AmbientLightSettings::ambientIntensity)
        .Field("backgroundColor", &AmbientLightSettings::backgroundColor)
        .Field("lightDirectionalColor", &AmbientLightSettings::lightDirectionalColor)
        .Field("lightDirectionalIntensity", &AmbientLightSettings::lightDirectionalIntensity)
        .Field("ambientLight", &AmbientLightSettings::ambientLight)
        .Field("useFog", &AmbientLightSettings::useFog)
        .Field("fogStart", &AmbientLightSettings::fogStart)
        .Field("fogEnd", &AmbientLightSettings::fogEnd)
        .Field("_backgroundType", &AmbientLightSettings::_backgroundType)
        .Field("_skyboxMaterial", &AmbientLightSettings::_skyboxMaterial)
        .Field("_fogMode", &AmbientLightSettings::_fogMode)
        .Field("_fogDensity", &AmbientLightSettings::_fogDensity);
}

}  // namespace kestrune
