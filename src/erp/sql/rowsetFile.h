#pragma once
// Query results recorded to a file and replayed from it, in the XML of ADO's persisted
// rowsets so that recordings made by the Windows program replay here too: a schema of typed
// columns, then one "z:row" element per row whose attributes hold the values; a NULL is an
// absent attribute. Both directions stream: a result of 100,000 rows is written as it is read
// and replayed row by row, never held as a document.

#include "erp/sql/sqlConnection.h"
#include "foundation/files/fileHelpers.h"

#include <QFile>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <memory>

// Writes a result row by row into a file, which takes the name only once Finish has written it
// whole: a recording that fails midway keeps the earlier file. A link or other entry that is no
// regular file under the name is refused, never written through.
class TRowsetFileWriter {
public:
    // Raises EFileError when the file cannot be created.
    TRowsetFileWriter(const QString& fileName, const std::vector<TSqlColumn>& columns);
    void WriteRow(const TSqlRows& rows);
    // Closes the document; raises EFileError when the file could not be written whole.
    void Finish();

private:
    void WriteSchema();

    QString fileName_;
    TAtomicFileWriter file_;
    QXmlStreamWriter xml_;
    std::vector<TSqlColumn> columns_;
};

// Writes every remaining row of a result into a file.
void RecordRows(TSqlRows& rows, const QString& fileName);

// A recorded result, read from its file as the rows are asked for.
class TRowsetFileRows : public TSqlRows {
public:
    // Reads the schema; raises EFileError when the file is missing or no recorded rowset. Only
    // a regular file under the name itself is read: a link or a named pipe there is refused.
    explicit TRowsetFileRows(const QString& fileName);

    const std::vector<TSqlColumn>& Columns() const override { return columns_; }
    // Raises EFileError for a row that does not read.
    bool Next() override;
    const TSqlValue& Value(int column) const override { return values_.at(size_t(column)); }

private:
    void ReadSchema();
    void ReadColumn();
    // The column whose values the attribute holds, from the expected one on; the column
    // count when none does.
    size_t ColumnOfAttribute(QStringView name, size_t expected) const;
    [[noreturn]] void RaiseBroken(const QString& what) const;

    QString fileName_;
    QFile file_;
    QXmlStreamReader xml_;
    std::vector<TSqlColumn> columns_;
    std::vector<QString> attributeNames_; // per column, the attribute holding its values
    std::vector<TSqlValue> values_;
    bool atEnd_ = false;
};
