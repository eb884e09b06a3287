#pragma once
// What a laid-out print page shows, for finding a text on it: the texts of its items in order.

#include "views/print/printLayout.h"

#include <QStringList>

inline QStringList PageTexts(const TviewerPrintPage& page) {
    QStringList texts;
    for (const TviewerPrintItem& item : page.items)
        if (item.kind == TviewerPrintItem::Kind::Text)
            texts.append(item.text);
    return texts;
}
