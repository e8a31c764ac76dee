#pragma once
// The placement check: every component class the game registers must act in the shipped game, so each
// one is placed by content that a scene of the build list reaches, or created by the game's code.
//
// What counts as reached, read through the engine's own content loader (so comments, "extends", placed
// template instances and every kind of reference are taken exactly as the game takes them):
// - the objects of every scene of build.json but the skipped ones (the test field), built as prototypes
//   (nothing runs), placed template instances included;
// - every template a {"template": path} reference names in reached content (scene, template or asset),
//   followed to the end;
// - every template the game's code spawns by path: a string literal of the code that is a template's path,
//   or a literal joined to more text ("EnemyArmies/EnemyArmyLevel" + n, "Units/" + name, also through a
//   named constant) that starts a template's path whose rest holds no '/' and is a number or a literal of
//   the same code (the file pair X.h, X.cpp and the game headers it includes). Comments are not code. The
//   code of a component class (the file pair named after it) counts only once the class, or one derived
//   from it, is reached, since it never runs otherwise; code that is no component class always counts.
// A class also counts when reached code creates it (AddComponent<Class>). A class that truly cannot be placed
// is named in the exemption file with a one-line reason ("Class: reason"); an exemption for a class that
// is placed after all, or that is not checked, is an error, so the list stays short and true.
#include <set>
#include <string>
#include <vector>

namespace kestrune::placement {

struct Inputs {
    std::string contentDir;
    std::vector<std::string> codeDirs;  // folders of the game's .cpp and .h files, searched recursively
    std::set<std::string> classes;      // registered class names to account for
    std::set<std::string> skippedScenes = {"TestField"};
    std::string exemptFile;  // empty: no exemptions
};

struct Result {
    std::vector<std::string> unplaced;  // sorted
    std::vector<std::string> problems;  // content that does not load, a bad or stale exemption
    std::set<std::string> placed;       // every class met in reached content
    std::set<std::string> created;      // every class reached code adds by type
    std::set<std::string> spawned;      // the templates taken as spawned by code
    bool ok() const { return unplaced.empty() && problems.empty(); }
};

Result Check(const Inputs& inputs);

// The failure message: each unplaced class and each problem, with what to do about it.
std::string Explain(const Result& result, const std::string& exemptFile);

// The registered component classes that content can make (those with a factory) whose C++ type is in
// `cppNamespace` ("kestrune::": the game's own, not the engine's).
std::set<std::string> RegisteredClassesIn(const std::string& cppNamespace);

}  // namespace kestrune::placement
