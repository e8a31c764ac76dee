#pragma once
// Interstitial advert networks. The game reaches each network by its name through AdNetworks::Get;
// which backend serves a name is configuration (ServicesConfig "adverts/networks/<name>"):
//   {"backend": "house", "panel": "<template>", "loadOnInit": false}
//       HouseAdNetwork: our own full-screen panel. Load makes it ready when the panel template exists;
//       Show places a copy of the template over the scene (it carries a HouseInterstitial with the close
//       button's Close) and uses the advert up, unless loadOnInit (then it is ready again at once, as
//       networks that reload by themselves are). A show while a panel is still open is ignored.
//   {"backend": "scripted", "ready": true}
//       ScriptedAdNetwork: readiness set by the configuration or a test; records every call.
//   {"backend": "none"} or no entry: never ready.
// An unknown backend is an error and serves as "none". Every backend logs what it was asked
// ("ADS <network>: ..."); the game adds its own lines.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace engine::services {

class AdNetwork {
public:
    using Ids = std::map<std::string, std::string>;
    virtual ~AdNetwork() = default;
    virtual void Initialize(const Ids& ids) = 0;
    virtual void Load(const std::string& placement) = 0;
    virtual bool IsReady(const std::string& placement) = 0;
    virtual void Show(const std::string& placement) = 0;
    virtual void SetConsent(bool given) = 0;
};

class AdNetworks {
public:
    AdNetworks() = delete;
    // The network of that name, made from the configuration on first use.
    static AdNetwork& Get(const std::string& network);
    static void Install(const std::string& network, std::unique_ptr<AdNetwork> backend);
    // Drops every network (they are made again from the configuration).
    static void Reset();
};

class NoAdNetwork final : public AdNetwork {
public:
    void Initialize(const Ids&) override {}
    void Load(const std::string&) override {}
    bool IsReady(const std::string&) override { return false; }
    void Show(const std::string&) override {}
    void SetConsent(bool) override {}
};

class HouseAdNetwork final : public AdNetwork {
public:
    HouseAdNetwork(std::string network, std::string panel, bool loadOnInit);
    void Initialize(const Ids& ids) override;
    void Load(const std::string& placement) override;
    bool IsReady(const std::string& placement) override;
    void Show(const std::string& placement) override;
    void SetConsent(bool given) override;

    bool showing() const;
    GameObject* panel() const;

private:
    std::string _network;
    std::string _panel;
    bool _loadOnInit;
    bool _ready = false;
    Ref<GameObject> _shown;
};

class ScriptedAdNetwork final : public AdNetwork {
public:
    explicit ScriptedAdNetwork(std::string network = "Scripted", bool ready = false)
        : ready(ready), _network(std::move(network)) {}
    bool ready;
    std::optional<Ids> initialized;
    std::vector<std::string> loads;
    std::vector<std::string> shows;
    std::optional<bool> consent;

    void Initialize(const Ids& ids) override;
    void Load(const std::string& placement) override;
    bool IsReady(const std::string&) override { return ready; }
    void Show(const std::string& placement) override;
    void SetConsent(bool given) override;

private:
    std::string _network;
};

}  // namespace engine::services
