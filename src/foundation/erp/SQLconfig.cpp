#include "foundation/erp/SQLconfig.h"

#include "foundation/clock.h"
#include "foundation/erp/navisionStatementDefaults.h"
#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/files/systemHelpers.h"
#include "foundation/helpFunctions.h"
#include "foundation/text/codepage1252.h"
#include "foundation/text/translate.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cassert>
#include <optional>

namespace {

// A line whose first four characters are this mark heads a section of a statement file; the
// rest of the line names the section.
const QString sectionMark = QStringLiteral("*++*");
const QString versionPrefix = QStringLiteral("Version=");

// The section names of the NAV file, in the order in which TviewerNavisionSQLs declares (and
// so creates) its statements, which is also the order of the file.
const QStringList& NavisionSectionNames() {
    static const QStringList names = [] {
        QStringList sections;
        for (const TNavisionStatementDefault& statement : NavisionStatementDefaults())
            sections.append(QString::fromUtf8(statement.section));
        return sections;
    }();
    return names;
}

// The section names of the IVS ERP file, in declaration order of TviewerIVSERPSQLs.
const QStringList& IVSERPSectionNames() {
    static const QStringList names{
        QStringLiteral("Order"),    QStringLiteral("AG"),       QStringLiteral("Customer"),
        QStringLiteral("Resource"), QStringLiteral("UpdateAG"), QStringLiteral("ExportAG"),
    };
    return names;
}

bool ContainsPlaceholder(const QStringList& lines, const QString& placeholder) {
    return std::any_of(lines.cbegin(), lines.cend(), [&placeholder](const QString& line) {
        return line.contains(placeholder, Qt::CaseSensitive);
    });
}

// Replaces every occurrence of the placeholder, case-sensitively. The value is built only when
// the lines use the placeholder, so that a name of the settings is checked (NameForSQL) only
// where it goes into SQL text, and a set whose statements do without it works whatever the
// setting holds.
template <class BuildValue>
void ReplacePlaceholder(QStringList& lines, const QString& placeholder, BuildValue buildValue) {
    if (!ContainsPlaceholder(lines, placeholder))
        return;
    const QString value = buildValue();
    for (QString& line : lines)
        line.replace(placeholder, value, Qt::CaseSensitive);
}

// --- Reading and writing statement files ------------------------------------------------------

bool IsSectionHeader(const QString& line) {
    return line.startsWith(sectionMark);
}

QString ReadErrorMessage(const QString& filename, const QString& reason) {
    return Translate(QStringLiteral("Die SQL-Abfragen konnten nicht aus der Datei %s gelesen "
                                    "werden."))
               .replace(QStringLiteral("%s"), filename) +
           QStringLiteral("\n\n") + reason;
}

// The lines of a statement file, or nothing when the file does not exist. Raises EFileError
// naming the file when it cannot be read or holds no text.
std::optional<QStringList> LoadStatementFile(const QString& filename) {
    const QString path = LocalPath(filename);
    if (!QFileInfo::exists(path))
        return std::nullopt;
    try {
        QStringList lines;
        LoadAnsiTextFile(lines, filename, sideFileMaxBytes, TLinkAtName::refuse);
        // A NUL character marks a binary file, not a statement file.
        for (const QString& line : std::as_const(lines))
            if (line.contains(QChar(u'\0')))
                throw EFileError(Translate(QStringLiteral("Die Datei ist keine Textdatei.")));
        return lines;
    } catch (const EViewerError& error) {
        throw EFileError(ReadErrorMessage(filename, error.Message()));
    }
}

// Writes the lines in the 8-bit code page. A text that the code page cannot hold (a name in
// another script) would come back with "?" in its place, so that file is written as UTF-8
// with byte-order mark instead, which the reader recognises.
void SaveStatementFile(const TStringListNoBOM& lines, const QString& filename) {
    const QString text = lines.join(u'\n');
    if (DecodeCp1252(EncodeCp1252(text)) == text)
        lines.SaveToFile(filename, TTextEncoding::Ansi);
    else
        lines.SaveToFile(filename, TTextEncoding::UTF8, true);
}

// Gives the statement the lines from `first` up to the next section header or the end, and
// returns the position after them. When `first` is the end (the header was the last line),
// the statement keeps its text.
qsizetype ReadSection(TviewerSQLBase& statement, const QStringList& lines, qsizetype first) {
    if (first >= lines.size())
        return first;
    qsizetype end = first;
    while (end < lines.size() && !IsSectionHeader(lines[end]))
        ++end;
    statement.SetLines(lines.mid(first, end - first));
    return end;
}

// Reads the sections from line `from` on into the statements of the same position as their
// names. Lines outside sections and sections of unknown names are passed over; statements
// without a section keep their text. Linear in the lines; each header is looked up among the
// set's few names.
void ReadStatementSections(const QStringList& lines, qsizetype from,
                           const QStringList& sectionNames,
                           const std::vector<TviewerSQL*>& statements) {
    assert(std::ssize(statements) == sectionNames.size());
    qsizetype i = from;
    while (i < lines.size()) {
        const QString& line = lines[i++];
        if (!IsSectionHeader(line))
            continue;
        const qsizetype index = sectionNames.indexOf(line.mid(sectionMark.size()));
        if (index >= 0)
            i = ReadSection(*statements[std::size_t(index)], lines, i);
    }
}

void AppendSections(TStringListNoBOM& lines, const QStringList& sectionNames,
                    const std::vector<TviewerSQL*>& statements) {
    assert(std::ssize(statements) == sectionNames.size());
    for (std::size_t i = 0; i < statements.size(); ++i) {
        lines.append(sectionMark + sectionNames[qsizetype(i)]);
        lines.append(statements[i]->Lines());
    }
}

// The file of a set with a single statement: its lines up to the first section header.
void ReadSingleStatementFile(TviewerSQLBase& statement, const QString& filename) {
    if (const auto lines = LoadStatementFile(filename))
        ReadSection(statement, *lines, 0);
}

// The statement's lines followed by a closing section header.
void SaveSingleStatementFile(const TviewerSQLBase& statement, const QString& filename) {
    TStringListNoBOM lines(statement.Lines());
    lines.append(sectionMark);
    SaveStatementFile(lines, filename);
}

} // namespace

// --- Statements ---------------------------------------------------------------------------------

TviewerSQLBase::~TviewerSQLBase() = default;

TviewerSQL::TviewerSQL(TviewerSQLs* aOwner, const QString& aDebugFilename)
    : owner(aOwner), fDebugFilename(aDebugFilename) {
    if (owner)
        owner->allQueries.push_back(this);
}

void TviewerSQL::ReplaceExport(QStringList& expList) const {
    if (!owner) {
        expList = Lines();
        return;
    }
    // A replay run reads the query's result from a file; the list keeps what the run put in.
    if (owner->debugMode == TviewerSQLDebugMode::vsdDebugImport)
        return;
    expList = Lines();
    ReplacePlaceholder(expList, QStringLiteral("%db"),
                       [this] { return owner->DatabaseNameForSQL(); });
}

TviewerMandantBasedSQL::TviewerMandantBasedSQL(TviewerMandantBasedSQLs* aOwner,
                                               const QString& aDebugFilename)
    : TviewerSQL(aOwner, aDebugFilename) {}

void TviewerMandantBasedSQL::ReplaceExport(QStringList& expList) const {
    TviewerSQL::ReplaceExport(expList);
    if (const auto* set = OwnerAs<TviewerMandantBasedSQLs>())
        ReplacePlaceholder(expList, QStringLiteral("%man"),
                           [set] { return set->MandantNameForSQL(); });
}

TviewerNavisionSQL::TviewerNavisionSQL(TviewerNavisionSQLs* aOwner, const QString& aDebugFilename)
    : TviewerMandantBasedSQL(aOwner, aDebugFilename) {}

void TviewerNavisionSQL::ReplaceExport(QStringList& expList) const {
    TviewerMandantBasedSQL::ReplaceExport(expList);
    // pastDays is a number, so the text is always a date.
    if (const auto* set = OwnerAs<TviewerNavisionSQLs>())
        ReplacePlaceholder(expList, QStringLiteral("%days"), [set] {
            return QDateFromDateTime(Now() - set->pastDays).toString(QStringLiteral("yyyy-MM-dd"));
        });
}

TviewerIVSSQL::TviewerIVSSQL(TviewerIVSSQLs* aOwner, const QString& aDebugFilename)
    : TviewerSQL(aOwner, aDebugFilename) {}

void TviewerIVSSQL::ReplaceExport(QStringList& expList) const {
    TviewerSQL::ReplaceExport(expList);
    if (const auto* set = OwnerAs<TviewerIVSSQLs>())
        ReplacePlaceholder(expList, QStringLiteral("%view"),
                           [set] { return NameForSQL(set->ViewName, QStringLiteral("%view")); });
}

TviewerIVSERPSQL::TviewerIVSERPSQL(TviewerIVSERPSQLs* aOwner, const QString& aDebugFilename)
    : TviewerSQL(aOwner, aDebugFilename) {}

void TviewerIVSERPSQL::ReplaceExport(QStringList& expList) const {
    TviewerSQL::ReplaceExport(expList);
    if (const auto* set = OwnerAs<TviewerIVSERPSQLs>())
        ReplacePlaceholder(expList, QStringLiteral("%exportTable"), [set] {
            return NameForSQL(set->ExportTable, QStringLiteral("%exportTable"));
        });
}

// --- Statement sets ---------------------------------------------------------------------------

TviewerSQLs::~TviewerSQLs() = default;

QString TviewerSQLs::DatabaseNameForSQL() const {
    return NameForSQL(DatabaseName, QStringLiteral("%db"));
}

QString TviewerMandantBasedSQLs::MandantNameForSQL() const {
    return NameForSQL(MandantName, QStringLiteral("%man"));
}

// --- Further NAV companies ----------------------------------------------------------------------

QString TviewerNavisionAlternateMandant::WriteToString() const {
    return QStringLiteral("serverName:") + ServerName + QStringLiteral(";databaseName:") +
           DatabaseName + QStringLiteral(";mandantName:") + MandantName;
}

void TviewerNavisionAlternateMandant::ReadFromString(const QString& AconfigString) {
    const QStringList parts = SplitToArray(AconfigString, QStringLiteral(";"));
    for (const QString& part : parts) {
        // Cut at the first ":" only, so that a server with a port ("host:1433") reads back.
        const QStringList nameAndValue = SplitToArray(part, QStringLiteral(":"), true);
        if (nameAndValue.size() != 2)
            continue;
        const QString& name = nameAndValue[0];
        const QString& value = nameAndValue[1];
        if (name == u"serverName")
            ServerName = value;
        else if (name == u"databaseName")
            DatabaseName = value;
        else if (name == u"mandantName")
            MandantName = value;
    }
}

TviewerNavisionAlternateMandant&
TviewerNavisionAlternateMandantList::AddFromString(const QString& AconfigString) {
    TviewerNavisionAlternateMandant& entry = Add();
    entry.ReadFromString(AconfigString);
    return entry;
}

TviewerNavisionAlternateMandant& TviewerNavisionAlternateMandantList::Add() {
    return *items_.emplace_back(std::make_unique<TviewerNavisionAlternateMandant>());
}

// --- NAV set ------------------------------------------------------------------------------------

TviewerNavisionSQLs::TviewerNavisionSQLs() : configVersion(ExeFileVersion()) {
    DatabaseName = QStringLiteral("Navision");
}

void TviewerNavisionSQLs::Init() {
    const auto defaults = NavisionStatementDefaults();
    assert(defaults.size() == allQueries.size());
    for (std::size_t i = 0; i < allQueries.size(); ++i)
        allQueries[i]->SetLines(QString::fromUtf8(defaults[i].text).split(u'\n'));
}

void TviewerNavisionSQLs::ReadFromFile(const QString& filename) {
    const auto lines = LoadStatementFile(filename);
    if (!lines)
        return;
    if (!lines->isEmpty() && lines->first().startsWith(versionPrefix))
        configVersion = lines->first().mid(versionPrefix.size());
    fConfigFilename = filename;
    ReadStatementSections(*lines, 1, NavisionSectionNames(), allQueries);
}

void TviewerNavisionSQLs::SaveToFile(const QString& filename) {
    TStringListNoBOM lines{versionPrefix + ExeFileVersion()};
    AppendSections(lines, NavisionSectionNames(), allQueries);
    SaveStatementFile(lines, filename);
    fConfigFilename = filename;
}

bool TviewerNavisionSQLs::SetAlternativeMandant(int Aindex) {
    if (Aindex < 0 || Aindex >= altMandantList.Count())
        return false;
    const TviewerNavisionAlternateMandant& entry = altMandantList.Items(Aindex);
    ServerName = entry.ServerName;
    DatabaseName = entry.DatabaseName;
    MandantName = entry.MandantName;
    currentAltMandant = Aindex;
    return true;
}

// --- IVS shop-floor set -------------------------------------------------------------------------

TviewerIVSSQLs::TviewerIVSSQLs() {
    authType = TviewerAuthType::vatSavePw;
    Username = QStringLiteral("vorlix");
    Password = QStringLiteral("kobalt7");
}

void TviewerIVSSQLs::Init() {
    BDEview.SetLines({
        QStringLiteral("SET DATEFORMAT ymd"),
        QStringLiteral("SELECT * FROM [%db].dbo.[%view]"),
        QStringLiteral("WHERE DATE>='%date'"),
        QStringLiteral("ORDER BY REFABASID, DATE"),
    });
}

void TviewerIVSSQLs::ReadFromFile(const QString& filename) {
    ReadSingleStatementFile(BDEview, filename);
}

void TviewerIVSSQLs::SaveToFile(const QString& filename) const {
    SaveSingleStatementFile(BDEview, filename);
}

// --- Digizeit set -------------------------------------------------------------------------------

void TviewerDigizeitSQLs::Init() {
    BDEquery.SetLines({
        QStringLiteral("SET dateformat ymd"),
        QStringLiteral("SELECT [Entry No_]"),
        QStringLiteral(",3 as ProdOrderStatus"),
        QStringLiteral(",[Prod_ Order No_]"),
        QStringLiteral(",10000 as RoutingRefNo"),
        QStringLiteral(",[Routing No_]"),
        QStringLiteral(",[Operation No_]"),
        QStringLiteral(",[Personnel Number]"),
        QStringLiteral(",[Day]"),
        QStringLiteral(",[Starting Time]"),
        QStringLiteral(",[Ending Time]"),
        QStringLiteral(",[Setup Time]"),
        QStringLiteral(",[Run Time]"),
        QStringLiteral(",[Quantity]"),
        QStringLiteral(",[Scrap Quantity]"),
        QStringLiteral(",[Operation Status]"),
        QStringLiteral(",[Date of Transfer MC]"),
        QStringLiteral("FROM [%db].[dbo].[%man$Interface DZ to MC Flow]"),
        QStringLiteral("WHERE [Date of Transfer MC]>='%date'"),
    });
}

void TviewerDigizeitSQLs::ReadFromFile(const QString& filename) {
    ReadSingleStatementFile(BDEquery, filename);
}

void TviewerDigizeitSQLs::SaveToFile(const QString& filename) const {
    SaveSingleStatementFile(BDEquery, filename);
}

// --- IVS ERP set --------------------------------------------------------------------------------

void TviewerIVSERPSQLs::Init() {
    Order.SetLines({
        QStringLiteral("SELECT [I_ORDERID]"),
        QStringLiteral(",[N_CLIENTNR]"),
        QStringLiteral(",[S_PATTERNNR]"),
        QStringLiteral(",[S_NAME]"),
        QStringLiteral(",[S_SHORTNAME]"),
        QStringLiteral(",[F_QUANTITY]"),
        QStringLiteral(",[S_QUANTUNIT]"),
        QStringLiteral(",[I_CUSTOMERID]"),
        QStringLiteral(",[S_ITEMNR]"),
        QStringLiteral(",[D_ORDERDATE]"),
        QStringLiteral(",[D_DELIVERYDATE]"),
        QStringLiteral(",[B_FINISHED]"),
        QStringLiteral(",[F_TARGETTIME]"),
        QStringLiteral(",[N_TIMEUNIT]"),
        QStringLiteral(",[F_UNITPERTARGET]"),
        QStringLiteral("FROM [%db].[dbo].[ORDER_D]"),
        QStringLiteral("WHERE ([B_FINISHED]<1)"),
    });
    AG.SetLines({
        QStringLiteral("SELECT [I_OPSEQUENCEID]"),
        QStringLiteral(",[N_CLIENTNR]"),
        QStringLiteral(",[I_ORDERID]"),
        QStringLiteral(",[N_POSITION]"),
        QStringLiteral(",[I_MACHINEID]"),
        QStringLiteral(",[S_REFNR]"),
        QStringLiteral(",[S_NAME]"),
        QStringLiteral(",[F_TARGETQUANTITY]"),
        QStringLiteral(",[S_QUANTUNIT]"),
        QStringLiteral(",[F_TARGETTIME]"),
        QStringLiteral(",[N_TIMEUNIT]"),
        QStringLiteral(",[F_UNITPERTARGET]"),
        QStringLiteral(",[F_SETUPTIME]"),
        QStringLiteral(",[D_START]"),
        QStringLiteral(",[D_END]"),
        QStringLiteral(",[D_FIRSTBOOKING]"),
        QStringLiteral(",0"),
        QStringLiteral(",[D_LASTBOOKING]"),
        QStringLiteral(",[B_FINISHED]"),
        QStringLiteral("FROM [%db].[dbo].[OPSEQUENCE_D]"),
        QStringLiteral("WHERE ([B_FINISHED]<1)"),
        QStringLiteral("ORDER BY [N_POSITION]"),
    });
    Customer.SetLines({
        QStringLiteral("SELECT [I_CUSTOMERID]"),
        QStringLiteral(",[N_CLIENTNR]"),
        QStringLiteral(",[S_PATTERNNR]"),
        QStringLiteral(",[S_NAME]"),
        QStringLiteral(",[S_SHORTNAME]"),
        QStringLiteral("FROM [%db].[dbo].[CUSTOMER_D]"),
    });
    Resource.SetLines({
        QStringLiteral("SELECT [I_MACHINEID]"),
        QStringLiteral(",[N_CLIENTNR]"),
        QStringLiteral(",[S_PATTERNNR]"),
        QStringLiteral(",[S_NAME]"),
        QStringLiteral(",[S_SHORTNAME]"),
        QStringLiteral(",1 as KapaAnzahl"),
        QStringLiteral("FROM [%db].[dbo].[MACHINE_D]"),
    });
    UpdateAG.SetLines({
        QStringLiteral("SELECT OPSEQUENCEID"),
        QStringLiteral(",START"),
        QStringLiteral(",MACHINEID"),
        QStringLiteral(",TARGETTIME"),
        QStringLiteral(",SETUPTIME"),
        QStringLiteral("FROM [%db].[dbo].[%exportTable]"),
    });
    ExportAG.SetLines({
        QStringLiteral("SET DATEFORMAT ymd"),
        QStringLiteral("INSERT INTO [%db].[dbo].[%exportTable]"),
        QStringLiteral("(OPSEQUENCEID, ABASID, START, END,"),
        QStringLiteral("MACHINEID, ABASMACHINEID, MACHINEGROUPATTERN,"),
        QStringLiteral("TARGETTIME, SETUPTIME)"),
        QStringLiteral("VALUES (:originalID, :erpID, :startTime, :stopTime,"),
        QStringLiteral(":resID, :erpResID, :resGroupID,"),
        QStringLiteral(":procTime, :setupTime)"),
    });
}

void TviewerIVSERPSQLs::ReadFromFile(const QString& filename) {
    if (const auto lines = LoadStatementFile(filename))
        ReadStatementSections(*lines, 0, IVSERPSectionNames(), allQueries);
}

void TviewerIVSERPSQLs::SaveToFile(const QString& filename) const {
    TStringListNoBOM lines;
    AppendSections(lines, IVSERPSectionNames(), allQueries);
    SaveStatementFile(lines, filename);
}

// --- Helpers ------------------------------------------------------------------------------------

QString NameForSQL(const QString& name, const QString& placeholder) {
    // Letters of every script, digits, blanks and the punctuation of company names. Nothing
    // that ends a bracketed name or a quoted text ("]", "'"), separates statements (";"), opens
    // a comment ("--", "/*") or is itself a placeholder ("%").
    static const QRegularExpression plainName(
        QRegularExpression::anchoredPattern(QStringLiteral("(?!.*--)[\\p{L}\\p{N} .,_&()+#-]*")));
    if (!plainName.match(name).hasMatch())
        throw EViewerError(
            Translate(QStringLiteral("Der Wert \"%1\" kann nicht für %2 in die SQL-Abfragen "
                                     "eingesetzt werden: Erlaubt sind nur Buchstaben, Ziffern, "
                                     "Leerzeichen und die Zeichen . , _ - & ( ) + #, aber keine "
                                     "zwei Bindestriche hintereinander."))
                .arg(name, placeholder));
    return QString(name).replace(u'.', u'_');
}

int NavDateFormulaToDays(const QString& formula) {
    if (formula.size() < 2)
        return 0;
    int daysPerUnit = 0;
    switch (formula.back().unicode()) {
    case 2:
        daysPerUnit = 1;
        break;
    case 4:
        daysPerUnit = 7;
        break;
    case 5:
        daysPerUnit = 30;
        break;
    case 7:
        daysPerUnit = 365;
        break;
    default:
        return 0;
    }
    return formula.chopped(1).toInt() * daysPerUnit;
}

// The clause keywords are compared case-sensitively, as the statements have always been
// written in upper case: a "where" in lower case is not found and gets a second WHERE clause.
void AddWhereCondition(QStringList& lines, const QString& condition) {
    // The last clause of each kind wins: the outer clauses close a statement, after those of
    // its sub-selects.
    qsizetype whereLine = -1;
    qsizetype orderByLine = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString text = lines[i].trimmed();
        if (text.startsWith(u"WHERE"))
            whereLine = i;
        else if (text.startsWith(u"ORDER BY"))
            orderByLine = i;
    }
    if (whereLine < 0) {
        lines.insert(orderByLine < 0 ? lines.size() : orderByLine,
                     QStringLiteral("WHERE ") + condition);
        return;
    }
    lines.insert(whereLine, QStringLiteral("WHERE (") + condition + u')');
    QString& oldWhere = lines[whereLine + 1];
    oldWhere = QStringLiteral("     AND (") + oldWhere.trimmed().mid(6);
    // The bracket closes the old condition: before the ORDER BY clause that follows it, else at
    // the statement's end. An ORDER BY before the WHERE line (of a sub-select) gives no place
    // for it.
    const qsizetype closingLine = orderByLine > whereLine ? orderByLine : lines.size() - 1;
    lines[closingLine] += u')';
}
