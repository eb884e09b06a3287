#include "foundation/text/textPool.h"

const QString& TviewerTextPool::Intern(const QString& text) {
    auto pooled = texts_.constFind(text);
    if (pooled == texts_.cend())
        pooled = texts_.insert(text);
    return *pooled;
}
