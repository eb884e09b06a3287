#pragma once
// The one writer behind every exchange file: a record layout is a table of columns, each a
// head-line name and the function that gives a row's text; a file is its head line (where the
// kind has one) and one line per row, every field followed by "#", in UTF-8 without byte-order
// mark. Fixed columns, which the reader takes by position, have an empty head-line name; the
// named columns after them are found by their exact name.

#include "foundation/fileHelpers.h"

#include <QString>
#include <span>
#include <vector>

template <class Row> struct TGenColumn {
    const char* headName;
    QString (*text)(const Row& row);
};

template <class Row> struct TGenRecordLayout {
    bool headLine;
    std::span<const TGenColumn<Row>> columns;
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

// A line of the fields.
QString ExchangeLine(const QStringList& fields);

// The data folder that receives the files, and the list of what was written to it.
class TGenExchangeFolder {
public:
    // Creates the folder when it is missing; raises EFileError when it cannot.
    explicit TGenExchangeFolder(const QString& path);

    // The rows are any range of Row, also a view.
    template <class Row, class Rows>
    void Write(const QString& name, const TGenRecordLayout<Row>& layout, Rows&& rows) {
        TStringListNoBOM lines;
        if (layout.headLine)
            lines << HeadLine(layout.columns);
        int records = 0;
        for (const Row& row : rows) {
            QString line;
            for (const TGenColumn<Row>& column : layout.columns)
                AppendField(line, column.text(row));
            lines << line;
            ++records;
        }
        Save(name, lines, records);
    }
    // Writes the lines as UTF-8 lines; raises EFileError.
    void Save(const QString& name, const TStringListNoBOM& lines, int records);

    const std::vector<TGenWrittenFile>& Files() const { return files_; }

private:
    template <class Row> static QString HeadLine(std::span<const TGenColumn<Row>> columns) {
        QString line;
        for (const TGenColumn<Row>& column : columns)
            AppendField(line, QString::fromLatin1(column.headName));
        return line;
    }

    QString path_;
    std::vector<TGenWrittenFile> files_;
};
