#pragma once
// Texts that a reader meets thousands of times over, held once. A plan of 100,000 operations
// reads the same few position numbers, kinds and names in record after record; each record's
// field is a buffer of its own, and a copy kept per entity costs an allocation per entity.
// The pool hands out its own copy of a text instead, which every entity shares through
// QString's implicit sharing. Only for texts that repeat: a pool of unique keys would hold each
// of them twice.

#include "foundation/text/textHash.h"

#include <QString>
#include <QStringView>
#include <functional>
#include <unordered_set>

class TviewerTextPool {
public:
    // The pool's text equal to `text`, which becomes the pool's when it is new.
    const QString& Intern(const QString& text) { return *texts_.insert(text).first; }
    // The same for units that are no text yet, such as a field of a record line: a text is
    // made only for a new one.
    const QString& Intern(QStringView text);

private:
    std::unordered_set<QString, TviewerTextHash, std::equal_to<>> texts_;
};
