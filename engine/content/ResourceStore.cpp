/*
 * Turns a content folder into loaded objects through one shared loader, and offers a separate
 * check of a whole folder that reports errors by count. InstallContent comes first: it points the
 * shared loader at the folder, reads build.json, and hands the scene list and the scene-loading
 * function to SceneManager. Template, asset and scene requests then go through that same loader.
 * CheckContent runs the same build.json reader and the same build calls on a loader of its own,
 * with throwaway object stores.
 */
#include "engine/content/ResourceStore.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "engine/content/ContentJson.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace engine {

namespace fs = std::filesystem;
using content::ContentLoader;

namespace {
// Never destroyed: prototypes must not outlive the object table at exit.
ContentLoader& Global() {
    static ContentLoader* loader = new ContentLoader();
    return *loader;
}

// Parsed build.json. Scenes keep the order and repeats of the file, while repeated tags collapse
// into one.
struct BuildSettings {
    std::vector<std::string> scenes;
    std::map<int, std::string> layers;
    std::set<std::string> tags;
};

// Reads on after a bad entry so that one run reports as many problems as it can, then returns
// nullopt if there was even one. Callers therefore never see half-valid settings.
std::optional<BuildSettings> ReadBuildSettings(ContentLoader& loader) {
    const std::string file = ContentLoader::FileLabel("build.json");
    // The loader counts errors over its whole life, so only the difference from this value tells
    // whether build.json itself had any.
    int before = loader.errorCount();
    std::optional<Json> json = loader.ReadJson("build.json");
    if (!json) return std::nullopt;
    auto fail = [&](const std::string& pointer, const std::string& message) {
        loader.Error(content::FormatError({file, pointer}, message));
    };
    if (!json->is_object()) {
        fail("", "expected {\"scenes\": [...], \"layers\": {...}, \"tags\": [...]}");
        return std::nullopt;
    }
    BuildSettings settings;
    for (auto it = json->begin(); it != json->end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        std::string at = content::PointerAppend("", key);
        if (key == "scenes") {
            if (!v.is_array() || v.empty()) {
                fail(at, "expected a non-empty array of scene names");
                continue;
            }
            for (std::size_t i = 0; i < v.size(); ++i) {
                std::string sat = at + "/" + std::to_string(i);
                if (!v[i].is_string()) {
                    fail(sat, "expected a scene name");
                    continue;
                }
                std::string name = v[i].get<std::string>();
                std::error_code ec;
                // The path test comes first, so a name with ".." parts never reaches the disk. A
                // rejected name is still added below, but the counted error discards the whole
                // result.
                if (!content::ValidContentPath(name) ||
                    !fs::is_regular_file(fs::path(loader.root()) / "scenes" / (name + ".json"), ec))
                    fail(sat, "no scene '" + name + "' (content/scenes/" + name + ".json)");
                settings.scenes.push_back(name);
            }
        } else if (key == "layers") {
            if (!v.is_object()) {
                fail(at, "expected {\"<number>\": \"<name>\", ...}");
                continue;
            }
            for (auto l = v.begin(); l != v.end(); ++l) {
                std::string lat = content::PointerAppend(at, l.key());
                std::size_t used = 0;
                int index = -1;
                try {
                    index = std::stoi(l.key(), &used);
                } catch (const std::exception&) {
                    used = 0;
                }
                // stoi stops at the first non-digit, so "3x" gives index 3 with used 1 against a
                // length of 2 and is refused. An empty or overflowing key throws and leaves index
                // at -1, which the range test refuses.
                if (used != l.key().size() || index < 0 || index > 31)
                    fail(lat, "layer numbers go from 0 to 31");
                else if (!l.value().is_string() || l.value().get<std::string>().empty())
                    fail(lat, "expected a layer name");
                else
                    settings.layers[index] = l.value().get<std::string>();
            }
        } else if (key == "tags") {
            if (!v.is_array()) {
                fail(at, "expected an array of tag names");
                continue;
            }
            for (std::size_t i = 0; i < v.size(); ++i) {
                if (!v[i].is_string())
                    fail(at + "/" + std::to_string(i), "expected a tag name");
                else
                    settings.tags.insert(v[i].get<std::string>());
            }
        } else {
            fail(at, "unknown key '" + key + "'");
        }
    }
    // An empty list was reported in the loop; this catches an absent key. Layers and tags may be
    // left out.
    if (!json->contains("scenes")) fail("", "a build needs \"scenes\"");
    if (loader.errorCount() != before) return std::nullopt;
    return settings;
}

// Sets only the numbers listed in build.json; other layers are not touched here.
void ApplyLayers(const BuildSettings& settings) {
    for (auto& [index, name] : settings.layers) LayerMask::SetName(index, name);
}
}  // namespace

void ResourceStore::SetRoot(const std::string& contentDir) { Global().SetRoot(contentDir); }
const std::string& ResourceStore::root() { return Global().root(); }
void ResourceStore::Clear() { Global().Clear(); }
bool ResourceStore::TemplateExists(std::string_view path) { return Global().TemplateExists(path); }

namespace {
// Avoids both silence and double reports. A template that breaks during this call has had its
// errors logged by the loader, so nothing is added. One that was already broken gets a fresh line,
// because the loader won't repeat its errors. A missing one is logged only if logMissing is set.
GameObject* Load(std::string_view path, bool logMissing) {
    ContentLoader& loader = Global();
    // Must be read before Template(), which can itself change the answer.
    bool failedBefore = loader.TemplateFailed(path);
    bool missing = false;
    std::string why;
    GameObject* root = loader.Template(path, why, &missing);
    if (root) return root;
    // A template that failed just now has logged its own errors.
    if ((missing && logMissing) || (!missing && (failedBefore || !loader.TemplateFailed(path))))
        Debug::LogError("LoadTemplate: " + why);
    return nullptr;
}
}  // namespace

GameObject* ResourceStore::LoadTemplate(std::string_view path) { return Load(path, true); }
GameObject* ResourceStore::TryLoadTemplate(std::string_view path) { return Load(path, false); }

Object* ResourceStore::LoadAssetObject(std::string_view name, const std::function<bool(Object*)>& accepts,
                                       const char* typeName) {
    ContentLoader& loader = Global();
    bool failedBefore = loader.AssetFailed(name);
    std::string why;
    Object* asset = loader.Asset(name, accepts, typeName, why);
    // Same rule as in Load, but without a quiet mode: only a file that failed during this very
    // call gets no extra line.
    if (!asset && (failedBefore || !loader.AssetFailed(name))) Debug::LogError("LoadAsset: " + why);
    return asset;
}

// Builds the scene twice. The first pass goes into a store that isn't live, so a scene with errors
// returns false before anything is put into the world. The inner block destroys that trial store
// before the live build starts.
bool LoadSceneContent(const std::string& name) {
    ContentLoader& loader = Global();
    {
        ObjectStore check(false);
        if (!loader.BuildScene(name, check)) return false;
    }
    return loader.BuildScene(name, World::Get().objects());
}

bool InstallContent(const std::string& contentDir) {
    ContentLoader& loader = Global();
    // Has to precede ReadBuildSettings, which resolves build.json and the scene files against the
    // root. If that read fails, the new root stays set, but layers, build list and scene loader
    // are left alone.
    loader.SetRoot(contentDir);
    std::optional<BuildSettings> settings = ReadBuildSettings(loader);
    if (!settings) {
        Debug::LogError("InstallContent: " + contentDir + " has no usable build.json");
        return false;
    }
    ApplyLayers(*settings);
    loader.SetKnownTags(settings->tags);
    SceneManager::SetBuildList(settings->scenes);
    SceneManager::SetLoader(LoadSceneContent);
    return true;
}

int CheckContent(const std::string& contentDir) {
    ContentLoader loader(contentDir);
    std::error_code ec;
    if (!fs::is_directory(contentDir, ec)) {
        loader.Error("CheckContent: " + contentDir + " is not a folder");
        return loader.errorCount();
    }
    // Without usable settings the check still goes on; the tag set is then empty, so every tag is
    // accepted.
    if (std::optional<BuildSettings> settings = ReadBuildSettings(loader)) {
        ApplyLayers(*settings);
        loader.SetKnownTags(settings->tags);
    }

    // Each file by its path inside the folder, as the loader finds it: a link to a file elsewhere is named
    // where it is linked, not where it points (fs::relative would follow it).
    std::vector<std::string> files;
    const std::string base = fs::path(contentDir).generic_string();
    // The error_code overloads keep an unreadable entry from throwing out of the check.
    for (auto it = fs::recursive_directory_iterator(contentDir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json") {
            // With base "content", "content/scenes/menu.json" becomes "/scenes/menu.json", and the
            // next line drops the slash. With base "content/" there is no slash left to drop.
            std::string rel = it->path().generic_string().substr(base.size());
            rel.erase(0, rel.find_first_not_of('/'));
            files.push_back(std::move(rel));
        }
    // Directory order is unspecified; sorting gives the same order of error lines on every
    // machine.
    std::sort(files.begin(), files.end());

    // The slash test keeps "scenes2/a.json" from counting as part of "scenes".
    auto under = [](const std::string& rel, std::string_view folder) {
        return rel.size() > folder.size() && rel.compare(0, folder.size(), folder) == 0 && rel[folder.size()] == '/';
    };
    // Drops the folder prefix and the five characters of ".json": "scenes/menu.json" with prefix 7
    // gives "menu".
    auto stem = [](const std::string& rel, std::size_t prefix) { return rel.substr(prefix, rel.size() - prefix - 5); };
    for (const std::string& rel : files) {
        if (rel == "build.json") continue;
        std::string why;
        if (under(rel, "scenes")) {
            // A fresh store per scene, so objects of one don't stay around for the next. The
            // result can be ignored because errors are counted in the loader.
            ObjectStore store(false);
            loader.BuildScene(stem(rel, 7), store);
        } else if (under(rel, "Assets")) {
            std::string name = stem(rel, 7);
            if (!loader.Asset(name, nullptr, "", why) && !loader.AssetFailed(name))
                loader.Error(ContentLoader::FileLabel(rel) + ": " + why);
        } else if (under(rel, "texts") || under(rel, "data")) {
            // These files are only parsed; their contents aren't checked further.
            loader.ReadJson(rel);
        } else {
            std::string path = stem(rel, 0);
            // A template that broke earlier, for instance while a scene placed it, is already
            // counted and gets no second line.
            if (!loader.Template(path, why) && !loader.TemplateFailed(path))
                loader.Error(ContentLoader::FileLabel(rel) + ": " + why);
        }
    }
    Debug::Log("CheckContent: " + std::to_string(files.size()) + " files, " + std::to_string(loader.errorCount()) +
               " errors");
    return loader.errorCount();
}

}  // namespace engine
