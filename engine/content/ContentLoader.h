#pragma once
// One content folder's loaded templates and assets, and the builder of object trees from their JSON.
// ResourceStore keeps the global one; CheckContent makes its own so checking leaves the game's caches alone.
// Every error line goes to Debug::LogError and is counted.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine::content {

class ContentLoader {
public:
    // The most nodes one template or scene may expand to, counting every node of the templates placed in
    // it (and in those, all the way down). Beyond it the expansion stops with an error naming the file and
    // the chain of placed templates, so content cannot ask for more memory than about this many nodes.
    static constexpr std::size_t kMaxExpandedNodes = 50000;

    explicit ContentLoader(std::string root = {});
    ~ContentLoader();

    const std::string& root() const { return _root; }
    void SetRoot(std::string root);
    void Clear();

    // Tags a node may have besides "Untagged"; no check while empty.
    void SetKnownTags(std::set<std::string> tags) { _tags = std::move(tags); }
    bool TagAllowed(const std::string& tag) const { return _tags.empty() || tag == "Untagged" || _tags.count(tag); }

    // A built template; nullptr with `whyNot` set (a message without a location) when missing or broken.
    // Errors inside the template are logged here; `whyNot` is for the caller's own line.
    // `missing` tells the two cases apart.
    GameObject* Template(std::string_view path, std::string& whyNot, bool* missing = nullptr);
    // The merged, annotated JSON of a loaded template, for placing instances; nullptr as Template does.
    // Asking for a template that is being loaded now is a cycle.
    const Json* TemplateJson(std::string_view path, std::string& whyNot);
    bool TemplateExists(std::string_view path) const;
    // Whether the template has failed before (its errors are already logged).
    bool TemplateFailed(std::string_view path) const;
    // Every template a {"template": path} reference value has named so far (in a template, a scene or an
    // asset, resolved or not), whether or not it loaded. Placed instances and "extends" are not references.
    const std::set<std::string, std::less<>>& referencedTemplates() const { return _referenced; }

    // An asset accepted by `accepts`; nullptr with `whyNot` set otherwise (file errors are logged here).
    Object* Asset(std::string_view name, const std::function<bool(Object*)>& accepts, const char* typeName,
                  std::string& whyNot);
    bool AssetFailed(std::string_view name) const;

    // Builds the scene into `store` (live or not). Roots built live stay inactive until every field is
    // set, then take the active state their nodes ask for. False when the scene has any error.
    bool BuildScene(const std::string& name, ObjectStore& store);

    // Logs an error line and counts it.
    void Error(const std::string& line);
    int errorCount() const { return _errors; }

    // "content/<rel>" for error lines.
    static std::string FileLabel(const std::string& relative) { return "content/" + relative; }
    // Parses a file of the content folder; logs and returns nullopt when it is unreadable or malformed.
    std::optional<Json> ReadJson(const std::string& relative);

private:
    struct TemplateEntry;
    struct AssetEntry;
    friend class Builder;

    std::string _root;
    std::map<std::string, std::unique_ptr<TemplateEntry>, std::less<>> _templates;
    std::map<std::string, std::unique_ptr<AssetEntry>, std::less<>> _assets;
    std::vector<std::string> _loading;  // templates being loaded now, outermost first
    std::set<std::string> _tags;
    std::set<std::string, std::less<>> _referenced;
    int _errors = 0;
};

// A template or asset path: relative, '/'-separated names, no "." or ".." parts.
bool ValidContentPath(std::string_view path);

// A type's readable name from its typeid name ("engine::Material").
std::string ReadableTypeName(const char* typeName);

}  // namespace engine::content
