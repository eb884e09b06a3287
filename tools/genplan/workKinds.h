#pragma once
// The work kinds of the generated plant, in the technological order in which an order's
// operations pass through them, with the share of machines each kind has and the ranges its
// operations' times are drawn from.

#include <array>

struct TGenWorkKind {
    const char* operation; // name of the operation master record
    const char* shortName; // its search word; machines take the first four letters
    const char* machine;   // a machine of the kind, numbered within it
    const char* group;     // the machine group
    const char* tool;      // tools used on the kind's machines; nullptr when none
    int area;              // index into genAreas
    int machineWeight;     // share of the machines
    int shifts;            // shifts a day of most machines of the kind
    int capacity;          // parallel places of a machine
    int setupMinutes[2];   // range of the setup time
    int pieceSeconds[2];   // range of the time per piece
};

inline constexpr std::array<TGenWorkKind, 10> genWorkKinds{{
    {"Sägen", "SAEGEN", "Säge", "Sägerei", nullptr, 0, 1, 1, 1, {5, 15}, {30, 120}},
    {"Drehen", "DREHEN", "Drehmaschine", "Dreherei", "Drehfutter", 0, 3, 2, 1, {20, 60}, {60, 600}},
    {"Fräsen",
     "FRAESEN",
     "Fräsmaschine",
     "Fräserei",
     "Spannvorrichtung",
     0,
     3,
     2,
     1,
     {30, 90},
     {120, 900}},
    {"Bohren", "BOHREN", "Bohrwerk", "Bohrerei", nullptr, 0, 2, 2, 1, {10, 30}, {30, 240}},
    {"Schleifen",
     "SCHLEIFEN",
     "Schleifmaschine",
     "Schleiferei",
     nullptr,
     0,
     2,
     2,
     1,
     {15, 45},
     {60, 480}},
    {"Stanzen", "STANZEN", "Stanze", "Stanzerei", "Stanzwerkzeug", 0, 1, 3, 1, {30, 90}, {5, 30}},
    {"Schweißen",
     "SCHWEISSEN",
     "Schweißroboter",
     "Schweißerei",
     nullptr,
     0,
     1,
     2,
     1,
     {15, 40},
     {120, 600}},
    {"Lackieren",
     "LACKIEREN",
     "Lackieranlage",
     "Lackiererei",
     nullptr,
     1,
     1,
     2,
     1,
     {20, 60},
     {30, 180}},
    {"Montieren",
     "MONTIEREN",
     "Montageplatz",
     "Montage",
     nullptr,
     1,
     2,
     1,
     2,
     {10, 20},
     {120, 900}},
    {"Prüfen", "PRUEFEN", "Prüfplatz", "Qualitätsprüfung", nullptr, 1, 1, 1, 1, {5, 10}, {60, 300}},
}};

struct TGenArea {
    const char* name;
    const char* shortName;
};

inline constexpr std::array<TGenArea, 2> genAreas{{
    {"Mechanische Fertigung", "MECH"},
    {"Oberfläche und Montage", "MONT"},
}};
