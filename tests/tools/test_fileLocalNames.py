"""The check of file-local names (scripts/fileLocalNames.py) on pairs of sources of one target."""

import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "scripts"))
import fileLocalNames  # noqa: E402

# A source that defines only names that belong to it alone or to a class, a function or a
# header's declaration; paired with each case's second source it must add no collision.
NEUTRAL = r"""
#include "a.h"
#define CONCAT(a, b) a##b
const char* const text = "namespace { int Hidden() {} } { {";  // } namespace {
const char* const raw = R"x(static int AlsoHidden; })x";
struct TFoo::TPrivate { int Warn = 0; };
TFoo::TFoo() : a_{1}, b_(2) {}
void TFoo::Helper() { static int counter = 0; struct TLocal {}; }
namespace other { namespace { int Shadow() { return 1; } } }
template <> struct std::hash<TFoo> { std::size_t operator()(const TFoo&) const; };
bool operator==(const TFoo&, const TFoo&);
enum class TScoped { First, Second };
int ExternalFunction(int value) { return value; }
"""


def collisions(first, second):
    with tempfile.TemporaryDirectory() as folder:
        paths = []
        for index, text in enumerate((first, second)):
            paths.append(os.path.join(folder, f"source{index}.cpp"))
            with open(paths[-1], "w", encoding="utf-8") as source:
                source.write(text)
        return sorted(fileLocalNames.collisions(paths))


class FileLocalNamesTest(unittest.TestCase):
    def test_names_that_would_meet_in_one_translation_unit(self):
        cases = [
            ("an anonymous namespace's function",
             "namespace {\nQString DateTimeText(TDateTime v) { return {}; }\n}",
             "namespace { QString DateTimeText(TDateTime value); }", ["DateTimeText"]),
            ("constexpr variables at namespace scope", "constexpr int waitSliceMs = 100;",
             "namespace n {}\nconstexpr qint64 waitSliceMs{1};", ["waitSliceMs"]),
            ("a static function and a static variable", "static void Log() {}",
             "static QString Log = {};", ["Log"]),
            ("a const object, not a pointer to const",
             "const QString fieldSeparator = QStringLiteral(\"#\");\nconst char* shared = \"\";",
             "static const QString fieldSeparator(\" # \");\nconst char* shared = \"\";",
             ["fieldSeparator"]),
            ("types and aliases of other types",
             "namespace { class TPendingOperations { int a; }; using Ops = int; }",
             "struct TPendingOperations {};\nusing Ops = long;", ["Ops", "TPendingOperations"]),
            ("enumerators of a plain enum", "namespace { enum TKind { kindA, kindB }; }",
             "enum { kindB = 2 };", ["kindB"]),
            ("macros", "#define VIEWER_CHECK(x) x", "#define VIEWER_CHECK(x) (x)",
             ["VIEWER_CHECK"]),
            ("names of one named namespace, anonymous or not",
             "namespace a::b { namespace { int Step() { return 1; } } }",
             "namespace a {\nnamespace b {\nstatic int Step = 0;\n}\n}", ["a::b::Step"]),
            ("a name after a constructor's braced initializers",
             "TFoo::TFoo() : a_{1}, b_{} {}\nstatic int Later() { return 0; }",
             "namespace { int Later(); }", ["Later"]),
            ("overloads of one name", "namespace { int Keys(const A&) { return 0; } }",
             "namespace { int Keys(const B&) { return 0; } }", ["Keys"]),
            ("names in any branch of a conditional, nested ones too",
             "#if defined(A)\nstatic int First() { return 1; }\n#elif defined(B)\n"
             "#ifdef C\n#define VIEWER_DEEP 1\n#else\nnamespace { int Deep() { return 2; } }\n"
             "#endif\n#else\nstatic int Last;\n#endif",
             "static int Deep;\nconstexpr int Last = 1;\n#define VIEWER_DEEP 2",
             ["Deep", "Last", "VIEWER_DEEP"]),
            ("a name after a function whose head differs between branches",
             "#ifdef A\nvoid TFoo::Run(int a) {\n#else\nvoid TFoo::Run() {\n#endif\n"
             "    static int counter = 0;\n}\nstatic int After;",
             "namespace { int After; int counter; }", ["After"]),
            ("Qt's global statics", "Q_GLOBAL_STATIC(TRegistry, registry)",
             'Q_GLOBAL_STATIC_WITH_ARGS(QString, registry, (QLatin1String("a, b")));',
             ["registry"]),
        ]
        for what, first, second, expected in cases:
            with self.subTest(what):
                self.assertEqual(collisions(first, second), expected)
                self.assertEqual(collisions(first, NEUTRAL), [], "the neutral source")

    def test_names_that_may_meet(self):
        cases = [
            ("aliases of one type", "using E = TEventType;", "namespace { using E = TEventType; }"),
            ("functions found by their name",
             "namespace { void PrintTo(const A&, std::ostream*) {} }",
             "namespace { void PrintTo(const B&, std::ostream*) {} }"),
            ("names of other named namespaces", "namespace tab_a { struct SampleWindow {}; }",
             "namespace tab_b { struct SampleWindow {}; }"),
            ("forward declarations", "namespace { class TWindow; }", "class TWindow;"),
        ]
        for what, first, second in cases:
            with self.subTest(what):
                self.assertEqual(collisions(first, second), [])

    def test_the_check_names_the_target_and_the_places_and_fails(self):
        with tempfile.TemporaryDirectory() as folder:
            def write(name, text):
                path = os.path.join(folder, name)
                with open(path, "w", encoding="utf-8") as file:
                    file.write(text)
                return path

            first = write("first.cpp", "namespace {\n\nint progressStep = 2000;\n}\n")
            second = write("second.cpp", "constexpr int progressStep = 1;\n")
            clean = write("clean.cpp", "static int Alone() { return 0; }\n")
            targets = write("targets.txt", f"sim\t{first}\t{clean}\nexchange\t{first}\t{second}\n")
            errors = io.StringIO()
            with contextlib.redirect_stderr(errors):
                self.assertEqual(fileLocalNames.main(["fileLocalNames.py", targets]), 1)
            self.assertIn(f"exchange: the file-local name progressStep is defined in {first}:3, "
                          f"{second}:1", errors.getvalue())
            self.assertNotIn("sim:", errors.getvalue())
            write("targets.txt", f"sim\t{first}\t{clean}\n")
            self.assertEqual(fileLocalNames.main(["fileLocalNames.py", targets]), 0)


if __name__ == "__main__":
    unittest.main()
