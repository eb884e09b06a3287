/*
 * Lets the planner maintain the caller's scheme list in a modal window that works on that list
 * directly, without a copy. The list widget shows one row per scheme in the same order, so its
 * current row serves as the index into `schemes_`. The buttons and a double click lead to small
 * actions that ask, change the list, and finish in Save, which writes the file and refills the
 * rows. An action that is cancelled returns before Save, so neither file nor rows change.
 */
#include "ui/external/exportSchemeListDialog.h"

#include "exchange/export/exportScheme.h"
#include "foundation/dialogService.h"
#include "foundation/text/translate.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

class TviewerExportSchemeListDialog final : public QDialog {
public:
    TviewerExportSchemeListDialog(TviewerExportSchemeList& schemes, QWidget* parent)
        : QDialog(parent), schemes_(schemes) {
        setObjectName(QStringLiteral("Tviewer_filterListEdit"));
        setWindowTitle(Translate(QStringLiteral("Export-Vorlagen verwalten...")));
        list_ = new QListWidget;
        connect(list_, &QListWidget::itemDoubleClicked, this, [this] { EditCurrent(); });
        auto* buttons = new QVBoxLayout;
        // One row per button: the caption is only marked for translation here and translated in
        // the loop below, and the member pointer is what the click runs. A further button needs
        // just another row.
        const struct {
            const char* caption;
            void (TviewerExportSchemeListDialog::*action)();
        } actions[] = {
            {TranslateLater("Neu..."), &TviewerExportSchemeListDialog::AddScheme},
            {TranslateLater("Bearbeiten..."), &TviewerExportSchemeListDialog::EditCurrent},
            {TranslateLater("Umbenennen..."), &TviewerExportSchemeListDialog::RenameCurrent},
            {TranslateLater("Löschen"), &TviewerExportSchemeListDialog::DeleteCurrent},
        };
        for (const auto& entry : actions) {
            auto* button = new QPushButton(Translate(QString::fromUtf8(entry.caption)));
            connect(button, &QPushButton::clicked, this, entry.action);
            buttons->addWidget(button);
        }
        buttons->addStretch();
        auto* close = new QDialogButtonBox(QDialogButtonBox::Close);
        close->button(QDialogButtonBox::Close)->setText(Translate(QStringLiteral("Schließen")));
        // Close has the reject role in Qt, so the box reports it through `rejected`, not
        // `accepted`.
        connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto* row = new QHBoxLayout;
        row->addWidget(list_);
        row->addLayout(buttons);
        // Created on the dialog itself, this layout makes the list and the buttons children of the
        // dialog once they are added, which is why they were made without a parent.
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(row);
        layout->addWidget(close);
        FillList();
    }

private:
    void FillList() {
        list_->clear();
        for (int i = 0; i < schemes_.Count(); ++i)
            list_->addItem(schemes_.Schemes(i)->name);
    }
    // Refilling clears the widget and with it the current row, so an action must read the row
    // before it calls this.
    void Save() {
        schemes_.SaveToFile(schemes_.listFilename);
        FillList();
    }
    // With no row selected `currentRow()` is -1 and the result is nullptr; callers test for that.
    TviewerExportScheme* Current() const {
        const int row = list_->currentRow();
        return row >= 0 && row < schemes_.Count() ? schemes_.Schemes(row) : nullptr;
    }
    // `name` is both the text offered and the answer. Cancelling or entering only blanks gives
    // false; the text itself is not trimmed, so callers store `name.trimmed()`, and " A " becomes
    // "A".
    bool AskName(QString& name) {
        return DialogService().InputQuery(Translate(QStringLiteral("Export-Vorlagen")),
                                          Translate(QStringLiteral("Name der Vorlage:")), name) &&
               !name.trimmed().isEmpty();
    }

    void AddScheme() {
        const QStringList types{ExportTemplateTypeName(TviewerExportTemplateType::vttWP),
                                ExportTemplateTypeName(TviewerExportTemplateType::vttOrder),
                                ExportTemplateTypeName(TviewerExportTemplateType::vttSalesOrder)};
        bool chosen = false;
        const QString type = QInputDialog::getItem(
            this, Translate(QStringLiteral("Export-Vorlagen")),
            Translate(QStringLiteral("Was soll exportiert werden?")), types, 0, false, &chosen);
        QString name;
        if (!chosen || !AskName(name))
            return;
        auto scheme = std::make_unique<TviewerExportScheme>();
        scheme->name = name.trimmed();
        // The combo box is not editable, so `type` is one of the three entries and the index is 0
        // to 2. The cast is right only while the enum's values run in the order of `types`.
        scheme->templateType = static_cast<TviewerExportTemplateType>(types.indexOf(type));
        TviewerExportScheme& added =
            *static_cast<TviewerExportScheme*>(schemes_.Add(std::move(scheme)));
        // The scheme is already in the list while it is edited. If the editor is cancelled, the
        // last entry is taken out again, which relies on Add appending; the rows were not refilled
        // yet, so they still match.
        if (!added.Edit(false)) {
            schemes_.Delete(schemes_.Count() - 1);
            return;
        }
        Save();
    }
    void EditCurrent() {
        if (TviewerExportScheme* scheme = Current(); scheme && scheme->Edit(false))
            Save();
    }
    void RenameCurrent() {
        TviewerExportScheme* scheme = Current();
        if (!scheme)
            return;
        QString name = scheme->name;
        if (!AskName(name))
            return;
        scheme->name = name.trimmed();
        Save();
    }
    void DeleteCurrent() {
        const TviewerExportScheme* scheme = Current();
        // No is the default button, and any answer other than Yes keeps the scheme.
        if (!scheme ||
            DialogService().MessageDlg(
                Translate(QStringLiteral("Soll die Vorlage %1 gelöscht werden?")).arg(scheme->name),
                TMsgDlgType::mtConfirmation, TMsgDlgBtn::mbYes | TMsgDlgBtn::mbNo,
                TMsgDlgBtn::mbNo) != TModalResult::mrYes)
            return;
        schemes_.Delete(list_->currentRow());
        Save();
    }

    TviewerExportSchemeList& schemes_;
    QListWidget* list_ = nullptr;
};

} // namespace

void EditExportSchemeList(TviewerExportSchemeList& schemes, QWidget* parent) {
    TviewerExportSchemeListDialog dialog(schemes, parent);
    dialog.exec();
}
