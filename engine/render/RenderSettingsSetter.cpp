/*
 * Copies one component's fields over the global RenderSettings and exposes the same fields to
 * content. A new setting has to be added to the member list, Apply and Reflect alike.
 */
#include "engine/render/RenderSettingsSetter.h"

namespace engine {

// Overwrites the whole set, so when several setters run, the last one wins, and a field absent
// from the content still replaces the current global with its default. That includes skybox, which
// an unset reference clears.
void RenderSettingsSetter::Apply() const {
    RenderSettings::fog = fog;
    RenderSettings::fogMode = fogMode;
    RenderSettings::fogColor = fogColor;
    RenderSettings::fogStartDistance = fogStartDistance;
    RenderSettings::fogEndDistance = fogEndDistance;
    RenderSettings::fogDensity = fogDensity;
    RenderSettings::ambientLight = ambientLight;
    RenderSettings::ambientIntensity = ambientIntensity;
    RenderSettings::ambientMode = ambientMode;
    RenderSettings::skybox = skybox;
}

void RenderSettingsSetter::Reflect(ClassBuilder<RenderSettingsSetter>& c) {
    c.Field("fog", &RenderSettingsSetter::fog)
        .Field("fogMode", &RenderSettingsSetter::fogMode)
        .Field("fogColor", &RenderSettingsSetter::fogColor)
        .Field("fogStartDistance", &RenderSettingsSetter::fogStartDistance)
        .Field("fogEndDistance", &RenderSettingsSetter::fogEndDistance)
        .Field("fogDensity", &RenderSettingsSetter::fogDensity)
        .Field("ambientLight", &RenderSettingsSetter::ambientLight)
        .Field("ambientIntensity", &RenderSettingsSetter::ambientIntensity)
        .Field("ambientMode", &RenderSettingsSetter::ambientMode)
        .Field("skybox", &RenderSettingsSetter::skybox);
}

}  // namespace engine
