#!/usr/bin/env python3
"""Fails when two sources of one target define the same file-local name.

The sources of a target are compiled in unity batches (cmake/unityBatches.cmake): two sources
that define one file-local name compile alone, but break the build, or quietly call the other
source's overload, once a shift of the batches puts them into one translation unit. This finds
such pairs when they are written.

    fileLocalNames.py LIST

LIST holds a line per target: its name, then its sources, separated by tabs. The names looked at
are those a source defines at namespace scope:
  - everything in an anonymous namespace: functions, variables, types, aliases, enumerators;
  - static functions and variables, and const or constexpr variables (internal linkage);
  - types and aliases defined under a plain name;
  - macros, and the objects that Qt's Q_GLOBAL_STATIC defines;
in every branch of a conditional (#if, #elif, #else).
A name may repeat within one source (overloads, a declaration before the definition), and two
sources may declare one alias of the same type. Functions that a library finds by their name
(GoogleTest's PrintTo, qHash, swap) and operators are left out.
"""

import bisect
import re
import sys
from collections import defaultdict
from dataclasses import dataclass

# Comments and literals, blanked out before the declarations are read. (The lookahead lets the
# search pass over most characters at once.)
LITERAL = re.compile(
    r"""
    (?=[/"'0-9uULR])
    (?://[^\n]*
      | /\*.*?\*/
      | (?:u8|[uUL])?R"(?P<delim>[^()\\\s]{0,16})\(.*?\)(?P=delim)"
      | (?:u8|[uUL])?"(?:\\.|[^"\\\n])*"
      | (?<![\w'])(?:u8|[uUL])?'(?:\\.|[^'\\\n])*'
      | (?<!\w)\d[\w.']*)
    """,
    re.VERBOSE | re.DOTALL,
)
DIRECTIVE = re.compile(r"^[ \t]*#[ \t]*(\w*)[ \t]*(\w*)(?:\\\n|[^\n])*", re.MULTILINE)
TOKEN = re.compile(r"\s*(?:([A-Za-z_]\w*)|(::|->|\.\.\.|\S))")
NAME = re.compile(r"[A-Za-z_]\w*$")
# A call of a macro at the start of a declaration, such as Q_DECLARE_METATYPE(T) or TEST(A, B).
MACRO_CALL = re.compile(r"[A-Z][A-Z0-9_]*$")
CLASS_KEYS = {"class", "struct", "union", "enum"}
GROUP_KEYWORDS = {"decltype", "alignas", "noexcept", "__attribute__", "__declspec", "requires"}
FOUND_BY_NAME = {"PrintTo", "qHash", "swap"}
# Qt's macros that define a static object, named by their second argument.
GLOBAL_STATICS = {"Q_GLOBAL_STATIC", "Q_GLOBAL_STATIC_WITH_ARGS"}


@dataclass(frozen=True)
class Token:
    text: str
    at: int  # the offset in the source


@dataclass(frozen=True)
class Definition:
    name: str
    path: str
    line: int
    alias_of: tuple = None  # an alias's type, as its tokens


def blank(match):
    """The comment or number as spaces, a literal as its quotes around underscores; line ends
    stay where they were."""
    text = match.group(0)
    if text[0] in "/0123456789":
        return whitespace(text)
    quote = text[-1]
    inner = text.index(quote) + 1
    return text[:inner] + re.sub(r"[^\n]", "_", text[inner:-1]) + quote


def whitespace(text):
    """The text as spaces, its line ends kept."""
    return re.sub(r"[^\n]", " ", text) if "\n" in text else " " * len(text)


def conditional_states(text):
    """The directives of the text, each with the branches that hold the text after it: (number of
    the conditional, number of its branch) for each open conditional, the conditionals numbered
    in the order of their #if."""
    open_branches, count = [], 0
    for directive in DIRECTIVE.finditer(text):
        keyword = directive.group(1)
        if keyword in ("if", "ifdef", "ifndef"):
            open_branches.append((count, 0))
            count += 1
        elif keyword in ("elif", "else") and open_branches:
            conditional, branch = open_branches.pop()
            open_branches.append((conditional, branch + 1))
        elif keyword == "endif" and open_branches:
            open_branches.pop()
        yield directive, open_branches


def later_branches(text):
    """Each branch after the first of a conditional (#elif, #else) as the choice that keeps it:
    {conditional: branch} for its conditional and those around it."""
    return [dict(branches) for directive, branches in conditional_states(text)
            if directive.group(1) in ("elif", "else") and branches]


def preprocessed(text, choice):
    """The source (its comments and literals blanked) with directives removed and of each
    conditional only the branch that the choice names kept, the first where it names none (so
    that the braces stay balanced), and the macros it defines as {name: offset}."""
    kept, macros = [], {}
    position, keeping = 0, True
    for directive, branches in conditional_states(text):
        chunk = text[position : directive.start()]
        kept.append(chunk if keeping else whitespace(chunk))
        kept.append(whitespace(directive.group(0)))
        position = directive.end()
        if directive.group(1) == "define" and keeping:
            macros.setdefault(directive.group(2), directive.start())
        keeping = all(choice.get(conditional, 0) == branch for conditional, branch in branches)
    kept.append(text[position:])
    return "".join(kept), macros


def source_definitions(path, text):
    """The file-local names that the source defines at namespace scope, in whichever branches of
    its conditionals: one scan for the first branches, and one for each later branch."""
    text = LITERAL.sub(blank, text)
    found = []
    for choice in [{}] + later_branches(text):
        found += SourceScan(path, *preprocessed(text, choice)).run()
    return found


def brace_pairs(text):
    """{offset of an opening brace: offset after its closing one}."""
    pairs, open_at = {}, []
    for brace in re.finditer(r"[{}]", text):
        if brace.group(0) == "{":
            open_at.append(brace.start())
        elif open_at:
            pairs[open_at.pop()] = brace.end()
    for start in open_at:
        pairs[start] = len(text)
    return pairs


def closing(tokens, start, opening, close):
    """The index after the group that opens at tokens[start]."""
    depth = 0
    for index in range(start, len(tokens)):
        if tokens[index].text == opening:
            depth += 1
        elif tokens[index].text == close:
            depth -= 1
            if depth == 0:
                return index + 1
    return len(tokens)


def strip_prefixes(head):
    """The declaration without leading attributes, macro calls and template heads (an explicit
    specialization's too, which names nothing new: the second value says whether it was one)."""
    specialization = False
    while head:
        first = head[0].text
        if first == "[" and len(head) > 1 and head[1].text == "[":
            head = head[closing(head, 0, "[", "]") :]
        elif MACRO_CALL.match(first) and len(head) > 1 and head[1].text == "(":
            head = head[closing(head, 1, "(", ")") :]
        elif first == "template" and len(head) > 1 and head[1].text == "<":
            specialization = specialization or (len(head) > 2 and head[2].text == ">")
            head = head[closing(head, 1, "<", ">") :]
        elif first in ("export", "inline") and len(head) > 1 and head[1].text == "namespace":
            head = head[1:]
        else:
            break
    return head, specialization


def macro_arguments(tokens):
    """The arguments of a macro call (the tokens within its parentheses), each as its tokens."""
    arguments, depth = [[]], 0
    for token in tokens:
        if token.text == "," and depth == 0:
            arguments.append([])
            continue
        depth += {"(": 1, ")": -1}.get(token.text, 0)
        arguments[-1].append(token)
    return arguments


def top_level(tokens):
    """The texts of the tokens outside parentheses."""
    texts, depth = [], 0
    for token in tokens:
        if token.text == "(":
            depth += 1
        elif token.text == ")":
            depth -= 1
        elif depth == 0:
            texts.append(token.text)
    return texts


def declarator(head):
    """The declared name of a function or variable declaration and the tokens before it, or
    None where it is qualified (a member defined out of its class), an operator or not found."""
    angle = 0
    index = 0
    while index < len(head):
        text = head[index].text
        if text == "operator":
            return None
        if text in GROUP_KEYWORDS and index + 1 < len(head) and head[index + 1].text == "(":
            index = closing(head, index + 1, "(", ")")
            continue
        if text == "<":
            angle += 1
        elif text == ">" and angle:
            angle -= 1
        elif angle == 0 and text in ("=", "(", "[", "{", "{}", ",", ":"):
            break
        index += 1
    if index == 0 or not NAME.match(head[index - 1].text):
        return None
    if index >= 2 and head[index - 2].text == "::":
        return None
    return head[index - 1], [t.text for t in head[: index - 1]]


def is_const_object(type_texts):
    """Whether the declared object itself is const, which gives a namespace-scope variable
    internal linkage."""
    if "constexpr" in type_texts:
        return True
    if "*" in type_texts:
        last_star = len(type_texts) - type_texts[::-1].index("*")
        return "const" in type_texts[last_star:]
    return "const" in type_texts and "&" not in type_texts


@dataclass(frozen=True)
class Scope:
    """Where a declaration stands: the named namespaces around it (an anonymous one adds no
    name: its names meet those of the namespace around it) and whether one of them is
    anonymous."""

    path: tuple = ()
    anonymous: bool = False

    def inner(self, head_texts):
        """The scope of the body of the namespace (or linkage block) that the head opens."""
        if head_texts[:1] != ["namespace"]:
            return self
        names = tuple(t for t in head_texts[1:] if t != "::")
        return Scope(self.path + names, self.anonymous or not names)


class SourceScan:
    """The file-local names that one source defines at namespace scope."""

    def __init__(self, path, text, macros):
        self.path = path
        self.text = text
        self.braces = brace_pairs(self.text)
        self.line_starts = [0] + [m.end() for m in re.finditer(r"\n", self.text)]
        self.names = [self.definition(name, at) for name, at in macros.items()]

    def run(self):
        self.scope(0, len(self.text), Scope())
        return self.names

    def definition(self, name, at, alias_of=None):
        line = bisect.bisect_right(self.line_starts, at)
        return Definition(name, self.path, line, alias_of)

    def add(self, token, scope, alias_of=None):
        if token.text not in FOUND_BY_NAME:
            name = "::".join(scope.path + (token.text,))
            self.names.append(self.definition(name, token.at, alias_of))

    def tokens(self, start, end):
        found = []
        position = start
        while position < end:
            match = TOKEN.match(self.text, position, end)
            if not match or match.lastindex is None:
                break
            found.append(Token(match.group(match.lastindex), match.start(match.lastindex)))
            position = match.end()
        return found

    def scope(self, start, end, scope):
        """Walks the declarations of a namespace's body, text[start:end]."""
        head = []
        parens = 0
        position = start
        while position < end:
            match = TOKEN.match(self.text, position, end)
            if not match or match.lastindex is None:
                break
            token = Token(match.group(match.lastindex), match.start(match.lastindex))
            position = match.end()
            if token.text == "{":
                body_end = self.braces[token.at]
                if parens:
                    # A braced initializer within parentheses, such as a default argument.
                    head.append(Token("{}", token.at))
                else:
                    head = self.braced(head, token.at, body_end, scope)
                position = body_end
            elif token.text == ";":
                self.declaration(head, None, scope)
                head, parens = [], 0
            else:
                parens += {"(": 1, ")": -1}.get(token.text, 0)
                head.append(token)
        self.declaration(head, None, scope)

    def braced(self, head, open_at, body_end, scope):
        """Handles the declaration that reaches a brace; returns its head as the walk goes on
        after the braces (empty where the declaration ended with them)."""
        stripped, _ = strip_prefixes(head)
        texts = top_level(stripped)
        if texts[:1] == ["namespace"] or texts[:2] == ["extern", '"']:
            self.scope(open_at + 1, body_end - 1, scope.inner(texts))
            return []
        self.declaration(head, (open_at, body_end), scope)
        following = self.tokens(body_end, min(body_end + 64, len(self.text)))[:1]
        goes_on = (
            (texts[:1] and texts[0] in CLASS_KEYS)
            or "=" in texts
            or "(" not in [t.text for t in head]
            # A braced member initializer of a constructor, before more of them or the body.
            or (following and following[0].text in (",", "{"))
        )
        return head + [Token("{}", open_at)] if goes_on else []

    def declaration(self, head, body, scope):
        """Records the file-local names of one declaration; body is the span of the braces
        that follow it, if any."""
        head = self.global_statics(head, scope)
        head, specialization = strip_prefixes(head)
        if not head or specialization:
            return
        first = head[0].text
        if first in ("using", "typedef"):
            self.alias(head, scope)
        elif first in CLASS_KEYS:
            self.type_definition(head, body, scope)
        elif first not in ("static_assert", "namespace", "extern", "friend", "asm"):
            self.function_or_variable(head, body, scope)

    def global_statics(self, head, scope):
        """Records the objects that Qt's global-static macros at the start of the declaration
        define; returns the declaration after them."""
        while len(head) > 1 and head[0].text in GLOBAL_STATICS and head[1].text == "(":
            end = closing(head, 1, "(", ")")
            arguments = macro_arguments(head[2 : end - 1])
            if len(arguments) > 1 and arguments[1] and NAME.match(arguments[1][0].text):
                self.add(arguments[1][0], scope)
            head = head[end:]
        return head

    def function_or_variable(self, head, body, scope):
        found = declarator(head)
        if found is None:
            return
        name, type_texts = found
        if scope.anonymous or "static" in type_texts:
            self.add(name, scope)
        elif body is None or "(" not in [t.text for t in head]:
            if is_const_object(type_texts) and "inline" not in type_texts:
                self.add(name, scope)

    def alias(self, head, scope):
        texts = [t.text for t in head]
        if texts[0] == "using":
            if len(head) > 2 and texts[2] == "=" and NAME.match(texts[1]):
                self.add(head[1], scope, alias_of=tuple(texts[3:]))
        elif "(" in texts:
            star = texts.index("(") + 1
            if star + 1 < len(head) and texts[star] == "*" and NAME.match(texts[star + 1]):
                self.add(head[star + 1], scope, alias_of=tuple(texts))
        elif NAME.match(texts[-1]):
            self.add(head[-1], scope, alias_of=tuple(texts[1:-1]))

    def type_definition(self, head, body, scope):
        """A type defined here (with its body) and, for a plain enum, its enumerators."""
        if body is None:
            return
        scoped_enum = head[0].text == "enum" and len(head) > 1 and head[1].text in CLASS_KEYS
        index = 2 if scoped_enum else 1
        while index < len(head) and head[index].text in GROUP_KEYWORDS | {"["}:
            if head[index].text == "[":
                index = closing(head, index, "[", "]")
            else:
                index = closing(head, index + 1, "(", ")")
        if index < len(head) and NAME.match(head[index].text):
            following = head[index + 1].text if index + 1 < len(head) else ""
            if following in ("<", "::"):
                return
            self.add(head[index], scope)
        if head[0].text == "enum" and not scoped_enum:
            self.enumerators(*body, scope)

    def enumerators(self, open_at, body_end, scope):
        expect_name, depth = True, 0
        for token in self.tokens(open_at + 1, body_end - 1):
            if token.text in ("(", "{", "["):
                depth += 1
            elif token.text in (")", "}", "]"):
                depth -= 1
            elif depth == 0 and token.text == ",":
                expect_name = True
            elif expect_name and depth == 0 and NAME.match(token.text):
                self.add(token, scope)
                expect_name = False


def read_targets(list_path):
    targets = {}
    with open(list_path, encoding="utf-8") as lines:
        for line in lines:
            fields = line.rstrip("\n").split("\t")
            if len(fields) > 1:
                targets[fields[0]] = fields[1:]
    return targets


def collisions(sources):
    """The names that more than one of the sources define, each with its definitions: names
    that meet in one translation unit. Aliases of one type may meet."""
    where = defaultdict(dict)
    for path in sources:
        with open(path, encoding="utf-8") as source:
            text = source.read()
        for definition in source_definitions(path, text):
            where[definition.name].setdefault(path, definition)
    found = {}
    for name, by_path in where.items():
        definitions = list(by_path.values())
        aliases = {d.alias_of for d in definitions}
        if len(definitions) > 1 and (None in aliases or len(aliases) > 1):
            found[name] = definitions
    return found


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    failed = False
    for target, sources in sorted(read_targets(argv[1]).items()):
        for name, definitions in sorted(collisions(sources).items()):
            failed = True
            places = ", ".join(f"{d.path}:{d.line}" for d in definitions)
            print(f"{target}: the file-local name {name} is defined in {places}", file=sys.stderr)
    if failed:
        print(
            "Sources of one target are compiled in one translation unit when a batch takes them "
            "in: give each file-local name one of its own, or share one definition from a header.",
            file=sys.stderr,
        )
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
