#include "settings/navCompanyList.h"

#include "foundation/text/translate.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using enum TviewerNavCompanyField;

// The editing fields, in the order of TviewerNavCompanyField.
struct TField {
    const char* name;
    const char* caption;
};
constexpr TField fieldsOfRow[] = {
    {"EditNAVmultiServer", TranslateLater("Datenbank-Servername:")},
    {"EditNAVmultiDB", TranslateLater("Name der Datenbank:")},
    {"EditNAVmultiMandant", TranslateLater("Name des Mandanten:")},
};
constexpr TviewerNavCompanyField allFields[] = {vncServer, vncDatabase, vncCompany};

void SetTextIfOther(QLineEdit& field, const QString& text) {
    if (field.text() != text)
        field.setText(text);
}

} // namespace

TviewerNavCompanyListControl::TviewerNavCompanyListControl(QWidget* parent)
    : box_(new QWidget(parent)), ListNAVmultimandant(new QTreeWidget(box_)),
      ButtonNAVaddMandant(NewNamedButton("ButtonNAVaddMandant",
                                         TranslateLater("Weiteren Mandanten hinzufügen"), box_)),
      ButtonNAVdeleteMandant(NewNamedButton("ButtonNAVdeleteMandant",
                                            TranslateLater("Gewählten Mandanten löschen"), box_)),
      main_{[] { return true; }, [] { return TviewerNavCompany{}; },
            [](const TviewerNavCompany&) {}} {
    ListNAVmultimandant->setObjectName(QStringLiteral("ListNAVmultimandant"));
    ListNAVmultimandant->setRootIsDecorated(false);
    ListNAVmultimandant->setHeaderLabels({Translate(QStringLiteral("Server")),
                                          Translate(QStringLiteral("Datenbank")),
                                          Translate(QStringLiteral("Mandant"))});

    auto* group = new QGroupBox(Translate(QStringLiteral("Aktuellen Eintrag bearbeiten")), box_);
    group->setObjectName(QStringLiteral("GroupNAVeditMultimandant"));
    auto* form = new QFormLayout(group);
    for (const TviewerNavCompanyField field : allFields) {
        const TField& of = fieldsOfRow[int(field)];
        QLineEdit*& edit = fields_[int(field)];
        edit = new QLineEdit(group);
        edit->setObjectName(QLatin1String(of.name));
        labels_[int(field)] = new QLabel(Translate(of.caption), group);
        labels_[int(field)]->setBuddy(edit);
        form->addRow(labels_[int(field)], edit);
        QObject::connect(edit, &QLineEdit::textChanged, box_,
                         [this, field](const QString& text) { FieldEdited(field, text); });
    }

    // One above the other: side by side their captions are wider than the page.
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ButtonNAVaddMandant, 0, Qt::AlignLeft);
    buttons->addWidget(ButtonNAVdeleteMandant, 0, Qt::AlignLeft);
    auto* layout = new QVBoxLayout(box_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ListNAVmultimandant);
    layout->addLayout(buttons);
    layout->addWidget(group);

    QObject::connect(ListNAVmultimandant, &QTreeWidget::itemSelectionChanged, box_,
                     [this] { ListNAVmultimandantClick(); });
    QObject::connect(ButtonNAVaddMandant, &QPushButton::clicked, box_, [this] { Add(); });
    QObject::connect(ButtonNAVdeleteMandant, &QPushButton::clicked, box_, [this] { Delete(); });
    ListNAVmultimandantClick();
}

void TviewerNavCompanyListControl::Show(const QVariant& value, const QStringList&) {
    rows_.SetTexts(value.toStringList());
    ShowRows();
}

void TviewerNavCompanyListControl::Connect(TviewerNavMainConnection main) {
    main_ = std::move(main);
    UpdateNavMultiCompanyControls();
}

void TviewerNavCompanyListControl::MultiCompanySwitched(bool multiCompany) {
    rows_.Switch(multiCompany, main_.company());
    ShowRows();
}

void TviewerNavCompanyListControl::MainChanged() {
    if (!main_.multiCompany() || rows_.rows().empty())
        return;
    rows_.MainChanged(main_.company());
    ShowRow(0);
    if (SelectedRow() == 0)
        ListNAVmultimandantClick();
}

void TviewerNavCompanyListControl::UpdateNavMultiCompanyControls() {
    const bool multiCompany = main_.multiCompany();
    const int row = SelectedRow();
    const bool editable = multiCompany && row >= 0;
    showing_ = true;
    for (const TviewerNavCompanyField field : allFields) {
        fields_[int(field)]->setEnabled(editable);
        labels_[int(field)]->setEnabled(editable);
        if (!editable)
            fields_[int(field)]->clear();
    }
    showing_ = false;
    ButtonNAVaddMandant->setEnabled(multiCompany);
    ButtonNAVdeleteMandant->setEnabled(multiCompany && TviewerNavCompanyRows::Deletable(row));
}

int TviewerNavCompanyListControl::SelectedRow() const {
    const QList<QTreeWidgetItem*> selected = ListNAVmultimandant->selectedItems();
    return selected.isEmpty() ? -1 : ListNAVmultimandant->indexOfTopLevelItem(selected.front());
}

void TviewerNavCompanyListControl::ShowRows() {
    ListNAVmultimandant->clear();
    for (int row = 0; row < int(rows_.rows().size()); ++row) {
        new QTreeWidgetItem(ListNAVmultimandant);
        ShowRow(row);
    }
    ListNAVmultimandantClick();
}

void TviewerNavCompanyListControl::ShowRow(int row) {
    QTreeWidgetItem* item = ListNAVmultimandant->topLevelItem(row);
    if (!item)
        return;
    TviewerNavCompany company = rows_.rows()[std::size_t(row)];
    for (const TviewerNavCompanyField field : allFields)
        item->setText(int(field), NavCompanyValue(company, field));
}

void TviewerNavCompanyListControl::ListNAVmultimandantClick() {
    const int row = SelectedRow();
    TviewerNavCompany shown = row < 0 ? TviewerNavCompany{} : rows_.rows()[std::size_t(row)];
    showing_ = true;
    for (const TviewerNavCompanyField field : allFields)
        SetTextIfOther(*fields_[int(field)], NavCompanyValue(shown, field));
    showing_ = false;
    UpdateNavMultiCompanyControls();
}

void TviewerNavCompanyListControl::FieldEdited(TviewerNavCompanyField field, const QString& text) {
    const int row = SelectedRow();
    if (showing_ || row < 0)
        return;
    const bool mainCompany = rows_.Edit(row, field, text);
    ShowRow(row);
    if (mainCompany)
        main_.edited(rows_.rows().front());
}

void TviewerNavCompanyListControl::Add() {
    const int row = rows_.Add(main_.company());
    new QTreeWidgetItem(ListNAVmultimandant);
    ShowRow(row);
    ListNAVmultimandant->setCurrentItem(ListNAVmultimandant->topLevelItem(row));
    fields_[int(vncCompany)]->setFocus();
}

void TviewerNavCompanyListControl::Delete() {
    const int row = SelectedRow();
    if (!rows_.Delete(row))
        return;
    delete ListNAVmultimandant->takeTopLevelItem(row);
    ListNAVmultimandant->clearSelection();
    ListNAVmultimandantClick();
}
