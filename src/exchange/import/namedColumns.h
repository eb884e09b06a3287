#pragma once
// The named columns of a query: columns beyond the fixed ones that the head line names. The
// head line is mapped once per query to the action of each column (names compared exactly,
// case-sensitive), so that every record then dispatches on the action instead of comparing
// names. Named columns are read only from a record exactly as long as the head line; another
// record keeps its fixed columns and gets one warning naming the kind of entity.

#include "exchange/import/recordFields.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>

// Logs the warning for a record whose length differs from the head line's; entityWord is the
// entity kind in German ("Ressource"), a message id translated here.
void WarnRecordLengthMismatch(const char* entityWord);
// The same warning naming the source of the record, a file.
void WarnRecordLengthMismatch(const QString& source);

// Whether a column of a name the table does not hold becomes a user-defined property: when
// the settings ask for it (Std30ProcessUnknownHeadlines), never for a column without name or
// the key column "ID".
bool IsUserPropertyColumn(const QString& name);

// The action of a name the table does not hold, for tables whose Action has `ignored`, and
// `userProperty` for the second.
template <class Action> Action IgnoredColumn(const QString&) {
    return Action::ignored;
}
template <class Action> Action UserPropertyOrIgnoredColumn(const QString& name) {
    return IsUserPropertyColumn(name) ? Action::userProperty : Action::ignored;
}

template <class Action> class TviewerNamedColumns {
public:
    struct TColumn {
        int index = 0;
        Action action{};
        QString name;
    };

    // The columns of the head line from firstColumn on; a name the table does not hold gets
    // the action otherOf(name).
    template <class OtherOf>
    TviewerNamedColumns(const QStringList& headlines, int firstColumn,
                        const QHash<QString, Action>& actionOfName, OtherOf otherOf)
        : headlineCount_(static_cast<int>(headlines.size())) {
        for (int index = std::max(firstColumn, 0); index < headlineCount_; ++index) {
            const QString& name = headlines[index];
            const auto known = actionOfName.constFind(name);
            columns_.append({index, known != actionOfName.cend() ? *known : otherOf(name), name});
        }
    }

    const QList<TColumn>& Columns() const { return columns_; }

    // Whether the record's named columns may be read: it is exactly as long as the head line.
    // Otherwise the length warning with the entity word is logged.
    bool Fits(const TviewerRecordFields& record, const char* entityWord) const {
        if (record.Count() == headlineCount_)
            return true;
        WarnRecordLengthMismatch(entityWord);
        return false;
    }

private:
    int headlineCount_;
    QList<TColumn> columns_;
};
