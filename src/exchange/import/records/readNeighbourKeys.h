#pragma once
// The keys of their neighbours that the records of one operations query name (the columns
// "vorgaengerID" and "nachfolgerID"), by operation: the query's operations are linked by them
// as soon as it is read, and then they are dropped. In each operation's link keys every key
// would take a record and a text of its own for the length of the query; freed at its end,
// those blocks leave gaps all over the memory the plan keeps, as many as the query has
// operations. Here every key is a stretch of one text.

#include "exchange/import/records/operationTable.h"

#include <QString>
#include <QStringView>
#include <optional>

class TviewerDataAG;
struct TviewerDataAGLinkKeys;

class TviewerReadNeighbourKeys {
public:
    // The keys of one operation, views into the table's text until the next Note.
    struct TKeys {
        QStringView prevPos;
        QStringView nextPos;
    };

    // The operation's record names this key in the column read into `which` of the operation's
    // link keys (prevPos or nextPos); a key noted before for it is replaced. O(key).
    void Note(const TviewerDataAG& operation, QString TviewerDataAGLinkKeys::*which,
              QStringView key);
    // The keys noted for the operation; nullopt when its record named none.
    std::optional<TKeys> Of(const TviewerDataAG& operation) const;

private:
    struct TSpan {
        qsizetype start = 0;
        qsizetype length = 0;
    };
    struct TEntry {
        TSpan prevPos;
        TSpan nextPos;
    };

    TviewerOperationTable<TEntry> keys_;
    QString text_;
};
