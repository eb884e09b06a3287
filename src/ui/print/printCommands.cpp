/*
 * Registers the menu commands that print allocation and order lists and save or open list files.
 * Each command asks its questions first, through a dialog, a file name or a printer, and a
 * cancelled question ends it without output. Printing goes through PrintOnChosenPrinter, which
 * binds a print service for the chosen printer during the print and then puts the former one back.
 * The commands take plan, settings and current choice from the context each time they run.
 */
#include "ui/print/printCommands.h"

#include "data/data.h"
#include "data/dataServices.h"
#include "data/resource/dataResource.h"
#include "exchange/print/mblFiles.h"
#include "exchange/print/printRuns.h"
#include "foundation/clock.h"
#include "foundation/dialogService.h"
#include "foundation/exceptions.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "session/commands.h"
#include "ui/print/printAllDialog.h"
#include "ui/print/printMBLoptionsDialog.h"
#include "views/print/agListPrint.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

namespace {

// The prints of one command go to the printer chosen for it.
class TPrinterScope {
public:
    // The service is declared before previous_, so it is fully constructed when its address is
    // bound, and the binding in force until then is kept for the destructor.
    TPrinterScope(QPrinter& printer, const TConfigValues& settings)
        : service_(printer, settings), previous_(BindPrintAGListService(&service_)) {}
    // The destructor body runs before the members are destroyed, so the old service is bound again
    // while service_ still exists, also when a print ends with an exception.
    ~TPrinterScope() { BindPrintAGListService(previous_); }
    // A copy would restore the former binding a second time, possibly in the middle of another
    // print.
    TPrinterScope(const TPrinterScope&) = delete;
    TPrinterScope& operator=(const TPrinterScope&) = delete;

private:
    TviewerAGListPrinter service_;
    TviewerPrintAGListService* previous_;
};

// The stored print selection, read once per plan before the dialog ticks its rows.
void LoadPrintSelectionOnce(TviewerData& data, const TConfig& config) {
    const QString file = PrintSelectionFileName(config);
    // Without a file the flag stays unset here; the dialog then makes its first ticks as for a
    // plan with no selection and sets the flag itself.
    if (data.manualSetResForPrint || data.Ressourcen->Count() == 0 || !QFile::exists(file))
        return;
    // Set before the attempt, so a file that fails to load is reported once and not at every
    // opening of the dialog.
    data.manualSetResForPrint = true;
    try {
        data.Ressourcen->LoadPrintSelectionFromFile(file);
    } catch (const EViewerError& error) {
        ShowErrorMessage(Translate(QStringLiteral(
                             "Beim Versuch, die Auswahl der zu druckenden Ressourcen zu laden, "
                             "ist ein Fehler aufgetreten. Fehlermeldung:")) +
                         QStringLiteral("\n\n") + error.Message());
    }
}

// Once the planner chose a printer, print runs on that printer.
void PrintOnChosenPrinter(const TviewerPrintCommandContext& context,
                          const std::function<void()>& print) {
    const std::unique_ptr<QPrinter> printer = context.choosePrinter();
    // No printer means the choice was cancelled, and print is not called.
    if (!printer)
        return;
    // Declared after the printer and therefore destroyed before it: the service works on this
    // printer and must be unbound while the printer still exists.
    const TPrinterScope scope(*printer, context.config());
    print();
}

// Once the planner accepted the dialog and chose a printer, print runs on that printer.
void PrintAfterDialog(const TviewerPrintCommandContext& context, QDialog& dialog,
                      const std::function<void()>& print) {
    // The printer is asked for only after OK, so a cancelled dialog ends the command with a single
    // question.
    if (dialog.exec() == QDialog::Accepted)
        PrintOnChosenPrinter(context, print);
}

void PrintAllAllocationLists(const TviewerPrintCommandContext& context) {
    TviewerData& data = context.data();
    const TConfig& config = context.config();
    // Must come before the dialog is constructed, which reads the resources' selection for its
    // ticks and sets the flag that would stop a later load.
    LoadPrintSelectionOnce(data, config);
    Tviewer_printAllMBLoptions dialog(data, config, context.simulationStart(), context.window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The lists are planned in full before anything is printed, which lets an empty result be
    // noticed. An hour range counts from the moment of OK, not from the opening of the dialog.
    const TviewerPrintAllRun run = PlanAllocationLists(config, dialog.Request(Now()));
    // Said before the printer is chosen: a print of nothing would leave no page and no word.
    if (run.lists.isEmpty()) {
        ShowWarningMessage(Translate(QStringLiteral(
            "Die ausgewählten Ressourcen haben in der gewählten Druck-Reichweite keine "
            "Arbeitsgänge. Es wird nichts gedruckt.")));
        return;
    }
    PrintOnChosenPrinter(context, [&] { PrintAllocationLists(run); });
}

void PrintMarkedOrders(const TviewerPrintCommandContext& context) {
    TviewerData& data = context.data();
    // The same condition as hasOrders below, tested again so that no printer is asked for when
    // there is nothing to print.
    if (data.Auftraege->Count() == 0)
        return;
    // The lambda may hold locals by reference, because it is called before PrintOnChosenPrinter
    // returns.
    PrintOnChosenPrinter(context, [&] { PrintOrderLists(context.config(), data); });
}

// The file dialog "Maschinenbelegung speichern", proposing a name made of the entry's text and
// the plan's time stamp; empty when cancelled.
QString AskListFileName(const TviewerPrintCommandContext& context, const QString& entryText) {
    // The name is only a proposal in the current directory; the planner can change both in the
    // dialog.
    const QString proposed = MBLFileName(entryText, context.data().dataTimestamp);
    return QFileDialog::getSaveFileName(
        context.window, Translate(QStringLiteral("Maschinenbelegung speichern")),
        QDir::current().filePath(proposed),
        Translate(QStringLiteral("Maschinenbelegliste (*.mbl)")));
}

void SaveAllLists(const TviewerPrintCommandContext& context) {
    TviewerData& data = context.data();
    const QString file = AskListFileName(context, Translate(QStringLiteral("alle")));
    if (file.isEmpty())
        return;
    viewerLog().AddMessageInfo(
        Translate(QStringLiteral("Exportiere Maschinenbeleglisten für alle Ressourcen...")));
    // Without a resource list as fourth argument the export covers all resources, and false keeps
    // them in the one file chosen above.
    SaveMBLtoFile(data, file, false);
}

void SaveChosenLists(const TviewerPrintCommandContext& context) {
    // Asked once and kept, so the proposed name, the log line and the saved resources all belong
    // to the same choice.
    const TviewerAllocationChoice choice = context.allocationChoice();
    const QString file = AskListFileName(context, choice.text);
    if (file.isEmpty())
        return;
    viewerLog().AddMessageInfo(
        Translate(QStringLiteral(
                      "Exportieren der Maschinenbelegliste für Ressource/Ressourcengruppe %1..."))
            .arg(choice.text));
    SaveMBLtoFile(context.data(), file, false, &choice.resources);
}

void PrintChosenList(const TviewerPrintCommandContext& context) {
    // choice.chosen is dereferenced below without a test; the command relies on its hasChoice
    // condition, which requires it to be set.
    const TviewerAllocationChoice choice = context.allocationChoice();
    const TConfig& config = context.config();
    Tviewer_printMBLoptions dialog(*config.printMBL, context.window);
    // dialog.Options() is read inside the lambda, after the dialog was accepted, and so holds what
    // the planner entered.
    PrintAfterDialog(context, dialog, [&] {
        PrintChosenAllocation(*choice.chosen, config.AllocBaseIsMgr, *config.printMBL,
                              dialog.Options());
    });
}

void SaveListPerResource(const TviewerPrintCommandContext& context) {
    const QString folder = QFileDialog::getExistingDirectory(
        context.window, Translate(QStringLiteral("Verzeichnis auswählen")), QDir::currentPath());
    if (folder.isEmpty())
        return;
    viewerLog().AddMessageInfo(Translate(QStringLiteral(
        "Export der Maschinenbelegliste alle Ressourcen in getrennte Dateien je Ressource...")));
    viewerLog().AddMessageInfo(Translate(QStringLiteral("Benutze Verzeichnis %1")).arg(folder));
    // The planner picked only a folder, so a file name is added to form the path that
    // SaveMBLtoFile takes. The true asks for a file per resource, where the other two saves pass
    // false.
    SaveMBLtoFile(context.data(), QDir(folder).filePath(QStringLiteral("dummy")), true);
}

void OpenListFile(const TviewerPrintCommandContext& context) {
    const QString file = QFileDialog::getOpenFileName(
        context.window, Translate(QStringLiteral("Maschinenbelegliste öffnen")), QString(),
        Translate(QStringLiteral("Maschinenbeleglisten (*.mbl)")));
    if (file.isEmpty())
        return;
    const TConfig& config = context.config();
    // The settings decide how the opened file meets the existing allocation: the mode, the number
    // of days, and the present time as reference.
    OpenMBLFile(context.data(), file,
                {.mode = config.AllocOverwriteMode,
                 .overwriteDays = config.AllocOverwriteTime,
                 .now = Now()},
                config);
}

} // namespace

// The context is taken by value and copied into each lambda, so the commands do not depend on the
// caller's object. data() is called inside the lambdas, which lets a command work on the plan
// present when it runs.
void RegisterPrintCommands(TviewerCommandRegistry& registry, TviewerPrintCommandContext context) {
    const auto hasResources = [context] { return context.data().Ressourcen->Count() > 0; };
    const auto hasOrders = [context] { return context.data().Auftraege->Count() > 0; };
    registry.Register({.id = QStringLiteral("MenuItemPrintAllocList"),
                       .caption = TranslateLater("Beleglisten für alle Ressourcen"),
                       .enabled = hasResources,
                       .run = [context] { PrintAllAllocationLists(context); },
                       .refresh = TviewerViewRefresh::views});
    registry.Register({.id = QStringLiteral("AusgewhlteAuftrge1"),
                       .caption = TranslateLater("Ausgewählte Aufträge"),
                       .enabled = hasOrders,
                       .run = [context] { PrintMarkedOrders(context); },
                       .refresh = TviewerViewRefresh::views});
    registry.Register(
        {.id = QStringLiteral("PrintUnselectAll1"),
         .caption = TranslateLater("Alle Markierung von Aufträgen für den Ausdruck aufheben"),
         .enabled = hasOrders,
         .run =
             [context] {
                 // The marks are cleared before the message appears; the views are refreshed as
                 // they are after printing.
                 context.data().Auftraege->PrintUnselectAll();
                 DialogService().ShowMessage(
                     Translate(QStringLiteral("Die Auswahl wurde geändert.")));
             },
         .refresh = TviewerViewRefresh::views});
    // The save commands ask for the status window and set no view refresh, as they write files and
    // leave the plan unchanged.
    registry.Register({.id = QStringLiteral("MenuItemMBLall"),
                       .caption = TranslateLater("die Belegung aller Ressourcen speichern"),
                       .enabled = hasResources,
                       .run = [context] { SaveAllLists(context); },
                       .statusWindow = true});
    registry.Register(
        {.id = QStringLiteral("MenuItemMBLallSingle"),
         .caption = TranslateLater("die Belegung aller Ressourcen in einzelne Dateien speichern"),
         .enabled = hasResources,
         .run = [context] { SaveListPerResource(context); },
         .statusWindow = true});
    const auto hasChoice = [context] {
        // The callback itself is optional: if it is empty, calling it would fail, so that counts
        // as no choice and both commands for the chosen resources stay disabled.
        return context.allocationChoice && context.allocationChoice().chosen != nullptr;
    };
    registry.Register({.id = QString::fromLatin1(chosenAllocationSaveId),
                       .caption = TranslateLater(
                           "nur die Belegung der ausgewählten Ressourcen speichern"),
                       .enabled = hasChoice,
                       .run = [context] { SaveChosenLists(context); },
                       .statusWindow = true});
    registry.Register({.id = QString::fromLatin1(chosenAllocationPrintId),
                       .caption = TranslateLater("Drucken"),
                       .enabled = hasChoice,
                       .run = [context] { PrintChosenList(context); }});
    // Opening a list needs a plan with resources and can change it, so this command asks for both
    // the status window and a refresh of the views.
    registry.Register({.id = QStringLiteral("ButtonOpenMBL"),
                       .caption = TranslateLater("Maschinenbelegliste öffnen..."),
                       .enabled = hasResources,
                       .run = [context] { OpenListFile(context); },
                       .statusWindow = true,
                       .refresh = TviewerViewRefresh::views});
}
