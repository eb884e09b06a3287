#pragma once
// Searches of UTF-16 texts for single code units, eight units to a step where the processor
// has SSE2. The readers of the exchange files cut every line at its "#" separators and every
// file at its line breaks: a step per unit would cost several times as much, and the library's
// search per occurrence costs a call for every field a few units long.

#include <QStringView>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace unitSearch {

// Calls found(position) for every occurrence of the unit in the text, in ascending order, and
// tells whether the text holds the other unit: a reader that cuts a line at its separators
// checks it for a mark in the same pass.
template <class Found>
bool ForEachOccurrenceNoting(QStringView text, char16_t unit, char16_t other, Found found) {
    const char16_t* const data = text.utf16();
    const qsizetype size = text.size();
    qsizetype at = 0;
    bool otherSeen = false;
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi16(static_cast<short>(unit));
    const __m128i noted = _mm_set1_epi16(static_cast<short>(other));
    __m128i otherUnits = _mm_setzero_si128();
    for (; at + 8 <= size; at += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        otherUnits = _mm_or_si128(otherUnits, _mm_cmpeq_epi16(units, noted));
        const unsigned bytes =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(units, wanted)));
        // An equal unit sets two adjacent bits; the lower one tells its position.
        for (unsigned pairs = bytes & 0x5555U; pairs != 0; pairs &= pairs - 1)
            found(at + (std::countr_zero(pairs) >> 1));
    }
    otherSeen = _mm_movemask_epi8(otherUnits) != 0;
#endif
    for (; at < size; ++at) {
        if (data[at] == unit)
            found(at);
        otherSeen = otherSeen || data[at] == other;
    }
    return otherSeen;
}

// The first position at or after `from` that holds one of the two units; -1 when none.
inline qsizetype FindEither(QStringView text, char16_t first, char16_t second, qsizetype from) {
    const char16_t* const data = text.utf16();
    const qsizetype size = text.size();
    qsizetype at = from;
#if defined(__SSE2__)
    const __m128i wantedFirst = _mm_set1_epi16(static_cast<short>(first));
    const __m128i wantedSecond = _mm_set1_epi16(static_cast<short>(second));
    for (; at + 8 <= size; at += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        const __m128i equal =
            _mm_or_si128(_mm_cmpeq_epi16(units, wantedFirst), _mm_cmpeq_epi16(units, wantedSecond));
        const int bytes = _mm_movemask_epi8(equal);
        if (bytes != 0)
            return at + (std::countr_zero(static_cast<unsigned>(bytes)) >> 1);
    }
#endif
    for (; at < size; ++at)
        if (data[at] == first || data[at] == second)
            return at;
    return -1;
}

} // namespace unitSearch
