#pragma once
// The hash of a text for the standard library's hashed containers, the same for a QString and
// a view of its units: a container of QString keys declared with it (and std::equal_to<>) is
// searched with a view into a record line, without making a text for the search.

#include <QHash>
#include <QStringView>
#include <cstddef>

// Seeded as QHash seeds its hashes: Qt hashes seeded texts with the processor's AES
// instructions, unseeded ones by a slower scheme.
struct TviewerTextHash {
    using is_transparent = void;
    std::size_t operator()(QStringView text) const noexcept {
        return qHash(text, QHashSeed::globalSeed());
    }
};
