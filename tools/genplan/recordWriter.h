#pragma once
// The one writer behind every exchange file: a record layout is a table of columns, each a
// head-line name and the function that gives a row's text; a file is its head line (where the
// kind has one in interface version AP, and always in a supplementary file) and one line per
// row, every field followed by "#", in UTF-8 without byte-order mark. Fixed columns, which the
// reader takes by position, have an empty head-line name; the named columns after them are found
// by their exact name. A kind without rows gets no file: the reader takes a missing file for a
// kind without data, and some kinds make it skip others.

#include "exchange/import/files/importFileKinds.h"
#include "exchangeFileNames.h"
#include "foundation/erp/importQuery.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/helpFunctions.h"

#include <QString>
#include <cstddef>
#include <span>
#include <vector>

// The texts of fields as the ERP writes them.
namespace genField {
// A time stamp "yyyymmddhhnnss"; an empty field for 0.
inline QString Stamp(TDateTime value) {
    return value > 0 ? DateTimeToTimestamp(value) : QString();
}
inline QString Number(int value) {
    return QString::number(value);
}
// An empty field for 0.
inline QString NumberIfSet(int value) {
    return value != 0 ? QString::number(value) : QString();
}
inline QString Flag(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}
template <class Row> QString Empty(const Row&) {
    return {};
}
} // namespace genField

template <class Row> struct TGenColumn {
    const char* headName;
    QString (*text)(const Row& row);
};

struct TGenWrittenFile {
    QString name;
    int records = 0;
    qint64 bytes = 0;
};

// Appends a field and the "#" that follows every field.
inline void AppendField(QString& line, const QString& field) {
    line += field;
    line += u'#';
}

// The data folder that receives the files of one data time stamp, and the list of what was
// written to it.
class TGenExchangeFolder {
public:
    // Creates the folder when it is missing; raises EFileError when it cannot.
    TGenExchangeFolder(const QString& path, const QString& timestamp);

    // The kind's file of the rows, which may be any range of Row, also a view.
    template <class Row, std::size_t count, class Rows>
    void Write(TviewerImportQuery kind, const TGenColumn<Row> (&columns)[count], Rows&& rows) {
        WriteRecords(names_.Of(kind), ImportFileHasHeadline(kind),
                     std::span<const TGenColumn<Row>>(columns), rows);
    }
    // The kind's supplementary file; its first column is the key of the main record.
    template <class Row, std::size_t count, class Rows>
    void WriteSupplementary(TviewerImportQuery kind, const TGenColumn<Row> (&columns)[count],
                            Rows&& rows) {
        WriteRecords(names_.SupplementaryOf(kind), true, std::span<const TGenColumn<Row>>(columns),
                     rows);
    }
    // The kind's file of records that have no fixed number of fields (a group and its members),
    // without head line; fieldsOf gives a row's fields.
    template <class Row, class FieldsOf>
    void WriteFields(TviewerImportQuery kind, const std::vector<Row>& rows, FieldsOf fieldsOf) {
        TStringListNoBOM lines;
        for (const Row& row : rows)
            lines << Line(fieldsOf(row));
        Save(names_.Of(kind), lines, static_cast<int>(rows.size()));
    }
    // The INIT file of the one line.
    void WriteInit(const QStringList& fields);
    // The simulation administration file of the one line.
    void WriteSimulationAdministration(const QStringList& fields);

    const std::vector<TGenWrittenFile>& Files() const { return files_; }

private:
    template <class Row, class Rows>
    void WriteRecords(const QString& name, bool headLine, std::span<const TGenColumn<Row>> columns,
                      Rows& rows) {
        TStringListNoBOM lines;
        if (headLine) {
            QStringList names;
            for (const TGenColumn<Row>& column : columns)
                names << QString::fromLatin1(column.headName);
            lines << Line(names);
        }
        int records = 0;
        for (const Row& row : rows) {
            QString line;
            for (const TGenColumn<Row>& column : columns)
                AppendField(line, column.text(row));
            lines << line;
            ++records;
        }
        Save(name, lines, records);
    }
    static QString Line(const QStringList& fields);
    // Writes the lines as UTF-8 lines, unless there are no records; raises EFileError.
    void Save(const QString& name, const TStringListNoBOM& lines, int records);

    QString path_;
    TGenFileNames names_;
    std::vector<TGenWrittenFile> files_;
};
