#pragma once
// The content store's JSON layer: locating every value of a file for error lines, and merging a variant
// node into its base (extends, and overrides of placed template instances).
//
// Annotate gives every node and component object a hidden "$loc" object: "$" holds [file, pointer] of the
// object itself and each key holds [file, pointer] of its value. Merge carries those entries along, so a
// value keeps naming the file and JSON path it was written at after any number of merges.
//
// Merge rules (base <- variant):
//   - keys of the node other than "components" and "children" replace the base's;
//   - "components" merge by "type": the k-th entry of type X updates the base's k-th component of type X
//     key by key, or removes it when it has "remove": true; entries without a match are appended;
//   - "children" merge by "name" the same way, recursively (the first base child of that name);
//   - field values (arrays, records, references) replace wholesale.
// Entries that ask to remove something the base does not have are kept; the builder reports them unless
// a later merge (a placed template instance) consumes them.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

namespace engine::content {

// Where a value was written: "content/Units/Goblin.json" and "/components/1/lives".
struct Location {
    std::string file;
    std::string pointer;
};

// "content/Units/Goblin.json: /components/1/lives: expected an integer, got a string".
std::string FormatError(const Location& at, std::string_view message);

// Appends a key to a JSON pointer (escaping '~' and '/').
std::string PointerAppend(const std::string& pointer, std::string_view key);

// The field readers report nested faults as "key: [2]: message"; this turns the leading segments into a
// pointer suffix ("/key/2") and leaves the message.
void SplitNestedPath(std::string& pointer, std::string& message);

// Arrays and objects nest at most this deep in one file (the game's own content needs 16). Every reader of
// the tree recurses, so a limit keeps a hostile file from overflowing the stack, and it bounds the JSON
// paths kept for error lines, so memory stays proportional to the file.
constexpr int kMaxNesting = 100;

// Parses a content file (comments allowed). A malformed file throws a Json::exception (a parse error, or a
// number beyond a double); one nested deeper than kMaxNesting throws NestingError naming where the limit
// was crossed, before anything deeper is built.
struct NestingError : std::runtime_error {
    NestingError(std::string at, const std::string& message) : std::runtime_error(message), pointer(std::move(at)) {}
    std::string pointer;
};
Json ParseContent(const std::string& text);

// What a node may hold where it stands.
enum class NodeRole {
    TemplateRoot,  // may say "extends"
    Node,
};

// Checks the structure of a node as written (known keys, key types, components with a "type") and
// annotates it. Appends one error line per fault; returns whether there was none.
bool Annotate(Json& node, const std::string& file, const std::string& pointer, NodeRole role,
              std::vector<std::string>& errors);

Location LocationOf(const Json& object, std::string_view key);
Location LocationOf(const Json& object);

// Merges the annotated variant node into the annotated base node (rules above). "extends" and "template"
// of the variant are not copied.
void Merge(Json& base, const Json& variant);

}  // namespace engine::content
