/*
 * Maps network names to advert backends, building a backend from the configuration when its name
 * is first asked for. Get and Install share one map that owns the backends, so a reference from
 * Get lasts until Install is called for that name or Reset clears the map. The house backend
 * checks for a template, places a copy in the scene and follows that copy until it is destroyed.
 */
#include "engine/services/Adverts.h"

#include "engine/content/ResourceStore.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/services/ServicesConfig.h"

namespace engine::services {
namespace {

std::map<std::string, std::unique_ptr<AdNetwork>>& networks() {
    static std::map<std::string, std::unique_ptr<AdNetwork>> n;
    return n;
}

std::unique_ptr<AdNetwork> FromConfig(const std::string& name) {
    const nlohmann::json& c = ServicesConfig::At("adverts/networks/" + name);
    // An entry that is not an object, or whose backend is not a string, counts as "none" without
    // an error. Past this line the other branches know that c is an object, which value()
    // requires.
    const std::string backend =
        c.is_object() && c.contains("backend") && c["backend"].is_string() ? c["backend"].get<std::string>() : "none";
    if (backend == "house") {
        const std::string panel = c.value("panel", std::string());
        if (panel.empty()) Debug::LogErrorf("ADS {}: the house backend has no \"panel\" template", name);
        return std::make_unique<HouseAdNetwork>(name, panel, c.value("loadOnInit", false));
    }
    if (backend == "scripted") return std::make_unique<ScriptedAdNetwork>(name, c.value("ready", false));
    if (backend != "none")
        Debug::LogErrorf("ADS {}: unknown backend \"{}\" (house, scripted or none); it shows nothing", name, backend);
    return std::make_unique<NoAdNetwork>();
}

}  // namespace

AdNetwork& AdNetworks::Get(const std::string& network) {
    auto& n = networks();
    auto it = n.find(network);
    if (it == n.end()) it = n.emplace(network, FromConfig(network)).first;
    return *it->second;
}

// A null backend removes the entry, so the next Get builds the network from the configuration
// again.
void AdNetworks::Install(const std::string& network, std::unique_ptr<AdNetwork> backend) {
    if (backend)
        networks()[network] = std::move(backend);
    else
        networks().erase(network);
}

void AdNetworks::Reset() { networks().clear(); }

// ---- house ----

HouseAdNetwork::HouseAdNetwork(std::string network, std::string panel, bool loadOnInit)
    : _network(std::move(network)), _panel(std::move(panel)), _loadOnInit(loadOnInit) {}

void HouseAdNetwork::Initialize(const Ids& ids) {
    Debug::Logf("ADS {}: house adverts initialised ({} id{})", _network, ids.size(), ids.size() == 1 ? "" : "s");
    if (_loadOnInit) Load("");
}

void HouseAdNetwork::Load(const std::string&) {
    if (_ready) return;
    // The template is loaded here only to learn whether it exists; Show asks the store for it
    // again.
    _ready = !_panel.empty() && ResourceStore::LoadTemplate(_panel) != nullptr;
    if (!_ready) Debug::LogErrorf("ADS {}: no house advert panel \"{}\" to load", _network, _panel);
}

bool HouseAdNetwork::IsReady(const std::string&) { return _ready; }

// A panel marked for destruction already counts as closed, so a new advert can be shown while
// _shown still refers to the old one.
bool HouseAdNetwork::showing() const { return _shown && !_shown->isPendingDestroy(); }

GameObject* HouseAdNetwork::panel() const { return showing() ? _shown.get() : nullptr; }

void HouseAdNetwork::Show(const std::string&) {
    if (!_ready || showing()) return;
    GameObject* prototype = ResourceStore::LoadTemplate(_panel);
    if (!prototype) return;
    _shown = Instantiate(prototype);
    // Without loadOnInit the advert is now used up and Show does nothing until the next Load. With
    // it, only the open panel holds back another show.
    _ready = _loadOnInit;
    Debug::Logf("ADS {}: house advert \"{}\" shown", _network, _panel);
}

void HouseAdNetwork::SetConsent(bool given) {
    Debug::Logf("ADS {}: consent {}", _network, given ? "given" : "refused");
}

// ---- scripted ----

void ScriptedAdNetwork::Initialize(const Ids& ids) { initialized = ids; }

void ScriptedAdNetwork::Load(const std::string& placement) { loads.push_back(placement); }

// Showing leaves `ready` as it was, so repeated shows are each recorded; a call while not ready
// leaves no trace in `shows`.
void ScriptedAdNetwork::Show(const std::string& placement) {
    if (!ready) return;
    shows.push_back(placement);
    Debug::Logf("ADS {}: scripted advert shown", _network);
}

void ScriptedAdNetwork::SetConsent(bool given) { consent = given; }

}  // namespace engine::services
