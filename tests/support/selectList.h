#pragma once
// The select list of a statement's outer SELECT, item by item: the text between the commas
// outside brackets, quotes and parentheses, up to the outer FROM. The readers take the columns
// by position; a test holds a reader's positions against the items of its statement.

#include <QString>
#include <QStringList>

inline QStringList SelectList(const QStringList& lines) {
    const QString text = lines.join(u'\n');
    qsizetype i = text.indexOf(QStringLiteral("SELECT "));
    if (i < 0)
        return {};
    QStringList items;
    qsizetype itemStart = i + 7;
    int depth = 0;
    for (i = itemStart; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'[' || c == u'\'') {
            i = text.indexOf(c == u'[' ? u']' : u'\'', i + 1);
            if (i < 0)
                break;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (depth == 0 && c == u',') {
            items.append(text.mid(itemStart, i - itemStart).trimmed());
            itemStart = i + 1;
        } else if (depth == 0 && QStringView(text).mid(i).startsWith(u"FROM") &&
                   !text[i - 1].isLetterOrNumber()) {
            break;
        }
    }
    items.append(text.mid(itemStart, (i < 0 ? text.size() : i) - itemStart).trimmed());
    return items;
}
