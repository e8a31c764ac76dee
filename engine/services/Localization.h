#pragma once
// Localization: texts by key in the current language.
//
// TableLocalization holds one string table per language code ("EN", "FR"). In a run they are the files
// content/texts/<CODE>.json of the installed content folder, each a JSON object of key → text; tests
// give tables in code. The language at start is the system's (SystemLanguage: the first of LC_ALL,
// LC_MESSAGES, LANG that is set, "fr_FR.UTF-8" → "FR"; "C", "POSIX" or nothing → "EN") when a table
// exists for it, otherwise "EN".
//   SetLanguage(code)  switches when a table exists for the code; otherwise logs an error, keeps the
//                      current language and returns false.
//   Text(key)          the current language's text; a key the table lacks is logged once per language
//                      and key, and the key itself is returned.
// A table file that is not an object of strings is logged: a broken file is left out, a value that is
// not a string is skipped.
#include <map>
#include <memory>
#include <set>
#include <string>

namespace engine::services {

class Localization {
public:
    virtual ~Localization() = default;
    virtual std::string CurrentLanguage() const = 0;
    virtual bool SetLanguage(const std::string& code) = 0;
    virtual std::string Text(const std::string& key) = 0;

    // The installed service; by default a TableLocalization of the content folder's texts/ in the
    // system's language (made again after the content folder changes).
    static Localization& Current();
    // Returns the implementation it replaced.
    static std::unique_ptr<Localization> Install(std::unique_ptr<Localization> service);
};

class TableLocalization final : public Localization {
public:
    using Table = std::map<std::string, std::string>;
    static constexpr const char* kDefaultLanguage = "EN";

    TableLocalization(std::map<std::string, Table> tables, const std::string& systemLanguage);
    // The tables of every <CODE>.json in `folder`.
    static std::unique_ptr<TableLocalization> FromFolder(const std::string& folder, const std::string& systemLanguage);
    // The system locale's language as an upper-case code.
    static std::string SystemLanguage();
    // "fr_FR.UTF-8" → "FR", "de" → "DE", "C" / "POSIX" / "" → "EN".
    static std::string LanguageOfLocale(const std::string& locale);

    std::string CurrentLanguage() const override { return _language; }
    bool SetLanguage(const std::string& code) override;
    std::string Text(const std::string& key) override;
    bool HasLanguage(const std::string& code) const { return _tables.count(code) != 0; }

private:
    std::map<std::string, Table> _tables;
    std::string _language;
    std::set<std::string> _reported;  // "<language>/<key>" already logged as missing
};

}  // namespace engine::services
