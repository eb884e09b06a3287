/*
 * Loads a plan from the IVS database, or from recorded results, into the data set. ImportIVSSQL
 * settles the login, empties the data set, connects and then reads customers, resources, orders
 * and operations through one shared query. That order matters: each reader sorts its list by key
 * at the end, and later readers resolve their references by looking keys up there. An optional
 * update then overrides start, resource and times of operations already read. The finishing steps
 * link and date the orders and work out the resources' time spans.
 */
#include "erp/ivs/importIVS.h"

#include "data/base/dataGeneric.h"
#include "data/base/dataSort.h"
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "erp/ivs/ivsStatements.h"
#include "erp/sql/mssqlConnection.h"
#include "erp/sql/vorlixADOQuery.h"
#include "foundation/clock.h"
#include "foundation/colors.h"
#include "foundation/files/systemHelpers.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

#include <QFileInfo>
#include <cmath>

namespace {

// Column n of the current row, counted from 1 as the statements are documented.
const TSqlValue& Col(const TSqlRows& row, int n) {
    return row.Value(n - 1);
}

// The columns that customers, resources and orders share: key 1, number 3, name 4, short
// name 5 (column 2, the IVS client, is not read).
template <class TEntity> void ReadKeyAndNames(TEntity& entity, const TSqlRows& row) {
    // Column 3 is taken as text, so leading zeros in a number survive.
    entity.originalID = Col(row, 1).AsString();
    entity.Nummer = Col(row, 3).AsString();
    entity.name = Col(row, 4).AsString();
    entity.kurzname = Col(row, 5).AsString();
}

// A first booking on or before this day (18 February 1982) is no booking.
constexpr TDateTime firstBookingFloor = 30000;

// Einzelzeit in days from the target time, its unit (0 hours, 1 minutes, 2 hundredths of an
// hour, else days) and the units the target time is for.
double UnitTimeInDays(double targetTime, int timeUnit, double unitsPerTarget) {
    // A target time of 30 with unit 1 for 10 units gives 30 / 1440 / 10 days, which is 3 minutes a
    // unit.
    double days = targetTime;
    switch (timeUnit) {
    case 0:
        days /= 24;
        break;
    case 1:
        days /= 1440;
        break;
    case 2:
        // 24 hours of 100 hundredths each.
        days /= 2400;
        break;
    default:
        break;
    }
    // A count of zero or less cannot divide, so the target time then counts for one unit.
    return unitsPerTarget > 0 ? days / unitsPerTarget : days;
}

} // namespace

TviewerSqlDebug IVSDebugFromFile(int mode, const QString& fileName) {
    TviewerSqlDebug debug;
    // Checked before the cast, so a mode outside 1 and 2 leaves recording and replay off.
    if (mode < 1 || mode > 2)
        return debug;
    debug.mode = TviewerSQLDebugMode(mode);
    const QFileInfo file(fileName);
    // A bare file name is tested for separately because absolutePath would resolve it against the
    // current working directory, not the program's folder.
    debug.folder =
        fileName.contains(u'/') || fileName.contains(u'\\') ? file.absolutePath() : ExeFolder();
    // "run.T1.esd" gives "T1". A name without a dot has no second part, and value(1) then returns
    // an empty string instead of failing.
    debug.timestamp = file.fileName().split(u'.').value(1);
    // A recording without a time stamp in the name chosen gets the moment it starts.
    if (debug.timestamp.isEmpty() && debug.mode == TviewerSQLDebugMode::vsdDebugExport)
        debug.timestamp = DateTimeToTimestamp(Now());
    return debug;
}

TviewerIVSImport::TviewerIVSImport(TviewerData& data, const TConfig& config, TSqlAccess access,
                                   TviewerSqlDebug debug)
    : data_(data), config_(config), access_(access), debug_(std::move(debug)) {}

// Returns false only for a cancelled login, before Begin has touched the data set. Later failures
// come as exceptions, with the data set already emptied and perhaps partly filled.
bool TviewerIVSImport::ImportIVSSQL() {
    // The login is asked before the data set is emptied, so that a cancelled login keeps the
    // plan. A replay reads only files: it needs no login.
    std::optional<TOdbcLogin> login;
    if (debug_.mode != TviewerSQLDebugMode::vsdDebugImport) {
        login = MSSQLlogin(*config_.ERPIVSSQL, access_.loginPrompt);
        if (!login) {
            viewerLog().AddMessageInfo(MSSQLloginCancelledText(config_.ERPIVSSQL->ServerName));
            return false;
        }
    }
    Begin();
    if (login)
        Connect(*login);
    // A replay skips Connect, so on a first run the query is given a null connection and takes its
    // rows from the files. query_ is declared after connection_ and is thus destroyed before the
    // connection it points to.
    query_ = std::make_unique<TvorlixADOQuery>(connection_.get());
    query_->SetDebugMode(debug_.mode, debug_.folder, QStringLiteral("esd"), debug_.timestamp);
    ReadCustomers();
    if (config_.ERPIVSusePseudoResource)
        AddPseudoResource();
    ReadResources();
    ReadOrders();
    ReadOperations();
    // Needs the operations sorted by key and the resources complete, as it looks up both.
    if (config_.ERPIVSupdateAG)
        UpdateOperations();
    LogIVSStep("Nachbereitung der importierten Daten...");
    FinishOrders();
    FinishResources();
    data_.CreateQueuedAGs(config_);
    data_.SetOrderDates(false, config_);
    LogIVSStep("Import beendet.");
    return true;
}

// Both time limits must restart at 0, because ReadOperation takes a minimum of 0 as "no operation
// yet" and widens the maximum from there.
void TviewerIVSImport::Begin() {
    LogIVSStep("Entferne bisherige Daten aus Speicher...");
    data_.ClearForLoad(config_);
    data_.minAGStart = 0;
    data_.maxAGEnd = 0;
    if (config_.useMessageLog)
        LogIVSStep("vorlix viewer, Version %s", {ExeFileVersion()});
    LogIVSStep("Beginne Import aus IVS/ISGUS-Datenbank (MSSQL)...");
}

// The bare reason goes into the log, while the exception carries the text for the user. Begin has
// already run, so a failure here leaves an emptied data set.
void TviewerIVSImport::Connect(const TOdbcLogin& login) {
    const TviewerIVSERPSQLs& set = *config_.ERPIVSSQL;
    LogIVSStep("Verbindung mit Datenbank-Server %s wird hergestellt...", {set.ServerName});
    QString reason;
    connection_ = InitMSSQLconnection(set, login, access_.connector, reason);
    if (!connection_) {
        viewerLog().AddMessageFail(FormatPlaceholders(
            Translate(QStringLiteral("Verbindung konnte nicht hergestellt werden. Fehler: %s")),
            {reason}));
        throw EViewerError(MSSQLconnectionFailedText(set.ServerName, reason));
    }
    LogIVSStep("Verbindung hergestellt.");
}

// Runs a statement and checks its width before a row is read, since columns are taken by position.
// A customer statement with 4 columns raises an error because 5 are read; extra columns are
// accepted. The statement's fDebugFilename names it both to the query and in the error.
std::unique_ptr<TSqlRows> TviewerIVSImport::Open(const TviewerIVSERPSQL& statement,
                                                 int columnsRead) {
    std::unique_ptr<TSqlRows> rows =
        query_->Open(StatementText(statement), {}, statement.fDebugFilename);
    if (int(rows->Columns().size()) < columnsRead)
        throw EViewerError(FormatPlaceholders(
            Translate(
                QStringLiteral("Die Abfrage %s liefert %s Spalten; gelesen werden die ersten %s.")),
            {statement.fDebugFilename, QString::number(rows->Columns().size()),
             QString::number(columnsRead)}));
    return rows;
}

void TviewerIVSImport::ReadCustomers() {
    LogIVSStep("Anfrage für Kunden wird gesendet...");
    const std::unique_ptr<TSqlRows> rows = Open(config_.ERPIVSSQL->Customer, 5);
    LogIVSStep("Kunden werden importiert...");
    while (NextImportRow(*rows)) {
        auto customer = std::make_unique<TviewerDataKunde>(data_.Kunden.get());
        ReadKeyAndNames(*customer, *rows);
        customer->prioZuschlag = 0;
        customer->Farbcode = clNone;
        data_.Kunden->AppendUnsorted(std::move(customer));
    }
    // ReadOrders finds its customers by this key.
    data_.Kunden->SortByOriginalID();
}

// Adds the stand-by resource that ReadOperation uses for operations whose resource key is unknown.
// Its capacity is unlimited, unlike that of the resources read from the database.
void TviewerIVSImport::AddPseudoResource() {
    auto pseudo = std::make_unique<TviewerDataRessource>(data_.Ressourcen.get());
    pseudo->originalID = QStringLiteral("VORLIX_PSEUDO");
    pseudo->Nummer = QStringLiteral("N/A");
    pseudo->name = Translate(QStringLiteral("Nicht-zugeordnete AG"));
    pseudo->kurzname = Translate(QStringLiteral("N/A"));
    pseudo->Anzahl = 1;
    pseudo->Leistungsgrad = 100;
    pseudo->ResType = TviewerResourceType::vrtMachine;
    pseudo->capaType = TRessourceCapacityType::rctUnlimitedCapacity;
    pseudo->importedCapaType = pseudo->capaType;
    pseudo->DisplayLine = 1;
    // The list owns the resource; pseudoResource keeps the pointer, so the fallback needs no
    // look-up by key.
    data_.Ressourcen->pseudoResource = data_.Ressourcen->AppendUnsorted(std::move(pseudo));
}

void TviewerIVSImport::ReadResources() {
    LogIVSStep("Anfrage für Ressourcen wird gesendet...");
    const std::unique_ptr<TSqlRows> rows = Open(config_.ERPIVSSQL->Resource, 6);
    LogIVSStep("Ressourcen werden importiert...");
    while (NextImportRow(*rows)) {
        auto resource = std::make_unique<TviewerDataRessource>(data_.Ressourcen.get());
        ReadKeyAndNames(*resource, *rows);
        // Rounds to the nearest whole number; in the default rounding mode a half goes to the even
        // neighbour, so 2.5 gives 2 and 3.5 gives 4.
        resource->Anzahl = int(std::nearbyint(Col(*rows, 6).AsFloat()));
        resource->Leistungsgrad = 100;
        resource->ResType = TviewerResourceType::vrtMachine;
        resource->capaType = TRessourceCapacityType::rctLimitedCapacity;
        resource->importedCapaType = resource->capaType;
        // Counted before the append and before the sort, so display lines follow the order of the
        // rows and not that of the keys.
        resource->DisplayLine = data_.Ressourcen->Count() + 1;
        data_.Ressourcen->AppendUnsorted(std::move(resource));
    }
    data_.Ressourcen->SortByOriginalID();
}

void TviewerIVSImport::ReadOrders() {
    LogIVSStep("Anfrage für Aufträge wird gesendet...");
    const std::unique_ptr<TSqlRows> rows = Open(config_.ERPIVSSQL->Order, 11);
    LogIVSStep("Aufträge werden importiert...");
    while (NextImportRow(*rows)) {
        auto order = std::make_unique<TviewerDataAuftrag>(data_.Auftraege.get());
        ReadKeyAndNames(*order, *rows);
        order->menge = Col(*rows, 6).AsFloat();
        order->offeneMenge = order->menge;
        // An unknown customer does not drop the order: it keeps a null customer and the ID -1.
        order->Kunde = data_.Kunden->GetItemByOrigID(Col(*rows, 8).AsString());
        order->KundenID = order->Kunde ? order->Kunde->ID : -1;
        // One item per number; an item is made only for a number not seen, so that the item
        // list issues its IDs without gaps.
        const QString itemNumber = Col(*rows, 9).AsString();
        TviewerDataArtikel* item = data_.Artikel->GetItemByOrigID(itemNumber);
        if (!item) {
            auto made = std::make_unique<TviewerDataArtikel>(data_.Artikel.get());
            made->originalID = itemNumber;
            made->Nummer = itemNumber;
            // The unit comes from the first order row that names the item; later rows with the
            // same number leave it as it is.
            made->Einheit = Col(*rows, 7).AsString();
            item = data_.Artikel->AddIfNotExists(made);
        }
        order->Artikel = item;
        order->ArtikelID = item->ID;
        order->SetStartSoll(Col(*rows, 10).AsDateTime());
        order->StopSoll = Col(*rows, 11).AsDateTime();
        // The statement delivers one end date, so the comparison, wish and delivery dates all
        // start out equal to it.
        order->Vergleichstermin = order->StopSoll;
        order->Wunschtermin = order->StopSoll;
        order->Liefertermin = order->StopSoll;
        data_.Auftraege->AppendUnsorted(std::move(order));
    }
    data_.Auftraege->SortByOriginalID();
}

// A row whose order is not in the data set is skipped, so no operation exists without an order.
// The sort at the end serves the look-ups of UpdateOperations.
void TviewerIVSImport::ReadOperations() {
    LogIVSStep("Anfrage für Arbeitsgänge wird gesendet...");
    const std::unique_ptr<TSqlRows> rows = Open(config_.ERPIVSSQL->AG, 17);
    LogIVSStep("Arbeitsgänge werden importiert...");
    while (NextImportRow(*rows))
        if (TviewerDataAuftrag* order = data_.Auftraege->GetItemByOrigID(Col(*rows, 3).AsString()))
            ReadOperation(*rows, *order);
    data_.Arbeitsgaenge->SortByOriginalID();
}

// Builds one operation from a row. Quantity, start and resource are set first because the duration
// is worked out from them, and the position list is prepared once the duration is known.
void TviewerIVSImport::ReadOperation(const TSqlRows& row, TviewerDataAuftrag& order) {
    auto made = std::make_unique<TviewerDataAG>(data_.Arbeitsgaenge.get());
    // The list takes ownership at once; the reference is to the object it now holds, which is
    // filled in place.
    TviewerDataAG& operation = *data_.Arbeitsgaenge->AppendUnsorted(std::move(made));
    operation.originalID = Col(row, 1).AsString();
    operation.JoinOrder(order);
    operation.AuftragID = order.ID;
    operation.Positionsnr = Col(row, 4).AsString();
    // The same column as the position text, read as a number: FinishOrders sorts by it, so that 10
    // comes after 9.
    operation.AuftragReihenfolgezahl = Col(row, 4).AsInteger();
    operation.name = Col(row, 7).AsString();
    operation.menge = Col(row, 8).AsFloat();
    operation.offeneMenge = operation.menge;
    // Setup time arrives in minutes and is held in days: 90 / 1440 = 0.0625.
    operation.t_r = Col(row, 13).AsFloat() / 1440;
    operation.t_r_original = operation.t_r;
    operation.StartIst = Col(row, 14).AsDateTime();

    // An unknown key falls back to the pseudo resource if that is switched on; otherwise the
    // operation stays without a resource.
    TviewerDataRessource* resource = data_.Ressourcen->GetItemByOrigID(Col(row, 5).AsString());
    if (!resource && config_.ERPIVSusePseudoResource)
        resource = data_.Ressourcen->pseudoResource;
    if (resource)
        operation.AddResource(*resource);

    // Here the total duration comes from start and stop, and the unit time follows from it. With a
    // resource, the resource computes the total; without one, the plain difference counts: 2 days
    // for a quantity of 4 make 0.5 days a unit. A quantity of 0 makes the unit time equal to the
    // total.
    if (config_.ERPIVSsetOpTimeByStartStop) {
        operation.StopSoll = Col(row, 15).AsDateTime();
        operation.t_e =
            resource ? resource->CalcAnalysisTotalTime(operation.StartIst, operation.StopSoll)
                     : operation.StopSoll - operation.StartIst;
        operation.Einzelzeit =
            operation.menge > 0 ? operation.t_e / operation.menge : operation.t_e;
    } else {
        // Here it runs the other way, from unit time to total: 3 minutes a unit and a quantity of
        // 10 give 30 minutes. Setup time is not part of t_e.
        operation.Einzelzeit = UnitTimeInDays(Col(row, 10).AsFloat(), Col(row, 11).AsInteger(),
                                              Col(row, 12).AsFloat());
        operation.t_e = operation.Einzelzeit * operation.menge;
    }
    operation.PreparePositionList(0, TviewerLayoutOptions::FromSettings(config_));
    const TDateTime firstBooking = Col(row, 16).AsDateTime();
    if (firstBooking > firstBookingFloor)
        operation.SetTimingExtra(&TviewerDataAGTimingExtras::Angestempelt, firstBooking);
    operation.allowChangeResource = ChangeResourceFromOrdinal(Col(row, 17).AsInteger());
    // The first operation sets the minimum whatever its start, since 0 stands for "none yet";
    // without that test no later start could get below 0.
    if (data_.minAGStart == 0 || operation.StartIst < data_.minAGStart)
        data_.minAGStart = operation.StartIst;
    data_.maxAGEnd = std::max(data_.maxAGEnd, operation.resultEndTime);
}

// Overrides operations with the rows of UpdateAG. Rows for unknown operations are skipped, and the
// position list is prepared again because start, resource and durations may have changed.
void TviewerIVSImport::UpdateOperations() {
    LogIVSStep("Anfrage für Aktualisierung der Arbeitsgänge wird gesendet...");
    const std::unique_ptr<TSqlRows> rows = Open(config_.ERPIVSSQL->UpdateAG, 5);
    LogIVSStep("Aktualisierung der Arbeitsgänge wird importiert...");
    while (NextImportRow(*rows)) {
        TviewerDataAG* operation = data_.Arbeitsgaenge->GetItemByOrigID(Col(*rows, 1).AsString());
        if (!operation)
            continue;
        operation->StartIst = Col(*rows, 2).AsDateTime();
        // An unknown resource key leaves the operation on the resources it already has.
        if (TviewerDataRessource* resource =
                data_.Ressourcen->GetItemByOrigID(Col(*rows, 3).AsString())) {
            // A copy, because LeaveResource takes entries out of the operation's own list while
            // the loop runs.
            const auto previous = operation->RessourceMaschine();
            for (TviewerDataRessource* left : previous)
                operation->LeaveResource(*left);
            operation->AddResource(*resource);
        }
        // Setup time is column 5 and the total operation time column 4, both in minutes. The total
        // is taken as it stands, without multiplying by the quantity.
        operation->t_r = Col(*rows, 5).AsFloat() / 1440;
        operation->t_e = Col(*rows, 4).AsFloat() / 1440;
        operation->PreparePositionList(0, TviewerLayoutOptions::FromSettings(config_));
    }
}

void TviewerIVSImport::FinishOrders() {
    TviewerDataAuftragList& orders = *data_.Auftraege;
    // Comes before the loop, which asks each order whether it is primary.
    orders.SetPrimaryOrders(false);
    for (TviewerDataAuftrag* order : orders) {
        // Sorted before the predecessor and successor links are made, so that these can follow the
        // sequence numbers.
        order->SortAGs(CompareAGByAuftragReihenfolgezahl);
        order->SetSimplePredSucc();
        order->CalcActStartStop();
        // With simFixSuborder on, only fixed primary orders are handled here; with it off, fixed
        // suborders are as well.
        if (order->fixiert && (order->isPrimaryOrder || !config_.simFixSuborder))
            order->SetzeFixierung({.settings = config_, .isFix = true});
        order->CalcResttage();
        order->SetPrimaryOrderList();
        // Only marked here: deleting at this point would change the list the loop is walking
        // through.
        if (order->AGs().isEmpty() && config_.ERPIVSdelEmptyOrders)
            order->DeleteByData = true;
    }
    orders.DeleteMarkedOrders(config_);
}

// Needs the operations on their final resources, so it runs after ReadOperations and the optional
// UpdateOperations.
void TviewerIVSImport::FinishResources() {
    for (TviewerDataRessource* resource : *data_.Ressourcen) {
        if (resource->DisplayLine == 0 || resource->ResType == TviewerResourceType::vrtTool)
            resource->CalcParallels({.sortAGList = true});
        resource->CalcEarliestLatestStartStop();
    }
}
