#pragma once
// The content store: templates, assets and scenes read from the content/ folder (formats in
// content/README.md).
//
// Templates (content/<path>.json) are built once into prototype object trees that live in the store's own
// ObjectStores: not live, no callbacks; engine::Instantiate copies them. A template is built in two passes
// (every node and component first, then every field), so references may point forwards. A template with
// any error fails as a whole: every error is logged once, as "content/<file>.json: <JSON path>: <what>",
// and it loads as nullptr (later loads log one short line naming it). A missing template is not cached.
//
// "extends" varies a base template. The base is loaded first and must load on its own; the variant is
// merged into the base's JSON (engine/content/ContentJson.h gives the rules) and the result is built once.
// Nodes with "template" place a copy of another template the same way (its JSON merged with the node).
//
// References ({"node": path}, {"node": path, "component": Class}, {"template": path}, {"asset": name},
// null) resolve as follows. A node path is a list of names from the scope root: in a template the
// template's root ("" is the root itself); inside a placed template instance, that instance's root (for
// the template's own references and for the overrides written where it is placed); in a scene outside
// instances, the scene's root list ("Canvas/Panel": root "Canvas", child "Panel"). A path starting with
// '/' starts from the outermost scope (the template root, or the scene's root list). A node gives the
// GameObject, or when the field wants a component, the node's first component of that type ("component"
// picks by class). A template reference gives the template's prototype root (or a component on it); a
// template may refer to itself.
//
// Assets are found by name: a built-in asset first (Registry::FindBuiltinAsset), else
// content/Assets/<name>.json = {"kind": <registered kind>, ...fields}. Assets are cached by name; failed
// ones are cached as failed. Assets may refer to other assets and to templates, not to nodes.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

namespace engine {

class ResourceStore {
public:
    // Sets the content folder and drops every cached template and asset (and the known tags).
    static void SetRoot(const std::string& contentDir);
    static const std::string& root();
    // The template at content/<path>.json ("Units/Goblin") as a prototype object tree. Cached. On a
    // missing or broken template: error lines naming the file (and the JSON path of each fault), nullptr.
    static GameObject* LoadTemplate(std::string_view path);
    // The same, but a template file that does not exist is not an error (nullptr, no log); broken content
    // still logs. For callers that log their own line.
    static GameObject* TryLoadTemplate(std::string_view path);
    static bool TemplateExists(std::string_view path);
    // An asset by name (built-in first, then content/Assets/<name>.json); nullptr + LogError when missing,
    // broken or of another type.
    template <class T>
    static T* LoadAsset(std::string_view name) {
        return dynamic_cast<T*>(LoadAssetObject(
            name, [](Object* o) { return dynamic_cast<T*>(o) != nullptr; }, typeid(T).name()));
    }
    // LoadAsset for a type known by its test; `typeName` (a typeid name) is used in error lines.
    static Object* LoadAssetObject(std::string_view name, const std::function<bool(Object*)>& accepts,
                                   const char* typeName);
    // Drops every cached template and asset (tests). Prototypes go away; references to them read absent.
    static void Clear();
};

// Builds the scene content/scenes/<name>.json into the live world; false (with errors logged, and nothing
// built) on failure. The scene is first built as prototypes to check it, then built again directly in the
// live world: every root inactive while its fields are set, then each root activated in file order (Awake
// and OnEnable run with every field of the scene set, cross-root references included).
bool LoadSceneContent(const std::string& name);

// Sets the content folder and reads content/build.json: the build list (index 0 is the start scene), layer
// names (LayerMask::SetName) and the tag list (when there is one, a node's tag must be "Untagged" or in it).
// Sets SceneManager's build list and loader (LoadSceneContent). False + LogError, with nothing set, when
// broken.
bool InstallContent(const std::string& contentDir);

// Loads every template, asset and scene under contentDir with a store of its own (the global store's
// caches stay as they are; layer names from its build.json are set), logs every error (file + JSON path)
// and returns how many it logged. Files under texts/ and data/ are only checked to be well-formed JSON.
int CheckContent(const std::string& contentDir);

}  // namespace engine
