/*
 * Paints a unit in its side's colour by taking one index from the game model and using it in the
 * two lists of MaterialsSettings. ApplyColors does the painting; it is requested shortly after
 * Start and runs again on a colour selection while the component is enabled.
 */
#include "units/looks/UnitColors.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "model/GameModel.h"
#include "model/PublishedState.h"
#include "units/looks/MaterialsSettings.h"

namespace kestrune {

// The call goes by name, so it relies on the ApplyColors entry in Reflect.
void UnitColors::Start() { Invoke("ApplyColors", 0.01f); }

void UnitColors::OnEnable() { ColorSelectState::OnColorSelected.Subscribe(this, &UnitColors::ApplyColors); }

// Undoes the subscription made in OnEnable, so that a disabled unit is not called back.
void UnitColors::OnDisable() { ColorSelectState::OnColorSelected.Unsubscribe(this); }

// Read afresh at each call, so a changed colour shows at the next ApplyColors.
int UnitColors::ColorIndex() const { return IsEnemy ? GameModel::EnemyColorIndex : GameModel::GetPlayerColor(); }

void UnitColors::ApplyColors() {
    // Checked before the table, so a unit with nothing to colour logs no error in a scene without
    // MaterialsSettings.
    if (_renderers.empty() && _lazerSwordRenderers.empty()) return;
    MaterialsSettings* table = MaterialsSettings::Instance.get();
    if (!table) {
        engine::Debug::LogErrorf("UnitColors on '{}': no MaterialsSettings in the scene, colours left as they are",
                                 gameObject()->name);
        return;
    }
    const int c = ColorIndex();
    // A negative c turns into a huge unsigned value here; both range checks below test c itself
    // before the index is used.
    const auto index = static_cast<std::size_t>(c);
    if (!_renderers.empty()) {
        if (c < 0 || index >= table->Materials.size()) {
            engine::Debug::LogErrorf("UnitColors on '{}': MaterialsSettings has no material for colour {} ({} given)",
                                     gameObject()->name, c, table->Materials.size());
        } else {
            for (const auto& renderer : _renderers)
                if (renderer) renderer->sharedMaterial = table->Materials[index];
        }
    }
    if (!_lazerSwordRenderers.empty()) {
        // Each list has its own range check: with five materials and three sprites, colour 4 still
        // paints the renderers and only the sword sprite is reported.
        if (c < 0 || index >= table->LightSaberSprites.size()) {
            engine::Debug::LogErrorf(
                "UnitColors on '{}': MaterialsSettings has no light-sword sprite for colour {} "
                "({} given)",
                gameObject()->name, c, table->LightSaberSprites.size());
        } else {
            for (const auto& renderer : _lazerSwordRenderers)
                if (renderer) renderer->sprite = table->LightSaberSprites[index];
        }
    }
}

void UnitColors::Reflect(engine::ClassBuilder<UnitColors>& c) {
    c.Field("IsEnemy", &UnitColors::IsEnemy)
        .Field("_renderers", &UnitColors::_renderers)
        .Field("_lazerSwordRenderers", &UnitColors::_lazerSwordRenderers)
        .Method("ApplyColors", &UnitColors::ApplyColors);
}

}  // namespace kestrune
