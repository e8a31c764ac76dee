/*
 * Parses content text under a nesting limit, checks and stamps nodes with the place they were
 * written, and merges one stamped node over another. Annotate has to succeed before Merge, which
 * relies on the key types it checked. The stamps sit in the tree itself under "$loc", so code that
 * walks an object's keys must skip that one, and LocationOf turns them back into a file and
 * pointer for FormatError.
 */
#include "engine/content/ContentJson.h"

#include <cctype>
#include <map>

namespace engine::content {

namespace {
constexpr const char* kLoc = "$loc";

const char* KindName(const Json& v) {
    switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    default: return "a number";
    }
}

Json LocJson(const std::string& file, const std::string& pointer) { return Json::array({file, pointer}); }

// Records where the object was written; its keys are found below it until a merge brings in a value
// from elsewhere (CopyKey), so a file's annotations stay proportional to the file.
void Stamp(Json& object, const std::string& file, const std::string& pointer) {
    Json loc = Json::object();
    loc["$"] = LocJson(file, pointer);
    object[kLoc] = std::move(loc);
}

// Only a literal true removes; "remove": false leaves an ordinary entry.
bool IsRemoval(const Json& entry) {
    auto it = entry.find("remove");
    return it != entry.end() && it->is_boolean() && it->get<bool>();
}

void CopyKey(Json& target, const Json& source, const std::string& key) {
    target[key] = source[key];
    if (source.contains(kLoc)) {
        // Gives the key's own entry if an earlier merge made one, else the source's stamp plus the
        // key. Either way the target learns where the value was first written, not where it passed
        // through.
        Location at = LocationOf(source, key);
        target[kLoc][key] = LocJson(at.file, at.pointer);
    }
}

// Pairs entries by type and occurrence, using base indexes taken before anything is appended. With
// base [A, B, A] and variant [A, A, A], the first A updates index 0, the second index 2, and the
// third is appended.
void MergeComponents(Json& base, const Json& variant) {
    std::map<std::string, std::vector<std::size_t>> byType;
    for (std::size_t i = 0; i < base.size(); ++i) byType[base[i].value("type", std::string())].push_back(i);
    std::map<std::string, std::size_t> seen;
    std::vector<bool> removed(base.size(), false);
    for (const Json& entry : variant) {
        std::string type = entry.value("type", std::string());
        // Removals count as occurrences too: over base [A, A], a removing A followed by a plain A
        // drops index 0 and updates index 1.
        std::size_t k = seen[type]++;
        auto& matches = byType[type];
        if (k >= matches.size()) {
            base.push_back(entry);
            continue;
        }
        Json& target = base[matches[k]];
        if (IsRemoval(entry)) {
            // Only marked, because erasing now would shift the indexes held in byType.
            removed[matches[k]] = true;
            continue;
        }
        // Copying "$loc" whole would overwrite the base's own locations; CopyKey updates them key
        // by key.
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (it.key() != kLoc && it.key() != "type") CopyKey(target, entry, it.key());
    }
    Json kept = Json::array();
    for (std::size_t i = 0; i < base.size(); ++i)
        if (i >= removed.size() || !removed[i]) kept.push_back(std::move(base[i]));
    base = std::move(kept);
}

// Only the base's original children can match, as removed keeps their count. Unlike components,
// two variant entries with one name both update the same child. A removed child no longer matches,
// so an entry that removes "Arm" followed by a full "Arm" replaces it, provided the base has just
// one. Entries without a name are appended.
void MergeChildren(Json& base, const Json& variant) {
    std::vector<bool> removed(base.size(), false);
    for (const Json& entry : variant) {
        std::size_t match = base.size();
        if (entry.contains("name") && entry["name"].is_string())
            for (std::size_t i = 0; i < removed.size(); ++i)
                if (!removed[i] && base[i].value("name", std::string()) == entry["name"].get<std::string>()) {
                    match = i;
                    break;
                }
        if (match == base.size()) {
            base.push_back(entry);
            continue;
        }
        if (IsRemoval(entry)) removed[match] = true;
        else Merge(base[match], entry);
    }
    Json kept = Json::array();
    for (std::size_t i = 0; i < base.size(); ++i)
        if (i >= removed.size() || !removed[i]) kept.push_back(std::move(base[i]));
    base = std::move(kept);
}
}  // namespace

Json ParseContent(const std::string& text) {
    // Where the parser stands: per open array the elements done so far, per open object the current key.
    struct Open {
        bool array;
        std::size_t done = 0;
        std::string key;
    };
    std::vector<Open> open;
    // Inside the third element of "children", two are done, so the path reads /children/2.
    auto pointer = [&] {
        std::string p;
        for (const Open& o : open) p = PointerAppend(p, o.array ? std::to_string(o.done) : o.key);
        return p;
    };
    // Called after a closed container is popped, so that container counts as an element of the
    // array around it.
    auto elementDone = [&] {
        if (!open.empty() && open.back().array) ++open.back().done;
    };
    Json::parser_callback_t track = [&](int depth, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
            case Json::parse_event_t::array_start:
                // The outermost container arrives at depth 0, so 100 levels pass and the 101st
                // throws.
                if (depth >= kMaxNesting)
                    throw NestingError(pointer(), "nested deeper than " + std::to_string(kMaxNesting) +
                                                      " levels of arrays and objects");
                open.push_back(Open{event == Json::parse_event_t::array_start, 0, {}});
                break;
            case Json::parse_event_t::key:
                if (!open.empty()) open.back().key = parsed.get<std::string>();
                break;
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end:
                if (!open.empty()) open.pop_back();
                elementDone();
                break;
            case Json::parse_event_t::value:
                elementDone();
                break;
        }
        // True keeps the value; this callback only watches.
        return true;
    };
    // The last two arguments make faults throw and let comments through.
    return Json::parse(text, track, true, true);
}

std::string FormatError(const Location& at, std::string_view message) {
    std::string line = at.file;
    if (!at.pointer.empty()) line += ": " + at.pointer;
    line += ": ";
    line += message;
    return line;
}

std::string PointerAppend(const std::string& pointer, std::string_view key) {
    std::string out = pointer + "/";
    // Escapes character by character, so a '~' it has just written is not escaped again: "a/b~c"
    // becomes "a~1b~0c".
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

// With pointer "/components/1" and message "lives: [2]: expected an integer", the loop moves two
// segments over and leaves "/components/1/lives/2" and "expected an integer". It stops at the
// first head that is neither a bracketed number nor an identifier. A reader's message must
// therefore not open with a single word and a colon, or that word is taken for a key.
void SplitNestedPath(std::string& pointer, std::string& message) {
    std::string_view m = message;
    while (true) {
        std::size_t colon = m.find(": ");
        if (colon == std::string_view::npos || colon == 0) break;
        std::string_view head = m.substr(0, colon);
        if (head.front() == '[' && head.back() == ']' && head.size() > 2) {
            std::string_view digits = head.substr(1, head.size() - 2);
            bool allDigits = true;
            // isdigit is undefined for negative values, hence the cast for non-ASCII bytes.
            for (char c : digits) allDigits = allDigits && std::isdigit(static_cast<unsigned char>(c));
            if (!allDigits) break;
            pointer = PointerAppend(pointer, digits);
        } else {
            bool identifier = !std::isdigit(static_cast<unsigned char>(head.front()));
            for (char c : head) identifier = identifier && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
            if (!identifier) break;
            pointer = PointerAppend(pointer, head);
        }
        m.remove_prefix(colon + 2);
    }
    message = std::string(m);
}

// Goes on after a fault, so one run lists all it can find in the subtree. A node is stamped only
// when neither it nor its children added an error.
bool Annotate(Json& node, const std::string& file, const std::string& pointer, NodeRole role,
              std::vector<std::string>& errors) {
    std::size_t before = errors.size();
    auto fail = [&](const std::string& at, const std::string& message) {
        errors.push_back(FormatError({file, at}, message));
    };
    if (!node.is_object()) {
        fail(pointer, std::string("expected a node object, got ") + KindName(node));
        return false;
    }
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        std::string at = PointerAppend(pointer, key);
        // "extends" on any node but a template's root falls through to the unknown-key error.
        if (key == "name" || key == "tag" || key == "template" || (key == "extends" && role == NodeRole::TemplateRoot)) {
            if (!v.is_string()) fail(at, std::string("expected a string, got ") + KindName(v));
        } else if (key == "active" || key == "remove") {
            if (!v.is_boolean()) fail(at, std::string("expected true or false, got ") + KindName(v));
        } else if (key == "layer") {
            if (!v.is_number_integer() && !v.is_string())
                fail(at, std::string("expected a layer number or name, got ") + KindName(v));
        } else if (key == "position" || key == "rotation" || key == "scale") {
            // Their numbers are read when the node is built.
        } else if (key == "components") {
            if (!v.is_array()) {
                fail(at, std::string("expected an array of components, got ") + KindName(v));
                continue;
            }
            for (std::size_t i = 0; i < v.size(); ++i) {
                // v is const, so the element is fetched again through node to be stamped. The key
                // exists, so this inserts nothing and the iterator stays valid.
                Json& c = node[key][i];
                std::string cat = PointerAppend(at, std::to_string(i));
                if (!c.is_object()) {
                    fail(cat, std::string("expected a component object, got ") + KindName(c));
                } else if (!c.contains("type")) {
                    fail(cat, "a component needs a \"type\"");
                } else if (!c["type"].is_string()) {
                    fail(PointerAppend(cat, "type"), std::string("expected a class name, got ") + KindName(c["type"]));
                } else {
                    if (c.contains("enabled") && !c["enabled"].is_boolean())
                        fail(PointerAppend(cat, "enabled"), std::string("expected true or false, got ") + KindName(c["enabled"]));
                    if (c.contains("remove") && !c["remove"].is_boolean())
                        fail(PointerAppend(cat, "remove"), std::string("expected true or false, got ") + KindName(c["remove"]));
                    // Other keys of a component are its fields; they are checked later against the
                    // class, in Builder::ReadFields.
                    Stamp(c, file, cat);
                }
            }
        } else if (key == "children") {
            if (!v.is_array()) {
                fail(at, std::string("expected an array of nodes, got ") + KindName(v));
                continue;
            }
            for (std::size_t i = 0; i < v.size(); ++i)
                Annotate(node[key][i], file, PointerAppend(at, std::to_string(i)), NodeRole::Node, errors);
        } else if (key == kLoc) {
            fail(at, "\"$loc\" is reserved");
        } else {
            fail(at, "unknown key '" + key + "'");
        }
    }
    if (errors.size() != before) return false;
    // Stamping after the loop keeps the new "$loc" out of it, where it would be reported as
    // reserved.
    Stamp(node, file, pointer);
    return true;
}

Location LocationOf(const Json& object, std::string_view key) {
    auto loc = object.find(kLoc);
    if (loc != object.end()) {
        auto it = loc->find(key);
        if (it != loc->end()) return {(*it)[0].get<std::string>(), (*it)[1].get<std::string>()};
        // No merge replaced this key, so it still stands below the object: a stamp of
        // "/children/0" gives "/children/0/layer".
        Location self = LocationOf(object);
        self.pointer = PointerAppend(self.pointer, key);
        return self;
    }
    return {"content", PointerAppend("", key)};
}

Location LocationOf(const Json& object) {
    auto loc = object.find(kLoc);
    if (loc != object.end() && loc->contains("$")) return {(*loc)["$"][0].get<std::string>(), (*loc)["$"][1].get<std::string>()};
    return {"content", ""};
}

// Changes base in place, one variant key at a time; keys the variant does not mention keep their
// value and location.
void Merge(Json& base, const Json& variant) {
    for (auto it = variant.begin(); it != variant.end(); ++it) {
        const std::string& key = it.key();
        if (key == kLoc || key == "extends" || key == "template") continue;
        if (key == "components" || key == "children") {
            // With no base array to match against, the variant's list is taken over whole,
            // including entries that ask for a removal.
            if (!base.contains(key) || !base[key].is_array()) {
                CopyKey(base, variant, key);
                continue;
            }
            if (key == "components") MergeComponents(base[key], it.value());
            else MergeChildren(base[key], it.value());
        } else {
            CopyKey(base, variant, key);
        }
    }
}

}  // namespace engine::content
