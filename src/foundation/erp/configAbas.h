#pragma once
// The abas query configuration that the settings object owns: the EDP query definitions with
// their query file, the SQL statements for the abas PostgreSQL database with their statement
// file, and the list of abas client installations from which the program's folder picks the
// EDP connection. The readers of the abas interface take their queries from here.

#include "foundation/dateTime.h"
#include "foundation/defaultedComparison.h"
#include "foundation/erp/SQLconfig.h"
#include "foundation/erp/importQuery.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <vector>

// --- EDP query definitions ------------------------------------------------------------------

// What an output line of an EDP query stands for. Stored by ordinal in the query file.
enum class TviewerEDPLineType {
    velField,     // an EDP field requested from abas
    velConstant,  // a fixed text
    velExpression // an expression over the record's lines ("$10*3600")
};

// One output line of an EDP query, in column order of the interface's record.
class TviewerConfigEDPLine {
public:
    // The value of a "line=" entry of the query file:
    // "content:<content>#headline:<headline>#lineType:<0..2>#wantOutput:<1|0>". A part is cut
    // at its first ":", so a ":" in a value stays; "#" (and "%") in content and headline are
    // escaped as "%23" (and "%25"), which files without them read as before.
    QString ToString() const;
    // Reads the parts of a "line=" value, each cut at its first ":"; missing parts keep the
    // defaults. None when the line type is no number or no type.
    static std::optional<TviewerConfigEDPLine> FromString(const QString& aStr);

    friend bool operator==(const TviewerConfigEDPLine&,
                           const TviewerConfigEDPLine&) VIEWER_DEFAULTED_COMPARISON;

    TviewerEDPLineType lineType = TviewerEDPLineType::velField;
    QString headline;       // column name in the interface's head line
    QString content;        // EDP field name, constant text or expression
    bool wantOutput = true; // false: the line only feeds expressions
};

class TviewerConfigEDP;

// The EDP query of one query kind: which database and group, which selection, which sort key
// and which output lines. A fresh query is disabled, empty and has no lines.
class TviewerConfigEDPQuery {
public:
    TviewerConfigEDPQuery(TviewerConfigEDP* aSetOwner, TviewerImportQuery aSetQuery)
        : owner(aSetOwner), whichQuery(aSetQuery) {}
    TviewerConfigEDPQuery(const TviewerConfigEDPQuery&) = delete;
    TviewerConfigEDPQuery& operator=(const TviewerConfigEDPQuery&) = delete;

    void AddLine(TviewerEDPLineType aType, const QString& aHeadLine, const QString& aContent,
                 bool aOutput);
    // A new definition: sets the values, renews ConfigDate and deletes all lines.
    void SetValues(const QString& aDatabase, const QString& aGroup, const QString& aCondition,
                   const QString& aKey, bool aEnabled, bool aTable, bool aDiff);
    // Disabled, empty values, no lines; ConfigDate stays.
    void ResetValues();

    // Appends the query's section of the query file: head, values, lines, one empty line.
    void AddToStringList(QStringList& aStrList) const;
    // Reads the query's section starting at aLineIndex, the line after the section head, and
    // leaves aLineIndex at the line that ended the section (an empty line, the next section
    // head, or the end of the list). The old lines are deleted first. A line whose type is
    // unreadable is skipped with a warning, and so is a time stamp that is no time stamp.
    void ReadFromStringList(const QStringList& aStrList, int& aLineIndex);

    QString GetQueryCaption() const { return ImportQueryCaption(whichQuery); }

    const std::vector<TviewerConfigEDPLine>& Lines() const { return lines_; }
    void SetLines(std::vector<TviewerConfigEDPLine> lines) { lines_ = std::move(lines); }

    TviewerConfigEDP* const owner;
    const TviewerImportQuery whichQuery;
    bool enabled = false;
    QString database;           // abas database number or name
    QString group;              // group number or name
    bool QueryTable = false;    // query table rows instead of the head part
    bool UseDiffImport = false; // differential import
    QString condition;          // EDP selection criterion
    QString key;                // sort key
    // Last change of the definition; the differential import starts afresh when it differs.
    TDateTime ConfigDate = 0;

private:
    void ReadValue(const QString& aKey, const QString& aValue);
    void WarnSkipped(const QString& germanText, const QString& value) const;

    std::vector<TviewerConfigEDPLine> lines_;
};

// The EDP query definitions, one per query kind that has an abas query, in enumeration order.
class TviewerConfigEDP {
public:
    TviewerConfigEDP();
    TviewerConfigEDP(const TviewerConfigEDP&) = delete;
    TviewerConfigEDP& operator=(const TviewerConfigEDP&) = delete;

    int Count() const { return static_cast<int>(queries_.size()); }
    TviewerConfigEDPQuery& Items(int index) const { return *queries_.at(index); }
    // The query of the kind; none for the kinds without an abas query. O(1).
    TviewerConfigEDPQuery* GetQuery(TviewerImportQuery aWhichQuery) const {
        return byKind_[ImportQueryOrdinal(aWhichQuery)];
    }

    void ResetAllQueries();
    // The abas standard definitions; every other query reset.
    void InitAbasStandard();
    // The abas standard extended by the shift-plan queries of the vorlix interface.
    void InitVorlixStandard();

    // Reads the query file (UTF-8, a byte-order mark is skipped). A missing file gives the
    // abas standard. Otherwise every query is reset and takes what its section holds; sections
    // of unknown kinds or of kinds without a query are passed over. Raises EFileError naming
    // the file, with the object unchanged, when the file cannot be read or is no UTF-8 text.
    void ReadFromFile(const QString& aFilename);
    // Writes every query's section, UTF-8 with byte-order mark, replacing the file once it is
    // written completely; raises EFileError naming the file.
    void SaveToFile(const QString& aFilename) const;

private:
    std::vector<std::unique_ptr<TviewerConfigEDPQuery>> queries_;
    std::array<TviewerConfigEDPQuery*, ImportQueryCount> byKind_{};
};

// --- SQL statements for the abas PostgreSQL database ----------------------------------------

class TviewerAbasSQLs;

// The statement of one query kind; its result columns are the record's columns.
class TviewerAbasSQL : public TviewerSQLBase {
public:
    TviewerAbasSQL(TviewerAbasSQLs* aSetOwner, TviewerImportQuery aSetQuery)
        : owner(aSetOwner), fWhichQuery(aSetQuery) {}

    // Appends the statement's section of the statement file: head, flag, one "line=" per
    // statement line, one empty line.
    void AddToStringList(QStringList& aStrList) const;
    // Reads the statement's section as TviewerConfigEDPQuery::ReadFromStringList does.
    void ReadFromStringList(const QStringList& aStrList, int& aLineIndex);

    QString GetQueryCaption() const { return ImportQueryCaption(fWhichQuery); }
    TviewerImportQuery WhichQuery() const { return fWhichQuery; }

    TviewerAbasSQLs* const owner;
    bool enabled = false;

private:
    const TviewerImportQuery fWhichQuery;
};

// The statements, one per query kind that has an abas query, in enumeration order. There are
// no built-in statements.
class TviewerAbasSQLs {
public:
    TviewerAbasSQLs();
    TviewerAbasSQLs(const TviewerAbasSQLs&) = delete;
    TviewerAbasSQLs& operator=(const TviewerAbasSQLs&) = delete;

    int Count() const { return static_cast<int>(statements_.size()); }
    TviewerAbasSQL& Items(int index) const { return *statements_.at(index); }
    // The statement of the kind; none for the kinds without an abas query. O(1).
    TviewerAbasSQL* GetQuery(TviewerImportQuery aWhichQuery) const {
        return byKind_[ImportQueryOrdinal(aWhichQuery)];
    }

    // Both standards are the empty set: every statement disabled and without lines.
    void InitAbasStandard();
    void InitVorlixStandard() { InitAbasStandard(); }

    // Reads the statement file (UTF-8, a byte-order mark is skipped) when it exists: the
    // statements that have a section in the file take it, the others keep what they had; a
    // missing file changes nothing. Raises EFileError naming the file, with the set unchanged,
    // when the file cannot be read or is no UTF-8 text.
    void ReadFromFile(const QString& aFilename);
    // Writes every statement's section, UTF-8 with byte-order mark, replacing the file once it
    // is written completely; raises EFileError naming the file.
    void SaveToFile(const QString& aFilename) const;

private:
    std::vector<std::unique_ptr<TviewerAbasSQL>> statements_;
    std::array<TviewerAbasSQL*, ImportQueryCount> byKind_{};
};

// --- abas client installations --------------------------------------------------------------

// The EDP connection of one abas client: it applies when the program's path contains Path.
class TedpConfMultiClient {
public:
    // "Path*<Path>;Server*<Server>;Port*<Port>;Client*<Client>;Password*<Password>;
    // runguiClient*<runguiClient>;runguiDDE*<runguiDDE>" (one line). The format has no
    // escapes: a value holding ";" or "*", or blanks at its ends, does not read back unchanged;
    // the editor refuses such values.
    QString WriteToString() const;
    // Whether every value reads back unchanged from the text form: none holds ";" or "*" or
    // blanks at its ends.
    bool RoundTrips() const;

    QString Path;                           // text to look for in the program's path
    QString Server;                         // EDP server
    int Port = 6550;                        // EDP port
    QString Client = QStringLiteral("erp"); // EDP client name
    QString Password;                       // EDP password
    QString runguiClient;                   // client name for calls of the abas user interface
    QString runguiDDE;                      // DDE service name of the abas user interface
};

// The abas client installations, in the order of the configuration file.
class TedpConfMultiClientList {
public:
    // Appends one entry read from its text form (TedpConfMultiClient::WriteToString): keys
    // compared exactly, unknown keys and parts without "*" passed over, a Port that is no whole
    // number gives 6550, missing keys keep the defaults.
    TedpConfMultiClient& AddFromString(const QString& aStr);
    TedpConfMultiClient& Add(std::unique_ptr<TedpConfMultiClient> client);
    void Clear() { clients_.clear(); }

    int Count() const { return static_cast<int>(clients_.size()); }
    TedpConfMultiClient& Items(int index) const { return *clients_.at(index); }

    // The first entry whose non-empty Path occurs in aFullPath (case-sensitive), else none.
    TedpConfMultiClient* GetByPath(const QString& aFullPath) const;

private:
    std::vector<std::unique_ptr<TedpConfMultiClient>> clients_;
};
