/*
 * Runs the automatic chaining of orders from start to end. ConnectOrdersFromStl reads the master
 * bills, stops on a cycle, reads the order bills and then lets MatchPass build the ledgers and
 * connect receipts with issues. An optional second pass repeats the matching with dates derived
 * from the first. The lists of a run live in one TRun that is handed from step to step, while the
 * items and orders of data_ receive the links. The results are written before proposed links are
 * removed, and the covered quantities are set last.
 */
#include "exchange/chaining/orderChaining.h"

#include "data/data.h"
#include "exchange/chaining/billsOfMaterial.h"
#include "exchange/chaining/chainingFiles.h"
#include "exchange/chaining/connectionResults.h"
#include "exchange/chaining/removalProposals.h"
#include "exchange/chaining/stockMatching.h"
#include "exchange/import/records/recordLoop.h"
#include "foundation/clock.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"

#include <QDir>

namespace {

// Log lines of translated texts with their placeholders filled.
void Info(const QString& text, const QStringList& values = {}) {
    viewerLog().AddMessageInfo(ChainingMessage(text, values));
}

void Warn(const QString& text, TviewerLogComponent component, const QStringList& values = {}) {
    viewerLog().AddMessageWarn(ChainingMessage(text, values), component, text);
}

// Saves a log file; a failure is a failure line and the run goes on.
void SaveLog(const TStringListNoBOM& lines, const QString& fileName, TTextEncoding encoding,
             bool writeBOM) {
    // Only EFileError is caught; any other exception still ends the run.
    try {
        lines.SaveToFile(fileName, encoding, writeBOM);
    } catch (const EFileError&) {
        viewerLog().AddMessageFail(
            Translate(QStringLiteral("FEHLER: Lagerdatei kann nicht geschrieben werden.")));
    }
}

} // namespace

// The lists of one run; freeing them makes the items and orders forget their ledgers and bills.
struct TviewerOrderChaining::TRun {
    // Members are destroyed from the last to the first, so the removals go before the connections,
    // these before the ledgers, and the bills last. A new member that points into another list
    // belongs after that list.
    TviewerDataStLElemList bills;
    TviewerDataAuftragsStLElemList orderBills;
    TviewerDataLagerList ledgers;
    TviewerDataConnectionList connections;
    TviewerDataEntfAuftragList removals; // after the connections: its entries point to them
    QStringList stockLog;
};

void TviewerOrderChaining::ConnectOrdersFromStl(const QString& timeStamp) {
    // Must be set before the first step, since FilePath puts it into every file name.
    timeStamp_ = timeStamp;
    // A local object, so its lists are also freed when a step below throws.
    TRun run;
    ReadMasterBills(run);
    CheckCycles(run);
    ReadOrderBills(run);
    MatchPass(run);
    // The bills are not read again for the second pass; only ledgers, connections and proposals
    // are made anew.
    if (config_.Std30OrderSecondRun) {
        PrepareSecondPass(run);
        MatchPass(run);
    }
    // Written before the removals, so the result file still lists the connections that
    // RemoveProposedLinks may take out next.
    if (config_.WriteLager)
        WriteResults(run);
    RemoveProposedLinks(run);
    // Has to follow the removals, because a removed link also leaves run.connections and must not
    // count as covering any more.
    SetCoveredQuantities(run);
    Info(Translate(QStringLiteral("Automatische Auftragsverkettung: Aufräumen...")));
}

QString TviewerOrderChaining::FilePath(const QString& name, const QString& suffix) const {
    // A name "stock" with the time stamp "T1" and the suffix ".result" gives "stock.T1.result" in
    // the data folder.
    return QDir(dataFolder_.Folder()).filePath(name + u'.' + timeStamp_ + suffix);
}

std::optional<QString> TviewerOrderChaining::BillFile(const QString& baseName,
                                                      const QString& reading,
                                                      const QString& missing) const {
    // A missing file is no error: the run goes on with an empty list of bills after a warning.
    const std::optional<QString> file = dataFolder_.FindIgnoringCase(FilePath(baseName));
    if (file)
        Info(reading, {*file});
    else
        Warn(missing, TviewerLogComponent::vlcRemain);
    return file;
}

void TviewerOrderChaining::ReadMasterBills(TRun& run) {
    if (const std::optional<QString> file =
            BillFile(config_.Std30StlDatenFile,
                     Translate(QStringLiteral(
                         "Automatische Auftragsverkettung: Lese Stamm-Stückliste aus %s...")),
                     Translate(QStringLiteral(
                         "Automatische Auftragsverkettung: Keine Stamm-Stückliste vorhanden"))))
        run.bills.ReadFromFile(*file, *data_.Artikel);
}

void TviewerOrderChaining::CheckCycles(TRun& run) {
    Info(Translate(QStringLiteral(
        "Automatische Auftragsverkettung: Prüfe Stamm-Stücklisten auf Zyklenbildung...")));
    TviewerDataStLElem* cycleElem = nullptr;
    // cycleElem is set only when FindCycle returns true, so it may be used inside this branch
    // alone.
    if (run.bills.FindCycle(cycleElem)) {
        viewerLog().AddMessageFail(
            Translate(QStringLiteral("FEHLER: Automatische Auftragsverkettung: "
                                     "Stücklisten-Elemente bilden einen Zyklus für Artikel ")) +
            cycleElem->OberArtikel->originalID);
        // The exception text does not name the item, so the log line above has to be written
        // first. At this point no ledger has been built and no order connected.
        throw EViewerError(QStringLiteral("unallowed cycle found."));
    }
    Info(Translate(QStringLiteral("Automatische Auftragsverkettung: OK, kein Zyklus.")));
}

void TviewerOrderChaining::ReadOrderBills(TRun& run) {
    if (const std::optional<QString> file =
            BillFile(config_.Std30AuftragsStlDatenFile,
                     Translate(QStringLiteral(
                         "Automatische Auftragsverkettung: Lese Auftrags-Stückliste aus %s...")),
                     Translate(QStringLiteral(
                         "Automatische Auftragsverkettung: Keine Auftrags-Stückliste vorhanden"))))
        run.orderBills.ReadFromFile(*file, *data_.Artikel, *data_.Auftraege);
}

// The steps depend on each other: the ledgers must exist before the orders enter their receipts
// and issues, and all three kinds of orders must have done so before the first ledger is matched.
// Otherwise a ledger would be matched without part of its supply or demand.
void TviewerOrderChaining::MatchPass(TRun& run) {
    CreateAll(run);
    Info(Translate(
        QStringLiteral("Automatische Auftragsverkettung: Erstellen der Zu- und Abgänge im Lager "
                       "aus den Aufträgen...")));
    for (TviewerDataAuftrag* order : *data_.Auftraege)
        order->ErstelleLagerZuAbgang(config_);
    for (TviewerDataKundenAuftrag* line : *data_.Kundenauftraege)
        line->ErstelleLagerZuAbgang(config_);
    for (TviewerDataBestellung* purchase : *data_.Bestellungen)
        purchase->ErstelleLagerZuAbgang(config_);
    const TFormatSettings& format = FormatSettings();
    // Each pass begins its log with this heading; PrepareSecondPass empties the log in between, so
    // the final log holds one heading.
    run.stockLog.append(ChainingMessage(
        Translate(QStringLiteral("Lagerlog vom %s")),
        {FormatDateTime(format.ShortDateFormat + u' ' + format.LongTimeFormat, Now())}));
    Info(Translate(
        QStringLiteral("Automatische Auftragsverkettung: Erstellen Verknüpfung der Aufträge "
                       "aufgrund Zu- und Abgänge...")));
    // The stock log, the proposals and the connections are shared by all ledgers and grow from one
    // call to the next, in the order of the ledgers.
    for (TviewerDataLager* ledger : run.ledgers)
        ConnectOrders(*ledger, run.stockLog, config_.WriteLager, run.removals, run.connections,
                      config_);
}

// One ledger per item with the item's stock, and the batch stocks when their file exists.
void TviewerOrderChaining::CreateAll(TRun& run) {
    for (TviewerDataArtikel* item : *data_.Artikel) {
        auto ledger = std::make_unique<TviewerDataLager>();
        ledger->Artikel = item;
        ledger->Anfangsbestand = item->lagerbestand;
        // The run owns the ledger; the item only gets a pointer to it, through which the ledger
        // can be reached from the item.
        item->Lager = run.ledgers.Add(std::move(ledger));
    }
    // Sorted once after all have been added, and before ReadBatchStocks looks ledgers up by item
    // key.
    run.ledgers.SortByItem();
    // Batch stocks are optional: without the file nothing is logged, unlike a missing bill file.
    if (const std::optional<QString> file =
            dataFolder_.FindIgnoringCase(FilePath(config_.Std30ChargenDatenFile)))
        ReadBatchStocks(run, *file);
}

void TviewerOrderChaining::ReadBatchStocks(TRun& run, const QString& fileName) {
    Info(Translate(
             QStringLiteral("Automatische Auftragsverknüpfung: Lese Chargen-Bestände aus %s...")),
         {fileName});
    QStringList lines;
    // This input is read in the 8-bit code page, whereas the bill files are UTF-8.
    LoadAnsiTextFile(lines, fileName, unboundedFileSize, TLinkAtName::refuse);
    const TviewerWarningCap warningCap(viewerLog(), fileName);
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        // "A#B1#5" sets the opening stock of batch B1 in the ledger of item A to 5. The item's own
        // opening stock, set in CreateAll, is not changed by it.
        const QStringList fields = ChainingFields(line);
        TviewerDataLager* ledger =
            run.ledgers.GetLagerByArtikelID(fields.value(0), QString(), QString());
        if (!ledger) {
            LogImportWarning(
                TranslateLater("Automatische Auftragsverknüpfung: Lager für Artikel %s "
                               "beim Erstellen der Chargenbestände nicht gefunden."),
                {fields.value(0)}, TviewerLogComponent::vlcLager);
            continue;
        }
        // A later line for the same batch replaces the stock.
        ledger->Chargen.AddIfNotExists(fields.value(1))->Anfangsbestand =
            ChainingNumber(fields.value(2));
    }
}

// The second pass works with the dates the customer orders pass down through the links of
// the first pass; then the links go and the ledgers are built anew.
void TviewerOrderChaining::PrepareSecondPass(TRun& run) {
    // The log of the first pass goes to a file of its own, because it is emptied next and the
    // second pass fills it from the start.
    SaveLog(TStringListNoBOM(run.stockLog),
            FilePath(config_.Std30LagerFile, QStringLiteral(".firstrun")), TTextEncoding::Ansi,
            false);
    run.stockLog.clear();
    Info(Translate(
        QStringLiteral("Automatische Auftragsverkettung: Vorbereitung 2. Durchlauf - setzen von "
                       "Liefertermin und Löschen von Verknüpfungen...")));
    // Needs the links of the first pass and therefore has to run before DeleteAllOrderConnection
    // below.
    for (TviewerDataKundenAuftrag* line : *data_.Kundenauftraege)
        line->SetDatesSubProc(TviewerDataKundenAuftrag::TSupplierOrders::PrimaryOnly, config_);
    // The proposals go first because they point to connections. Were they kept,
    // RemoveProposedLinks would later work on entries whose connections are gone.
    run.removals.Clear();
    run.connections.Clear();
    run.ledgers.Clear();
    data_.DeleteAllOrderConnection();
    Info(Translate(QStringLiteral("Automatische Auftragsverkettung: Start 2. Durchlauf")));
}

void TviewerOrderChaining::WriteResults(TRun& run) {
    const QString logFile = FilePath(config_.Std30LagerFile);
    Info(Translate(QStringLiteral("Automatische Auftragsverkettung: Schreibe Lager nach %s...")),
         {logFile});
    // Both files are tried independently: SaveLog deals with its own failure, so the result file
    // is still written when the log cannot be.
    SaveLog(TStringListNoBOM(run.stockLog), logFile, TTextEncoding::UTF8, true);
    const QString resultFile = FilePath(config_.Std30LagerFile, QStringLiteral(".result"));
    Info(Translate(QStringLiteral(
             "Automatische Auftragsverkettung: Schreibe Verknüpfungs-Ergebnisse nach %s...")),
         {resultFile});
    try {
        WriteConnectionResultFile(run.connections, resultFile);
    } catch (const EFileError&) {
        viewerLog().AddMessageFail(Translate(
            QStringLiteral("FEHLER: Verknüpfungsergebnis kann nicht geschrieben werden.")));
    }
}

void TviewerOrderChaining::RemoveProposedLinks(TRun& run) {
    if (!config_.Std30RemoveOrders)
        return;
    // Holds pointers only; the proposals stay in run.removals. The list remains empty when nobody
    // chooses, so the loop at the end then removes nothing.
    QList<TviewerDataEntfAuftrag*> chosen;
    if (config_.Std30RemoveOrdersAutomatic) {
        Info(Translate(
            QStringLiteral("Automatische Auftragsverkettung: Entferne Verknüpfungen für geringen "
                           "Restbedarf vollautomatisch...")));
        chosen = QList<TviewerDataEntfAuftrag*>(run.removals.begin(), run.removals.end());
    } else if (run.removals.IsEmpty()) {
        // With nothing proposed the chooser is not bothered.
        return;
    } else if (TviewerRemovalChooser* chooser = RemovalChooser(); chooser && !data_.simOnlyMode) {
        // Reached only with a chooser bound and outside simOnlyMode. An empty answer keeps every
        // link and writes no log line.
        chosen = chooser->ChooseRemovals(run.removals);
        if (!chosen.isEmpty())
            Info(Translate(QStringLiteral("Automatische Auftragsverkettung: Entferne ausgewählte "
                                          "Verknüpfungen für geringen Restbedarf...")));
    } else {
        // Nobody to ask: the links stay, and the log tells what was proposed.
        for (const TviewerDataEntfAuftrag* proposal : run.removals)
            Info(Translate(QStringLiteral(
                     "Automatische Auftragsverkettung: Verknüpfung von %s zu %s für "
                     "geringen Restbedarf %g von %g vorgeschlagen, nicht entfernt.")),
                 {proposal->OberAuftrag->originalID, proposal->UnterAuftrag->originalID,
                  FloatToGeneralText(proposal->Restmenge),
                  FloatToGeneralText(proposal->Gesamtmenge)});
    }
    // RemoveConnection takes the entry out of run.connections, so that list shrinks here while
    // run.removals keeps its length.
    for (TviewerDataEntfAuftrag* proposal : chosen)
        proposal->RemoveConnection();
}

void TviewerOrderChaining::SetCoveredQuantities(TRun& run) {
    Info(Translate(QStringLiteral(
        "Automatische Auftragsverkettung: Berechne insgesamt gedeckte Auftragsmengen...")));
    // This works on the connections of the last pass only, since those of a first pass were
    // cleared before the second. The three lists are prepared before the connections pass their
    // information to the orders.
    data_.Auftraege->SetLengthGehtEinMenge();
    data_.Kundenauftraege->SetLengthGehtEinMenge();
    data_.Bestellungen->SetLengthGehtEinMenge();
    run.connections.SetConnectInfosToOrders();
}
