#!/usr/bin/env python3
"""Makes the clang check's compile commands see clang's end-of-file warnings in every source.

clang 14 forgets the private fields it has not seen used so far whenever it checks a defaulted
comparison operator, and warns of the unused ones only at the end of the translation unit: a
class defined before such an operator, in the same source or in a later source of a unity batch,
is never checked for -Wunused-private-field. Each command therefore includes, before its
sources, every header of its sources that defines such an operator (the system headers that do,
and the project headers that the sources include, directly or not), so that clang has checked
them all before the first class of a source is complete. A source that defines such an operator
itself makes the sources before it in its batch compile once more alone. A class template's
defaulted comparison would clear them at each instantiation, wherever that falls, so the project's
class templates write theirs out; the script fails on one that does not.

    clangCheckCommands.py < commands > commands

Reads the compile commands of a build folder (ninja -t commands), one a line, and writes them
with the headers included; paths are taken from the build folder, the working folder.
"""

import os
import re
import sys

DEFAULTED_COMPARISON = re.compile(
    r"operator\s*(?:==|<=>|!=|<=|>=|<|>)\s*\([^;{}]*\)[^;{}]*?=\s*default\s*;"
)
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.DOTALL)
PROJECT_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
BATCH = re.compile(r"_unity/batch_\d+\.cpp$")
# The headers of the standard library (libstdc++ 12) that define a defaulted comparison; Qt's
# define none.
SYSTEM_HEADERS = ["chrono", "charconv", "compare", "exception", "filesystem", "stop_token",
                  "valarray"]


class Headers:
    """What the project's files include and which of them define a defaulted comparison."""

    def __init__(self):
        self.texts = {}
        self.template_findings = set()

    def text(self, path):
        if path not in self.texts:
            with open(path, encoding="utf-8", errors="replace") as file:
                self.texts[path] = file.read()
        return self.texts[path]

    def defines_comparison(self, path):
        return DEFAULTED_COMPARISON.search(self.text(path)) is not None

    def template_comparisons(self, path):
        """The lines of the defaulted comparisons that a class template of the file defines."""
        text = COMMENT.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), self.text(path))
        lines = []
        for match in DEFAULTED_COMPARISON.finditer(text):
            depth, at = 0, match.start()
            while at > 0 and depth >= 0:
                at -= 1
                depth += {"}": 1, "{": -1}.get(text[at], 0)
            head = re.split(r"[;{}]", text[:at])[-1]
            if re.search(r"\btemplate\s*<", head):
                lines.append(text.count("\n", 0, match.start()) + 1)
        return lines

    def closure(self, sources, include_dirs):
        """The project headers the sources include, directly or not, in the order met."""
        found, stack = {}, list(reversed(sources))
        while stack:
            path = stack.pop()
            included = []
            for name in PROJECT_INCLUDE.findall(self.text(path)):
                header = resolve(name, [os.path.dirname(path)] + include_dirs)
                if header and header not in found:
                    found[header] = True
                    included.append(header)
            stack.extend(reversed(included))
        return list(found)


def resolve(name, folders):
    for folder in folders:
        path = os.path.normpath(os.path.join(folder, name))
        if os.path.isfile(path):
            return path
    return None


def include_dirs(arguments):
    dirs = []
    for index, argument in enumerate(arguments):
        if argument == "-I" and index + 1 < len(arguments):
            dirs.append(arguments[index + 1])
        elif argument.startswith("-I") and len(argument) > 2:
            dirs.append(argument[2:])
    return [os.path.abspath(d) for d in dirs]


def batch_sources(batch):
    folder = os.path.dirname(batch)
    with open(batch, encoding="utf-8") as file:
        return [os.path.normpath(os.path.join(folder, name))
                for name in PROJECT_INCLUDE.findall(file.read())]


def rewritten(command, headers):
    """The command with the headers included first, and the commands of the sources that must
    compile alone."""
    before, separator, unit = command.rpartition(" -c ")
    if not separator:
        return [command]
    unit_path = os.path.abspath(unit.strip())
    dirs = include_dirs(before.split())
    sources = batch_sources(unit_path) if BATCH.search(unit_path) else [unit_path]
    first = [f"-include {name}" for name in SYSTEM_HEADERS]
    defining_headers = [h for h in headers.closure(sources, dirs) if headers.defines_comparison(h)]
    first += [f"-include {header}" for header in defining_headers]
    for path in defining_headers + sources:
        for line in headers.template_comparisons(path):
            headers.template_findings.add(f"{path}:{line}")
    prefix = f"{before} {' '.join(first)} -c "
    commands = [prefix + unit.strip()]
    defining = [i for i, source in enumerate(sources) if headers.defines_comparison(source)]
    if len(sources) > 1 and defining:
        commands += [prefix + source for source in sources[: defining[-1]]]
    return commands


def main():
    headers = Headers()
    commands = []
    for line in sys.stdin:
        line = line.rstrip("\n")
        if line:
            commands += rewritten(line, headers)
    if headers.template_findings:
        for place in sorted(headers.template_findings):
            print(f"{place}: a class template's defaulted comparison; write it out, or clang's "
                  "check misses the unused private fields of the classes before its uses",
                  file=sys.stderr)
        return 1
    print("\n".join(commands))
    return 0


if __name__ == "__main__":
    sys.exit(main())
