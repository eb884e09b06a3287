/*
 * Lets the planner choose what to print and turns the state of the widgets into a print request.
 * The constructor sorts the plan's resources into two row lists and builds the range page and one
 * selection page for each list. Row r of a list widget belongs to entry r of its row list, and
 * reading the ticks back depends on that. accept() checks the page and the dates, after which the
 * caller asks for Request(). Saving the selection is separate: it writes the ticks into the
 * resources and then to a file, and leaves the dialog open.
 */
#include "ui/print/printAllDialog.h"

#include "data/data.h"
#include "data/resource/dataResource.h"
#include "foundation/dialogService.h"
#include "foundation/exceptions.h"
#include "foundation/print/printMBLconfig.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "foundation/widgets/dateEdit.h"
#include "foundation/widgets/dialogButtons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Only the calendar day is taken over; a time of day in the value is dropped.
QDate QDateOf(TDateTime value) {
    const TDateParts parts = DecodeDate(value);
    return QDate(parts.year, parts.month, parts.day);
}

QSpinBox* Spin(int value) {
    auto* spin = new QSpinBox;
    // The range has to come before the value: a new QSpinBox ends at 99, so a configured 250 would
    // be cut to 99. Values outside 0 to 100000 are clamped.
    spin->setRange(0, 100000);
    spin->setValue(value);
    return spin;
}

// The profile combo: the two built-in entries and the user's profiles, the configured name
// selected.
QComboBox* ProfileCombo(const TConfig& config, const QString& selected) {
    TviewerProfileComboItems items;
    config.printProfiles->ProfileNamesToCombobox(items);
    TviewerPrintMBLlist::SetComboIndexForProfilename(items, selected);
    auto* combo = new QComboBox;
    // The combo keeps the order of the items, because Request() later tells built-in entries from
    // the user's profiles by their index.
    combo->addItems(items.Texts());
    combo->setCurrentIndex(items.ItemIndex());
    return combo;
}

// Every row of the list takes the state.
void SetSelectAll(QListWidget& list, Qt::CheckState state) {
    for (int r = 0; r < list.count(); ++r)
        list.item(r)->setCheckState(state);
}

// The "Alle" box of a list: ticked when all rows are, empty when none, grey otherwise; ticking
// it ticks all rows.
QCheckBox* SelectAllBox(QListWidget& list) {
    auto* all = new QCheckBox(Translate(QStringLiteral("Alle")));
    all->setTristate(true);
    const auto refresh = [&list, all] {
        int ticked = 0;
        for (int r = 0; r < list.count(); ++r)
            ticked += list.item(r)->checkState() == Qt::Checked;
        const QSignalBlocker blocker(all);
        // With 3 rows, 3 ticked give a full tick, 0 an empty box and 2 a grey one. The test for
        // ticked > 0 matters for an empty list, where 0 == 0 would otherwise show a tick.
        all->setCheckState(ticked == list.count() && ticked > 0 ? Qt::Checked
                           : ticked == 0                        ? Qt::Unchecked
                                                                : Qt::PartiallyChecked);
    };
    refresh();
    QObject::connect(&list, &QListWidget::itemChanged, all, refresh);
    QObject::connect(all, &QCheckBox::clicked, &list, [&list, all] {
        // clicked arrives after Qt has moved the box on, and a tristate box goes from empty to
        // grey to ticked to empty. Grey is therefore taken as ticked: a click on an empty box
        // selects all rows, a click on a ticked one clears them.
        const Qt::CheckState state =
            all->checkState() == Qt::Unchecked ? Qt::Unchecked : Qt::Checked;
        all->setCheckState(state);
        // Each changed row emits itemChanged and runs refresh, which may turn the box grey halfway
        // through. The state was fixed beforehand, so the rows still all get the same one, and the
        // last refresh settles the box.
        SetSelectAll(list, state);
    });
    return all;
}

} // namespace

Tviewer_printAllMBLoptions::Tviewer_printAllMBLoptions(TviewerData& data, const TConfig& config,
                                                       TDateTime simulationStart, QWidget* parent)
    : QDialog(parent), data_(data), config_(config) {
    setWindowTitle(Translate(QStringLiteral("Alle Beleglisten drucken")));
    QList<TviewerDataRessource*> all;
    for (int r = 0; r < data.Ressourcen->Count(); ++r)
        all.append((*data.Ressourcen)[r]);
    const TviewerPrintResourceChoice choice =
        ClassifyResourcesForPrint(all, {.sort = config.printResSelectSort,
                                        .nonHiddenOnly = config.printResSelectNonHiddenOnly,
                                        .limitedOnly = config.printResSelectLimitedOnly});
    // Kept as members because Request() and CopyTicks() find the resource of a list row by its
    // index here.
    resourceRows_ = choice.resources;
    groupRows_ = choice.groups;

    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget;
    pages_->addTab(CreateRangePage(simulationStart), Translate(QStringLiteral("Druck-Reichweite")));
    pages_->addTab(CreateSelectionPage(resourceRows_, false),
                   Translate(QStringLiteral("Ressourcen-Auswahl")));
    pages_->addTab(CreateSelectionPage(groupRows_, true),
                   Translate(QStringLiteral("Ressourcengruppen-Auswahl")));
    // Set only after both selection pages are built: they read the flag to decide the first ticks,
    // and setting it earlier would make a fresh plan look as if its selection had already been
    // made.
    data.manualSetResForPrint = true;
    layout->addWidget(pages_);

    QDialogButtonBox* buttons = OkCancelButtons(*this);
    // A button with the action role neither accepts nor rejects, so the dialog stays open after
    // saving.
    auto* save = buttons->addButton(Translate(QStringLiteral("Aktuelle Auswahl speichern")),
                                    QDialogButtonBox::ActionRole);
    save->setObjectName(QStringLiteral("ButtonSaveSelection"));
    connect(save, &QPushButton::clicked, this,
            [this] { SaveSelection(PrintSelectionFileName(config_)); });
    layout->addWidget(buttons);
}

QWidget* Tviewer_printAllMBLoptions::CreateRangePage(TDateTime simulationStart) {
    const TviewerPrintMBL& profile = *config_.printMBL;
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    byLines_ = new QRadioButton(Translate(QStringLiteral("Anzahl Zeilen")));
    byHours_ = new QRadioButton(Translate(QStringLiteral("Anzahl Stunden")));
    byDate_ = new QRadioButton(Translate(QStringLiteral("Datum angeben")));
    lines_ = Spin(profile.printAllRangeLines);
    hours_ = Spin(profile.printAllRangeHours);
    minLines_ = Spin(profile.printAllMinLines);
    const TDateTime monday = MondayOfWeek(simulationStart);
    from_ = NewDateEdit();
    from_->setDate(QDateOf(monday));
    to_ = NewDateEdit();
    // Six days after Monday is Sunday, so the preset covers one whole week with both end days
    // included.
    to_->setDate(QDateOf(monday + 6));
    grid->addWidget(byLines_, 0, 0);
    grid->addWidget(lines_, 0, 1);
    grid->addWidget(byHours_, 1, 0);
    grid->addWidget(hours_, 1, 1);
    grid->addWidget(byDate_, 2, 0);
    grid->addWidget(new QLabel(Translate(QStringLiteral("von"))), 2, 1);
    grid->addWidget(from_, 2, 2);
    grid->addWidget(new QLabel(Translate(QStringLiteral("bis"))), 2, 3);
    grid->addWidget(to_, 2, 4);
    grid->addWidget(new QLabel(Translate(QStringLiteral("Mindest-Anzahl an Zeilen:"))), 3, 0);
    grid->addWidget(minLines_, 3, 1);
    grid->setRowStretch(4, 1);
    const auto enableSpins = [this] {
        lines_->setEnabled(byLines_->isChecked());
        hours_->setEnabled(byHours_->isChecked());
        // The minimum of lines belongs to the line and hour ranges only. The date fields are never
        // disabled, since changing one is itself a way to choose the date range.
        minLines_->setEnabled(!byDate_->isChecked());
    };
    for (QRadioButton* radio : {byLines_, byHours_, byDate_})
        connect(radio, &QRadioButton::toggled, this, enableSpins);
    // Changing a date ticks the date button. The radio buttons share one parent and exclude each
    // other, so the former choice is cleared and enableSpins runs through toggled.
    for (QDateEdit* date : {from_, to_})
        connect(date, &QDateEdit::dateChanged, this, [this] { byDate_->setChecked(true); });
    (profile.printAllRangeType == TviewerRangeType::vrtLines ? byLines_ : byHours_)
        ->setChecked(true);
    enableSpins();
    return page;
}

QWidget* Tviewer_printAllMBLoptions::CreateSelectionPage(const QList<TviewerDataRessource*>& rows,
                                                         bool groups) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* list = new QListWidget;
    // The constructor raises this flag only later, so both pages see the state from before the
    // dialog was opened.
    const bool selectionWasSet = data_.manualSetResForPrint;
    for (const TviewerDataRessource* resource : rows) {
        auto* item = new QListWidgetItem(resource->Nummer + QStringLiteral(", ") + resource->name);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(
            PrintRowTicked(*resource, selectionWasSet, config_.printMBL->printAllHidden)
                ? Qt::Checked
                : Qt::Unchecked);
        // Appended in the order of rows and not sorted afterwards, which keeps list row and
        // resource at the same index.
        list->addItem(item);
    }
    layout->addWidget(list);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(SelectAllBox(*list));
    bottom->addStretch();
    bottom->addWidget(new QLabel(Translate(QStringLiteral("Druckprofil:"))));
    QComboBox* profile =
        ProfileCombo(config_, groups ? config_.printProfileResGroup : config_.printProfileResource);
    bottom->addWidget(profile);
    layout->addLayout(bottom);
    (groups ? groups_ : resources_) = list;
    (groups ? groupProfile_ : resourceProfile_) = profile;
    return page;
}

TviewerPrintAllRequest Tviewer_printAllMBLoptions::Request(TDateTime now) const {
    // Tabs are 0 for the range, 1 for resources and 2 for groups. Tab 0 would count as resources
    // here, but accept() does not let the dialog close with OK on it.
    const bool groups = pages_->currentIndex() == 2;
    const QList<TviewerDataRessource*>& rows = groups ? groupRows_ : resourceRows_;
    const QListWidget& list = groups ? *groups_ : *resources_;
    TviewerPrintAllRequest request{.groupRows = groups};
    for (int r = 0; r < rows.size(); ++r)
        request.rows.append({rows[r], list.item(r)->checkState() == Qt::Checked});
    const QComboBox& combo = groups ? *groupProfile_ : *resourceProfile_;
    const int index = combo.currentIndex();
    // Entries 0 and 1 are the built-in ones; from 2 on the text is a user profile's name and is
    // looked up. With index 1, own stays nullptr.
    const TviewerPrintMBL* own =
        index >= 2 ? config_.printProfiles->GetProfileByName(combo.currentText()) : nullptr;
    const TviewerPrintMBL& profile = ProfileOfComboEntry(config_, index, own);
    // The addresses are compared, not the contents: nullptr in the request means the configured
    // printMBL itself. Otherwise the request only points to the profile, which must outlive it.
    request.profile = &profile == config_.printMBL.get() ? nullptr : &profile;
    // The date range carries no minimum of lines, matching the disabled field; the hour range
    // needs now as its starting point.
    if (byDate_->isChecked())
        request.range = DateRange(DateTimeFromQDate(from_->date()), DateTimeFromQDate(to_->date()));
    else if (byHours_->isChecked())
        request.range = HoursRange(hours_->value(), minLines_->value(), now);
    else
        request.range = {.rangeType = TviewerRangeType::vrtLines,
                         .lines = lines_->value(),
                         .minLines = minLines_->value()};
    return request;
}

void Tviewer_printAllMBLoptions::CopyTicks(const QListWidget& list) const {
    // The list's address decides which rows belong to it, so only the two lists of this dialog may
    // be passed.
    const QList<TviewerDataRessource*>& rows = &list == groups_ ? groupRows_ : resourceRows_;
    for (int r = 0; r < rows.size(); ++r)
        rows[r]->selectedForPrinting = list.item(r)->checkState() == Qt::Checked;
}

void Tviewer_printAllMBLoptions::SaveSelection(const QString& fileName) {
    // Both lists are copied whichever tab is open, and before the file is written. If writing
    // fails, the resources keep the new ticks.
    CopyTicks(*resources_);
    CopyTicks(*groups_);
    try {
        data_.Ressourcen->SavePrintSelectionToFile(fileName);
        DialogService().ShowMessage(
            Translate(QStringLiteral("Die aktuelle Auswahl wurde erfolgreich gespeichert.")));
    } catch (const EViewerError& error) {
        ShowErrorMessage(Translate(QStringLiteral(
                             "Beim Versuch, die aktuelle Auswahl zu speichern, ist ein Fehler "
                             "aufgetreten. Fehlermeldung:")) +
                         QStringLiteral("\n\n") + error.Message());
    }
}

void Tviewer_printAllMBLoptions::accept() {
    // Returning without the base call keeps the dialog open, so the planner can switch to another
    // tab.
    if (pages_->currentIndex() == 0) {
        DialogService().MessageDlg(
            Translate(QStringLiteral(
                "Bitte wechseln Sie zunächst in einen der anderen Reiter, um zu entscheiden, ob "
                "Sie auf Ressourcen- oder auf Ressourcengruppen-Ebene drucken möchten.")),
            TMsgDlgType::mtInformation, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
        return;
    }
    // Equal dates pass and mean a single day; only an end before the start is refused, and only if
    // the date range is chosen.
    if (byDate_->isChecked() && to_->date() < from_->date()) {
        DialogService().MessageDlg(
            Translate(QStringLiteral("Das Datum \"bis\" liegt vor dem Datum \"von\". Bitte "
                                     "korrigieren Sie den Zeitraum.")),
            TMsgDlgType::mtInformation, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
        return;
    }
    QDialog::accept();
}
