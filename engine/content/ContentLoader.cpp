/*
 * Turns content files into objects: a template becomes a tree in a store of its own, an asset
 * becomes one object, and a scene is built into the caller's store. A node file is read,
 * annotated, merged with its base and handed to a Builder, which makes all nodes before it reads
 * any field, so references can point forward. Loading is recursive, since a field may ask for
 * another template or asset midway; the states in the two caches decide what such a request gets.
 * Failed entries stay cached until Clear.
 */
#include "engine/content/ContentLoader.h"

#include <cxxabi.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/content/ContentJson.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace engine::content {

namespace fs = std::filesystem;

// Expanding lasts until the merged JSON is complete, Building until all fields are read. The store
// owns the nodes, so root is valid only as long as store is.
struct ContentLoader::TemplateEntry {
    enum class State { Expanding, Building, Ready, Failed };
    State state = State::Expanding;
    Json json;  // merged and annotated
    std::unique_ptr<ObjectStore> store;
    GameObject* root = nullptr;
};

// Has no state like a template's Building: until the reader returns there is no object to hand
// out, so an asset that reaches itself is an error.
struct ContentLoader::AssetEntry {
    enum class State { Loading, Ready, Failed };
    State state = State::Loading;
    std::string kind;
    std::unique_ptr<Object> asset;
};

// Accepts plain relative paths such as "Units/Goblin". "/x", "x/", "a//b", "a\\b" and any "." or
// ".." segment are refused, so the text of a path cannot lead above the content root it is joined
// to.
bool ValidContentPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find("//") != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::string ReadableTypeName(const char* typeName) {
    if (!typeName || !*typeName) return "object";
    int status = 0;
    char* raw = abi::__cxa_demangle(typeName, nullptr, nullptr, &status);
    std::string name = status == 0 && raw ? raw : typeName;
    // __cxa_demangle allocates with malloc, so free releases it; on failure raw is null, which
    // free accepts.
    std::free(raw);
    // Tried in order and both may go: "engine::Transform" becomes "Transform".
    for (std::string_view prefix :
         {std::string_view("engine::"), std::string_view(Application::description().classPrefix)})
        if (!prefix.empty() && name.rfind(prefix, 0) == 0) name.erase(0, prefix.size());
    return name;
}

namespace {

// Shows only the cycle: parts {a, b, c} from 1 with last b give "b -> c -> b".
std::string Join(const std::vector<std::string>& parts, std::size_t from, const std::string& last) {
    std::string out;
    for (std::size_t i = from; i < parts.size(); ++i) out += parts[i] + " -> ";
    return out + last;
}
}  // namespace

// Builds object trees from annotated node JSON in two passes (nodes and components, then fields) and
// resolves the references of the fields it reads. Without a store it only reads assets.
class Builder : public ReadContext {
public:
    // Where node paths start. A plain path is looked up from root, one beginning with '/' from
    // outermost, which is the surrounding template or scene.
    struct Scope {
        GameObject* root;  // null: a scene's root list
        const Scope* outermost;
    };

    // `file` is the template or scene whose expansion this builder makes (for the node limit's error).
    Builder(ContentLoader& loader, ObjectStore* store, std::string file = {})
        : _loader(loader), _store(store), _file(std::move(file)) {}

    // Call this before building a scene's nodes: each placed template takes its outermost from the
    // scope passed in.
    const Scope* SceneScope() {
        Scope& s = _scopes.emplace_back(Scope{nullptr, nullptr});
        s.outermost = &s;
        return &s;
    }
    void AddSceneRoot(GameObject* root) { _sceneRoots.push_back(root); }

    // A node and its subtree; a node with "template" opens a scope of its own, as does the root of a
    // template (scope null).
    GameObject* BuildNode(const Json& node, Transform* parent, const Scope* scope) {
        if (_overLimit) return nullptr;
        if (node.contains("template")) {
            std::string why;
            const std::string& path = node["template"].get_ref<const std::string&>();
            const Json* base = _loader.TemplateJson(path, why);
            if (!base) {
                Fail(node, "template", why);
                return nullptr;
            }
            // A copy, because the cached JSON serves every placement of the template; the placing
            // node's keys then override it.
            Json& merged = _instances.emplace_back(*base);
            Merge(merged, node);
            _placed.push_back(path);
            // The instance gets its own scope, so its plain node paths find its own nodes even
            // when the template is placed twice.
            GameObject* go = BuildPlain(merged, parent, scope, true);
            _placed.pop_back();
            return go;
        }
        return BuildPlain(node, parent, scope, scope == nullptr);
    }

    // Must run after all BuildNode calls, when every node and component exists. A bad field is
    // reported and the next one is read, so one run shows them all.
    void ReadFields() {
        for (const Pending& p : _pending) {
            // FindNode starts from the scope in which this component was written.
            _current = p.scope;
            for (auto it = p.json->begin(); it != p.json->end(); ++it) {
                const std::string& key = it.key();
                if (key == "type" || key == "enabled" || key == "remove" || key == "$loc") continue;
                const FieldInfo* field = p.info->FindField(key);
                if (!field) {
                    Fail(*p.json, key, "unknown field '" + key + "' of " + p.info->name);
                    continue;
                }
                try {
                    field->read(p.component, it.value(), *this);
                } catch (const ContentError& e) {
                    // The key's location is extended by the path inside the message: "[2]:
                    // expected a number" under "points" ends in /points/2.
                    FailNested(LocationOf(*p.json, key), e.what());
                } catch (const std::exception& e) {
                    FailNested(LocationOf(*p.json, key), e.what());
                }
            }
        }
        _current = nullptr;
    }

    // Live roots were kept inactive while their fields were read.
    void ActivateRoots() {
        // Call only after ReadFields, so that callbacks meet filled fields. A root written with
        // "active": false stays off.
        for (auto& [root, active] : _liveRoots)
            if (active) root->SetActive(true);
    }

    // Counts this builder's own errors. A template that fails while being referenced shows up here
    // through the ContentError its reference throws.
    bool failed() const { return _errors > 0; }
    std::size_t nodes() const { return _nodes; }

    void FailNested(Location at, std::string message) {
        SplitNestedPath(at.pointer, message);
        Report(FormatError(at, message));
    }

    // Turns a reference into a pointer or throws a ContentError, which the caller places in the
    // file. {"node": "Arm/Hand"} is looked up in the current scope; adding "component" picks one
    // by class name instead of by the field's type.
    Object* Resolve(const Json& value, const std::function<bool(Object*)>& accepts, const char* typeName) override {
        if (!value.is_object())
            throw ContentError(
                std::string("expected a reference ({\"node\": ...}, {\"template\": ...} or {\"asset\": ...}) "
                            "or null, got ") +
                JsonKindName(value));
        int targets = 0;
        for (auto it = value.begin(); it != value.end(); ++it) {
            const std::string& key = it.key();
            if (key == "node" || key == "template" || key == "asset")
                ++targets;
            else if (key != "component")
                throw ContentError("unknown key '" + key + "' in a reference");
            if (!it.value().is_string())
                throw ContentError("\"" + key + "\" of a reference must be a string, got " + JsonKindName(it.value()));
        }
        // {"component": "X"} alone counts 0 and {"node": ..., "template": ...} counts 2, so both
        // fail here.
        if (targets != 1) throw ContentError("a reference needs exactly one of \"node\", \"template\" or \"asset\"");
        std::string wanted = ReadableTypeName(typeName);
        std::string why;
        if (value.contains("asset")) {
            if (value.contains("component")) throw ContentError("\"component\" does not go with \"asset\"");
            Object* asset = _loader.Asset(value["asset"].get<std::string>(), accepts, typeName, why);
            if (!asset) throw ContentError(why);
            return asset;
        }
        GameObject* target = nullptr;
        std::string label;
        if (value.contains("node")) {
            std::string path = value["node"].get<std::string>();
            target = FindNode(path);
            label = "node '" + path + "'";
        } else {
            std::string path = value["template"].get<std::string>();
            // Noted before loading, so a path whose template fails is in the set as well.
            _loader._referenced.insert(path);
            // A template whose field refers to itself gets its root here, since its nodes were all
            // built before its fields are read.
            target = _loader.Template(path, why);
            if (!target) throw ContentError(why);
            label = "template '" + path + "'";
        }
        if (value.contains("component")) {
            std::string cls = value["component"].get<std::string>();
            if (!Registry::Find(cls)) throw ContentError("unknown component class '" + cls + "'");
            Component* c = target->GetComponent(std::string_view(cls));
            if (!c) throw ContentError(label + " has no " + cls);
            if (accepts && !accepts(c)) throw ContentError(cls + " of " + label + " is not a " + wanted);
            return c;
        }
        // Without "component", the object itself wins if the field accepts it, else its first
        // component that fits. An empty accepts takes anything.
        if (!accepts || accepts(target)) return target;
        for (auto& c : target->components())
            if (accepts(c.get())) return c.get();
        throw ContentError(label + " has no component of type " + wanted);
    }

private:
    struct Pending {
        Component* component;
        const ClassInfo* info;
        const Json* json;
        const Scope* scope;
    };

    void Report(const std::string& line) {
        ++_errors;
        _loader.Error(line);
    }
    void Fail(const Json& object, std::string_view key, const std::string& message) {
        Report(FormatError(LocationOf(object, key), message));
    }

    // Throws when there is no scope, as in the Builder that reads an asset.
    GameObject* FindNode(std::string path) {
        const Scope* scope = _current;
        if (!scope) throw ContentError("node references need a template or a scene around them");
        if (!path.empty() && path.front() == '/') {
            scope = scope->outermost;
            path.erase(0, 1);
        }
        if (scope->root) {
            // An empty path, or just "/", means the scope's root itself.
            Transform* t = path.empty() ? scope->root->transform() : scope->root->transform()->Find(path);
            if (!t) throw ContentError("no node '" + path + "' under '" + scope->root->name + "'");
            return t->gameObject();
        }
        if (path.empty()) throw ContentError("a scene reference needs a node path");
        // "Cube/Arm/Hand" splits into the root name "Cube" and the path "Arm/Hand" below it.
        std::size_t slash = path.find('/');
        std::string first = path.substr(0, slash);
        std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
        // Roots may share a name; each is tried until one has the rest of the path.
        for (GameObject* root : _sceneRoots)
            if (root->name == first)
                if (Transform* t = rest.empty() ? root->transform() : root->transform()->Find(rest))
                    return t->gameObject();
        throw ContentError("no node '" + path + "' in the scene");
    }

    GameObject* BuildPlain(const Json& node, Transform* parent, const Scope* scope, bool newScope) {
        // Templates placed inside one another multiply: a few bytes of content can ask for billions of
        // nodes. One expansion stops at the limit, before it takes the memory they would need.
        if (++_nodes > ContentLoader::kMaxExpandedNodes) {
            // Makes BuildNode and the loops over children give up, so the limit is reported once
            // and not for each node left.
            _overLimit = true;
            std::string chain;
            for (const std::string& path : _placed) chain += (chain.empty() ? "" : " -> ") + path;
            Report(fmt::format("{}: expands to more than {} nodes{}", _file.empty() ? std::string("content") : _file,
                               ContentLoader::kMaxExpandedNodes,
                               chain.empty() ? std::string() : " (through the templates " + chain + ")"));
            return nullptr;
        }
        ObjectStore& store = *_store;
        bool live = store.live();
        GameObject* go = GameObject::Create(node.value("name", std::string("GameObject")), store);
        // Live nodes stay inactive until every field of the scene is read.
        if (live) go->SetActive(false);
        if (parent) go->transform()->SetParent(parent, false);
        if (newScope) {
            // A template's root, built with no scope, becomes its own outermost. A placed instance
            // inherits the outermost around it, so '/' paths leave the instance.
            Scope& s = _scopes.emplace_back(Scope{go, scope ? scope->outermost : nullptr});
            if (!s.outermost) s.outermost = &s;
            scope = &s;
        }

        if (node.contains("tag")) {
            std::string tag = node["tag"].get<std::string>();
            if (!_loader.TagAllowed(tag))
                Fail(node, "tag", "unknown tag '" + tag + "' (tags are listed in build.json)");
            go->tag = tag;
        }
        if (node.contains("layer")) {
            const Json& l = node["layer"];
            // -1 means no valid layer yet. A number outside 0..31 or an unknown name is reported
            // and leaves the object's layer as it was.
            int layer = l.is_string() ? LayerMask::NameToLayer(l.get<std::string>()) : -1;
            if (l.is_number_integer()) {
                long long n = l.get<long long>();
                if (n < 0 || n > 31)
                    Fail(node, "layer", "layer numbers go from 0 to 31, got " + std::to_string(n));
                else
                    layer = static_cast<int>(n);
            } else if (layer < 0) {
                Fail(node, "layer", "unknown layer '" + l.get<std::string>() + "' (layers are named in build.json)");
            }
            if (layer >= 0) go->layer = layer;
        }
        ReadPose(node, "position", [&](const Json& v) {
            Vector3 p;
            ReadScalar(p, v);
            go->transform()->SetLocalPosition(p);
        });
        ReadPose(node, "rotation", [&](const Json& v) {
            Quaternion q;
            ReadScalar(q, v);
            go->transform()->SetLocalRotation(q);
        });
        ReadPose(node, "scale", [&](const Json& v) {
            Vector3 s = Vector3::one;
            ReadScalar(s, v);
            go->transform()->SetLocalScale(s);
        });
        // Merging drops removal entries that found their target, so one that gets this far matched
        // nothing.
        if (node.value("remove", false))
            Fail(node, "remove", "there is no node '" + go->name + "' in the base to remove");

        bool active = node.value("active", true);
        // A live root's own flag has to wait in _liveRoots: as long as the root is off, the nodes
        // below can take theirs without waking.
        if (!live)
            go->SetActive(active);
        else if (parent)
            go->SetActive(active);  // under an inactive root: no callbacks yet
        else
            _liveRoots.emplace_back(go, active);

        if (node.contains("components")) {
            const Json& list = node["components"];
            for (std::size_t i = 0; i < list.size(); ++i) AddComponent(go, list[i], scope);
        }
        if (node.contains("children"))
            for (const Json& child : node["children"]) {
                if (_overLimit) break;
                // Passes on the scope opened above, if any, so children resolve paths inside this
                // instance.
                BuildNode(child, go->transform(), scope);
            }
        return go;
    }

    // A missing key leaves the transform alone. A malformed value is reported at its own path and
    // building goes on, so later faults still show.
    template <class F>
    void ReadPose(const Json& node, const char* key, F&& apply) {
        auto it = node.find(key);
        if (it == node.end()) return;
        try {
            apply(*it);
        } catch (const ContentError& e) {
            FailNested(LocationOf(node, key), e.what());
        }
    }

    void AddComponent(GameObject* go, const Json& entry, const Scope* scope) {
        std::string type = entry["type"].get<std::string>();
        // A removal that a merge would have matched is gone by now, so this one has no target.
        if (entry.value("remove", false)) {
            Fail(entry, "remove", "there is no " + type + " in the base to remove");
            return;
        }
        const ClassInfo* info = Registry::Find(type);
        if (!info) {
            Fail(entry, "type", "unknown component class '" + type + "'");
            return;
        }
        Component* component = nullptr;
        if (info->type == typeid(Transform)) {
            component = go->transform();  // fields of the node's own Transform
        } else {
            if (!info->factory) {
                Fail(entry, "type", "component class '" + type + "' cannot be created");
                return;
            }
            std::unique_ptr<Component> made = info->factory();
            // Set before attaching, so a component written as disabled is already disabled when it
            // joins the object.
            made->SetEnabled(entry.value("enabled", true));
            component = go->AddComponent(std::move(made));
        }
        // Keeps the address of the entry, so the node JSON must neither move nor change until
        // ReadFields is done.
        _pending.push_back({component, info, &entry, scope});
    }

    ContentLoader& _loader;
    ObjectStore* _store;
    // A deque, because pending entries and other scopes hold pointers to its elements, which stay
    // valid when more are added at the end.
    std::deque<Scope> _scopes;
    std::deque<Json> _instances;  // merged JSON of placed template instances (the pending entries point in)
    std::vector<Pending> _pending;
    std::vector<GameObject*> _sceneRoots;
    std::vector<std::pair<GameObject*, bool>> _liveRoots;
    // Non-null only while ReadFields is at work.
    const Scope* _current = nullptr;
    int _errors = 0;
    std::string _file;
    std::vector<std::string> _placed;  // the templates placed inside one another around the node being built
    std::size_t _nodes = 0;
    bool _overLimit = false;
};

ContentLoader::ContentLoader(std::string root) : _root(std::move(root)) {}
ContentLoader::~ContentLoader() = default;

// The caches and tags belong to the old root, so they go before the new one is set.
void ContentLoader::SetRoot(std::string root) {
    Clear();
    _tags.clear();
    _root = std::move(root);
}

// Destroys the loaded templates and assets with their stores, so pointers to them handed out
// earlier end here. The tags and the error count stay.
void ContentLoader::Clear() {
    _templates.clear();
    _assets.clear();
    _referenced.clear();
}

void ContentLoader::Error(const std::string& line) {
    ++_errors;
    Debug::LogError(line);
}

// Logs its own error on failure, so callers just give up when they get nullopt.
std::optional<Json> ContentLoader::ReadJson(const std::string& relative) {
    std::ifstream in(fs::path(_root) / relative, std::ios::binary);
    if (!in) {
        Error(FileLabel(relative) + ": cannot be read");
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        return ParseContent(text.str());
    } catch (const NestingError& e) {
        Error(FormatError({FileLabel(relative), e.pointer}, e.what()));
        return std::nullopt;
    } catch (const Json::exception& e) {  // a parse error, or a number too large for a double (1e400)
        std::string what = e.what();
        // The library's messages open with a bracketed id: "[json.exception.parse_error.101] parse
        // error at ..." keeps only what follows "] ".
        if (std::size_t end = what.find("] "); what.rfind("[json.exception", 0) == 0 && end != std::string::npos)
            what.erase(0, end + 2);
        Error(FileLabel(relative) + ": malformed JSON: " + what);
        return std::nullopt;
    }
}

bool ContentLoader::TemplateExists(std::string_view path) const {
    // The error_code overload makes a file system fault count as "no such file" instead of
    // throwing.
    std::error_code ec;
    return ValidContentPath(path) && fs::is_regular_file(fs::path(_root) / (std::string(path) + ".json"), ec);
}

bool ContentLoader::TemplateFailed(std::string_view path) const {
    auto it = _templates.find(path);
    return it != _templates.end() && it->second->state == TemplateEntry::State::Failed;
}

bool ContentLoader::AssetFailed(std::string_view name) const {
    auto it = _assets.find(name);
    return it != _assets.end() && it->second->state == AssetEntry::State::Failed;
}

// Returns the cached root or loads the template. A failed one is not read again; the caller gets a
// short reason, since its faults were logged in detail. A file that does not exist is not cached,
// so it can be found once it appears, and only this case sets *missing.
GameObject* ContentLoader::Template(std::string_view pathView, std::string& whyNot, bool* missing) {
    if (missing) *missing = false;
    std::string path(pathView);
    if (!ValidContentPath(path)) {
        whyNot = "bad template path '" + path + "'";
        return nullptr;
    }
    if (auto it = _templates.find(path); it != _templates.end()) {
        TemplateEntry& e = *it->second;
        switch (e.state) {
            case TemplateEntry::State::Ready:
            case TemplateEntry::State::Building:
                return e.root;  // a template may refer to itself
            case TemplateEntry::State::Failed:
                whyNot = "template '" + path + "' has errors";
                return nullptr;
            // Reached when A extends B and a field of B refers to A: A has no nodes yet to point
            // at.
            case TemplateEntry::State::Expanding:
                whyNot = "template '" + path + "' is used while it is being loaded";
                return nullptr;
        }
    }
    if (!TemplateExists(path)) {
        if (missing) *missing = true;
        whyNot = "no template '" + path + "' (" + FileLabel(path + ".json") + ")";
        return nullptr;
    }

    // Cached before the file is read, so nested requests for this path meet its state instead of
    // loading it again. The entry sits behind a unique_ptr, so the reference holds while nested
    // loads add others.
    TemplateEntry& entry = *_templates.emplace(path, std::make_unique<TemplateEntry>()).first->second;
    _loading.push_back(path);
    auto fail = [&] {
        entry.state = TemplateEntry::State::Failed;
        entry.store.reset();
        entry.root = nullptr;
        // Nested loads remove their own path on every way out, so the last one is this template's.
        _loading.pop_back();
        whyNot = "template '" + path + "' has errors";
        return nullptr;
    };

    std::string file = FileLabel(path + ".json");
    std::optional<Json> json = ReadJson(path + ".json");
    if (!json) return fail();
    std::vector<std::string> errors;
    bool ok = Annotate(*json, file, "", NodeRole::TemplateRoot, errors);
    for (auto& line : errors) Error(line);
    if (!ok) return fail();

    // Asked now, because the move below empties json and a merge would hide whose name it was.
    bool named = json->contains("name");
    if (json->contains("extends")) {
        std::string why;
        // Loads the base completely, fields included, so a fault anywhere in the base also fails
        // its variants.
        const Json* base = TemplateJson((*json)["extends"].get<std::string>(), why);
        if (!base) {
            Error(FormatError(LocationOf(*json, "extends"), why));
            return fail();
        }
        entry.json = *base;
        Merge(entry.json, *json);
    } else {
        entry.json = std::move(*json);
    }
    if (!named) {
        // The root is named after its file unless it says otherwise (a variant does not inherit the name).
        entry.json["name"] = fs::path(path).filename().string();
        // The name was written nowhere, so errors about it point at the file as a whole.
        entry.json["$loc"]["name"] = Json::array({file, ""});
    }

    // From here the merged JSON must stay as it is, since the builder keeps pointers into it.
    entry.state = TemplateEntry::State::Building;
    entry.store = std::make_unique<ObjectStore>(false);
    Builder builder(*this, entry.store.get(), file);
    entry.root = builder.BuildNode(entry.json, nullptr, nullptr);
    builder.ReadFields();
    if (builder.failed() || !entry.root) return fail();
    entry.state = TemplateEntry::State::Ready;
    _loading.pop_back();
    return entry.root;
}

// Stricter than Template: extending or placing copies the whole tree, so a path that is still
// loading is refused. If a extends b and b places a, the reason reads "template cycle: a -> b ->
// a".
const Json* ContentLoader::TemplateJson(std::string_view pathView, std::string& whyNot) {
    std::string path(pathView);
    for (std::size_t i = 0; i < _loading.size(); ++i)
        if (_loading[i] == path) {
            whyNot = "template cycle: " + Join(_loading, i, path);
            return nullptr;
        }
    if (!Template(path, whyNot)) return nullptr;
    return &_templates.find(path)->second->json;
}

// Built-in assets win over files of the same name, and are looked up before the path check. The
// type is tested on every call, as one cached asset may suit one field and not another; a mismatch
// does not mark the asset as failed.
Object* ContentLoader::Asset(std::string_view nameView, const std::function<bool(Object*)>& accepts,
                             const char* typeName, std::string& whyNot) {
    std::string name(nameView);
    auto check = [&](Object* asset, const std::string& what) -> Object* {
        if (!accepts || accepts(asset)) return asset;
        whyNot = what + " is not a " + ReadableTypeName(typeName);
        return nullptr;
    };
    if (Object* builtin = Registry::FindBuiltinAsset(name, nullptr))
        return check(builtin, "built-in asset '" + name + "'");
    if (!ValidContentPath(name)) {
        whyNot = "bad asset name '" + name + "'";
        return nullptr;
    }
    if (auto it = _assets.find(name); it != _assets.end()) {
        AssetEntry& e = *it->second;
        switch (e.state) {
            case AssetEntry::State::Ready:
                return check(e.asset.get(), "asset '" + name + "' (kind '" + e.kind + "')");
            case AssetEntry::State::Failed:
                whyNot = "asset '" + name + "' has errors";
                return nullptr;
            // Also met on a detour: x refers to y, whose reader asks for x again before x is
            // finished.
            case AssetEntry::State::Loading:
                whyNot = "asset '" + name + "' refers to itself";
                return nullptr;
        }
    }
    std::string relative = "Assets/" + name + ".json";
    std::string file = FileLabel(relative);
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(_root) / relative, ec)) {
        whyNot = "no asset '" + name + "' (no built-in one and no " + file + ")";
        return nullptr;
    }

    // Cached as Loading before its file is read, which is how a reference back to it is noticed.
    AssetEntry& entry = *_assets.emplace(name, std::make_unique<AssetEntry>()).first->second;
    auto fail = [&] {
        entry.state = AssetEntry::State::Failed;
        entry.asset.reset();
        whyNot = "asset '" + name + "' has errors";
        return nullptr;
    };
    std::optional<Json> json = ReadJson(relative);
    if (!json) return fail();
    if (!json->is_object()) {
        Error(file + ": expected an asset object, got " + JsonKindName(*json));
        return fail();
    }
    if (!json->contains("kind") || !(*json)["kind"].is_string()) {
        Error(file + ": an asset needs a \"kind\" (a string)");
        return fail();
    }
    entry.kind = (*json)["kind"].get<std::string>();
    const AssetReader* reader = Registry::FindAssetKind(entry.kind);
    if (!reader) {
        Error(FormatError({file, "/kind"}, "unknown asset kind '" + entry.kind + "'"));
        return fail();
    }
    // With no store and no scope, this Builder only serves the reader as a context: asset and
    // template references resolve, node references throw.
    Builder context(*this, nullptr);
    try {
        entry.asset = (*reader)(*json, context);
    } catch (const ContentError& e) {
        context.FailNested({file, ""}, e.what());
    } catch (const std::exception& e) {
        context.FailNested({file, ""}, e.what());
    }
    if (context.failed()) return fail();
    if (!entry.asset) {
        Error(file + ": the '" + entry.kind + "' reader made no asset");
        return fail();
    }
    // Set after reading, so the asset is named by its path under Assets whatever the reader chose.
    entry.asset->name = name;
    entry.state = AssetEntry::State::Ready;
    return check(entry.asset.get(), "asset '" + name + "' (kind '" + entry.kind + "')");
}

// Returns true only if the whole scene was built. Structure faults are all found before the first
// object is made, so a failure up to there leaves the store untouched.
bool ContentLoader::BuildScene(const std::string& name, ObjectStore& store) {
    std::string relative = "scenes/" + name + ".json";
    std::string file = FileLabel(relative);
    std::error_code ec;
    if (!ValidContentPath(name) || !fs::is_regular_file(fs::path(_root) / relative, ec)) {
        Error(file + ": no scene '" + name + "'");
        return false;
    }
    std::optional<Json> json = ReadJson(relative);
    if (!json) return false;
    if (!json->is_object()) {
        Error(file + ": expected {\"objects\": [...]}, got " + JsonKindName(*json));
        return false;
    }
    bool ok = true;
    for (auto it = json->begin(); it != json->end(); ++it)
        if (it.key() != "objects") {
            Error(FormatError({file, PointerAppend("", it.key())}, "unknown key '" + it.key() + "'"));
            ok = false;
        }
    // Indexing adds a null when the key is missing, so a scene without "objects" loads as an empty
    // one. The key check above has already run.
    Json& objects = (*json)["objects"];
    if (objects.is_null()) objects = Json::array();
    if (!objects.is_array()) {
        Error(FormatError({file, "/objects"}, std::string("expected an array of nodes, got ") + JsonKindName(objects)));
        return false;
    }
    std::vector<std::string> errors;
    // Annotate stands left of &&, so each node is checked even after an earlier one failed.
    for (std::size_t i = 0; i < objects.size(); ++i)
        ok = Annotate(objects[i], file, "/objects/" + std::to_string(i), NodeRole::Node, errors) && ok;
    for (auto& line : errors) Error(line);
    if (!ok) return false;

    Builder builder(*this, &store, file);
    const Builder::Scope* scope = builder.SceneScope();
    std::vector<GameObject*> roots;
    for (const Json& node : objects)
        if (GameObject* root = builder.BuildNode(node, nullptr, scope)) {
            roots.push_back(root);
            // Node paths in a scene start at these roots, so they must all be registered before
            // ReadFields.
            builder.AddSceneRoot(root);
        }
    builder.ReadFields();
    if (builder.failed()) {
        // Nothing of a broken scene stays; live roots never woke, so no callbacks run.
        for (GameObject* root : roots) {
            if (store.live())
                Destroy(root);
            else
                store.Erase(root);
        }
        return false;
    }
    // Last step: callbacks may run from here on, when all fields are filled and nothing can fail
    // any more.
    if (store.live()) builder.ActivateRoots();
    return true;
}

}  // namespace engine::content
