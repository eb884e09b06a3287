#pragma once
// An operation remembered by its serial, not by its address: the arena hands the block of a
// removed operation to the next one made, which an address would take for the removed one. It
// keeps no pointer, so nothing can reach the removed operation through it either.

#include <QtGlobal>

class TviewerDataAG;

class TviewerAGIdentity {
public:
    TviewerAGIdentity() = default; // none
    // The operation's identity; none for nullptr.
    explicit TviewerAGIdentity(const TviewerDataAG* ag);

    bool IsEmpty() const { return serial_ == 0; }
    // Whether ag is the operation remembered; never while none is.
    bool Is(const TviewerDataAG& ag) const;

private:
    quint64 serial_ = 0; // serials start at 1
};
