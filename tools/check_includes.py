#!/usr/bin/env python3
"""Checks the #includes of the engine and the game against four rules.

1. Folder order. The game folders stand in the order of KESTRUNE_GAME_FOLDERS in the top CMakeLists.txt,
   lowest first, with engine/ below all of them: a file may include the engine, its own folder and the
   folders before its own, never one after it, and the engine includes no game header at all.

2. Libraries behind back ends. SDL, OpenGL (libepoxy), OpenAL, Dear ImGui, Bullet and Recast/Detour headers
   are included only by the files named for that library in BACK_ENDS, each with the reason it needs the
   library. Everything else reaches the library through those files' own interfaces, so a library can be
   swapped or faked in one place. The check is on direct includes, by header name, quoted or bracketed.

3. The engine's public surface. Game code (every game folder) includes only the engine's public headers.
   PRIVATE lists what is not public, each with why: the back ends and the insides of a module that the game
   reaches through the module's components, and the drivers (engine/app), which only the executable's
   main (EXECUTABLE) may include. The engine itself may include them.

4. Order inside the engine. ENGINE_ORDER lists the engine's modules (the folders of engine/), core lowest and
   app highest, each with the modules it may include; a module may only name modules listed before it, so
   the list is an order and has no cycle. It is what the engine includes today: a new arrow is a change to
   this list, reviewed like any other. Every folder of engine/ must be listed.

Only the engine and the game folders are checked; tests/, bench/ and tools/ stand outside the rules (tests
drive the back ends directly). Includes relative to the including file ("Local.h") are left alone by rules
1, 3 and 4.

  tools/check_includes.py [ROOT]       check the tree at ROOT (default: this repository); exit 1 on a breach
  tools/check_includes.py --self-test  show on a scratch tree that each rule holds and that breaking it fails
"""
import fnmatch
import os
import re
import sys
import tempfile

ANY_INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
TOP_FOLDER = re.compile(r"([A-Za-z_][A-Za-z0-9_]*)/")
ENGINE_MODULE = re.compile(r"engine/([A-Za-z_][A-Za-z0-9_]*)/")
ORDER = re.compile(r"set\(\s*KESTRUNE_GAME_FOLDERS\s+([^)]*)\)")
SOURCES = (".h", ".hpp", ".cpp", ".cc", ".inl")

# library: (how its headers are named, {file pattern: why that file includes it}).
BACK_ENDS = {
    "SDL": (re.compile(r"^SDL2?/|^SDL(_[A-Za-z0-9_]+)?\.h$"), {
        "engine/app/WindowDriver.cpp": "opens the window with its GL context and pumps the events",
        "engine/app/DesktopServices.cpp": "the desktop's message boxes and opening a link",
        "engine/input/SdlInput.cpp": "turns SDL's events into the input state",
        "engine/render/gl/OffscreenContext.cpp": "a hidden window's GL context for tests and benchmarks",
        "engine/render/gl/GlContext.cpp": "the one place that makes a window with its GL context",
    }),
    "OpenGL": (re.compile(r"^(epoxy|GL|GLES[0-9]*|OpenGL)/"), {
        "engine/render/gl/*.cpp": "the renderer's OpenGL back end",
        "engine/render/gl/SceneRendererInternal.h": "what the scene renderer's passes share about GL buffers",
        "engine/app/WindowDriver.cpp": "sizes and clears the window's framebuffer around the passes",
    }),
    "OpenAL": (re.compile(r"^(AL|OpenAL)/|^(al|alc|alext|efx)\.h$"), {
        "engine/audio/OpenAlBackend.cpp": "the sound device behind AudioSystem",
    }),
    "ImGui": (re.compile(r"(^|/)imgui[a-z0-9_]*\.h$|^imgui/"), {
        "engine/ui/ImGuiBackend.cpp": "the UI's drawing and fonts on ImGui's draw lists and atlas",
        "engine/render/gl/ImGuiRenderer.cpp": "draws ImGui's draw data with OpenGL",
        "engine/app/WindowDriver.cpp": "hands the frame's ImGui draw data to the GL back end",
    }),
    "Bullet": (re.compile(r"^(bt[A-Z][A-Za-z0-9_]*\.h|bullet/|Bullet[A-Za-z0-9_]*/|LinearMath/)"), {
        "engine/physics/PhysicsInternal.h": "holds Bullet's world and bodies for the physics module's sources",
    }),
    "Recast/Detour": (re.compile(r"^(Recast|Detour|DetourCrowd|DetourTileCache|DebugUtils|recastnavigation)"
                                 r"([A-Za-z0-9_]*\.h$|/)"), {
        "engine/nav/NavMeshBuilder.cpp": "builds the navigation mesh with Recast",
        "engine/nav/NavMesh.cpp": "path and position queries on Detour's mesh",
        "engine/nav/NavMeshAgent.cpp": "an agent's queries on Detour's mesh",
        "engine/nav/NavSystem.cpp": "owns Detour's mesh and its query",
        "engine/nav/Crowd.h": "the crowd's agents keep Detour's corridor and boundary",
        "engine/nav/Crowd.cpp": "the crowd steps its agents over Detour's mesh",
    }),
}

# Engine headers the game may not include: {pattern: why}.
PRIVATE = {
    "engine/render/gl/*": "the OpenGL back end; the game draws through the render components",
    "engine/physics/PhysicsInternal.h": "Bullet's world and bodies inside the physics module",
    "engine/physics/PhysicsOps.h": "what the physics module's stepping and contact delivery share",
    "engine/audio/AudioBackend.h": "the sound device behind AudioSystem",
    "engine/input/SdlInput.h": "SDL's side of the input module",
    "engine/ui/ImGuiBackend.h": "the UI's ImGui back end",
    "engine/ui/TextLayout.h": "line breaking shared by the UI's drawing and its check",
    "engine/ui/DrawLists.h": "turns the UI into draw lists for the drivers",
    "engine/nav/Crowd.h": "the crowd over Detour inside the nav module; the game uses NavMeshAgent",
    "engine/nav/NavMeshBuilder.h": "builds the mesh with Recast for NavSystem",
    "engine/app/*": "the drivers and the command line stand above the game; the report goes through "
                    "engine/core/ReportSections.h",
    "engine/*/Module.h": "a module's registration, called by the app at start",
}

# The executable's own source, which hands the game to the drivers: the one game file that may include what
# PRIVATE lists of engine/app.
EXECUTABLE = {"game/main.cpp"}

# The engine's modules, lowest first, each with the modules it may include.
ENGINE_ORDER = [
    ("core", ()),
    ("prefs", ("core",)),
    ("content", ("core",)),
    ("physics", ("core",)),
    ("anim", ("core",)),
    ("render", ("core",)),
    ("audio", ("core",)),
    ("input", ("core",)),
    ("nav", ("core", "physics")),
    ("ui", ("core", "anim", "input", "render")),
    ("services", ("core", "content", "prefs")),
    ("net", ("core", "ui")),
    ("app", ("core", "prefs", "content", "physics", "anim", "render", "audio", "input", "nav", "ui", "services",
             "net")),
]


def declared_order(root):
    """engine first, then the game folders as CMakeLists.txt lists them."""
    with open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8") as f:
        text = re.sub(r"#[^\n]*", "", f.read())
    m = ORDER.search(text)
    if not m:
        raise SystemExit("check_includes: no set(KESTRUNE_GAME_FOLDERS ...) in CMakeLists.txt")
    return ["engine"] + m.group(1).split()


def engine_uses():
    """{module: modules it may include}; refuses a list that is not an order."""
    uses, seen = {}, set()
    for module, allowed in ENGINE_ORDER:
        later = [m for m in allowed if m not in seen]
        if later:
            raise SystemExit(f"check_includes: ENGINE_ORDER lets engine/{module} include {', '.join(later)}, "
                             "which is not listed before it")
        uses[module] = set(allowed)
        seen.add(module)
    return uses


def matches(rel, patterns):
    return next((p for p in patterns if fnmatch.fnmatchcase(rel, p)), None)


def source_files(root, folder):
    for dirpath, dirs, files in os.walk(os.path.join(root, folder)):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCES):
                path = os.path.join(dirpath, name)
                yield os.path.relpath(path, root).replace(os.sep, "/"), path


def breaches(root):
    order = declared_order(root)
    rank = {folder: i for i, folder in enumerate(order)}
    uses = engine_uses()
    found = []
    engine = os.path.join(root, "engine")
    for module in sorted(os.listdir(engine)) if os.path.isdir(engine) else []:
        if os.path.isdir(os.path.join(engine, module)) and module not in uses:
            found.append(f"engine/{module}/: an engine module missing from ENGINE_ORDER in tools/check_includes.py")
    for folder in order:
        for rel, path in source_files(root, folder):
            own_module = ENGINE_MODULE.match(rel)
            own_module = own_module.group(1) if own_module else None
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = ANY_INCLUDE.match(line)
                    if not m:
                        continue
                    quoted, target = m.group(1) == '"', m.group(2)
                    where = f"{rel}:{number}: "
                    top = TOP_FOLDER.match(target) if quoted else None
                    ours = bool(top) and top.group(1) in rank
                    for library, (names, allowed) in BACK_ENDS.items():
                        if not ours and names.search(target) and not matches(rel, allowed):
                            found.append(where + f"includes {library} ({line.strip()}); only its back-end files "
                                         f"may: {', '.join(allowed)}")
                    if not ours:
                        continue
                    target_folder = top.group(1)
                    if rank[target_folder] > rank[folder]:
                        found.append(where + f"{folder}/ includes {target_folder}/ ({line.strip()}), which comes "
                                     f"after it in {' -> '.join(order)}")
                    if target_folder != "engine":
                        continue
                    private = matches(target, PRIVATE)
                    drivers_from_main = rel in EXECUTABLE and target.startswith("engine/app/")
                    if folder != "engine" and private and not drivers_from_main:
                        found.append(where + f"game code includes {target}, private to the engine: "
                                     f"{PRIVATE[private]}")
                    target_module = ENGINE_MODULE.match(target)
                    if own_module in uses and target_module and target_module.group(1) != own_module and \
                            target_module.group(1) not in uses[own_module]:
                        may = ", ".join(sorted(uses[own_module])) or "no other module"
                        found.append(where + f"engine/{own_module} includes engine/{target_module.group(1)} "
                                     f"({line.strip()}); by ENGINE_ORDER it may include {may}")
    return found


def check(root):
    found = breaches(root)
    for line in found:
        print(line, file=sys.stderr)
    if found:
        print(f"check_includes: {len(found)} breach(es) of the include rules", file=sys.stderr)
        return 1
    return 0


# A tree that keeps every rule: the folder order, back-end files including their libraries, the engine
# including its own private headers, and modules including the ones below them.
CLEAN_TREE = {
    "CMakeLists.txt": "# the game\nset(KESTRUNE_GAME_FOLDERS model units battle)\n",
    "engine/core/A.h": '#include "engine/core/B.h"\n#include <vector>\n',
    "engine/ui/Canvas.cpp": '#include "engine/render/Texture.h"\n#include "engine/ui/ImGuiBackend.h"\n',
    "engine/ui/ImGuiBackend.cpp": "#include <imgui.h>\n",
    "engine/physics/PhysicsInternal.h": "#include <btBulletDynamicsCommon.h>\n",
    "engine/render/gl/SceneRenderer.cpp": '#include <epoxy/gl.h>\n#include "engine/render/gl/GlProgram.h"\n',
    "engine/app/WindowDriver.cpp": '#include <SDL.h>\n#include "engine/render/gl/SceneRenderer.h"\n'
                                   '#include "engine/net/NetworkManager.h"\n',
    "model/M.h": '#include "engine/core/A.h"\n',
    "units/U.cpp": '#include "model/M.h"\n#include "units/U.h"\n#include "Local.h"\n#include "engine/ui/Canvas.h"\n',
    "battle/B.cpp": '#include "units/U.h"\n#include "model/M.h"\n',
}

# (what is broken, the file added to the clean tree, its text, the words its one breach must hold).
BROKEN = [
    ("a game folder includes a later one", "units/Back.cpp", '#include "battle/B.h"\n', "comes after it"),
    ("the engine includes the game", "engine/core/C.cpp", '  #  include "model/M.h"\n', "comes after it"),
    ("UI code includes ImGui outside its back end", "engine/ui/DrawLists.cpp", "#include <imgui.h>\n",
     "includes ImGui"),
    ("game code includes SDL", "units/Input.cpp", "#include <SDL2/SDL_events.h>\n", "includes SDL"),
    ("the audio module includes OpenGL", "engine/audio/AudioSource.cpp", "#include <GL/gl.h>\n", "includes OpenGL"),
    ("a collider includes Bullet itself", "engine/physics/Collider.cpp", '#include "btBulletCollisionCommon.h"\n',
     "includes Bullet"),
    ("the game includes Detour", "battle/Path.cpp", "#include <DetourNavMeshQuery.h>\n", "includes Recast/Detour"),
    ("game code includes OpenAL", "model/Sound.cpp", "#include <AL/al.h>\n", "includes OpenAL"),
    ("game code includes the GL back end", "units/Looks.cpp", '#include "engine/render/gl/SceneRenderer.h"\n',
     "private to the engine"),
    ("game code includes the physics internals", "battle/Hit.cpp", '#include "engine/physics/PhysicsInternal.h"\n',
     "private to the engine"),
    ("game code includes a module's registration", "model/Boot.cpp", '#include "engine/ui/Module.h"\n',
     "private to the engine"),
    ("a game library includes the drivers", "battle/Report.cpp", '#include "engine/app/App.h"\n',
     "private to the engine"),
    ("the core includes a higher module", "engine/core/Loop.cpp", '#include "engine/ui/Canvas.h"\n',
     "engine/core includes engine/ui"),
    ("two modules of one level include each other", "engine/render/Mesh.cpp", '#include "engine/physics/Ray.h"\n',
     "engine/render includes engine/physics"),
    ("a module includes the app above it", "engine/net/Host.cpp", '#include "engine/app/App.h"\n',
     "engine/net includes engine/app"),
    ("an engine module outside the order", "engine/extra/E.h", '#include "engine/core/A.h"\n', "ENGINE_ORDER"),
]


def self_test():
    """The clean tree passes; each broken case, added alone, fails with exactly its own breach."""
    def write(root, rel, text):
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)

    failed = 0
    with tempfile.TemporaryDirectory() as root:
        for rel, text in CLEAN_TREE.items():
            write(root, rel, text)
        if breaches(root):
            print("self-test: a clean tree was refused: " + repr(breaches(root)), file=sys.stderr)
            return 1
    for what, rel, text, words in BROKEN:
        with tempfile.TemporaryDirectory() as root:
            for clean_rel, clean_text in CLEAN_TREE.items():
                write(root, clean_rel, clean_text)
            write(root, rel, text)
            found = breaches(root)
            if len(found) != 1 or not rel.startswith(found[0].split(":")[0]) or words not in found[0]:
                print(f"self-test: {what} ({rel}) was not caught alone as '{words}': {found!r}", file=sys.stderr)
                failed += 1
            else:
                print(f"self-test: {what} fails the check: {found[0]}")
    global ENGINE_ORDER
    kept = ENGINE_ORDER
    ENGINE_ORDER = [("core", ("ui",)), ("ui", ("core",))]
    try:
        engine_uses()
        print("self-test: an ENGINE_ORDER with an arrow up (core -> ui) was accepted", file=sys.stderr)
        failed += 1
    except SystemExit as refused:
        print(f"self-test: an ENGINE_ORDER with an arrow up is refused: {refused}")
    finally:
        ENGINE_ORDER = kept
    if failed:
        return 1
    print(f"self-test: the clean tree passes and all {len(BROKEN)} broken ones fail")
    return 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    return check(root)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
