/*
 * Looks a view up in the pool, adding it if new.
 */
#include "foundation/text/textPool.h"

const QString& TviewerTextPool::Intern(QStringView text) {
    if (const auto pooled = texts_.find(text); pooled != texts_.end())
        return *pooled;
    // Later insertions leave this reference valid, even when rehashing.
    return *texts_.insert(text.toString()).first;
}
