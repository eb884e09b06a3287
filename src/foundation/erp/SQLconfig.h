#pragma once
// The SQL statements that the program sends to outside SQL Server databases (Dynamics NAV, the
// IVS ERP database, the IVS and Digizeit shop-floor databases), grouped into one statement set
// per database, and the side files in which the sets keep their statements. The settings
// object owns the four sets; the connections and importers take a statement's text through
// ReplaceExport, which fills in the set's placeholders.
//
// Statement files are written in the 8-bit code page with CR LF line ends, or as UTF-8 with
// byte-order mark when a statement holds characters that the code page lacks; reading honours
// a byte-order mark.

#include "foundation/erp/navConnection.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// --- Statements -----------------------------------------------------------------------------

// The lines of one SQL statement, one line of SQL per entry. Also the base of the abas query
// statement. Statements belong to their set and are never copied.
class TviewerSQLBase {
public:
    TviewerSQLBase() = default;
    TviewerSQLBase(const TviewerSQLBase&) = delete;
    TviewerSQLBase& operator=(const TviewerSQLBase&) = delete;
    virtual ~TviewerSQLBase();

    const QStringList& Lines() const { return lines_; }
    void SetLines(const QStringList& lines) { lines_ = lines; }
    void Add(const QString& line) { lines_.append(line); }
    void Clear() { lines_.clear(); }
    bool IsEmpty() const { return lines_.isEmpty(); }
    qsizetype Count() const { return lines_.size(); }
    // The lines joined by "\n", the text a query is opened with.
    QString Text() const { return lines_.join(u'\n'); }

private:
    QStringList lines_;
};

class TviewerSQLs;
class TviewerMandantBasedSQLs;
class TviewerNavisionSQLs;
class TviewerIVSSQLs;
class TviewerIVSERPSQLs;

// A statement of a set. Its text reaches a query only through ReplaceExport, which replaces the
// placeholders of the statement's class with the set's values. Each subclass takes an owner of
// the set class that holds its placeholders' values.
class TviewerSQL : public TviewerSQLBase {
public:
    // An empty statement; with an owner it is appended to the owner's allQueries. The record
    // file name is the base name of the file that record/replay runs use for its result.
    TviewerSQL(TviewerSQLs* aOwner, const QString& aDebugFilename);

    // Writes the statement's text into expList with "%db" replaced by the owner's DatabaseName
    // (dots turned into "_"). In a replay run (debugMode vsdDebugImport) expList keeps its
    // content; the placeholders of the subclasses are still replaced in it. Every replacement
    // is case-sensitive and replaces all occurrences. Without an owner the text is copied with
    // its placeholders, as there are no values to put in. A name that cannot stand in SQL text
    // raises (NameForSQL), for the placeholders that the text uses.
    virtual void ReplaceExport(QStringList& expList) const;

    TviewerSQLs* const owner;
    const QString fDebugFilename;

protected:
    // The owner as the set class the subclass's constructor demanded.
    template <class TSet> const TSet* OwnerAs() const { return static_cast<const TSet*>(owner); }
};

// A statement whose tables carry the company name: also replaces "%man".
class TviewerMandantBasedSQL : public TviewerSQL {
public:
    TviewerMandantBasedSQL(TviewerMandantBasedSQLs* aOwner, const QString& aDebugFilename);
    void ReplaceExport(QStringList& expList) const override;
};

// A NAV statement: also replaces "%days" by the first day of the reading window, today minus
// the set's pastDays, as "yyyy-mm-dd".
class TviewerNavisionSQL : public TviewerMandantBasedSQL {
public:
    TviewerNavisionSQL(TviewerNavisionSQLs* aOwner, const QString& aDebugFilename);
    void ReplaceExport(QStringList& expList) const override;
};

// The IVS shop-floor statement: also replaces "%view".
class TviewerIVSSQL : public TviewerSQL {
public:
    TviewerIVSSQL(TviewerIVSSQLs* aOwner, const QString& aDebugFilename);
    void ReplaceExport(QStringList& expList) const override;
};

// An IVS ERP statement: also replaces "%exportTable".
class TviewerIVSERPSQL : public TviewerSQL {
public:
    TviewerIVSERPSQL(TviewerIVSERPSQLs* aOwner, const QString& aDebugFilename);
    void ReplaceExport(QStringList& expList) const override;
};

// --- Statement sets -------------------------------------------------------------------------

// How a set logs in to its SQL Server. Stored by ordinal: the order is the settings format.
enum class TviewerAuthType {
    vatWindows,   // the current user's system login
    vatAlwaysAsk, // ask for user and password at every connection
    vatSavePw     // the stored user and password
};

// Whether queries run normally, record their results to files, or replay recorded results.
enum class TviewerSQLDebugMode { vsdOff, vsdDebugExport, vsdDebugImport };

// Connection values of one outside database and the statements that query it. A set owns its
// statements (in its own fields); allQueries lists them in creation order without owning them.
class TviewerSQLs {
public:
    TviewerSQLs() = default;
    TviewerSQLs(const TviewerSQLs&) = delete;
    TviewerSQLs& operator=(const TviewerSQLs&) = delete;
    virtual ~TviewerSQLs();

    // The replacement of "%db": DatabaseName with every "." turned into "_"; raises as
    // NameForSQL.
    QString DatabaseNameForSQL() const;

    QString ServerName;
    QString DatabaseName;
    QString Username;
    QString Password;
    TviewerSQLDebugMode debugMode = TviewerSQLDebugMode::vsdOff;
    std::vector<TviewerSQL*> allQueries;
};

// A set on Microsoft SQL Server.
class TviewerMSSQLs : public TviewerSQLs {
public:
    TviewerAuthType authType = TviewerAuthType::vatWindows;
};

// A set whose tables are named per company.
class TviewerMandantBasedSQLs : public TviewerMSSQLs {
public:
    // The replacement of "%man": MandantName with every "." turned into "_"; raises as
    // NameForSQL.
    QString MandantNameForSQL() const;

    QString MandantName;
};

// One further NAV company of a multi-company plan.
class TviewerNavisionAlternateMandant {
public:
    // "serverName:<server>;databaseName:<database>;mandantName:<company>". The format has no
    // escapes: a value holding ";" or ":" does not read back; the editors refuse those.
    QString WriteToString() const;
    // Takes the values of "serverName", "databaseName" and "mandantName" from a text in the
    // format above, names and values trimmed; other names and parts without ":" are ignored.
    void ReadFromString(const QString& AconfigString);

    QString ServerName;
    QString DatabaseName;
    QString MandantName;
};

class TviewerNavisionAlternateMandantList {
public:
    // Appends one company read from its text (TviewerNavisionAlternateMandant::ReadFromString).
    TviewerNavisionAlternateMandant& AddFromString(const QString& AconfigString);
    TviewerNavisionAlternateMandant& Add();
    int Count() const { return int(items_.size()); }
    TviewerNavisionAlternateMandant& Items(int index) const { return *items_.at(index); }
    void Clear() { items_.clear(); }

private:
    std::vector<std::unique_ptr<TviewerNavisionAlternateMandant>> items_;
};

// The Dynamics NAV set: 45 statements kept in the statement file "vorlixSQL.qmf", one section
// per statement, after a version line.
class TviewerNavisionSQLs : public TviewerMandantBasedSQLs {
public:
    TviewerNavisionSQLs();

    // Puts the built-in text into every statement (navisionStatementDefaults.cpp).
    void Init();
    // Reads the statements of the sections found in the file; statements without a section
    // keep their text, and a missing file changes nothing. Raises EFileError naming the file
    // when it cannot be read or is no text.
    void ReadFromFile(const QString& filename);
    // Writes the version line and all 45 sections; raises EFileError.
    void SaveToFile(const QString& filename);
    // Switches server, database and company to entry Aindex of altMandantList; false for an
    // index outside the list, which changes nothing.
    bool SetAlternativeMandant(int Aindex);
    // The configured server, database and company.
    TviewerNavConnection Connection() const { return {ServerName, DatabaseName, MandantName}; }
    QString fConfigFilename;

    TviewerNavisionSQL Order{this, QStringLiteral("Orders")};
    TviewerNavisionSQL AG{this, QStringLiteral("Operations")};
    TviewerNavisionSQL Customer{this, QStringLiteral("Customers")};
    TviewerNavisionSQL Department{this, QStringLiteral("Departments")};
    TviewerNavisionSQL ResourcesWorkCenter{this, QStringLiteral("ResourceWorkCenters")};
    TviewerNavisionSQL ResourcesMachineCenter{this, QStringLiteral("ResourceMachineCenters")};
    TviewerNavisionSQL Calendar{this, QStringLiteral("Calendar")};
    TviewerNavisionSQL Holiday{this, QStringLiteral("Holiday")};
    TviewerNavisionSQL OrderDependency{this, QStringLiteral("OrderDependency")};
    TviewerNavisionSQL SetupCode{this, QStringLiteral("SetupCode")};
    TviewerNavisionSQL SalesOrders{this, QStringLiteral("SalesOrders")};
    TviewerNavisionSQL PurchaseProposal{this, QStringLiteral("PurchaseProposal")};
    TviewerNavisionSQL PurchaseOrder{this, QStringLiteral("PurchaseOrders")};
    TviewerNavisionSQL MachState{this, QStringLiteral("MachineStatus")};
    TviewerNavisionSQL MachStateChange{this, QStringLiteral("MachineStatusChange")};
    TviewerNavisionSQL ToolUsage{this, QStringLiteral("ToolUsage")};
    TviewerNavisionSQL PrioNumbers{this, QStringLiteral("PrioNumbers")};
    TviewerNavisionSQL Output{this, QStringLiteral("Output")};
    TviewerNavisionSQL ItemCategory{this, QStringLiteral("ItemCategories")};
    TviewerNavisionSQL Item{this, QStringLiteral("Items")};
    TviewerNavisionSQL CalendarEntry{this, QStringLiteral("CalendarEntries")};
    TviewerNavisionSQL RoutingHeader{this, QStringLiteral("RoutingHeader")};
    TviewerNavisionSQL BOMheader{this, QStringLiteral("BOMheader")};
    TviewerNavisionSQL RecipeHeader{this, QStringLiteral("RecipeHeader")};
    TviewerNavisionSQL AltRes{this, QStringLiteral("AlternativeResources")};
    TviewerNavisionSQL ByProducts{this, QStringLiteral("ByProducts")};
    TviewerNavisionSQL OrderStatus{this, QStringLiteral("OrderStatus")};
    TviewerNavisionSQL SetupMatrix{this, QStringLiteral("SetupMatrix")};
    TviewerNavisionSQL Stock{this, QStringLiteral("Stock")};
    TviewerNavisionSQL OrderComponents{this, QStringLiteral("OrderComponents")};
    TviewerNavisionSQL FormCombinationResource{this, QStringLiteral("FormCombinationResource")};
    // The record file name has always lacked the "r"; recorded runs depend on it.
    TviewerNavisionSQL FormCombinationAlternative{this,
                                                  QStringLiteral("FormCombinationAltenative")};
    TviewerNavisionSQL FormCombinationMachinePermission{
        this, QStringLiteral("FormCombinationMachinePermission")};
    TviewerNavisionSQL FormCombinationAlternativeMachine{
        this, QStringLiteral("FormCombinationAlternativeMachine")};
    TviewerNavisionSQL Job{this, QStringLiteral("Jobs")};
    TviewerNavisionSQL JobStructureHead{this, QStringLiteral("JobStructureHeaders")};
    TviewerNavisionSQL JobStructure{this, QStringLiteral("JobStructureLines")};
    TviewerNavisionSQL JobResourceGroup{this, QStringLiteral("JobResourceGroup")};
    TviewerNavisionSQL JobResource{this, QStringLiteral("JobResource")};
    TviewerNavisionSQL JobCalendarEntry{this, QStringLiteral("JobCalendarEntry")};
    TviewerNavisionSQL JobStatus{this, QStringLiteral("JobStatus")};
    TviewerNavisionSQL JobRelateFA{this, QStringLiteral("JobRelateFA")};
    TviewerNavisionSQL JobRelateSalesSupply{this, QStringLiteral("JobRelateSalesSupply")};
    TviewerNavisionSQL JobRelation{this, QStringLiteral("JobRelation")};
    TviewerNavisionSQL JobFAFA{this, QStringLiteral("JobFAFA")};

    QString ExportTable = QStringLiteral("Adv_ Planning Import");
    QString ExportOrderDatesTable = QStringLiteral("Adv_ Plan_ Update Doc_ Dates");
    QString InteractiveTable;
    int InteractiveTime = 5;
    int InteractiveRepeat = 3;
    int pastDays = 100;
    // The version of the program that wrote the statement file last read, else the running
    // program's version.
    QString configVersion;
    bool useMultimandant = false;
    int currentAltMandant = 0;
    TviewerNavisionAlternateMandantList altMandantList;
};

// The IVS shop-floor set: one view of bookings, kept in "vorlixIVS.qmf".
class TviewerIVSSQLs : public TviewerMSSQLs {
public:
    TviewerIVSSQLs();

    void Init();
    // The statement from the file's first line up to the first "*++*" line; a missing file
    // changes nothing. Raises EFileError naming the file when it cannot be read or is no text.
    void ReadFromFile(const QString& filename);
    // The statement's lines and a closing "*++*" line; raises EFileError.
    void SaveToFile(const QString& filename) const;

    TviewerIVSSQL BDEview{this, QStringLiteral("BDEview")};
    int maxPrevDays = 10;
    QString ViewName = QStringLiteral("BDE_Buchungen");
};

// The Digizeit shop-floor set: one query of bookings, kept in "vorlixDigizeit.qmf".
class TviewerDigizeitSQLs : public TviewerMandantBasedSQLs {
public:
    void Init();
    // As TviewerIVSSQLs::ReadFromFile and SaveToFile.
    void ReadFromFile(const QString& filename);
    void SaveToFile(const QString& filename) const;

    TviewerMandantBasedSQL BDEquery{this, QStringLiteral("BDEquery")};
    int maxPrevDays = 10;
    QString orderSep = QStringLiteral("#");
};

// The IVS ERP set: orders, operations, customers and resources, and the export of the plan,
// kept in "vorlixERPIVS.qmf" with one section per statement.
class TviewerIVSERPSQLs : public TviewerMSSQLs {
public:
    void Init();
    // As TviewerNavisionSQLs::ReadFromFile, without a version line.
    void ReadFromFile(const QString& filename);
    void SaveToFile(const QString& filename) const;

    TviewerIVSERPSQL Order{this, QStringLiteral("Orders")};
    TviewerIVSERPSQL AG{this, QStringLiteral("Operations")};
    TviewerIVSERPSQL Customer{this, QStringLiteral("Customers")};
    TviewerIVSERPSQL Resource{this, QStringLiteral("Resources")};
    TviewerIVSERPSQL UpdateAG{this, QStringLiteral("UpdateAG")};
    TviewerIVSERPSQL ExportAG{this, QStringLiteral("ExportAG")};
    QString ExportTable = QStringLiteral("VORLIX_RESULT");
};

// --- Helpers --------------------------------------------------------------------------------

// The text that stands in SQL for a database, company, view or table name of the settings or the
// command line: the name with every "." turned into "_". These names are put into the statement
// text, in brackets or quotes, as SQL Server cannot take them as bound values; so a name with a
// character that could end its brackets or quotes or start a comment raises EViewerError with
// the German message naming the value and the placeholder it was meant for.
QString NameForSQL(const QString& name, const QString& placeholder);

// --- Helpers of the NAV readers -------------------------------------------------------------

// Days of a NAV date formula as the database stores it: the number before the last character
// times the unit the last character's code names (2 day, 4 week, 5 month, 7 year); 0 for any
// other unit, a text shorter than two characters or no number.
int NavDateFormulaToDays(const QString& formula);

// Adds a condition to the WHERE clause of a statement held as lines, or adds a WHERE clause.
void AddWhereCondition(QStringList& lines, const QString& condition);
