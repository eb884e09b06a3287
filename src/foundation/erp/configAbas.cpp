/*
 * Keeps the definitions of what is imported from abas: EDP queries, SQL statements and a list of
 * EDP client entries. Both query sets create one object per import kind that has an abas query and
 * index the objects by kind. Saving lets each object append its section to one list of lines;
 * loading walks the lines and hands each known section to its object, which moves the shared line
 * index on. A file that cannot be read or written raises EFileError. The client entries have a
 * one-line text form instead.
 */
#include "foundation/erp/configAbas.h"

#include "foundation/clock.h"
#include "foundation/erp/abasStandardQueries.h"
#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/settings/iniFile.h"
#include "foundation/text/translate.h"

#include <QFileInfo>
#include <algorithm>

namespace {

// --- Section files ----------------------------------------------------------------------------
// Both query files consist of sections: a head "[<kind's identifier name>]", then "key=value"
// lines up to an empty line, the next head or the end of the file.

QString FlagText(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// Anything but the exact text "1" is false, also "true" or an empty text.
bool FlagFromText(const QString& text) {
    return text == u"1";
}

QString SectionHead(TviewerImportQuery kind) {
    return u'[' + ImportQueryName(kind) + u']';
}

// A line of SQL that begins with "[" is not mistaken for a head, because it is stored behind
// "line=", as in "line=[id],".
bool IsSectionHead(const QString& line) {
    return line.startsWith(u'[');
}

// Calls take(key, value) for every line of the section starting at index that holds a "=",
// the key trimmed, the value as it stands after the first "="; index ends at the line that
// ended the section.
template <class Take> void ReadSectionEntries(const QStringList& lines, int& index, Take take) {
    // On a head the index stays put, so that ReadSections finds the head again as its next line.
    for (; index < lines.size(); ++index) {
        const QString& line = lines[index];
        if (line.isEmpty() || IsSectionHead(line))
            return;
        // Splitting at the first "=" keeps later ones in the value: "condition=such=KALSTD" gives
        // the key "condition" and the value "such=KALSTD".
        const qsizetype equals = line.indexOf(u'=');
        if (equals >= 0)
            take(line.left(equals).trimmed(), line.mid(equals + 1));
    }
}

// Hands every section of a kind that has an item to that item's ReadFromStringList; other
// lines and sections are passed over. O(lines).
template <class Item>
void ReadSections(const QStringList& lines, const std::array<Item*, ImportQueryCount>& byKind) {
    int index = 0;
    while (index < lines.size()) {
        // Moving past the line before looking at it puts index on the section's first entry when
        // the item takes over, and makes the loop advance even if the item reads nothing.
        const QString& line = lines[index++];
        if (!IsSectionHead(line))
            continue;
        const std::optional<TviewerImportQuery> kind = ImportQueryFromName(IniSectionName(line));
        // The item is null for a name that is no import kind and for a kind without an abas query.
        // The lines of such a section are then passed over one by one, as none of them is a head.
        if (Item* item = kind ? byKind[ImportQueryOrdinal(*kind)] : nullptr)
            item->ReadFromStringList(lines, index);
    }
}

QString SectionFileErrorMessage(const char* germanText, const QString& fileName,
                                const QString& reason) {
    return Translate(QString::fromUtf8(germanText)).arg(fileName) + QStringLiteral("\n\n") + reason;
}

QStringList LoadSectionFile(const QString& fileName, const char* readErrorText) {
    QStringList lines;
    try {
        // Both calls share the try block, so a failure of either is reported with the same
        // message, which names the file.
        LoadUtf8TextFile(lines, fileName, sideFileMaxBytes, TLinkAtName::refuse);
        RequireDecodedUtf8(lines);
    } catch (const EViewerError& error) {
        throw EFileError(SectionFileErrorMessage(readErrorText, fileName, error.Message()));
    }
    return lines;
}

void SaveSectionFile(const TStringListNoBOM& lines, const QString& fileName,
                     const char* writeErrorText) {
    try {
        lines.SaveToFile(fileName, TTextEncoding::UTF8, true);
    } catch (const EViewerError& error) {
        throw EFileError(SectionFileErrorMessage(writeErrorText, fileName, error.Message()));
    }
}

bool FileExists(const QString& fileName) {
    return QFileInfo::exists(LocalPath(fileName));
}

// --- EDP output lines ---------------------------------------------------------------------

constexpr int edpLineTypeCount = 3;

// The ordinal is the file format, so the enum's order must stay as it is. The range is checked
// before the cast: "2" is the highest accepted value, while "3", "-1" and "x" give nullopt.
std::optional<TviewerEDPLineType> EDPLineTypeFromText(const QString& text) {
    bool isNumber = false;
    const int ordinal = text.toInt(&isNumber);
    if (!isNumber || ordinal < 0 || ordinal >= edpLineTypeCount)
        return std::nullopt;
    return static_cast<TviewerEDPLineType>(ordinal);
}

} // namespace

// --- TviewerConfigEDPLine -------------------------------------------------------------------

QString TviewerConfigEDPLine::ToString() const {
    // The separator "#" within content and headline is escaped, because FromString splits at it
    // first. A line with content "nummer", no headline, type ordinal 0 and output on becomes
    // "content:nummer#headline:#lineType:0#wantOutput:1".
    return QStringLiteral("content:") + EscapeHashSeparator(content) +
           QStringLiteral("#headline:") + EscapeHashSeparator(headline) +
           QStringLiteral("#lineType:") + QString::number(static_cast<int>(lineType)) +
           QStringLiteral("#wantOutput:") + FlagText(wantOutput);
}

std::optional<TviewerConfigEDPLine> TviewerConfigEDPLine::FromString(const QString& aStr) {
    // Parts may come in any order; one that is absent leaves the member's initial value, and
    // unknown keys are ignored.
    TviewerConfigEDPLine line;
    for (const QString& part : SplitToArray(aStr, QStringLiteral("#"))) {
        const QStringList keyValue = SplitToArray(part, QStringLiteral(":"), true);
        if (keyValue.size() < 2)
            continue;
        const QString& key = keyValue[0];
        const QString& value = keyValue[1];
        if (key == u"content") {
            line.content = UnescapeHashSeparator(value);
        } else if (key == u"headline") {
            line.headline = UnescapeHashSeparator(value);
        } else if (key == u"lineType") {
            const std::optional<TviewerEDPLineType> type = EDPLineTypeFromText(value);
            // A line without a usable type is given up as a whole: its content could not be told
            // apart as field, constant or expression.
            if (!type)
                return std::nullopt;
            line.lineType = *type;
        } else if (key == u"wantOutput") {
            line.wantOutput = FlagFromText(value);
        }
    }
    return line;
}

// --- TviewerConfigEDPQuery ------------------------------------------------------------------

void TviewerConfigEDPQuery::AddLine(TviewerEDPLineType aType, const QString& aHeadLine,
                                    const QString& aContent, bool aOutput) {
    lines_.push_back({aType, aHeadLine, aContent, aOutput});
}

// Starts a new definition dated now. The lines are emptied, so calls of AddLine must come after
// this one.
void TviewerConfigEDPQuery::SetValues(const QString& aDatabase, const QString& aGroup,
                                      const QString& aCondition, const QString& aKey, bool aEnabled,
                                      bool aTable, bool aDiff) {
    database = aDatabase;
    group = aGroup;
    condition = aCondition;
    key = aKey;
    enabled = aEnabled;
    QueryTable = aTable;
    UseDiffImport = aDiff;
    ConfigDate = Now();
    lines_.clear();
}

// ConfigDate keeps its value here, unlike in SetValues.
void TviewerConfigEDPQuery::ResetValues() {
    enabled = false;
    database.clear();
    group.clear();
    condition.clear();
    key.clear();
    QueryTable = false;
    UseDiffImport = false;
    lines_.clear();
}

// Every key is written, also with an empty value, and the closing empty line ends the section for
// the reader. The lines keep their order, as expressions address them by position.
void TviewerConfigEDPQuery::AddToStringList(QStringList& aStrList) const {
    aStrList.append(SectionHead(whichQuery));
    aStrList.append(QStringLiteral("ConfigDate=") + DateTimeToTimestamp(ConfigDate));
    aStrList.append(QStringLiteral("enabled=") + FlagText(enabled));
    aStrList.append(QStringLiteral("database=") + database);
    aStrList.append(QStringLiteral("group=") + group);
    aStrList.append(QStringLiteral("key=") + key);
    aStrList.append(QStringLiteral("condition=") + condition);
    aStrList.append(QStringLiteral("QueryTable=") + FlagText(QueryTable));
    aStrList.append(QStringLiteral("UseDiffImport=") + FlagText(UseDiffImport));
    for (const TviewerConfigEDPLine& line : lines_)
        aStrList.append(QStringLiteral("line=") + line.ToString());
    aStrList.append(QString());
}

void TviewerConfigEDPQuery::ReadFromStringList(const QStringList& aStrList, int& aLineIndex) {
    // Only the lines are emptied here; a key that the section lacks keeps its present value, which
    // is why TviewerConfigEDP resets all queries before reading.
    lines_.clear();
    ReadSectionEntries(aStrList, aLineIndex, [this](const QString& entryKey, const QString& value) {
        ReadValue(entryKey, value.trimmed());
    });
}

void TviewerConfigEDPQuery::ReadValue(const QString& aKey, const QString& aValue) {
    if (aKey == u"ConfigDate") {
        try {
            ConfigDate = TimestampToDateTime(aValue);
        } catch (const EConvertError&) {
            WarnSkipped(QStringLiteral("EDP-Abfrage %1: Der Zeitstempel \"%2\" ist ungültig und "
                                       "wird übergangen."),
                        aValue);
        }
    } else if (aKey == u"enabled") {
        enabled = FlagFromText(aValue);
    } else if (aKey == u"database") {
        database = aValue;
    } else if (aKey == u"group") {
        group = aValue;
    } else if (aKey == u"key") {
        key = aValue;
    } else if (aKey == u"condition") {
        condition = aValue;
    } else if (aKey == u"QueryTable") {
        QueryTable = FlagFromText(aValue);
    } else if (aKey == u"UseDiffImport") {
        UseDiffImport = FlagFromText(aValue);
    } else if (aKey == u"line") {
        if (std::optional<TviewerConfigEDPLine> line = TviewerConfigEDPLine::FromString(aValue))
            lines_.push_back(std::move(*line));
        else
            WarnSkipped(QStringLiteral("EDP-Abfrage %1: Die Zeile \"%2\" hat einen ungültigen "
                                       "Zeilentyp und wird übergangen."),
                        aValue);
    }
}

// A hand-edited file loses only the value that cannot be read, not the user's whole set.
void TviewerConfigEDPQuery::WarnSkipped(const QString& germanText, const QString& value) const {
    // Both values go into a single arg call, which fills %1 and %2 in one pass; a "%1" inside the
    // skipped value is therefore not replaced.
    viewerLog().AddMessageWarn(Translate(germanText).arg(ImportQueryName(whichQuery), value),
                               TviewerLogComponent::vlcImport, germanText);
}

// --- TviewerConfigEDP -----------------------------------------------------------------------

namespace {

void ApplyStandardQuery(TviewerConfigEDPQuery& query, const TEDPStandardQuery& standard) {
    // SetValues wants the condition before the key, the reverse of their order in
    // TEDPStandardQuery; both are texts, so swapped arguments would still compile.
    query.SetValues(QString::fromUtf8(standard.database), QString::fromUtf8(standard.group),
                    QString::fromUtf8(standard.condition), QString::fromUtf8(standard.key), true,
                    standard.queryTable, standard.diffImport);
    for (const TEDPStandardLine& line : standard.lines)
        query.AddLine(line.type, QString(), QString::fromUtf8(line.content), line.wantOutput);
}

} // namespace

TviewerConfigEDP::TviewerConfigEDP() {
    for (const TviewerImportQuery kind : allImportQueries) {
        if (!HasAbasQuery(kind))
            continue;
        queries_.push_back(std::make_unique<TviewerConfigEDPQuery>(this, kind));
        // byKind_ holds bare pointers to objects that queries_ owns. They survive growth of the
        // vector, as only the unique_ptrs move, not the queries.
        byKind_[ImportQueryOrdinal(kind)] = queries_.back().get();
    }
}

void TviewerConfigEDP::ResetAllQueries() {
    for (const auto& query : queries_)
        query->ResetValues();
}

void TviewerConfigEDP::InitAbasStandard() {
    ResetAllQueries();
    for (const TEDPStandardQuery& standard : AbasStandardQueries())
        ApplyStandardQuery(*GetQuery(standard.kind), standard);
}

void TviewerConfigEDP::InitVorlixStandard() {
    // Must come first, as it resets every query, the additions included.
    InitAbasStandard();
    for (const TEDPStandardQuery& standard : VorlixStandardAdditions())
        ApplyStandardQuery(*GetQuery(standard.kind), standard);
    // The abas standard reads the capacity amendments without a condition. This one has to be set
    // after the standard is applied, which would otherwise overwrite it.
    GetQuery(TviewerImportQuery::viqCapacityAmendment)->condition =
        QString::fromUtf8(vorlixCapacityAmendmentCondition);
}

void TviewerConfigEDP::ReadFromFile(const QString& aFilename) {
    if (!FileExists(aFilename)) {
        // Without a file the set does not stay as it is but becomes the abas standard, without the
        // vorlix additions.
        InitAbasStandard();
        return;
    }
    const QStringList lines = LoadSectionFile(
        aFilename, "Die EDP-Abfragen konnten nicht aus der Datei %1 gelesen werden.");
    // Reset only after the file has been loaded: if LoadSectionFile raises, the present queries
    // stay untouched. Queries without a section in the file end up disabled and empty.
    ResetAllQueries();
    ReadSections(lines, byKind_);
}

void TviewerConfigEDP::SaveToFile(const QString& aFilename) const {
    TStringListNoBOM lines;
    for (const auto& query : queries_)
        query->AddToStringList(lines);
    SaveSectionFile(lines, aFilename,
                    "Die EDP-Abfragen konnten nicht in die Datei %1 geschrieben werden.");
}

// --- TviewerAbasSQL -------------------------------------------------------------------------

void TviewerAbasSQL::AddToStringList(QStringList& aStrList) const {
    // An empty line of the statement is written as "line=", which is not an empty line of the
    // file, so it does not end the section.
    aStrList.append(SectionHead(fWhichQuery));
    aStrList.append(QStringLiteral("enabled=") + FlagText(enabled));
    for (const QString& line : Lines())
        aStrList.append(QStringLiteral("line=") + line);
    aStrList.append(QString());
}

// Statement lines are taken as they stand after "=", so that their indentation survives.
void TviewerAbasSQL::ReadFromStringList(const QStringList& aStrList, int& aLineIndex) {
    Clear();
    ReadSectionEntries(aStrList, aLineIndex, [this](const QString& key, const QString& value) {
        if (key == u"enabled")
            enabled = FlagFromText(value.trimmed());
        else if (key == u"line")
            Add(value);
    });
}

// --- TviewerAbasSQLs ------------------------------------------------------------------------

TviewerAbasSQLs::TviewerAbasSQLs() {
    for (const TviewerImportQuery kind : allImportQueries) {
        if (!HasAbasQuery(kind))
            continue;
        statements_.push_back(std::make_unique<TviewerAbasSQL>(this, kind));
        byKind_[ImportQueryOrdinal(kind)] = statements_.back().get();
    }
}

void TviewerAbasSQLs::InitAbasStandard() {
    for (const auto& statement : statements_) {
        statement->enabled = false;
        statement->Clear();
    }
}

void TviewerAbasSQLs::ReadFromFile(const QString& aFilename) {
    if (!FileExists(aFilename))
        return;
    const QStringList lines = LoadSectionFile(
        aFilename, "Die SQL-Abfragen konnten nicht aus der Datei %1 gelesen werden.");
    // No reset comes first, unlike in the EDP set, so a statement whose section is absent keeps
    // its text and its enabled state.
    ReadSections(lines, byKind_);
}

void TviewerAbasSQLs::SaveToFile(const QString& aFilename) const {
    TStringListNoBOM lines;
    for (const auto& statement : statements_)
        statement->AddToStringList(lines);
    SaveSectionFile(lines, aFilename,
                    "Die SQL-Abfragen konnten nicht in die Datei %1 geschrieben werden.");
}

// --- TedpConfMultiClient --------------------------------------------------------------------

namespace {

constexpr int defaultEDPPort = 6550;

// The text fields of an entry by their key in the text form.
struct TMultiClientTextField {
    const char16_t* key;
    QString TedpConfMultiClient::*field;
};

// Port is absent because it is the one number. A further text field needs its entry here and also
// its place in WriteToString and RoundTrips.
constexpr std::array<TMultiClientTextField, 6> multiClientTextFields{{
    {u"Path", &TedpConfMultiClient::Path},
    {u"Server", &TedpConfMultiClient::Server},
    {u"Client", &TedpConfMultiClient::Client},
    {u"Password", &TedpConfMultiClient::Password},
    {u"runguiClient", &TedpConfMultiClient::runguiClient},
    {u"runguiDDE", &TedpConfMultiClient::runguiDDE},
}};

void ReadMultiClientValue(TedpConfMultiClient& client, const QString& key, const QString& value) {
    if (key == u"Port") {
        bool isNumber = false;
        const int port = value.toInt(&isNumber);
        // A text that is no integer gives the default port; an entry without any "Port" keeps the
        // member's initial value instead.
        client.Port = isNumber ? port : defaultEDPPort;
        return;
    }
    const auto field =
        std::find_if(multiClientTextFields.begin(), multiClientTextFields.end(),
                     [&key](const TMultiClientTextField& f) { return key == QStringView(f.key); });
    if (field != multiClientTextFields.end())
        client.*(field->field) = value;
}

} // namespace

// The separators ";" and "*" are not escaped, so an entry is sure to read back unchanged only if
// RoundTrips holds.
QString TedpConfMultiClient::WriteToString() const {
    return QStringLiteral("Path*") + Path + QStringLiteral(";Server*") + Server +
           QStringLiteral(";Port*") + QString::number(Port) + QStringLiteral(";Client*") + Client +
           QStringLiteral(";Password*") + Password + QStringLiteral(";runguiClient*") +
           runguiClient + QStringLiteral(";runguiDDE*") + runguiDDE;
}

bool TedpConfMultiClient::RoundTrips() const {
    // Port is left out, as its digits can hold neither separator. A Client of "a*b" fails, since
    // AddFromString would take only the "a".
    for (const QString* value : {&Path, &Server, &Client, &Password, &runguiClient, &runguiDDE}) {
        if (value->contains(u';') || value->contains(u'*') || *value != value->trimmed())
            return false;
    }
    return true;
}

// --- TedpConfMultiClientList ----------------------------------------------------------------

TedpConfMultiClient& TedpConfMultiClientList::AddFromString(const QString& aStr) {
    auto client = std::make_unique<TedpConfMultiClient>();
    for (const QString& part : SplitToArray(aStr, QStringLiteral(";"))) {
        const QStringList pieces = SplitToArray(part, QStringLiteral("*"));
        if (pieces.size() >= 2)
            ReadMultiClientValue(*client, pieces[0], pieces[1]);
    }
    return Add(std::move(client));
}

TedpConfMultiClient& TedpConfMultiClientList::Add(std::unique_ptr<TedpConfMultiClient> client) {
    // The entries live on the heap, so a reference handed out earlier stays valid while the list
    // grows.
    clients_.push_back(std::move(client));
    return *clients_.back();
}

TedpConfMultiClient* TedpConfMultiClientList::GetByPath(const QString& aFullPath) const {
    const auto found = std::find_if(clients_.begin(), clients_.end(), [&aFullPath](const auto& c) {
        // An empty Path has to be excluded because every text contains the empty one. The first
        // match in list order wins: with "erp" before "erp/test", the path "/erp/test/x" yields
        // the "erp" entry.
        return !c->Path.isEmpty() && aFullPath.contains(c->Path, Qt::CaseSensitive);
    });
    return found == clients_.end() ? nullptr : found->get();
}
