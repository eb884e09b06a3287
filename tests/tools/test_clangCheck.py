"""The clang check's commands (scripts/clangCheckCommands.py) compiled by clang on small sources:
an unused private field is reported wherever its class stands, and a comparison the check
cannot see through is refused."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.path.join(ROOT, "scripts", "clangCheckCommands.py")
CLANG = shutil.which("clang++")
SKIPPED = 77  # CTest's SKIP_RETURN_CODE for this test

# A class with its methods defined, whose field spare_ is used only where USED stands in for the
# first %s; the second is a nested class behind the fields.
WRITER = """
class TWriter {
public:
    int Size() const { return size_%s; }

private:
    int size_ = 0;
    int spare_ = 0;

public:
%s
};
"""
USED = " + spare_"
NOT_USED = "private field 'spare_' is not used"
# The header's first line; its classes follow.
INCLUDE = '#include "foundation/defaultedComparison.h"\n'
# The source defines nothing of its own: the header's classes are complete in it, and it uses
# their comparison.
SOURCE = """#include "plant.h"
[[maybe_unused]] bool Same(const TKey& a, const TKey& b) { return a == b; }
"""


def writer(used, nested=""):
    return WRITER % (USED if used else "", nested)


class ClangCheckTest(unittest.TestCase):
    def check(self, classes):
        """Runs the check's commands for a source whose header defines the classes; returns
        whether the check passed, and what it said."""
        with tempfile.TemporaryDirectory() as folder:
            for name, text in (("plant.h", INCLUDE + classes), ("plant.cpp", SOURCE)):
                with open(os.path.join(folder, name), "w", encoding="utf-8") as file:
                    file.write(text)
            compile_command = (f"{CLANG} -std=c++20 -Wall -Wextra -Wpedantic -Werror "
                               f"-I{ROOT}/src -I{folder} -fsyntax-only -c {folder}/plant.cpp")
            script = subprocess.run([sys.executable, SCRIPT], input=compile_command, cwd=folder,
                                    capture_output=True, text=True)
            if script.returncode != 0:
                return False, script.stderr.replace(folder + os.sep, "")
            clang = subprocess.run(script.stdout, shell=True, cwd=folder, capture_output=True,
                                   text=True)
            return clang.returncode == 0, clang.stderr

    def test_an_unused_field_before_a_defaulted_comparison_is_reported(self):
        cases = [
            ("a member comparison",
             "struct TKey { int a;\n"
             "bool operator==(const TKey&) const VIEWER_DEFAULTED_COMPARISON; };"),
            ("friend comparisons, <=> among them",
             "#include <compare>\nstruct TKey { int a;\n"
             "friend bool operator==(const TKey&, const TKey&) VIEWER_DEFAULTED_COMPARISON;\n"
             "friend std::strong_ordering operator<=>(const TKey&, const TKey&)"
             " VIEWER_DEFAULTED_COMPARISON; };"),
            ("a class template's comparison",
             "template <class T> struct TPair { T a;\n"
             "friend bool operator==(const TPair&, const TPair&) VIEWER_DEFAULTED_COMPARISON; };\n"
             "using TKey = TPair<int>;"),
            ("a constexpr comparison of a class in an anonymous namespace",
             "namespace { struct TKey { int a;\n"
             "friend constexpr bool operator==(TKey, TKey) VIEWER_DEFAULTED_COMPARISON; }; }"),
            ("a standard header's comparisons", "#include <chrono>\nstruct TKey { int a; };\n"
             "inline bool operator==(TKey, TKey) { return true; }"),
        ]
        for what, comparison in cases:
            with self.subTest(what):
                self.assertEqual(self.check(writer(True) + comparison), (True, ""))
                passed, output = self.check(writer(False) + comparison)
                self.assertFalse(passed)
                self.assertIn(NOT_USED, output)

    def test_an_unused_field_of_the_class_around_a_nested_comparison_is_reported(self):
        nested = ("    struct TKey { int a;\n    friend bool operator==(const TKey&, const TKey&) "
                  "VIEWER_DEFAULTED_COMPARISON; };")
        passed, output = self.check(writer(False, nested) + "using TKey = TWriter::TKey;")
        self.assertFalse(passed)
        self.assertIn(NOT_USED, output)

    def test_comparisons_the_check_cannot_see_through_are_refused(self):
        cases = [
            ("defaulted with = default",
             "struct TKey { int a;\n  bool operator==(const TKey&) const = default; };",
             'plant.h:3: a comparison defaulted with "= default": write '
             "VIEWER_DEFAULTED_COMPARISON"),
            ("a nested class's member",
             writer(True, "    struct TKey { int a;\n"
                          "      bool operator==(const TKey&) const VIEWER_DEFAULTED_COMPARISON;"
                          " };\n") + "using TKey = TWriter::TKey;",
             "plant.h:13: a nested class's comparison declared as a member: declare it as a "
             "friend"),
        ]
        for what, text, message in cases:
            with self.subTest(what):
                passed, output = self.check(text)
                self.assertFalse(passed)
                self.assertIn(message, output)


if __name__ == "__main__":
    if CLANG is None:
        print("clang++ is not installed (scripts/fuzz.sh installs it): the check is not tested")
        sys.exit(SKIPPED)
    unittest.main()
