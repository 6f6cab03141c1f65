#!/usr/bin/env python3
"""Include circles among a folder's classes.

A class is its header and its source together (X.h + X.cpp); class X depends on class Y when
either of X's files includes "Y.h". Prints every group of classes that depend on one another
in a circle (the strongly connected groups of that graph) and every pair that includes each
other both ways. Exit code 1 when there is a circle.

    tools/include_circles.py Classes
"""
import os
import re
import sys


def classes_of(folder):
    classes = {}
    for name in sorted(os.listdir(folder)):
        match = re.match(r"(.+)\.(h|cpp)$", name)
        if match:
            classes.setdefault(match.group(1), []).append(os.path.join(folder, name))
    return classes


def dependencies(classes):
    edges = {name: set() for name in classes}
    for name, files in classes.items():
        for path in files:
            with open(path, errors="replace") as source:
                for line in source:
                    match = re.match(r'\s*#\s*include\s+"([^"/]+)\.h"', line)
                    if match and match.group(1) in classes and match.group(1) != name:
                        edges[name].add(match.group(1))
    return edges


def circles(edges):
    # Tarjan's strongly connected components.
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


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "Classes"
    edges = dependencies(classes_of(folder))
    groups = circles(edges)
    pairs = sorted({tuple(sorted((a, b))) for a in edges for b in edges[a] if a in edges[b]})
    print("circles:", "none" if not groups else "")
    for group in groups:
        print("  " + " - ".join(group))
    print("two-way pairs:", "none" if not pairs else "")
    for a, b in pairs:
        print("  %s <-> %s" % (a, b))
    return 1 if groups else 0


if __name__ == "__main__":
    sys.exit(main())
