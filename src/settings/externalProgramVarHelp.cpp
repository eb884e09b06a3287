/*
 * Builds the groups of variables that external-program parameters may use and lets the user pick
 * one from a tree. ProgramVariableGroups joins two fixed tables with three groups generated from
 * property catalogues, and FillVariables turns each group into a header row with its variables
 * below it. Names are kept without "%" in the groups and get it only when their row is made. A
 * double click stores the row's text in selectedVarName and accepts the dialog, so a caller reads
 * that field only after exec returned Accepted.
 */
#include "settings/externalProgramVarHelp.h"

#include "foundation/properties/propertyCatalogue.h"
#include "foundation/text/translate.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <span>

namespace {

// One row of the fixed tables. The description is kept untranslated and passes through Translate
// when GroupOf builds the group.
struct TVariableText {
    const char* name;
    const char* description; // TranslateLater
};

constexpr TVariableText settingVariables[] = {
    {"configAbasClient", TranslateLater("abas-Mandant")},
    {"configAbasDDEserver", TranslateLater("abas-DDE-Server")},
    {"configAbasEDPserver", TranslateLater("abas-EDP-Server")},
    {"configAbasEDPclient", TranslateLater("abas-Mandant für EDP-Aufrufe")},
    {"configNAVserver", TranslateLater("Dynamics NAV-Datenbanksever")},
    {"configNAVclient", TranslateLater("Dynamics NAV-Mandant")},
    {"configIPaddress", TranslateLater("aktuelle IP-Adresse")},
    {"configComputername", TranslateLater("Name des Computers")},
};

// The "<name>" is part of the text that is handed over: choosing the first row yields
// "%vepAG_<name>", in which the user still has to put the name of the property.
constexpr TVariableText additionalPropertyVariables[] = {
    {"vepAG_<name>", TranslateLater("Wert der Zusatzeigenschaft <name> eines Arbeitsgangs")},
    {"vepOrder_<name>", TranslateLater("Wert der Zusatzeigenschaft <name> eines Auftrags")},
    {"vepRes_<name>", TranslateLater("Wert der Zusatzeigenschaft <name> einer Ressource")},
};

// Takes a span so that tables of different length, eight and three rows here, share one function.
TviewerProgramVariableGroup GroupOf(const char* caption, std::span<const TVariableText> texts) {
    TviewerProgramVariableGroup group{Translate(caption), {}};
    for (const TVariableText& text : texts)
        group.variables.push_back({QLatin1String(text.name), Translate(text.description)});
    return group;
}

// A catalogue's identifiers with their captions; the last value, the user-defined one, has no
// name of its own.
template <class Catalogue> TviewerProgramVariableGroup CatalogueGroup(const char* caption) {
    TviewerProgramVariableGroup group{Translate(caption), {}};
    // Comparing value + 1 leaves out the last value and also copes with an empty catalogue, where
    // enumCount - 1 would wrap around. With four values the loop takes 0, 1 and 2. The
    // user-defined value must therefore stay the last one of its catalogue.
    for (std::size_t value = 0; value + 1 < enumCount<Catalogue>; ++value) {
        const QString name = EnumName(static_cast<Catalogue>(value));
        group.variables.push_back({name, PropertyCaption(name, false)});
    }
    return group;
}

} // namespace

std::vector<TviewerProgramVariableGroup> ProgramVariableGroups() {
    return {GroupOf(TranslateLater("Konfigurations-Variablen"), settingVariables),
            GroupOf(TranslateLater("Variablen für Zusatz-Eigenschaften"),
                    additionalPropertyVariables),
            CatalogueGroup<TviewerExportPropertyAG>(TranslateLater("Arbeitsgang-Eigenschaften")),
            CatalogueGroup<TviewerExportPropertyOrder>(TranslateLater("Auftrag-Eigenschaften")),
            CatalogueGroup<TviewerExportPropertyResource>(
                TranslateLater("Ressourcen-Eigenschaften"))};
}

// CustomizeWindowHint drops the default title-bar buttons and only the maximize button is asked
// for again. The dialog is therefore left with "Schließen" or the Escape key, both of which
// reject, or with a double click, which accepts.
Tviewer_ExternalProgramVarHelp::Tviewer_ExternalProgramVarHelp(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMaximizeButtonHint),
      ListVars(new QTreeWidget(this)), ButtonClose(new QPushButton(this)) {
    setObjectName(QStringLiteral("viewer_ExternalProgramVarHelp"));
    setWindowTitle(Translate(QStringLiteral("Liste möglicher Variablen")));
    resize(626, 486);
    ListVars->setObjectName(QStringLiteral("ListVars"));
    // Setting the labels also gives the tree its two columns, so it comes before the column
    // widths.
    ListVars->setHeaderLabels(
        {Translate(QStringLiteral("Variable")), Translate(QStringLiteral("Beschreibung"))});
    ListVars->header()->setSectionsClickable(false);
    ListVars->setColumnWidth(0, 150);
    ListVars->setColumnWidth(1, 400);
    ListVars->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListVars->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
    ButtonClose->setText(Translate(QStringLiteral("Schließen")));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(
        Translate(QStringLiteral(
            "Mit einem Doppelklick auf eine Zeile wird die Variable direkt übernommen.")),
        this));
    bottom->addStretch();
    bottom->addWidget(ButtonClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListVars, 1);
    layout->addLayout(bottom);

    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(ListVars, &QTreeWidget::itemDoubleClicked, this, [this] { ListVarsDblClick(); });
    FillVariables();
}

void Tviewer_ExternalProgramVarHelp::FillVariables() {
    for (const TviewerProgramVariableGroup& group : ProgramVariableGroups()) {
        auto* header = new QTreeWidgetItem(ListVars, {group.caption});
        header->setFlags(Qt::ItemIsEnabled); // a group is no variable to choose
        // Spanning works only for an item that is already in a tree, which the constructor above
        // has seen to.
        header->setFirstColumnSpanned(true);
        for (const TviewerProgramVariable& variable : group.variables)
            AddVariable(*header, variable);
    }
    // Expanded before the width is measured, so that the variable rows are laid out and count
    // towards it.
    ListVars->expandAll();
    // The names stand whole beside the groups' indentation; at least the list's 150 pixels.
    ListVars->resizeColumnToContents(0);
    // Names that need 120 pixels get 150; names that need 210 keep 210.
    ListVars->setColumnWidth(0, std::max(ListVars->columnWidth(0), 150));
}

void Tviewer_ExternalProgramVarHelp::AddVariable(QTreeWidgetItem& group,
                                                 const TviewerProgramVariable& variable) {
    // The parent item owns the new row. The "%" is added here, so "configIPaddress" is listed, and
    // later handed back, as "%configIPaddress".
    new QTreeWidgetItem(&group, {u'%' + variable.name, variable.description});
}

// Only a selected variable row is taken: a group header cannot be selected.
void Tviewer_ExternalProgramVarHelp::ListVarsDblClick() {
    const QList<QTreeWidgetItem*> selected = ListVars->selectedItems();
    if (selected.isEmpty() || !selected.front()->parent())
        return;
    selectedVarName = selected.front()->text(0);
    accept();
}
