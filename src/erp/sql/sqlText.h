#pragma once
// What the layer reads from a statement's text: its ":name" placeholders and the VALUES list of
// an INSERT. Quoted strings ('...'), quoted names ("..." and [...]) and comments are skipped, so
// a colon in a literal is never taken for a parameter.

#include <QString>
#include <QStringList>
#include <optional>

struct TSqlPlaceholders {
    QString positionalSql; // the text with every ":name" turned into "?"
    QStringList names;     // the names in the order of the "?"
};

TSqlPlaceholders ToPositional(const QString& sql);

// An INSERT whose text ends with "VALUES (...)": the text before the tuple and the tuple.
struct TSqlValuesInsert {
    QString head;  // up to and including "VALUES "
    QString tuple; // "(...)"
};

// The INSERT's parts when the statement ends with one VALUES tuple, else none.
std::optional<TSqlValuesInsert> SplitValuesInsert(const QString& sql);
