#pragma once
// The named columns of a query: columns beyond the fixed ones that the head line names. The
// head line is mapped once per query to the reader of each column (names compared exactly,
// case-sensitive), so that every record then calls the readers instead of comparing names. Named
// columns are read only from a record exactly as long as the head line; another record keeps its
// fixed columns and gets one warning naming the kind of entity.

#include "exchange/import/records/recordFields.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <type_traits>

struct TviewerImportSettings;

// Logs the warning for a record whose length differs from the head line's; entityWord is the
// entity kind in German ("Ressource"), a message id translated here.
void WarnRecordLengthMismatch(const char* entityWord);
// The same warning naming the source of the record, a file.
void WarnRecordLengthMismatch(const QString& source);

// Whether a column of a name the table does not hold becomes a user-defined property: when
// the settings ask for it (Std30ProcessUnknownHeadlines), never for a column without name or
// the key column "ID".
bool IsUserPropertyColumn(const QString& name, const TviewerImportSettings& settings);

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
            if (const Action action = known != actionOfName.cend() ? *known : otherOf(name))
                columns_.append({index, action, name});
        }
    }

    // The columns that have an action, in ascending order: a record passes the others by.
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

// A record being read at one of its named columns, for the column readers of one entity kind:
// each name of a reader's table has a function that reads the cell into the entity. Tables hold
// one line per column name with its reader, as the operation columns do. A reader that needs
// more than the entity derives its cell from this one.
template <class Entity> struct TviewerNamedCell {
    Entity& entity;
    const TviewerRecordFields& record;
    bool firstRead = false; // the first record of its query: user-defined properties declare
    int column = 0;
    const QString* name = nullptr;

    const QString& Text() const { return record.Text(column); }
    // The field as it stands, for a test or a look-up that keeps no text.
    QStringView View() const { return record.View(column); }
    bool IsSet() const { return record.IsSet(column); }
    bool Flag() const { return record.Flag(column); }
    double Decimal() const { return record.Decimal(column); }
    int Integer() const { return record.Integer(column); }
    double Seconds() const { return record.Seconds(column); }
    TDateTime Timestamp() const { return record.Timestamp(column); }
};
template <class Cell> using TviewerCellReader = void (*)(Cell&);
template <class Cell> using TviewerCellReaderTable = QHash<QString, TviewerCellReader<Cell>>;
template <class Cell> using TviewerCellColumns = TviewerNamedColumns<TviewerCellReader<Cell>>;

// Reads the record's named columns into the cell's entity, each by its reader; a column without
// a reader is skipped, and the record ends at its last field.
template <class Cell> void ReadNamedColumns(const TviewerCellColumns<Cell>& columns, Cell& cell) {
    for (const auto& column : columns.Columns()) {
        if (!cell.record.Has(column.index))
            break;
        cell.column = column.index;
        cell.name = &column.name;
        column.action(cell);
    }
}

// The readers that most columns use: a field of the entity set from the cell.
namespace NamedColumn {
template <auto field, class Cell> void TextInto(Cell& c) {
    c.entity.*field = c.Text();
}
// A flag member, or the setter of a flag held as a bit, which no member pointer reaches.
template <auto field, class Cell> void FlagInto(Cell& c) {
    if constexpr (std::is_member_object_pointer_v<decltype(field)>)
        c.entity.*field = c.Flag();
    else
        field(c.entity, c.Flag());
}
template <auto field, class Cell> void DecimalInto(Cell& c) {
    c.entity.*field = c.Decimal();
}
template <auto field, class Cell> void DecimalWhenSet(Cell& c) {
    if (c.IsSet())
        c.entity.*field = c.Decimal();
}
template <auto field, class Cell> void IntegerWhenSet(Cell& c) {
    if (c.IsSet())
        c.entity.*field = c.Integer();
}
template <auto field, class Cell> void SecondsWhenSet(Cell& c) {
    if (c.IsSet())
        c.entity.*field = c.Seconds();
}
template <auto field, class Cell> void TimestampWhenSet(Cell& c) {
    if (c.IsSet())
        c.entity.*field = c.Timestamp();
}
// A user-defined property of the entity, declared with its list by the first record.
template <class Cell> void UserProperty(Cell& c) {
    c.entity.AddAdditionalProperty(*c.name, c.Text(), c.firstRead, -1);
}
// The readers of names the table does not hold: `propertyReader` where the settings ask for a
// user-defined property (IsUserPropertyColumn), else none. The settings must outlive the
// mapping of the head line.
template <class Cell, TviewerCellReader<Cell> propertyReader = &UserProperty<Cell>>
auto UserPropertyOrNone(const TviewerImportSettings& settings) {
    return [&settings](const QString& name) -> TviewerCellReader<Cell> {
        return IsUserPropertyColumn(name, settings) ? propertyReader : nullptr;
    };
}
template <class Cell> TviewerCellReader<Cell> NoReader(const QString&) {
    return nullptr;
}
} // namespace NamedColumn
