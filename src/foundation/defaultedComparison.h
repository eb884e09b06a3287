#pragma once

// A defaulted comparison is written with VIEWER_DEFAULTED_COMPARISON in place of "= default":
//
//     friend bool operator==(const TFontSpec&, const TFontSpec&) VIEWER_DEFAULTED_COMPARISON;
//
// clang 14 forgets every unused private field it has met so far whenever it checks a defaulted
// comparison, so that the classes before one are never checked for unused private fields. The
// clang check (scripts/fuzz.sh check), which only parses, therefore sees these comparisons
// declared, not defined; the build is unchanged. What follows from that for the check:
//   - the return type is named, not deduced: std::strong_ordering, not auto;
//   - operator== is declared beside operator<=>, which brings no == of its own when declared;
//   - a nested class's comparison is a friend: a member declared only would make clang count
//     the enclosing class incomplete and skip its fields too (scripts/clangCheckCommands.py
//     refuses one, and every comparison written with "= default").
#ifdef VIEWER_CLANG_CHECK
#define VIEWER_DEFAULTED_COMPARISON
#else
#define VIEWER_DEFAULTED_COMPARISON = default
#endif
