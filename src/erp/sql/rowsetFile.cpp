/*
 * Writes query results to an XML file in ADO's rowset format and reads them back as rows, so that
 * a recorded result can be replayed. RecordRows drives the writer: its constructor writes the
 * schema, WriteRow adds one element per row, and Finish closes the document and commits the file.
 * The reader goes forward only: its constructor consumes the schema and stops at the start of
 * rs:data, from where Next reads on. Both sides share the type table and the attribute names c0,
 * c1 and so on, which tie a row's values to the columns.
 */
#include "erp/sql/rowsetFile.h"

#include "foundation/exceptions.h"
#include "foundation/text/translate.h"

#include <array>

namespace {

// One pairing of a column type with a name in the file. The table is searched from the top in both
// directions, so a type may have several names: i2 and i4 are read as ftInteger, which is written
// as int.
struct TTypeName {
    TSqlFieldType type;
    const char16_t* name; // ADO's dt:type
};

// ADO's names of the column types; the first entry of a type is the one written.
constexpr std::array<TTypeName, 13> typeNames{{
    {TSqlFieldType::ftInteger, u"int"},
    {TSqlFieldType::ftLargeInt, u"i8"},
    {TSqlFieldType::ftFloat, u"float"},
    {TSqlFieldType::ftDecimal, u"number"},
    {TSqlFieldType::ftString, u"string"},
    {TSqlFieldType::ftDateTime, u"dateTime"},
    {TSqlFieldType::ftBoolean, u"boolean"},
    {TSqlFieldType::ftBlob, u"bin.hex"},
    {TSqlFieldType::ftInteger, u"i2"},
    {TSqlFieldType::ftInteger, u"ui1"},
    {TSqlFieldType::ftInteger, u"i4"},
    {TSqlFieldType::ftFloat, u"r4"},
    {TSqlFieldType::ftDecimal, u"decimal"},
}};

QString TypeName(TSqlFieldType type) {
    for (const TTypeName& entry : typeNames)
        if (entry.type == type)
            return QString::fromUtf16(entry.name);
    return QStringLiteral("string");
}

// An unknown name gives nullopt instead of falling back to string; ReadColumn then rejects the
// file.
std::optional<TSqlFieldType> TypeFromName(QStringView name) {
    for (const TTypeName& entry : typeNames)
        if (name == QStringView(entry.name))
            return entry.type;
    return std::nullopt;
}

const QString dateTimeFormat = QStringLiteral("yyyy-MM-ddThh:mm:ss");

// The text of a value in a row's attribute.
QString AttributeText(const TSqlValue& value) {
    const QVariant& variant = value.Variant();
    switch (value.Type()) {
    case TSqlFieldType::ftFloat:
        // 17 significant digits are enough to get the identical double back when the text is
        // parsed.
        return QString::number(variant.toDouble(), 'g', 17);
    case TSqlFieldType::ftDateTime: {
        const QDateTime dateTime = variant.toDateTime();
        // Whole seconds give 19 characters, otherwise a point and three digits follow;
        // ParseIsoDateTime accepts both lengths.
        return dateTime.time().msec() == 0
                   ? dateTime.toString(dateTimeFormat)
                   : dateTime.toString(dateTimeFormat + QStringLiteral(".zzz"));
    }
    case TSqlFieldType::ftBlob:
        return QString::fromLatin1(variant.toByteArray().toHex());
    default:
        return value.AsString();
    }
}

// "yyyy-MM-ddThh:mm:ss" with optional ".zzz", read without building a QDateTime parser: a
// replay reads one for every date of every row.
std::optional<TSqlValue> ParseIsoDateTime(QStringView text) {
    // The length is tested first, which keeps the fixed positions below within the text.
    if (text.size() < 19 || text[4] != u'-' || text[7] != u'-' || text[10] != u'T' ||
        text[13] != u':' || text[16] != u':')
        return std::nullopt;
    bool ok = true;
    // Reads digits at a fixed position and clears ok for good when one part is no number, so a
    // single test after all the parts suffices.
    auto number = [&](qsizetype from, qsizetype length) {
        bool read = false;
        const int value = text.mid(from, length).toInt(&read);
        ok = ok && read;
        return value;
    };
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    int milliseconds = 0;
    if (text.size() > 19) {
        if (text[19] != u'.')
            return std::nullopt;
        // At most three digits count, and shorter fractions are scaled up: .5 is read as 5 and
        // becomes 500, while .1234567 gives 123. A point with nothing after it fails in number().
        const QStringView fraction = text.mid(20, 3);
        milliseconds = number(20, fraction.size());
        for (qsizetype digits = fraction.size(); digits < 3; ++digits)
            milliseconds *= 10;
    }
    const QTime time(number(11, 2), number(14, 2), number(17, 2), milliseconds);
    if (!ok || !date.isValid() || !time.isValid())
        return std::nullopt;
    return TSqlValue::DateTime(date, time);
}

// The value of an attribute's text; false when it does not read as the column's type.
bool ParseAttribute(TSqlFieldType type, QStringView text, TSqlValue& value) {
    // Numbers and dates can fail here, and Next turns false into an error. Decimals keep their
    // text as it stands, so no digits are lost through a double.
    bool ok = true;
    switch (type) {
    case TSqlFieldType::ftInteger:
        value = TSqlValue::Integer(text.toInt(&ok));
        return ok;
    case TSqlFieldType::ftLargeInt:
        value = TSqlValue::LargeInt(text.toLongLong(&ok));
        return ok;
    case TSqlFieldType::ftFloat:
        value = TSqlValue::Float(text.toDouble(&ok));
        return ok;
    case TSqlFieldType::ftDecimal:
        value = TSqlValue::Decimal(text.toString());
        return true;
    case TSqlFieldType::ftDateTime: {
        std::optional<TSqlValue> parsed = ParseIsoDateTime(text);
        if (parsed)
            value = *std::move(parsed);
        return parsed.has_value();
    }
    case TSqlFieldType::ftBoolean:
        // True in any case, or 1, counts as true; any other text is false, not an error.
        value = TSqlValue::Boolean(text.compare(u"True", Qt::CaseInsensitive) == 0 || text == u"1");
        return true;
    case TSqlFieldType::ftBlob:
        value = TSqlValue::Blob(QByteArray::fromHex(text.toLatin1()));
        return true;
    case TSqlFieldType::ftString:
        break;
    }
    value = TSqlValue::Text(text.toString());
    return true;
}

} // namespace

TRowsetFileWriter::TRowsetFileWriter(const QString& fileName,
                                     const std::vector<TSqlColumn>& columns)
    : fileName_(fileName), file_(fileName), columns_(columns) {
    // The element for rs:data is left open at the end of the constructor, so the rows become its
    // children; Finish closes it.
    xml_.setDevice(&file_.Device());
    xml_.setAutoFormatting(true);
    // A negative indent makes Qt indent with tabs, here one per level.
    xml_.setAutoFormattingIndent(-1);
    xml_.writeStartElement(QStringLiteral("xml"));
    xml_.writeAttribute(QStringLiteral("xmlns:s"),
                        QStringLiteral("uuid:BDC6E3F0-6DA3-11d1-A2A3-00C04FB6BF9A"));
    xml_.writeAttribute(QStringLiteral("xmlns:dt"),
                        QStringLiteral("uuid:C2F41010-65B3-11d1-A2A3-00C04FB6BF9A"));
    xml_.writeAttribute(QStringLiteral("xmlns:rs"),
                        QStringLiteral("urn:schemas-microsoft-com:rowset"));
    xml_.writeAttribute(QStringLiteral("xmlns:z"), QStringLiteral("#RowsetSchema"));
    WriteSchema();
    xml_.writeStartElement(QStringLiteral("rs:data"));
}

// Column i is the attribute "c<i>" with its real name in rs:name, so that any column name,
// also one that is no XML name, survives.
void TRowsetFileWriter::WriteSchema() {
    xml_.writeStartElement(QStringLiteral("s:Schema"));
    xml_.writeAttribute(QStringLiteral("id"), QStringLiteral("RowsetSchema"));
    xml_.writeStartElement(QStringLiteral("s:ElementType"));
    xml_.writeAttribute(QStringLiteral("name"), QStringLiteral("row"));
    xml_.writeAttribute(QStringLiteral("content"), QStringLiteral("eltOnly"));
    for (size_t i = 0; i < columns_.size(); ++i) {
        xml_.writeStartElement(QStringLiteral("s:AttributeType"));
        xml_.writeAttribute(QStringLiteral("name"), QStringLiteral("c%1").arg(i));
        xml_.writeAttribute(QStringLiteral("rs:name"), columns_[i].name);
        xml_.writeAttribute(QStringLiteral("rs:number"), QString::number(i + 1));
        xml_.writeAttribute(QStringLiteral("rs:nullable"), QStringLiteral("true"));
        // An empty element stays open for attributes until the next element is written, so dt:type
        // still lands on s:datatype. The end element after it closes s:AttributeType.
        xml_.writeEmptyElement(QStringLiteral("s:datatype"));
        xml_.writeAttribute(QStringLiteral("dt:type"), TypeName(columns_[i].type));
        xml_.writeEndElement();
    }
    xml_.writeEmptyElement(QStringLiteral("s:extends"));
    xml_.writeAttribute(QStringLiteral("type"), QStringLiteral("rs:rowbase"));
    xml_.writeEndElement();
    xml_.writeEndElement();
}

void TRowsetFileWriter::WriteRow(const TSqlRows& rows) {
    // Values are fetched by position, so the rows must have the columns given to the constructor,
    // in that order. NULL is expressed by leaving the attribute out, which keeps it apart from a
    // value whose text is empty.
    xml_.writeEmptyElement(QStringLiteral("z:row"));
    for (size_t i = 0; i < columns_.size(); ++i) {
        const TSqlValue& value = rows.Value(int(i));
        if (!value.IsNull())
            xml_.writeAttribute(QStringLiteral("c%1").arg(i), AttributeText(value));
    }
}

void TRowsetFileWriter::Finish() {
    // Closes all elements still open. The error test must come before the commit, so that a
    // document that could not be written in full is not committed.
    xml_.writeEndDocument();
    if (xml_.hasError())
        throw EFileError(Translate(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden."))
                             .arg(fileName_));
    file_.Commit();
}

// Reads the rows to their end, so the caller has none left. If reading or writing raises, Finish
// is not reached and nothing is committed. A result without rows still gives a file with its
// schema.
void RecordRows(TSqlRows& rows, const QString& fileName) {
    TRowsetFileWriter writer(fileName, rows.Columns());
    while (rows.Next())
        writer.WriteRow(rows);
    writer.Finish();
}

TRowsetFileRows::TRowsetFileRows(const QString& fileName) : fileName_(fileName) {
    // Tested before opening so that a missing file gets a message of its own.
    if (!FileNameTaken(fileName))
        throw EFileError(
            Translate(QStringLiteral("Die Datei %1 wurde nicht gefunden.")).arg(fileName));
    OpenRegularFile(file_, fileName, TFileAccess::read, TLinkAtName::refuse);
    xml_.setDevice(&file_);
    ReadSchema();
    // Must follow ReadSchema, which finds out how many columns there are.
    values_.resize(columns_.size());
}

// Never returns; callers rely on that and go on without a check of their own. Both arguments go
// into one arg() call, so a %2 within the file name is not taken for a placeholder.
void TRowsetFileRows::RaiseBroken(const QString& what) const {
    throw EFileError(Translate(QStringLiteral("Die Datei %1 ist keine gültige Aufzeichnung: %2"))
                         .arg(fileName_, what));
}

void TRowsetFileRows::ReadSchema() {
    while (!xml_.atEnd()) {
        xml_.readNext();
        if (!xml_.isStartElement())
            continue;
        // Elements are compared with their prefix, so a file must use s: and rs: literally.
        if (xml_.qualifiedName() == u"s:AttributeType")
            ReadColumn();
        else if (xml_.qualifiedName() == u"rs:data")
            return;
    }
    // The loop also ends when the XML is malformed; without a parser error the message names the
    // element that was not found.
    RaiseBroken(xml_.hasError() ? xml_.errorString() : QStringLiteral("rs:data"));
}

void TRowsetFileRows::ReadColumn() {
    const QXmlStreamAttributes attributes = xml_.attributes();
    const QString attributeName = attributes.value(QStringLiteral("name")).toString();
    // Without rs:name the attribute's own name serves as the column name.
    const QString columnName = attributes.hasAttribute(QStringLiteral("rs:name"))
                                   ? attributes.value(QStringLiteral("rs:name")).toString()
                                   : attributeName;
    // Stays in force when the column has no s:datatype child.
    TSqlFieldType type = TSqlFieldType::ftString;
    while (xml_.readNextStartElement()) {
        if (xml_.qualifiedName() == u"s:datatype") {
            const QXmlStreamAttributes datatype = xml_.attributes();
            const QStringView typeName = datatype.value(QStringLiteral("dt:type"));
            const std::optional<TSqlFieldType> known = TypeFromName(typeName);
            if (!known)
                RaiseBroken(typeName.toString());
            type = *known;
        }
        // Moves to the end of the child, so that the loop sees the direct children only and stops
        // at the end of s:AttributeType.
        xml_.skipCurrentElement();
    }
    // Both lists grow together: an index found in attributeNames_ is used for columns_ and values_
    // too.
    attributeNames_.push_back(attributeName);
    columns_.push_back({columnName, type});
}

// The attributes of a row come in column order, NULLs left out: the search starts at the column
// after the last one found, so that a row costs O(columns).
size_t TRowsetFileRows::ColumnOfAttribute(QStringView name, size_t expected) const {
    const size_t count = attributeNames_.size();
    for (size_t step = 0; step < count; ++step) {
        // The remainder wraps the search round to the first column. With four columns and a row
        // holding c0 and c3, the search for c3 starts at 1 and finds it in the third step. Without
        // columns the loop does not run, so there is no division by zero.
        const size_t i = (expected + step) % count;
        if (attributeNames_[i] == name)
            return i;
    }
    // The column count means not found, and Next skips such an attribute.
    return count;
}

bool TRowsetFileRows::Next() {
    while (!atEnd_) {
        const QXmlStreamReader::TokenType token = xml_.readNext();
        // A document that breaks off early ends here with an error, so it is not mistaken for a
        // shorter result.
        if (token == QXmlStreamReader::Invalid)
            RaiseBroken(xml_.errorString());
        if (token == QXmlStreamReader::EndElement && xml_.qualifiedName() == u"rs:data") {
            // Remembered so that further calls return false without touching the parser.
            atEnd_ = true;
            break;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        // values_ is reused from row to row, so without this reset a column left out as NULL would
        // keep the value of the row before.
        for (size_t i = 0; i < columns_.size(); ++i)
            values_[i] = TSqlValue::Null(columns_[i].type);
        const QXmlStreamAttributes attributes = xml_.attributes();
        size_t expected = 0;
        for (const QXmlStreamAttribute& attribute : attributes) {
            const size_t i = ColumnOfAttribute(attribute.name(), expected);
            if (i == columns_.size())
                continue;
            // May equal the column count after the last column; ColumnOfAttribute then wraps to 0.
            expected = i + 1;
            if (!ParseAttribute(columns_[i].type, attribute.value(), values_[i]))
                RaiseBroken(attribute.value().toString());
        }
        return true;
    }
    return false;
}
