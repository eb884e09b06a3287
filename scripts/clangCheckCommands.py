#!/usr/bin/env python3
"""Turns the compile commands of the clang build into the clang check's.

clang 14 forgets the private fields it has not seen used so far whenever it checks a defaulted
comparison operator, and warns of the unused ones only at the end of the translation unit: a
class met before such an operator is never checked for -Wunused-private-field. Hence:
  - The project writes its defaulted comparisons with VIEWER_DEFAULTED_COMPARISON
    (foundation/defaultedComparison.h), which each command's VIEWER_CLANG_CHECK turns into a
    declaration without definition, which clang does not check. The script refuses a comparison
    written with "= default" in a file that a compile reads, and a nested class's member
    comparison written with the macro (clang would skip the enclosing class).
  - The standard library's headers that define such an operator are included before the
    sources, so that clang has checked theirs before it meets the program's first class.
  - A comparison declared only is used without a definition, which clang reports as
    -Wundefined-internal or -Wundefined-inline where the class has internal linkage or the
    comparison is constexpr; the check leaves these to the g++ build, whose link needs them.

    clangCheckCommands.py < commands > commands

Reads the compile commands of a build folder (ninja -t commands), one a line, and writes them
with these options; paths are taken from the build folder, the working folder.
"""

import os
import re
import sys

COMPARISON = r"operator\s*(?:==|<=>|!=|<=|>=|<|>)\s*\([^;{}]*\)[^;{}]*?"
DEFAULTED_COMPARISON = re.compile(COMPARISON + r"=\s*default\s*;")
DECLARED_COMPARISON = re.compile(COMPARISON + r"\bVIEWER_DEFAULTED_COMPARISON\s*;")
# The head of a class's body: what stands between the last ";", "{" or "}" and its brace.
CLASS_HEAD = re.compile(r"\b(?:class|struct|union)\b[^()]*$")
NEWLINE = "\n"
# Comments and literals, blanked before the comparisons are read (a character literal starts
# where no digit does, which a digit separator follows).
NOT_CODE = re.compile(r"""//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|(?<![\w'])'(?:\\.|[^'\\\n])*'""",
                      re.DOTALL)
PROJECT_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
# The headers of the standard library (libstdc++ 12) that define a defaulted comparison; Qt's
# define none.
SYSTEM_HEADERS = ["chrono", "charconv", "compare", "exception", "filesystem", "stop_token",
                  "valarray"]
PLAIN_DEFAULT = ('a comparison defaulted with "= default": write VIEWER_DEFAULTED_COMPARISON '
                 "(foundation/defaultedComparison.h) in its place, or clang's check misses the "
                 "unused private fields of the classes before it")
NESTED_MEMBER = ("a nested class's comparison declared as a member: declare it as a friend, or "
                 "clang's check skips the private fields of the class around it")
CHECK_OPTIONS = ["-DVIEWER_CLANG_CHECK", "-Wno-undefined-internal", "-Wno-undefined-inline"] + [
    f"-include {name}" for name in SYSTEM_HEADERS]


class ProjectFiles:
    """The project's files that the compiles read, and the comparisons the check cannot see
    through in them."""

    def __init__(self):
        self.texts = {}
        self.found = {}

    def text(self, path):
        if path not in self.texts:
            with open(path, encoding="utf-8", errors="replace") as file:
                self.texts[path] = file.read()
        return self.texts[path]

    def closure(self, unit, include_dirs):
        """The unit and the project files it includes, directly or not (a unity batch's sources
        among them)."""
        found, stack = {unit: True}, [unit]
        while stack:
            path = stack.pop()
            for name in PROJECT_INCLUDE.findall(self.text(path)):
                header = resolve(name, [os.path.dirname(path)] + include_dirs)
                if header and header not in found:
                    found[header] = True
                    stack.append(header)
        return list(found)

    def findings(self, path):
        """The comparisons of the file that would hide classes from the check, as messages."""
        if path not in self.found:
            self.found[path] = self.scan(path)
        return self.found[path]

    def scan(self, path):
        text = NOT_CODE.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), self.text(path))
        places = [(m.start(), PLAIN_DEFAULT) for m in DEFAULTED_COMPARISON.finditer(text)]
        places += [(m.start(), NESTED_MEMBER) for m in DECLARED_COMPARISON.finditer(text)
                   if is_nested_member(text, m.start())]
        return [f"{path}:{text.count(NEWLINE, 0, at) + 1}: {message}" for at, message in places]


def enclosing_brace(text, at):
    """The offset of the brace whose body holds text[at], or -1."""
    depth = 0
    while at > 0:
        at -= 1
        depth += {"}": 1, "{": -1}.get(text[at], 0)
        if depth < 0:
            return at
    return -1


def head_before(text, at):
    return re.split(r"[;{}]", text[:at])[-1]


def is_nested_member(text, at):
    """Whether the declaration at text[at] is a member, not a friend, of a class that stands in
    another class's body."""
    if re.search(r"\bfriend\b", head_before(text, at)):
        return False
    own = enclosing_brace(text, at)
    outer = enclosing_brace(text, own) if own >= 0 else -1
    return outer >= 0 and all(CLASS_HEAD.search(head_before(text, brace)) for brace in (own, outer))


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


def rewritten(command, files, findings):
    """The check's command for a compile command; adds the findings in the files it reads."""
    before, separator, unit = command.rpartition(" -c ")
    if not separator:
        return command
    unit = unit.strip()
    for path in files.closure(os.path.abspath(unit), include_dirs(before.split())):
        findings.update(files.findings(path))
    return f"{before} {' '.join(CHECK_OPTIONS)} -c {unit}"


def main():
    files, findings, commands = ProjectFiles(), set(), []
    for line in sys.stdin:
        line = line.rstrip("\n")
        if line:
            commands.append(rewritten(line, files, findings))
    if findings:
        print("\n".join(sorted(findings)), file=sys.stderr)
        return 1
    print("\n".join(commands))
    return 0


if __name__ == "__main__":
    sys.exit(main())
