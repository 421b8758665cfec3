#!/usr/bin/env python3
"""The layer check: no file of the app's source tree includes a file of a higher layer.

    check_layers.py --src SRC_DIR (--compile-commands FILE | --cxx COMPILER [--flag F ...])

The first folder under src/ names a file's layer, low to high:

    engine < records < services < rules < views < scenes < app

and the folder below it names its feature. The check fails, naming each one, on
  - a file under src/ that is in no layer (a file at the top of src/, or in another folder);
  - an include that reaches a higher layer;
  - an include between two features of the rules layer (rules stand alone, each on the layers
    below);
  - features of one layer that include each other in a circle.

Includes are not read from the text of the files: every source file and header is run through the
compiler's preprocessor with its own flags (from compile_commands.json), and the include tree the
compiler prints (-H) says which file it really opened, however the include was spelt
("../../x.h", "engine/../x.h", <x.h> through an include path).
"""

import argparse
import concurrent.futures
import json
import os
import shlex
import subprocess
import sys

LAYERS = ["engine", "records", "services", "rules", "views", "scenes", "app"]
RANK = {name: i for i, name in enumerate(LAYERS)}


def layer_of(rel):
    """The layer and feature of a path relative to src/: (layer, feature), or None."""
    parts = rel.split("/")
    if len(parts) < 2 or parts[0] not in RANK:
        return None
    feature = "/".join(parts[:2]) if len(parts) > 2 else parts[0]
    return parts[0], feature


def preprocess_flags(command, source):
    """The compile command of `source` made into a preprocessor run that prints its includes."""
    words = shlex.split(command)
    flags = []
    skip = False
    for word in words[1:]:
        if skip:
            skip = False
            continue
        if word in ("-o", "-MT", "-MF", "-MQ"):
            skip = True
            continue
        if word in ("-c", "-MD", "-MMD") or word == source:
            continue
        flags.append(word)
    return [words[0]] + flags


def include_edges(argv, path, cwd):
    """Runs the preprocessor on `path` and returns its (includer, included) pairs as real paths,
    or raises with the compiler's message."""
    # A header run on its own warns of its own #pragma once; only the include tree matters here.
    run = subprocess.run(argv + ["-Wno-error", "-E", "-H", "-o", os.devnull, path], cwd=cwd,
                         capture_output=True, text=True)
    if run.returncode != 0:
        errors = [line for line in run.stderr.splitlines() if "error" in line]
        raise RuntimeError(f"{path}: the preprocessor failed:\n" + "\n".join(errors[:10]))
    edges = []
    stack = [os.path.realpath(os.path.join(cwd, path))]
    for line in run.stderr.splitlines():
        dots = len(line) - len(line.lstrip("."))
        if dots == 0 or not line[dots:].startswith(" "):
            continue
        included = os.path.realpath(os.path.join(cwd, line[dots + 1:].strip()))
        del stack[dots:]
        if len(stack) == dots:
            edges.append((stack[-1], included))
            stack.append(included)
    return edges


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--src", required=True)
    parser.add_argument("--compile-commands")
    parser.add_argument("--cxx", default="c++")
    parser.add_argument("--flag", action="append", default=[])
    args = parser.parse_args()
    src = os.path.realpath(args.src)

    files = []
    for root, _, names in os.walk(src):
        for name in names:
            if name.endswith((".h", ".hpp", ".cpp", ".cc")):
                files.append(os.path.relpath(os.path.join(root, name), src))
    files.sort()
    if not files:
        sys.exit(f"layers: no source files in {src}")

    # Each source file with its own command; a header with the command of a source file of its
    # folder, else with the include paths of every command (it is checked on its own, so that a
    # header no source file includes is read too).
    commands = {}
    include_flags = []
    if args.compile_commands:
        for entry in json.load(open(args.compile_commands)):
            source = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
            command = entry.get("command") or shlex.join(entry["arguments"])
            commands[source] = (preprocess_flags(command, entry["file"]), entry["directory"])
            for word in shlex.split(command):
                if word.startswith(("-I", "-isystem", "-std=")) and word not in include_flags:
                    include_flags.append(word)
    default = ([args.cxx, "-x", "c++", "-std=c++20", "-I" + src] +
               [f for f in include_flags if not f.startswith("-std=")] + args.flag, src)
    by_folder = {}
    for source, command in commands.items():
        by_folder.setdefault(os.path.dirname(source), command)

    jobs = []
    for rel in files:
        path = os.path.join(src, rel)
        if path in commands:
            argv, cwd = commands[path]
        else:
            argv, cwd = by_folder.get(os.path.dirname(path), default)
            if not path.endswith((".cpp", ".cc")):
                argv = argv + ["-x", "c++"]
        jobs.append((argv, path, cwd))

    edges = set()
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        for found in pool.map(lambda job: include_edges(*job), jobs):
            edges.update(found)

    faults = []
    for rel in files:
        if layer_of(rel) is None:
            faults.append(f"{rel} belongs to no layer")
    feature_edges = {}
    for includer, included in sorted(edges):
        if not (includer.startswith(src + os.sep) and included.startswith(src + os.sep)):
            continue  # a header from outside the tree
        a_rel, b_rel = os.path.relpath(includer, src), os.path.relpath(included, src)
        a, b = layer_of(a_rel), layer_of(b_rel)
        if a is None or b is None:
            continue  # reported above
        if RANK[b[0]] > RANK[a[0]]:
            faults.append(f"{a_rel} ({a[0]}) includes {b_rel} ({b[0]})")
        elif a[0] == b[0] == "rules" and a[1] != b[1]:
            faults.append(f"{a_rel} ({a[1]}) includes {b_rel} ({b[1]}), another rule")
        if a[0] == b[0] and a[1] != b[1]:
            feature_edges.setdefault(a[1], set()).add(b[1])

    # Circles between the features of a layer, each named once from its smallest feature.
    circles = set()
    state, stack = {}, []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in sorted(feature_edges.get(node, ())):
            if state.get(nxt) == 1:
                loop = stack[stack.index(nxt):]
                start = loop.index(min(loop))
                circles.add(tuple(loop[start:] + loop[:start]))
            elif not state.get(nxt):
                visit(nxt)
        stack.pop()
        state[node] = 2

    for node in sorted(feature_edges):
        if not state.get(node):
            visit(node)
    for loop in sorted(circles):
        faults.append("features include each other in a circle: " + " -> ".join(loop + (loop[0],)))

    if faults:
        print("layers: the include order is broken (" + " < ".join(LAYERS) + "):")
        for fault in faults:
            print("  " + fault)
        sys.exit(1)
    print(f"layers: {len(files)} files, {len(edges)} includes, none reaches up or sideways")


if __name__ == "__main__":
    main()
