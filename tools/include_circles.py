#!/usr/bin/env python3
"""Include circles among classes and among folders.

A class is its header and its source together (X.h + X.cpp, in one folder); class X depends on
class Y when either of X's files includes Y's header. An include is found as written: a path
from the repository's root ("engine/scene/Node.h"), or a name beside the including file
("Node.h"). Every folder given is searched with its subfolders; includes of files outside them
(Box2D, the system, another part of the repository) are left out.

Prints every group of classes that depend on one another round a circle (the strongly
connected groups of that graph) and every pair that includes each other both ways, then the
same for folders: folder A depends on folder B when a class in A depends on one in B. Exit code
1 when there is a circle of classes or of folders; with --folders-only, of folders alone (the
engine: its folders are floors, and the classes of one floor may work hand in hand).

    tools/include_circles.py Classes
    tools/include_circles.py --folders-only engine
    tools/include_circles.py --graph engine    # the folders, their floors and every arrow

With --graph the folders are printed floor by floor, the lowest first (a folder's floor is one
above the highest folder it includes), each arrow with the number of class-to-class includes
behind it; an arrow that points to a folder on the same floor or above is part of a circle.
"""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')


def classes_of(root, folders):
    """Class name (path from root without the extension) -> its files."""
    classes = {}
    for folder in folders:
        for here, dirs, files in os.walk(os.path.join(root, folder)):
            dirs.sort()
            for name in sorted(files):
                match = re.match(r"(.+)\.(h|cpp)$", name)
                if match:
                    unit = os.path.relpath(os.path.join(here, match.group(1)), root)
                    classes.setdefault(unit, []).append(os.path.join(here, name))
    return classes


def dependencies(root, classes):
    edges = {name: set() for name in classes}
    for name, files in classes.items():
        for path in files:
            here = os.path.dirname(path)
            with open(path, errors="replace") as source:
                for line in source:
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    included = match.group(1)
                    for candidate in (os.path.join(here, included), os.path.join(root, included)):
                        unit = os.path.relpath(os.path.splitext(os.path.normpath(candidate))[0], root)
                        if unit in classes:
                            if unit != name:
                                edges[name].add(unit)
                            break
    return edges


def circles(edges):
    """Tarjan's strongly connected components with more than one member."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    sys.setrecursionlimit(10000)
    for v in sorted(edges):
        if v not in index:
            visit(v)
    return groups


def folder_graph(edges):
    """Folder -> {folder it includes: number of class includes behind the arrow}."""
    folders = {}
    for a, targets in edges.items():
        fa = os.path.dirname(a)
        folders.setdefault(fa, {})
        for b in targets:
            fb = os.path.dirname(b)
            folders.setdefault(fb, {})
            if fa != fb:
                folders[fa][fb] = folders[fa].get(fb, 0) + 1
    return folders


def floors(folders, groups):
    """A floor for each folder: one above the highest folder it includes. The members of a circle
    share one floor (the circle is counted as one folder)."""
    group_of = {f: i for i, g in enumerate(groups) for f in g}
    key = lambda f: ("circle", group_of[f]) if f in group_of else f
    members = {}
    for f in folders:
        members.setdefault(key(f), []).append(f)
    level = {}

    def floor_of(k, seen=()):
        if k in level:
            return level[k]
        below = [key(t) for f in members[k] for t in folders[f] if key(t) != k]
        level[k] = 1 + max((floor_of(b) for b in below), default=-1)
        return level[k]

    sys.setrecursionlimit(10000)
    return {f: floor_of(key(f)) for f in folders}


def print_report(title, edges_or_folders, groups):
    pairs = sorted({tuple(sorted((a, b))) for a in edges_or_folders for b in edges_or_folders[a]
                    if a in edges_or_folders.get(b, ())})
    print("%s circles:" % title, "none" if not groups else "")
    for group in groups:
        print("  " + " - ".join(group))
    print("%s two-way pairs:" % title, "none" if not pairs else "")
    for a, b in pairs:
        print("  %s <-> %s" % (a, b))


def main():
    parser = argparse.ArgumentParser(description="Include circles among classes and folders.")
    parser.add_argument("folders", nargs="*", default=["Classes"], help="folders to search (with their subfolders)")
    parser.add_argument("--root", default=None, help="the repository's root (default: this script's ../)")
    parser.add_argument("--graph", action="store_true", help="print the folders floor by floor with their arrows")
    parser.add_argument("--classes", action="store_true",
                        help="with --graph: the classes floor by floor, each with the classes it includes")
    parser.add_argument("--folders-only", action="store_true",
                        help="fail on circles of folders only (circles of classes inside one folder are listed)")
    args = parser.parse_args()
    root = args.root or os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    for folder in args.folders:
        if not os.path.isdir(os.path.join(root, folder)):
            print("no folder %s under %s" % (folder, root), file=sys.stderr)
            return 2

    edges = dependencies(root, classes_of(root, args.folders))
    groups = circles(edges)
    folders = folder_graph(edges)
    folder_groups = circles({f: set(t) for f, t in folders.items()})

    if args.graph and args.classes:
        level = floors(edges, groups)
        for floor in sorted(set(level.values())):
            print("floor %d" % floor)
            for c in sorted(x for x in edges if level[x] == floor):
                print("  %s -> %s" % (c, ", ".join(sorted(os.path.relpath(t, os.path.dirname(c)) for t in edges[c]))
                                      or "(nothing)"))
    elif args.graph:
        level = floors(folders, folder_groups)
        upward = 0
        for floor in sorted(set(level.values())):
            print("floor %d" % floor)
            for f in sorted(x for x in folders if level[x] == floor):
                arrows = []
                for t in sorted(folders[f]):
                    mark = "" if level[t] < level[f] else "  (up)" if level[t] > level[f] else "  (same floor)"
                    upward += level[t] >= level[f]
                    arrows.append("%s x%d%s" % (t, folders[f][t], mark))
                print("  %s -> %s" % (f, ", ".join(arrows) if arrows else "(nothing)"))
        print("arrows: %d, of them within a circle: %d" % (sum(len(t) for t in folders.values()), upward))
    print_report("class", edges, groups)
    print_report("folder", folders, folder_groups)
    if folder_groups:
        return 1
    return 1 if groups and not args.folders_only else 0


if __name__ == "__main__":
    sys.exit(main())
