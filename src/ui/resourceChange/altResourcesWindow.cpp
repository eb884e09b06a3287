/*
 * Shows an operation's alternative resource combinations in an upper list and the resources of the
 * clicked one in a lower list. Prepare turns the alternatives into rows_ and adds one list item
 * per row in the same order, so an item's index is also its index in rows_. The click handlers
 * rely on that match. Choose prepares the window, runs it modally and returns what a double click
 * left in chosen_. The window is reused, so Prepare must reset everything the previous run left
 * behind.
 */
#include "ui/resourceChange/altResourcesWindow.h"

#include "data/loadedPlan.h"
#include "data/resource/dataResource.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "ui/resourceChange/resourceLists.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

Tviewer_AltResources::Tviewer_AltResources(const TConfigValues& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
    setWindowTitle(Translate(TranslateLater("Alle alternativen Ressourcen")));
    setWindowFlags(windowFlags() & ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(Translate(TranslateLater(
        "Wenn Sie auf eine Ressourcenkombination doppelklicken, wird der Arbeitsgang zu dieser "
        "Kombination wechseln. Die aktuelle Kombination ist hervorgehoben.")));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    ListAlternatives = NewResourceList(AltResColumns());
    layout->addWidget(ListAlternatives, 3);
    auto* group =
        new QGroupBox(Translate(TranslateLater("Alle Ressourcen in der markierten Alternative")));
    auto* groupLayout = new QVBoxLayout(group);
    ListAllRes = NewResourceList(AltResResourceColumns());
    ListAllRes->setHeaderHidden(true);
    groupLayout->addWidget(ListAllRes);
    layout->addWidget(group, 2);
    auto* buttons = new QDialogButtonBox;
    ButtonEditInERP = buttons->addButton(Translate(TranslateLater("Im ERP-System bearbeiten")),
                                         QDialogButtonBox::ActionRole);
    QPushButton* close =
        buttons->addButton(Translate(TranslateLater("Schließen")), QDialogButtonBox::RejectRole);
    // Enter then leaves the window without a choice instead of starting the ERP edit.
    close->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The action role neither accepts nor rejects, so the window stays open after the ERP call.
    // showAltRes_ is null until the first Prepare, hence the test.
    connect(ButtonEditInERP, &QPushButton::clicked, this, [this] {
        if (showAltRes_)
            showAltRes_->CallERP(LoadedERPCallSettings(settings_));
    });
    const auto rowOf = [this](QTreeWidgetItem* item) {
        return ListAlternatives->indexOfTopLevelItem(item);
    };
    connect(ListAlternatives, &QTreeWidget::itemClicked, this,
            [this, rowOf](QTreeWidgetItem* item) { RowClicked(rowOf(item)); });
    connect(ListAlternatives, &QTreeWidget::itemDoubleClicked, this,
            [this, rowOf](QTreeWidgetItem* item) { RowDoubleClicked(rowOf(item)); });
    resize(1000, 500);
}

void Tviewer_AltResources::Prepare(const TviewerDataAltResList& showAltRes,
                                   const QList<TviewerDataRessource*>& selectedResList) {
    // Only the address is kept, for the ERP button; the list belongs to the caller and must live
    // as long as the window is shown.
    showAltRes_ = &showAltRes;
    // A choice from an earlier run would otherwise still be there to be read through chosen().
    chosen_ = nullptr;
    ButtonEditInERP->setVisible(settings_.ERPtype == TviewerERPType::erpNavision &&
                                settings_.navisionUseShowAltResInNAV);
    ListAlternatives->clear();
    ListAllRes->clear();
    rows_ = AltResRows(showAltRes, selectedResList);
    const QList<TviewerResourceListColumn> columns = AltResColumns();
    for (const TviewerAltResRow& row : rows_) {
        QTreeWidgetItem* item = NewResourceListRow(row.texts, columns);
        if (row.current)
            MarkBoldGreen(*item);
        ListAlternatives->addTopLevelItem(item);
    }
}

const TviewerDataAltRes*
Tviewer_AltResources::Choose(const TviewerDataAltResList& showAltRes,
                             const QList<TviewerDataRessource*>& selectedResList) {
    Prepare(showAltRes, selectedResList);
    return exec() == QDialog::Accepted ? chosen_ : nullptr;
}

// The lower list is emptied first, so a row outside rows_, such as the -1 of an unknown item,
// leaves it empty.
void Tviewer_AltResources::RowClicked(int row) {
    ListAllRes->clear();
    if (row < 0 || row >= rows_.size())
        return;
    for (const QStringList& texts : CombinationResourceRows(*rows_[row].alternative))
        ListAllRes->addTopLevelItem(NewResourceListRow(texts, AltResResourceColumns()));
}

void Tviewer_AltResources::RowDoubleClicked(int row) {
    if (row < 0 || row >= rows_.size())
        return;
    // The current combination needs no change, so the window closes as if cancelled and Choose
    // returns nullptr. With row 0 current, a double click on row 0 rejects, while one on row 2
    // stores the alternative of rows_[2] and accepts.
    if (rows_[row].current) {
        reject();
        return;
    }
    chosen_ = rows_[row].alternative;
    accept();
}
