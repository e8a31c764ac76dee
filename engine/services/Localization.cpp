/*
 * Serves texts from per-language tables and keeps track of which service is current. The default
 * service is built from JSON files under the content folder, with the system's language as the
 * first choice. Current compares the folder it was built for with the present one and rebuilds it
 * on a difference, while Install clears that record so that a service given by the caller stays.
 * Lookups use the current language only and do not fall back to another table.
 */
#include "engine/services/Localization.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/content/ResourceStore.h"
#include "engine/core/Debug.h"
#include "engine/services/Services.h"

namespace engine::services {
namespace {

// The content folder the default service was made for; empty while an installed one is current.
std::string& defaultRoot() {
    static std::string root;
    return root;
}

ServiceSlot<Localization>& slot() {
    static ServiceSlot<Localization> s([] {
        // The folder is noted at the moment the default is built, which gives Current something to
        // compare with later.
        defaultRoot() = ResourceStore::root();
        return std::unique_ptr<Localization>(TableLocalization::FromFolder(
            (std::filesystem::path(ResourceStore::root()) / "texts").string(), TableLocalization::SystemLanguage()));
    });
    return s;
}

}  // namespace

Localization& Localization::Current() {
    ServiceSlot<Localization>& s = slot();
    // The default follows the content folder; an installed service is left alone.
    if (s.installed() && !defaultRoot().empty() && defaultRoot() != ResourceStore::root()) s.Install(nullptr);
    return s.Get();
}

std::unique_ptr<Localization> Localization::Install(std::unique_ptr<Localization> service) {
    // Were the old folder left here, Current would take the installed service for an outdated
    // default and drop it once the content folder changed.
    defaultRoot().clear();
    return slot().Install(std::move(service));
}

TableLocalization::TableLocalization(std::map<std::string, Table> tables, const std::string& systemLanguage)
    : _tables(std::move(tables)), _language(kDefaultLanguage) {
    // The default language is not checked for a table. If "EN" has none either, CurrentLanguage
    // still says "EN" and Text returns the keys themselves.
    if (_tables.count(systemLanguage))
        _language = systemLanguage;
    else if (systemLanguage != kDefaultLanguage)
        Debug::Logf("Localization: no texts for the system language \"{}\"; using \"{}\"", systemLanguage,
                    kDefaultLanguage);
}

std::unique_ptr<TableLocalization> TableLocalization::FromFolder(const std::string& folder,
                                                                 const std::string& systemLanguage) {
    std::map<std::string, Table> tables;
    std::error_code ec;
    // A folder that cannot be opened sets ec and gives an empty range, so the loop is skipped and
    // the service starts without tables.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const std::string code = entry.path().stem().string();
        std::ifstream in(entry.path());
        // The last two arguments make a syntax error return a discarded value instead of throwing,
        // and allow comments in the file.
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false, true);
        if (j.is_discarded() || !j.is_object()) {
            Debug::LogErrorf("Localization: {} is not a JSON object of texts; language \"{}\" left out",
                             entry.path().string(), code);
            continue;
        }
        // The table is created only after the file has parsed, so a broken file does not make its
        // language selectable, whereas an empty object does. The code is the file name with its
        // case kept: "fr.json" gives "fr", which does not match the "FR" made from a locale.
        Table& table = tables[code];
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.value().is_string())
                table[it.key()] = it.value().get<std::string>();
            else
                Debug::LogErrorf("Localization: {}: \"{}\" is not a text; skipped", entry.path().string(), it.key());
        }
    }
    if (ec) Debug::LogWarningf("Localization: no texts folder at {}", folder);
    return std::make_unique<TableLocalization>(std::move(tables), systemLanguage);
}

std::string TableLocalization::LanguageOfLocale(const std::string& locale) {
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '.' || c == '@' || c == '-') break;
        code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (code.empty() || code == "C" || code == "POSIX") return kDefaultLanguage;
    return code;
}

std::string TableLocalization::SystemLanguage() {
    // The first variable that is not empty decides, even if it names no language: LC_ALL=C with
    // LANG=fr_FR gives "EN".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(name); v && *v) return LanguageOfLocale(v);
    return kDefaultLanguage;
}

bool TableLocalization::SetLanguage(const std::string& code) {
    if (!_tables.count(code)) {
        Debug::LogErrorf("Localization: there are no texts for the language \"{}\"; staying in \"{}\"", code,
                         _language);
        return false;
    }
    _language = code;
    return true;
}

std::string TableLocalization::Text(const std::string& key) {
    auto table = _tables.find(_language);
    if (table != _tables.end())
        if (auto it = table->second.find(key); it != table->second.end()) return it->second;
    // insert reports true only for a new entry, so a text asked for repeatedly, say every frame,
    // logs its absence once.
    if (_reported.insert(_language + "/" + key).second)
        Debug::LogErrorf("Localization: no text for \"{}\" in \"{}\"", key, _language);
    return key;
}

}  // namespace engine::services
