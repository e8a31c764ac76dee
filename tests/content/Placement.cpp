/*
 * Finds the component classes that neither the content reached from the build list's scenes places
 * nor the code that runs there creates. Check builds the scenes and collects the classes on their
 * objects, then alternates between source code and templates: a reached class makes its code
 * count, that code may spawn templates, and those may hold further classes. The code side is
 * textual: ReadCode gathers string literals, `+` joins and AddComponent calls from the sources
 * without compiling them. The sets in Result are the shared state, growing during the search while
 * Runs reads them. Classes must be in the engine registry before Check or RegisteredClassesIn is
 * called, since both look them up there.
 */
#include "Placement.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "engine/content/ContentLoader.h"
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "tests/content/TreeClasses.h"

namespace kestrune::placement {

namespace {

namespace fs = std::filesystem;
using kestrune::testing::AddClasses;
using kestrune::testing::AddTreeClasses;

// One string literal of a source file. Positions are valid in the original text and in the blanked
// code alike, because blanking replaces characters one for one.
struct Literal {
    std::string text;
    std::size_t begin = 0;  // the opening quote in the comment-free code
    std::size_t end = 0;    // just after the closing quote
};

bool IdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// `source` with its comments blanked out (so positions stay), and the string literals in it.
void Scan(const std::string& source, std::string& code, std::vector<Literal>& literals) {
    // Starts as a full copy, and only comment characters are overwritten with spaces. String
    // literals stay in `code`, so a caller that must not see their text has to blank them itself.
    code = source;
    const std::size_t n = source.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = source[i];
        if (c == '/' && i + 1 < n && source[i + 1] == '/') {
            while (i < n && source[i] != '\n') code[i++] = ' ';
        } else if (c == '/' && i + 1 < n && source[i + 1] == '*') {
            // An unclosed block comment runs to the end of the file. Newlines inside it are kept.
            std::size_t close = source.find("*/", i + 2);
            close = close == std::string::npos ? n : close + 2;
            for (; i < close; ++i)
                if (code[i] != '\n') code[i] = ' ';
        } else if (c == '"' && i > 0 && source[i - 1] == 'R' && (i < 2 || !IdentifierChar(source[i - 2]))) {
            // A raw literal R"delim(...)delim".
            const std::size_t open = source.find('(', i);
            if (open == std::string::npos) break;
            // The terminator is rebuilt from the delimiter: R"re(a"b)re" has `re` between the
            // quote and the parenthesis, so the search is for `)re"` and the quote inside the text
            // does not end the literal.
            std::string closing(1, ')');
            closing.append(source, i + 1, open - i - 1);
            closing.push_back('"');
            std::size_t close = source.find(closing, open);
            if (close == std::string::npos) close = n;
            literals.push_back({source.substr(open + 1, close - open - 1), i, std::min(n, close + closing.size())});
            i = literals.back().end;
        } else if (c == '"') {
            Literal lit;
            lit.begin = i++;
            while (i < n && source[i] != '"' && source[i] != '\n') {
                // Steps over the backslash and keeps the character after it, so an escaped quote
                // becomes part of the text instead of ending the literal.
                if (source[i] == '\\' && i + 1 < n) ++i;
                lit.text += source[i++];
            }
            // At the end of the input this can be one past the size, so code that walks from `end`
            // has to test against the size first.
            lit.end = ++i;
            literals.push_back(std::move(lit));
        } else if (c == '\'') {
            // A character literal, unless it separates the digits of a number (1'000).
            if (i > 0 && std::isalnum(static_cast<unsigned char>(source[i - 1]))) {
                ++i;
                continue;
            }
            // Character literals are skipped whole, because a quote character in one ('"') would
            // otherwise open a string. A backslash skips two characters, which keeps '\'' from
            // ending early.
            ++i;
            while (i < n && source[i] != '\'' && source[i] != '\n') i += source[i] == '\\' ? 2 : 1;
            ++i;
        } else {
            ++i;
        }
    }
}

// The code of one class (X.h with X.cpp), or of a file pair that is no component class.
struct CodeUnit {
    std::string owner;               // the component class of that name, if there is one: its code runs only
                                     // when the class is reached
    std::set<std::string> literals;  // whole paths it may spawn
    std::set<std::string> prefixes;  // literals that more text is joined to
    std::set<std::string> suffixes;  // what may be joined: its literals and those of the game headers it includes
    std::set<std::string> created;   // AddComponent<Class>
    std::set<std::string> includes;  // game headers, as written ("units/Foo.h")
};

// Works in two passes. The first reads and scans every file; the second interprets the literals.
// Constants and included headers can lie in other files than their use, so those links are
// resolved only after all files have been seen.
std::vector<CodeUnit> ReadCode(const std::vector<std::string>& dirs, const std::set<std::string>& classes) {
    struct FileScan {
        std::string unit;
        std::string code;
        std::vector<Literal> literals;
    };
    std::vector<FileScan> files;
    std::map<std::string, CodeUnit> units;        // by folder/stem
    std::map<std::string, std::string> byHeader;  // "folder/X.h" (the last two parts) -> unit key
    for (const std::string& dir : dirs) {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            const fs::path& p = it->path();
            if (!it->is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h")) continue;
            std::ifstream in(p, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            FileScan scan;
            // The key is the folder plus the stem, so units/Foo.h and units/Foo.cpp share one
            // CodeUnit, while files of the same name in different folders stay apart.
            scan.unit = (p.parent_path() / p.stem()).generic_string();
            Scan(text.str(), scan.code, scan.literals);
            CodeUnit& unit = units[scan.unit];
            if (classes.count(p.stem().string())) unit.owner = p.stem().string();
            if (p.extension() == ".h")
                byHeader[(p.parent_path().filename() / p.filename()).generic_string()] = scan.unit;
            files.push_back(std::move(scan));
        }
    }
    // Matches a name directly before the literal, as in `kDir = "`, `kDir{"` or `kDir("`. It also
    // matches plain calls, which has an effect only if the same name is joined with `+` somewhere.
    static const std::regex constantBefore(R"(([A-Za-z_]\w*)\s*(=|\{|\()\s*$)");
    // Matches a name followed by a joining plus, as in `kDir + name` or `f(kDir) + name`. The last
    // character class keeps `++` and `+=` out.
    static const std::regex added(R"(\b([A-Za-z_]\w*)\s*\)?\s*\+[^+=])");
    static const std::regex addComponent(R"(AddComponent\s*<\s*([A-Za-z_][\w:]*)\s*>)");
    static const std::regex include(R"(#\s*include\s*$)");
    // Constants that hold a literal (by name: the unit and the literal), and the names text is joined to.
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> constants;
    std::set<std::string> joinedNames;
    for (const FileScan& f : files) {
        CodeUnit& unit = units[f.unit];
        for (const Literal& lit : f.literals) {
            // The patterns are anchored to the end of this window, so they judge what stands
            // immediately before the literal. 200 characters bound the text searched for each
            // literal.
            const std::size_t from = lit.begin > 200 ? lit.begin - 200 : 0;
            const std::string before = f.code.substr(from, lit.begin - from);
            std::smatch m;
            if (std::regex_search(before, m, include)) {
                // An include path is no spawn path, so it is kept out of the literals, prefixes
                // and suffixes.
                unit.includes.insert(lit.text);
                continue;
            }
            // Each literal is entered both as a possible whole path and as a possible tail; only
            // the join test below can make it a prefix.
            unit.literals.insert(lit.text);
            unit.suffixes.insert(lit.text);
            std::size_t next = lit.end;
            auto skipSpace = [&] {
                while (next < f.code.size() && std::isspace(static_cast<unsigned char>(f.code[next]))) ++next;
            };
            skipSpace();
            if (next < f.code.size() && f.code[next] == ')') {  // std::string("Units/") + name
                ++next;
                skipSpace();
            }
            // In `"Units/" + name` the text becomes a prefix. The second character is checked so
            // that `++` and `+=` do not count as a join.
            if (next + 1 < f.code.size() && f.code[next] == '+' && f.code[next + 1] != '+' && f.code[next + 1] != '=')
                unit.prefixes.insert(lit.text);
            if (std::regex_search(before, m, constantBefore)) constants[m[1].str()].emplace_back(f.unit, lit.text);
        }
        // Literals do not hide names or '+' here: their text is blanked before the search.
        std::string bare = f.code;
        for (const Literal& lit : f.literals)
            for (std::size_t k = lit.begin; k < lit.end && k < bare.size(); ++k) bare[k] = ' ';
        for (std::sregex_iterator it(bare.begin(), bare.end(), added), end; it != end; ++it)
            joinedNames.insert((*it)[1].str());
        for (std::sregex_iterator it(bare.begin(), bare.end(), addComponent), end; it != end; ++it) {
            std::string name = (*it)[1].str();
            // Drops the namespace, so `AddComponent<engine::Slider>` is recorded as `Slider`, the
            // form in which class names are compared elsewhere here.
            if (std::size_t colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
            unit.created.insert(name);
        }
    }
    // Constants are matched by name alone across all files: a join of `kDir` in one file makes the
    // literal of every `kDir` a prefix, and it is credited to the unit that holds the literal, not
    // to the one that joins it.
    for (const auto& [name, values] : constants)
        if (joinedNames.count(name))
            for (const auto& [unit, literal] : values) units[unit].prefixes.insert(literal);
    std::vector<CodeUnit> out;
    for (auto& [key, unit] : units) {
        for (const std::string& header : unit.includes) {
            const std::string tail =
                fs::path(header).parent_path().filename().string() + "/" + fs::path(header).filename().string();
            if (auto it = byHeader.find(tail); it != byHeader.end() && it->second != key) {
                // Takes the header unit's own literals, not its suffixes. Inclusion therefore
                // reaches one level deep, and the result does not depend on the order in which
                // units are handled.
                const CodeUnit& other = units[it->second];
                unit.suffixes.insert(other.literals.begin(), other.literals.end());
            }
        }
        out.push_back(unit);
    }
    return out;
}

// Template paths of the content folder: every .json outside the folders that hold other things.
std::vector<std::string> TemplatePaths(const std::string& contentDir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(contentDir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        std::string rel = fs::relative(it->path(), contentDir).generic_string();
        // For a file directly in the content folder there is no slash, so `top` is the whole file
        // name.
        const std::string top = rel.substr(0, rel.find('/'));
        if (rel == "build.json" || top == "Assets" || top == "scenes" || top == "texts" || top == "data") continue;
        // Cuts off the five characters of ".json", leaving the form in which code names a
        // template, such as "Game/Arrow".
        out.push_back(rel.substr(0, rel.size() - 5));
    }
    // Directory order is unspecified; sorting makes the search and its messages come out in the
    // same order each time.
    std::sort(out.begin(), out.end());
    return out;
}

// Decides by text whether a unit can form `path`, either as a whole literal or as a prefix plus a
// tail. With the prefix "Game/Gold/Gold", the path "Game/Gold/Gold0" leaves "0", which is all
// digits and passes. With "Units/", the path "Units/Goblin" leaves "Goblin", which passes only if
// it is among the unit's suffixes.
bool Spawns(const CodeUnit& code, const std::string& path) {
    if (code.literals.count(path)) return true;
    for (const std::string& prefix : code.prefixes) {
        // The size test also guarantees a tail that is not empty; an empty one would pass the
        // all-digits test below.
        if (prefix.empty() || path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string rest = path.substr(prefix.size());
        // The tail must be a single path part, so a short prefix such as "Game/" does not claim
        // whole subfolders.
        if (rest.find('/') != std::string::npos) continue;
        if (std::all_of(rest.begin(), rest.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) ||
            code.suffixes.count(rest))
            return true;
    }
    return false;
}

std::string Trim(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    std::size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Whether the code of class `owner` runs: the class, or one derived from it, is reached. Code of no class
// (an empty owner) always does.
bool Runs(const std::string& owner, const Result& reached) {
    if (owner.empty()) return true;
    // A name that the registry does not know yields null and can neither match nor be matched.
    const engine::ClassInfo* base = engine::Registry::Find(owner);
    for (const std::set<std::string>* names : {&reached.placed, &reached.created})
        for (const std::string& name : *names)
            if (const engine::ClassInfo* info = engine::Registry::Find(name); info && base && info->IsA(base))
                return true;
    return false;
}

}  // namespace

// The order matters: tags and layers come first, then scenes, then the templates they refer to,
// and only then the code, because Runs judges a class's code by what has been placed or created so
// far. Failures are collected in `problems`, and the search goes on with the rest.
Result Check(const Inputs& inputs) {
    Result result;
    engine::content::ContentLoader loader(inputs.contentDir);

    std::vector<std::string> scenes;
    if (std::optional<engine::Json> build = loader.ReadJson("build.json"); build && build->is_object()) {
        if (build->contains("tags") && (*build)["tags"].is_array()) {
            std::set<std::string> tags;
            for (const auto& t : (*build)["tags"])
                if (t.is_string()) tags.insert(t.get<std::string>());
            loader.SetKnownTags(std::move(tags));
        }
        if (build->contains("layers") && (*build)["layers"].is_object())
            for (auto it = (*build)["layers"].begin(); it != (*build)["layers"].end(); ++it)
                if (it.value().is_string()) engine::LayerMask::SetName(std::atoi(it.key().c_str()), it.value());
        if (build->contains("scenes") && (*build)["scenes"].is_array())
            for (const auto& s : (*build)["scenes"])
                if (s.is_string()) scenes.push_back(s.get<std::string>());
    } else {
        result.problems.push_back("content/build.json cannot be read");
    }

    for (const std::string& scene : scenes) {
        if (inputs.skippedScenes.count(scene)) continue;
        // Each scene gets its own store, which is gone at the end of the iteration; what remains
        // of the scene is the class names in `placed`.
        engine::ObjectStore store(false);
        if (!loader.BuildScene(scene, store)) {
            result.problems.push_back("the scene '" + scene + "' does not load (its errors are logged above)");
            continue;
        }
        for (const auto& go : store.objects()) AddClasses(go.get(), result.placed);
    }

    // Templates that references name are loaded by now; the code of every reached class (and code that is
    // no component class) adds what it spawns and creates, which may reach more classes in turn.
    std::set<std::string> visited;
    std::string why;
    auto addTemplate = [&](const std::string& path) {
        // Each path is handled once, however many scenes, templates and code units lead to it.
        if (!visited.insert(path).second) return;
        if (const engine::GameObject* root = loader.Template(path, why))
            AddTreeClasses(root, result.placed);
        else if (result.spawned.count(path))
            result.problems.push_back("the template '" + path + "', which the code spawns, does not load: " + why);
    };
    auto addReferenced = [&] {
        // Walks a copy, so the loop does not rely on the loader's set staying unchanged while
        // addTemplate calls into the loader.
        const std::set<std::string, std::less<>> referenced = loader.referencedTemplates();
        for (const std::string& path : referenced) addTemplate(path);
    };
    addReferenced();
    const std::vector<CodeUnit> code = ReadCode(inputs.codeDirs, inputs.classes);
    const std::vector<std::string> templates = TemplatePaths(inputs.contentDir);
    std::vector<bool> done(code.size(), false);
    // Sweeps until one adds nothing. If unit 5 spawns a template that holds the class of unit 2,
    // unit 2 was already passed over in this sweep, and `changed` brings another one that picks it
    // up. Units only go from not done to done, so the loop ends.
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i < code.size(); ++i) {
            const CodeUnit& unit = code[i];
            if (done[i] || !Runs(unit.owner, result)) continue;
            done[i] = changed = true;
            result.created.insert(unit.created.begin(), unit.created.end());
            for (const std::string& path : templates)
                if (Spawns(unit, path)) {
                    // Must come before addTemplate, which reports a failed load only for paths
                    // that are already in `spawned`.
                    result.spawned.insert(path);
                    addTemplate(path);
                }
            addReferenced();
        }
    }

    std::set<std::string> exempt;
    if (!inputs.exemptFile.empty()) {
        std::ifstream in(inputs.exemptFile);
        if (!in) result.problems.push_back(inputs.exemptFile + ": cannot be read");
        // A class name, a colon and a reason that is not empty. "Foo: editor only" gives the name
        // `Foo`; "Foo:" alone does not match and is reported.
        static const std::regex entry(R"(([A-Za-z_]\w*)\s*:\s*(\S.*))");
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            line = Trim(line);
            if (line.empty() || line[0] == '#') continue;
            const std::string where = inputs.exemptFile + ":" + std::to_string(number) + ": ";
            std::smatch m;
            if (!std::regex_match(line, m, entry)) {
                result.problems.push_back(where + "expected 'Class: why it cannot be placed', got '" + line + "'");
                continue;
            }
            const std::string name = m[1].str();
            if (!inputs.classes.count(name))
                result.problems.push_back(where + "'" + name + "' is not a registered class of the game");
            else if (result.placed.count(name) || result.created.count(name))
                result.problems.push_back(where + "'" + name + "' is placed after all: take it off the list");
            // Names reported just above are added too. That changes nothing below, where an
            // unregistered name is not looked at and a placed one is not listed anyway.
            exempt.insert(name);
        }
    }

    // Compares exact names, unlike Runs: a class is not counted as placed merely because a class
    // derived from it is in one of the sets.
    for (const std::string& name : inputs.classes)
        if (!result.placed.count(name) && !result.created.count(name) && !exempt.count(name))
            result.unplaced.push_back(name);
    return result;
}

// Returns an empty string when no class is unplaced and there are no problems. `exemptFile` is
// used only as text in the advice; nothing is read from it here.
std::string Explain(const Result& result, const std::string& exemptFile) {
    std::string out;
    if (!result.unplaced.empty()) {
        out += std::to_string(result.unplaced.size()) +
               " registered component class(es) are placed by no content that a scene of the build list reaches "
               "(the test field aside) and created by no code, so they act only in tests:\n";
        for (const std::string& name : result.unplaced) out += "  " + name + "\n";
        out +=
            "Place each where a player meets it: on a scene of content/build.json, on a template such a scene "
            "places or refers to ({\"template\": ...}), or on one the code spawns by path (regenerate generated "
            "content with its tool in tools/). Only a class that truly cannot be placed (an editor-only helper) "
            "goes into " +
            exemptFile + " as 'Class: reason'.\n";
    }
    for (const std::string& p : result.problems) out += "problem: " + p + "\n";
    return out;
}

// Selects by the C++ type's qualified name but returns the registry's own names. The argument is
// compared as plain leading text, so "kestrune::" with its colons also takes in nested namespaces,
// while "kestrune" would match a namespace that merely begins that way.
std::set<std::string> RegisteredClassesIn(const std::string& cppNamespace) {
    std::set<std::string> out;
    for (const engine::ClassInfo* info : engine::Registry::All()) {
        if (!info->factory) continue;
        int status = 0;
        // The demangler allocates its result with malloc and leaves it to the caller. The text is
        // copied into `type` before the free, and freeing null after a failure does nothing; in
        // that case the undecoded name is compared.
        char* raw = abi::__cxa_demangle(info->type.name(), nullptr, nullptr, &status);
        const std::string type = status == 0 && raw ? raw : info->type.name();
        std::free(raw);
        if (type.rfind(cppNamespace, 0) == 0) out.insert(info->name);
    }
    return out;
}

}  // namespace kestrune::placement
