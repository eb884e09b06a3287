/*
 * Connects the buttons of the settings window to what a plain field can't hold: abas query sets,
 * SQL statements, the multi-client list, the menu list and chosen paths. Most of these are edited
 * in working copies that are registered with the window; Reset prepares a copy from the
 * configuration and Commit carries it back, so an edit leaves the live configuration alone until
 * then. Button handlers share ownership of their copy, refer to the window by reference and call
 * `config` on each click to get the current configuration. Statement files are the exception in
 * timing: their write button saves at once, edits included.
 */
#include "settings/settingsActions.h"

#include "foundation/dialogService.h"
#include "foundation/erp/SQLconfig.h"
#include "foundation/erp/configAbas.h"
#include "foundation/exceptions.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "session/menus/configMenu.h"
#include "settings/konfiguration.h"
#include "settings/printSettingsActions.h"
#include "widgets/abas/edpQueryEditor.h"
#include "widgets/abas/multiClientDialog.h"
#include "widgets/abas/sqlEditor.h"
#include "widgets/menus/configMenuEditor.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>

namespace {

// Takes the untranslated source text and translates it here, so callers pass a TranslateLater
// literal and not a translated string.
void Inform(const char* message) {
    DialogService().MessageDlg(Translate(message), TMsgDlgType::mtInformation, TMsgDlgBtn::mbOK,
                               TMsgDlgBtn::mbOK);
}

// Unlike Inform, this shows the text as it is: the caller must have translated it already.
void ShowError(const QString& message) {
    DialogService().MessageDlg(message, TMsgDlgType::mtError, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
}

// A side file that could not be read or written: what failed, then the reason.
void ShowFileError(const char* failure, const EViewerError& error) {
    // Only `failure` and the heading are translated; the reason comes from the exception as it
    // stands. The result is the failure, an empty line, the heading and the reason on a line of
    // its own.
    ShowError(Translate(failure) + QStringLiteral("\n\n") +
              Translate(QStringLiteral("Fehlermeldung:")) + u'\n' + error.Message());
}

// Gives what stands in the field now, which may differ from the stored setting. A missing field
// reads as empty text, so a wrong `key` shows no error here.
QString FieldText(const Tviewer_Konfiguration& window, const char* key) {
    const auto* field = window.findChild<QLineEdit*>(QLatin1String(key));
    return field ? field->text() : QString();
}

// Both kinds of abas query sets hold one section per query kind in the same order, so a set is
// copied section by section through the text its file holds.
template <class Set> void CopySections(const Set& from, Set& to) {
    // Sections are paired by index and the count comes from `from` alone, so `to` must have at
    // least as many sections.
    for (int index = 0; index < from.Count(); ++index) {
        QStringList lines;
        from.Items(index).AddToStringList(lines);
        // Starts anew for each section, because `lines` holds just one section, with its head at
        // index 0; the reader gets the index of the first line behind it.
        int line = 1; // after the section head
        to.Items(index).ReadFromStringList(lines, line);
    }
}

// A query set of the abas import, edited in a copy of its own.
template <class Set> class TQuerySetCopy : public TviewerSettingsWorkingCopy {
public:
    // Keeps the accessor and not a set, so that Reset and Commit each work on the set of the
    // configuration they are given.
    explicit TQuerySetCopy(Set& (*liveSet)(const TConfig&)) : liveSet_(liveSet) {}
    void Reset(const TConfig& config) override { CopySections(liveSet_(config), set); }
    void Commit(TConfig& config) const override { CopySections(set, liveSet_(config)); }

    // Open to the button handlers, which edit it directly. It is default constructed and holds the
    // configuration's queries only after Reset.
    Set set;

private:
    Set& (*liveSet_)(const TConfig&);
};

// What differs between the EDP queries and the abas SQL statements on their page.
template <class Set> struct TQuerySetPage {
    // Object name of the selection list. Its entry numbers are used as section indexes, so the
    // entries must stay in section order.
    const char* picker;
    const char* editButton;
    const char* fileField;
    const char* loadButton;
    // Opens the editor for the section at `index`, which the caller has checked against Count();
    // ConnectQuerySet doesn't use the result.
    bool (*edit)(Set& set, int index, QWidget* parent);
    const char* readFailure;
};

// "neu laden": the file named in the field, read into a fresh set that replaces the working
// copy only when the whole file was read.
template <class Set>
void ReadQueryFile(Tviewer_Konfiguration& window, TQuerySetCopy<Set>& copy,
                   const TQuerySetPage<Set>& page) {
    const QString name = FieldText(window, page.fileField);
    // Checked before reading so that a missing file gets a message with the name as typed, not the
    // general read failure.
    if (!QFile::exists(PathFromExeFolder(name))) {
        ShowError(Translate(QStringLiteral("Die Datei %s ist nicht vorhanden."))
                      .replace(QStringLiteral("%s"), name));
        return;
    }
    // A read that throws halfway leaves its partial result in this local set, which is dropped on
    // return; the working copy keeps its former queries.
    Set read;
    try {
        read.ReadFromFile(PathFromExeFolder(name));
    } catch (const EViewerError& error) {
        ShowFileError(page.readFailure, error);
        return;
    }
    // Replaces the planner's unsaved edits in the working copy as well. The live set follows only
    // with Commit.
    CopySections(read, copy.set);
    Inform(TranslateLater("Die Abfragen wurden erfolgreich gelesen."));
}

// Registers a working copy and wires the selection list, the edit button and the load button to
// it. The copy is returned so that the caller can attach further buttons to the same set, as the
// EDP standards do.
template <class Set>
std::shared_ptr<TQuerySetCopy<Set>>
ConnectQuerySet(Tviewer_Konfiguration& window, Set& (*liveSet)(const TConfig&),
                const std::function<TConfig&()>& config, const TQuerySetPage<Set>& page) {
    auto copy = std::make_shared<TQuerySetCopy<Set>>(liveSet);
    window.AddWorkingCopy(copy);
    // The captions are taken from the live set while editing goes to the copy. This works because
    // both hold the same query kinds in the same order.
    window.SetPickerEntries(QLatin1String(page.picker), [config, liveSet] {
        QStringList captions;
        const Set& set = liveSet(config());
        for (int index = 0; index < set.Count(); ++index)
            captions.append(set.Items(index).GetQueryCaption());
        return captions;
    });
    // `page` is captured by value, and the copy by shared pointer, so the handler needs nothing
    // from this function's frame after it returns.
    window.SetButtonAction(QLatin1String(page.editButton), [&window, copy, page] {
        const int picked = window.PickedEntry(QLatin1String(page.picker));
        // A negative index or one past the last section opens no editor, so Items is never asked
        // for a section out of range here.
        if (picked >= 0 && picked < copy->set.Count())
            page.edit(copy->set, picked, &window);
    });
    window.SetButtonAction(QLatin1String(page.loadButton),
                           [&window, copy, page] { ReadQueryFile(window, *copy, page); });
    return copy;
}

// The set sits behind a pointer, so even a const configuration yields a set that can be changed;
// Commit relies on this. The pointer must not be null.
TviewerConfigEDP& EdpQueries(const TConfig& config) {
    return *config.abasEDPconfig;
}

TviewerAbasSQLs& AbasStatements(const TConfig& config) {
    return *config.abasSQLconfig;
}

// Turns set and index into the single query the editor takes, giving both kinds of query set the
// same signature for TQuerySetPage::edit.
bool EditEdpQueryOf(TviewerConfigEDP& queries, int index, QWidget* parent) {
    return EditEDPQuery(queries.Items(index), parent);
}

bool EditAbasStatementOf(TviewerAbasSQLs& statements, int index, QWidget* parent) {
    return EditAbasSQL(statements.Items(index), parent);
}

// The values follow the field order of TQuerySetPage. The failure text is only marked for
// translation here and translated when ShowFileError shows it.
const TQuerySetPage<TviewerConfigEDP> edpPage{
    "ComboEDPSelectQuery",
    "ButtonEDPEditQuery",
    "abasEDPQueryFilename",
    "ButtonEDPQueryLoadNow",
    &EditEdpQueryOf,
    TranslateLater("Beim Versuch, die EDP-Abfragen zu importieren, ist ein Fehler aufgetreten.")};
const TQuerySetPage<TviewerAbasSQLs> abasSqlPage{
    "ComboAbasSQLSelectQuery",
    "ButtonAbasSQLEditQuery",
    "abasSQLQueryFilename",
    "ButtonAbasSQLLoadQueryFromFile",
    &EditAbasStatementOf,
    TranslateLater("Beim Versuch, die SQL-Abfragen zu importieren, ist ein Fehler aufgetreten.")};

// The two standards of the EDP queries overwrite the working copy without asking.
struct TEdpStandard {
    const char* button;
    // Called on the set of the working copy, so a standard can still be discarded until Commit.
    void (TviewerConfigEDP::*init)();
    const char* done;
};
const TEdpStandard edpStandards[] = {
    {"ButtonEDPQueryAbasStandard", &TviewerConfigEDP::InitAbasStandard,
     TranslateLater("Die Abfragen wurden auf den abas-Standard gesetzt.")},
    {"ButtonEDPQueryVorlixStandard", &TviewerConfigEDP::InitVorlixStandard,
     TranslateLater("Die Abfragen wurden auf den erweiterten vorlix-Standard gesetzt.")},
};

// --- Statements of the NAV and IVS sets -----------------------------------------------------

// A statement button and the statement it edits.
struct TStatementButton {
    // A view that owns no text: it must refer to a literal, or to other text that lives as long as
    // the table.
    QStringView button;
    // A function and not a pointer to the statement, because the statement belongs to a
    // configuration that is known only when the button is clicked.
    TviewerSQLBase& (*statement)(const TConfig&);
};

// Makes one plain function for each pair of set and statement, which the table can store as a
// pointer. StatementOf<nav, &TviewerNavisionSQLs::Customer>, for example, returns
// (*config.navisionSQL).Customer.
template <auto set, auto member> TviewerSQLBase& StatementOf(const TConfig& config) {
    return (*(config.*set)).*member;
}

constexpr auto nav = &TConfig::navisionSQL;
constexpr auto erpIvs = &TConfig::ERPIVSSQL;

// The addresses of these entries are the keys of TStatementEdits, and the click handlers refer to
// them, so the table must keep its static lifetime and must not be copied. A statement needs an
// entry here to be edited or to be taken over from a statement file. The last two entries belong
// to sets without a TStatementFile, so they change only through their editors.
const TStatementButton statementButtons[] = {
    {u"ButtonNavisionAG", StatementOf<nav, &TviewerNavisionSQLs::AG>},
    {u"ButtonNavisionCalendar", StatementOf<nav, &TviewerNavisionSQLs::Calendar>},
    {u"ButtonNavisionCalendarEntry", StatementOf<nav, &TviewerNavisionSQLs::CalendarEntry>},
    {u"ButtonNavisionCustomer", StatementOf<nav, &TviewerNavisionSQLs::Customer>},
    {u"ButtonNavisionDepartment", StatementOf<nav, &TviewerNavisionSQLs::Department>},
    {u"ButtonNavisionHoliday", StatementOf<nav, &TviewerNavisionSQLs::Holiday>},
    {u"ButtonNavisionItemCategory", StatementOf<nav, &TviewerNavisionSQLs::ItemCategory>},
    {u"ButtonNavisionMachineCenter",
     StatementOf<nav, &TviewerNavisionSQLs::ResourcesMachineCenter>},
    {u"ButtonNavisionOrder", StatementOf<nav, &TviewerNavisionSQLs::Order>},
    {u"ButtonNavisionOrderDependency", StatementOf<nav, &TviewerNavisionSQLs::OrderDependency>},
    {u"ButtonNavisionPackages", StatementOf<nav, &TviewerNavisionSQLs::SetupCode>},
    {u"ButtonNavisionPruchaseOrder", StatementOf<nav, &TviewerNavisionSQLs::PurchaseOrder>},
    {u"ButtonNavisionPurchaseProposal", StatementOf<nav, &TviewerNavisionSQLs::PurchaseProposal>},
    {u"ButtonNavisionSalesOrders", StatementOf<nav, &TviewerNavisionSQLs::SalesOrders>},
    {u"ButtonNavisionWorkCenter", StatementOf<nav, &TviewerNavisionSQLs::ResourcesWorkCenter>},
    {u"ButtonNavisionAltRes", StatementOf<nav, &TviewerNavisionSQLs::AltRes>},
    {u"ButtonNavisionBOM", StatementOf<nav, &TviewerNavisionSQLs::BOMheader>},
    {u"ButtonNavisionFM", StatementOf<nav, &TviewerNavisionSQLs::ToolUsage>},
    {u"ButtonNavisionFormCombinationAlternative",
     StatementOf<nav, &TviewerNavisionSQLs::FormCombinationAlternative>},
    {u"ButtonNavisionFormCombinationResource",
     StatementOf<nav, &TviewerNavisionSQLs::FormCombinationResource>},
    {u"ButtonNavisionFormcombinationAlternativeMachines",
     StatementOf<nav, &TviewerNavisionSQLs::FormCombinationAlternativeMachine>},
    {u"ButtonNavisionFormcombinationMachinePermission",
     StatementOf<nav, &TviewerNavisionSQLs::FormCombinationMachinePermission>},
    {u"ButtonNavisionItem", StatementOf<nav, &TviewerNavisionSQLs::Item>},
    {u"ButtonNavisionMachineState", StatementOf<nav, &TviewerNavisionSQLs::MachState>},
    {u"ButtonNavisionMachineStateChange", StatementOf<nav, &TviewerNavisionSQLs::MachStateChange>},
    {u"ButtonNavisionOrderComponents", StatementOf<nav, &TviewerNavisionSQLs::OrderComponents>},
    {u"ButtonNavisionOrderStatus", StatementOf<nav, &TviewerNavisionSQLs::OrderStatus>},
    {u"ButtonNavisionOutput", StatementOf<nav, &TviewerNavisionSQLs::Output>},
    {u"ButtonNavisionPrio", StatementOf<nav, &TviewerNavisionSQLs::PrioNumbers>},
    {u"ButtonNavisionRecipe", StatementOf<nav, &TviewerNavisionSQLs::RecipeHeader>},
    {u"ButtonNavisionRouting", StatementOf<nav, &TviewerNavisionSQLs::RoutingHeader>},
    {u"ButtonNavisionSetupMatrix", StatementOf<nav, &TviewerNavisionSQLs::SetupMatrix>},
    {u"ButtonNavisionStock", StatementOf<nav, &TviewerNavisionSQLs::Stock>},
    {u"ButtonNavisionbyProducts", StatementOf<nav, &TviewerNavisionSQLs::ByProducts>},
    {u"ButtonNavisionJob", StatementOf<nav, &TviewerNavisionSQLs::Job>},
    {u"ButtonNavisionJobCalendarEntry", StatementOf<nav, &TviewerNavisionSQLs::JobCalendarEntry>},
    {u"ButtonNavisionJobFAFA", StatementOf<nav, &TviewerNavisionSQLs::JobFAFA>},
    {u"ButtonNavisionJobRelateFA", StatementOf<nav, &TviewerNavisionSQLs::JobRelateFA>},
    {u"ButtonNavisionJobRelateSalesSupply",
     StatementOf<nav, &TviewerNavisionSQLs::JobRelateSalesSupply>},
    {u"ButtonNavisionJobRelation", StatementOf<nav, &TviewerNavisionSQLs::JobRelation>},
    {u"ButtonNavisionJobResource", StatementOf<nav, &TviewerNavisionSQLs::JobResource>},
    {u"ButtonNavisionJobResourceGroup", StatementOf<nav, &TviewerNavisionSQLs::JobResourceGroup>},
    {u"ButtonNavisionJobStatus", StatementOf<nav, &TviewerNavisionSQLs::JobStatus>},
    {u"ButtonNavisionJobStructure", StatementOf<nav, &TviewerNavisionSQLs::JobStructure>},
    {u"ButtonNavisionJobStructureHead", StatementOf<nav, &TviewerNavisionSQLs::JobStructureHead>},
    {u"ButtonImportERPIVSAG", StatementOf<erpIvs, &TviewerIVSERPSQLs::AG>},
    {u"ButtonImportERPIVSCustomer", StatementOf<erpIvs, &TviewerIVSERPSQLs::Customer>},
    {u"ButtonImportERPIVSOrder", StatementOf<erpIvs, &TviewerIVSERPSQLs::Order>},
    {u"ButtonImportERPIVSResource", StatementOf<erpIvs, &TviewerIVSERPSQLs::Resource>},
    {u"ButtonImportERPIVSUpdateAG", StatementOf<erpIvs, &TviewerIVSERPSQLs::UpdateAG>},
    {u"ButtonERPIVSexportSQL", StatementOf<erpIvs, &TviewerIVSERPSQLs::ExportAG>},
    {u"ButtonIVSeditQuery", StatementOf<&TConfig::IVSSQL, &TviewerIVSSQLs::BDEview>},
    {u"ButtonDigizeitSQLedit", StatementOf<&TConfig::DigiZeitSQL, &TviewerDigizeitSQLs::BDEquery>},
};

// The statements the planner edited, by button: their lines reach the sets on "OK".
class TStatementEdits : public TviewerSettingsWorkingCopy {
public:
    // No entry means "as stored", so an empty map is the state without edits and nothing needs to
    // be copied from the configuration.
    void Reset(const TConfig&) override { edited_.clear(); }
    // Writes only the statements that have an entry; the others are not touched.
    void Commit(TConfig& config) const override {
        for (const auto& [button, lines] : edited_)
            button->statement(config).SetLines(lines);
    }
    // The first call for a button copies the stored lines into the map; later calls find that
    // entry and return it unchanged, so an editor opened again shows the earlier edit. The caller
    // may assign through the reference. Merely opening an editor also makes an entry, holding the
    // stored text.
    QStringList& Lines(const TStatementButton& button, const TConfig& config) {
        return edited_.try_emplace(&button, button.statement(config).Lines()).first->second;
    }

    // `into` (a set of the kind of `live`) as the window has it: the stored statements with the
    // planner's edits.
    void Current(const TviewerSQLs& live, TviewerSQLs& into, const TConfig& config) const {
        // Statements are matched by position, so `into` must list its queries in the same order as
        // `live` and have at least as many.
        for (std::size_t index = 0; index < live.allQueries.size(); ++index)
            into.allQueries[index]->SetLines(live.allQueries[index]->Lines());
        // Runs after the stored texts are in place, so that edits win over them. The map mixes the
        // edits of several sets: with the NAV set as `live`, an edited IVS statement has no index
        // and is passed over.
        for (const auto& [button, lines] : edited_)
            if (const auto index = IndexIn(live, button->statement(config)))
                into.allQueries[*index]->SetLines(lines);
    }
    // Every statement of `live` takes the lines of its place in `read`.
    void Take(const TviewerSQLs& live, const TviewerSQLs& read, const TConfig& config) {
        // Goes through the buttons because the edits are keyed by them. Earlier edits of this set
        // are overwritten, those of other sets stay. `read` must have the layout of `live`, since
        // the index found in one is used in the other.
        for (const TStatementButton& button : statementButtons)
            if (const auto index = IndexIn(live, button.statement(config)))
                edited_[&button] = read.allQueries[*index]->Lines();
    }

private:
    // Looks for the statement object itself by its address, not for equal text, so two statements
    // with the same lines stay distinct. A statement of another set gives no index.
    static std::optional<std::size_t> IndexIn(const TviewerSQLs& set,
                                              const TviewerSQLBase& statement) {
        const auto found = std::ranges::find(set.allQueries, &statement);
        if (found == set.allQueries.end())
            return std::nullopt;
        return std::size_t(found - set.allQueries.begin());
    }

    // Sparse: holds just the buttons whose editor was opened or whose statement came from a file.
    // The keys point into statementButtons.
    std::map<const TStatementButton*, QStringList> edited_;
};

// The statement file of the NAV or the IVS set, read and written at once by its two buttons.
template <class Set> struct TStatementFile {
    const char* readButton;
    const char* writeButton;
    const char* fileField;
    // Gives the live set, which serves as the base for the edits and as the layout by which
    // statements are matched.
    Set& (*set)(const TConfig&);
    const char* readFailure;
    const char* writeFailure;
};

// The click handlers keep a reference to this object, so it must live as long as they do; a local
// or temporary would not.
const TStatementFile<TviewerNavisionSQLs> navStatementFile{
    "ButtonNavisionSQLfileReadNow",
    "ButtonNavisionSQLfileWriteNow",
    "navisionSQLFile",
    [](const TConfig& config) -> TviewerNavisionSQLs& { return *config.navisionSQL; },
    TranslateLater(
        "Die Konfiguration der SQL-Abfragen für Dynamics NAV konnte nicht gelesen werden."),
    TranslateLater(
        "Die Konfiguration der SQL-Abfragen für Dynamics NAV konnte nicht gespeichert werden.")};
const TStatementFile<TviewerIVSERPSQLs> ivsStatementFile{
    "ButtonImportERPIVSReadSQL",
    "ButtonImportERPIVSSaveSQL",
    "erpivsSQLFile",
    [](const TConfig& config) -> TviewerIVSERPSQLs& { return *config.ERPIVSSQL; },
    TranslateLater("Die Konfiguration der SQL-Abfragen für die ERP-Anbindung via IVS/ISGUS konnte "
                   "nicht gelesen werden."),
    TranslateLater("Die Konfiguration der SQL-Abfragen für die ERP-Anbindung via IVS/ISGUS konnte "
                   "nicht gespeichert werden.")};

// Reads into a set as the window has it, so that statements the file lacks keep their text,
// and hands the statements to the working copy only when the whole file was read.
template <class Set>
void ReadStatementFile(const Tviewer_Konfiguration& window, TStatementEdits& edits,
                       const TStatementFile<Set>& file, const TConfig& config) {
    const QString name = FieldText(window, file.fileField);
    // WriteStatementFile resolves the field's text in the same way, so reading and writing with
    // the same text use the same file.
    const QString path = SideFilePath(name);
    // isFile also turns away a folder, which a mere test for existence would let through.
    if (!QFileInfo(path).isFile()) {
        ShowError(Translate(QStringLiteral("Die Datei %s ist nicht vorhanden."))
                      .replace(QStringLiteral("%s"), name));
        return;
    }
    Set read;
    // Must come before ReadFromFile: filled in afterwards, the present texts would overwrite what
    // was just read.
    edits.Current(file.set(config), read, config);
    try {
        read.ReadFromFile(path);
    } catch (const EViewerError& error) {
        ShowFileError(file.readFailure, error);
        return;
    }
    // Reached only without an error. The statements read become edits like those made by hand, so
    // they still wait for Commit.
    edits.Take(file.set(config), read, config);
    Inform(TranslateLater("Die Abfragen wurden erfolgreich gelesen."));
}

// Writes the statements as the window has them, the planner's edits included.
template <class Set>
void WriteStatementFile(const Tviewer_Konfiguration& window, const TStatementEdits& edits,
                        const TStatementFile<Set>& file, const TConfig& config) {
    // Collected in a set of its own, so that the file gets the pending edits while the live set
    // stays as it is.
    Set current;
    edits.Current(file.set(config), current, config);
    try {
        // The file is written at once and does not wait for Commit, so discarding the edits later
        // does not undo it.
        current.SaveToFile(SideFilePath(FieldText(window, file.fileField)));
    } catch (const EViewerError& error) {
        ShowFileError(file.writeFailure, error);
        return;
    }
    Inform(TranslateLater("Die Abfragen wurden erfolgreich gespeichert."));
}

// Both handlers share the edits with the statement buttons: a file just read shows in the next
// editor, and an edit just accepted goes into the next file. `file` is captured by reference and
// must outlive the window's handlers.
template <class Set>
void ConnectStatementFile(Tviewer_Konfiguration& window, std::shared_ptr<TStatementEdits> edits,
                          const std::function<TConfig&()>& config,
                          const TStatementFile<Set>& file) {
    window.SetButtonAction(QLatin1String(file.readButton), [&window, edits, config, &file] {
        ReadStatementFile(window, *edits, file, config());
    });
    window.SetButtonAction(QLatin1String(file.writeButton), [&window, edits, config, &file] {
        WriteStatementFile(window, *edits, file, config());
    });
}

// The editor is captioned with the label beside the button, else the button's own text.
QString StatementCaption(const Tviewer_Konfiguration& window, QStringView button) {
    // A button that isn't found gives an empty caption, not a failure.
    const auto* pushButton = window.findChild<QPushButton*>(button.toString());
    if (!pushButton)
        return {};
    // The buddy set on the label is the link between the two, not their position. If several
    // labels name the button, the first one found gives the caption.
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->buddy() == pushButton)
            return label->text();
    return pushButton->text();
}

// One edits object serves all statement buttons and both statement files; separate ones would hide
// the edits of one from the other.
void ConnectStatements(Tviewer_Konfiguration& window, const std::function<TConfig&()>& config) {
    auto edits = std::make_shared<TStatementEdits>();
    window.AddWorkingCopy(edits);
    for (const TStatementButton& button : statementButtons)
        window.SetButtonAction(button.button.toString(), [&window, &button, edits, config] {
            // The editor works on a copy of the lines, so cancelling it leaves the pending text as
            // it was.
            QStringList lines = edits->Lines(button, config());
            // The entry is looked up again once the editor has closed, so no reference into the
            // map is held while the dialog is open.
            if (EditSQLLines(lines, StatementCaption(window, button.button), &window))
                edits->Lines(button, config()) = lines;
        });
    ConnectStatementFile(window, edits, config, navStatementFile);
    ConnectStatementFile(window, edits, config, ivsStatementFile);
}

// --- EDP multi-client -----------------------------------------------------------------------

class TMultiClientCopy : public TviewerSettingsWorkingCopy {
public:
    // Takes list and switch together, as Commit returns them together, so the two always come from
    // the same state.
    void Reset(const TConfig& config) override {
        Copy(*config.abasEDPMultiClientList, clients);
        useMulticlient = config.abasEDPuseMulticlient;
    }
    void Commit(TConfig& config) const override {
        Copy(clients, *config.abasEDPMultiClientList);
        config.abasEDPuseMulticlient = useMulticlient;
    }

    // The dialog is given this list and the switch below it, not the live ones.
    TedpConfMultiClientList clients;
    bool useMulticlient = false;

private:
    static void Copy(const TedpConfMultiClientList& from, TedpConfMultiClientList& to) {
        // Without clearing first, copying would append: three clients copied onto two would make
        // five. `from` and `to` must be different lists, or the source would be emptied before it
        // is read.
        to.Clear();
        // Each client passes through its text form, so the copy carries what WriteToString puts
        // out and keeps the order of the list.
        for (int index = 0; index < from.Count(); ++index)
            to.AddFromString(from.Items(index).WriteToString());
    }
};

// --- Menu editor ---------------------------------------------------------------------------

class TMenuEdits : public TviewerSettingsWorkingCopy {
public:
    explicit TMenuEdits(TviewerMenuEditing menus) : menus_(std::move(menus)) {}

    // An empty optional means that no menu edit was accepted. Commit then does nothing at all and
    // does not write the menu file either.
    void Reset(const TConfig&) override { edited_.reset(); }
    void Commit(TConfig&) const override {
        if (!edited_)
            return;
        TviewerConfigMenuList& list = menus_.list();
        // The order counts: the edited list goes in first, then the new file name is taken over
        // and the entries are sorted, and only then is it saved, so that file name and sequence
        // are current at that point.
        list = *edited_;
        list.TakeNewFilename();
        list.SortByMenuOrder();
        try {
            // A failed write is caught and reported here, so it does not stop the caller's Commit.
            // The list in memory keeps the edits, and stored() is called in this case too.
            list.SaveToFile(list.menuFilename);
        } catch (const EViewerError& error) {
            ShowError(error.Message());
        }
        menus_.stored();
    }

    // The editor on the copy; a file name other than the stored one is where "OK" saves.
    void Edit(QWidget* parent, const QString& fileName, const QString& storedFileName) {
        // Starts from the last accepted edit if there is one, else from the live list, so opening
        // the editor twice before "OK" builds on the first round. It is a copy in both cases.
        TviewerConfigMenuList list = edited_.value_or(menus_.list());
        // `fileName` is the text now in the field, which may not be stored yet. A name that
        // differs is only noted in the list here; Commit applies it.
        if (fileName != storedFileName)
            list.newFilename = fileName;
        Tviewer_configMenu editor(list, menus_.reservedShortCuts(), parent);
        // Cancelling drops the local list; an edit accepted earlier stays in edited_.
        if (editor.exec() != QDialog::Accepted)
            return;
        // The accepted changes lie in the editor's model until this call brings them into `list`,
        // so it must come before the list is kept.
        editor.model().CommitTo(list);
        edited_ = std::move(list);
    }

private:
    TviewerMenuEditing menus_;
    // The accepted list that waits for Commit; empty while there is none.
    std::optional<TviewerConfigMenuList> edited_;
};

// --- Folder and file choosers ---------------------------------------------------------------

// Where a chosen file goes into its field.
enum class TChosenPath {
    vcpFull,
    vcpBareInProgramFolder // only the name when the file lies in the program's folder
};

struct TChooser {
    const char* button;
    const char* field;
    // Decides whether the dialog asks for a folder or for a file.
    TFileChoice::Kind kind;
    const char* title;
    // May be null, as in the folder entries; Choose then passes an empty filter.
    const char* filter;
    TChosenPath path;
};

using enum TFileChoice::Kind;
using enum TChosenPath;

// The click handlers hold references to these entries, so the table needs its static lifetime. The
// path kind must suit the reader of the field: a bare name works only where the name is resolved
// against the program's folder.
const TChooser choosers[] = {
    {"ButtonImportSelDir", "importDirName", vfcFolder, TranslateLater("Verzeichnis auswählen"),
     nullptr, vcpFull},
    {"ButtonExportSelDir", "exportDirName", vfcFolder, TranslateLater("Verzeichnis auswählen"),
     nullptr, vcpFull},
    {"ButtonIVSsoundFile", "IVSsoundFile", vfcFile,
     TranslateLater("Benachrichtigungssignal wählen"),
     TranslateLater("Audio-Wave-Dateien (*.wav);;Alle Dateien (*)"), vcpFull},
    {"ButtonExportRunExternal", "exportRunExternalCall", vfcFile,
     TranslateLater("Programm auswählen"), TranslateLater("Ausführbare Dateien (*)"), vcpFull},
    {"ButtonEDPSelectQueryFile", "abasEDPQueryFilename", vfcFile,
     TranslateLater("Datei für EDP-Abfrage auswählen"),
     TranslateLater("vorlix-EDP-Abfragen (edpquery.qmf*)"), vcpBareInProgramFolder},
    {"ButtonAbasSQLSelectQueryFile", "abasSQLQueryFilename", vfcFile,
     TranslateLater("Datei für SQL-Abfrage auswählen"),
     TranslateLater("vorlix-SQL-Abfragen (abassqlquery.qmf*)"), vcpBareInProgramFolder},
    {"ButtonNavisionSQLfile", "navisionSQLFile", vfcFile, TranslateLater("SQL-Datei wählen"),
     TranslateLater("vorlix-SQL-Dateien (vorlixSQL.qmf*)"), vcpBareInProgramFolder},
    {"ButtonERPIVSSQLfile", "erpivsSQLFile", vfcFile, TranslateLater("SQL-Datei wählen"),
     TranslateLater("vorlix-SQL-Dateien (vorlixERPIVS.qmf*)"), vcpBareInProgramFolder},
};

// A side file chosen in the program's folder is stored by its name, so that the settings move
// with the program; any other by its full path.
QString ChosenPathText(const QString& chosen, TChosenPath path) {
    const QFileInfo file(chosen);
    // absolutePath ends without a separator, so one is added before comparing with ExeFolder. Only
    // files directly in that folder are shortened: abc.qmf there becomes "abc.qmf", while
    // sub/abc.qmf below it keeps its full path.
    if (path == vcpBareInProgramFolder && WithTrailingBackslash(file.absolutePath()) == ExeFolder())
        return file.fileName();
    return chosen;
}

void Choose(Tviewer_Konfiguration& window, const TChooser& chooser) {
    auto* field = window.findChild<QLineEdit*>(QLatin1String(chooser.field));
    if (!field)
        return;
    // A field of the bare kind may hold just a name. It is resolved against the program's folder
    // so that the dialog starts at that file and not relative to the current directory.
    const QString start =
        chooser.path == vcpBareInProgramFolder ? PathFromExeFolder(field->text()) : field->text();
    const std::optional<QString> chosen = DialogService().ChooseFile(
        {.kind = chooser.kind,
         .title = Translate(chooser.title),
         .start = start,
         .filter = chooser.filter ? Translate(chooser.filter) : QString()});
    // No value means that nothing was chosen, and the field keeps its text. Choosing a query file
    // only fills in its name; reading it takes the load button.
    if (chosen)
        field->setText(ChosenPathText(*chosen, chooser.path));
}

} // namespace

// The handlers refer to `window` and must not outlive it. `config` is copied into those that need
// it and is called on each click, so they don't hold on to a configuration that may have been
// replaced.
void ConnectSettingsActions(Tviewer_Konfiguration& window, std::function<TConfig&()> config) {
    ConnectPrintSettingsActions(window);
    // The copy is kept here because the standard buttons below must change the same set that the
    // editor and the load button use.
    const auto edpQueries = ConnectQuerySet(window, &EdpQueries, config, edpPage);
    for (const TEdpStandard& standard : edpStandards)
        window.SetButtonAction(QLatin1String(standard.button), [edpQueries, standard] {
            (edpQueries->set.*standard.init)();
            Inform(standard.done);
        });
    // The returned copy isn't needed: the button handlers share ownership of it and keep it alive.
    ConnectQuerySet(window, &AbasStatements, config, abasSqlPage);
    ConnectStatements(window, config);

    for (const TChooser& chooser : choosers)
        window.SetButtonAction(QLatin1String(chooser.button),
                               [&window, &chooser] { Choose(window, chooser); });

    // From the server and company of the stored settings, as the planner confirmed them last.
    window.SetButtonAction(QStringLiteral("ButtonNavisionGenerateWSDLLocation"), [&window, config] {
        if (auto* field = window.findChild<QLineEdit*>(QStringLiteral("navisionWSDLlocation")))
            field->setText(config().GetNavBookmarkServiceURL());
    });

    // Shared by the window, which resets and commits it, and by the button that edits it.
    auto multiClients = std::make_shared<TMultiClientCopy>();
    window.AddWorkingCopy(multiClients);
    window.SetButtonAction(QStringLiteral("ButtonAbasEDPMultiClient"), [&window, multiClients] {
        EditMultiClients(multiClients->clients, multiClients->useMulticlient, &window);
    });
}

void ConnectMenuEditor(Tviewer_Konfiguration& window, std::function<TConfig&()> config,
                       TviewerMenuEditing menus) {
    auto edits = std::make_shared<TMenuEdits>(std::move(menus));
    window.AddWorkingCopy(edits);
    window.SetButtonAction(QStringLiteral("ButtonEditMenuConfig"), [&window, config, edits] {
        // Passes the name in the field and the stored one at the time of the click, so a name
        // typed just before opening the editor counts for the next save.
        edits->Edit(&window, FieldText(window, "menuConfigFileName"), config().MenuConfigFileName);
    });
}
