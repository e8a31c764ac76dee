/*
 * Promotes one randomly drawn game on a button and opens its store link when pressed. Start either
 * hides the whole object or picks an index, and OnPressMoreApps later uses that same index to find
 * the link, so picture and link must share positions.
 */
#include "meta/services/MoreAppsButton.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/services/Browser.h"
#include "engine/ui/Image.h"
#include "model/EventLogger.h"
#include "model/GameModel.h"

namespace kestrune {

void MoreAppsButton::Start() {
    ++_levelLoadCounter;
    Instance = this;
    // The counter was raised just above, so a third Start compares 3 < 4 and hides, while a fourth
    // goes on to the level test.
    if (_levelLoadCounter < kFirstShownSetUp || GameModel::StoredLevel() < kMinLevel) {
        gameObject()->SetActive(false);
        return;
    }
    // Surplus links are accepted, since the draw covers picture positions alone.
    if (_sprites.empty() || _urls.size() < _sprites.size()) {
        engine::Debug::LogErrorf("MoreAppsButton on '{}': {} pictures and {} links; nothing to promote",
                                 gameObject()->name, _sprites.size(), _urls.size());
        gameObject()->SetActive(false);
        return;
    }
    currentIndex = engine::Random::Range(0, static_cast<int>(_sprites.size()));
    if (_image) _image->sprite = _sprites[static_cast<std::size_t>(currentIndex)];
}

void MoreAppsButton::OnPressMoreApps() {
    // Needed because currentIndex starts at 0 even where _urls is empty.
    if (currentIndex < 0 || currentIndex >= static_cast<int>(_urls.size())) return;
    const std::string& url = _urls[static_cast<std::size_t>(currentIndex)];
    engine::services::OpenURL(url);
    EventLogger::LogEvent("OPEN MOREAPPS " + url);
}

void MoreAppsButton::SetButtonActive(bool active) {
    if (_buttonGO) _buttonGO->SetActive(active);
}

void MoreAppsButton::Reflect(engine::ClassBuilder<MoreAppsButton>& c) {
    c.Field("_buttonGO", &MoreAppsButton::_buttonGO)
        .Field("_image", &MoreAppsButton::_image)
        .Field("_sprites", &MoreAppsButton::_sprites)
        .Field("_urls", &MoreAppsButton::_urls)
        .Method("OnPressMoreApps", &MoreAppsButton::OnPressMoreApps)
        .Method("SetButtonActive", &MoreAppsButton::SetButtonActive);
}

}  // namespace kestrune
