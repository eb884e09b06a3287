#include "session/allocation/allocTable.h"

#include "data/data.h"
#include "foundation/columnSpec.h"
#include "foundation/config.h"
#include "foundation/dialogService.h"
#include "foundation/exceptions.h"
#include "foundation/fileHelpers.h"
#include "foundation/formatSettings.h"
#include "foundation/translate.h"

#include <cmath>

namespace {

const TviewerAllocTableInfoList& Columns() {
    return *Config->resourceAllocTableInfos;
}

} // namespace

TviewerAllocTableModel::TviewerAllocTableModel(TviewerDataRessource& resource, QObject* parent)
    : QAbstractTableModel(parent), resource_(resource) {}

QString TviewerAllocTableModel::PageCaption() const {
    if (Config->resourceAllocShowNumberAndName)
        return resource_.kurzname + QStringLiteral(" / ") + resource_.name;
    return resource_.name;
}

void TviewerAllocTableModel::BuildAGList(bool globalFilterActive) {
    beginResetModel();
    globalFilterActive_ = globalFilterActive;
    resource_.SetAGseqNo();
    rows_.clear();
    for (TviewerDataAG* operation : resource_.AGs())
        if (PassesFilter(*operation, globalFilterActive))
            rows_.append(operation);
    endResetModel();
}

void TviewerAllocTableModel::SetFilterText(const QString& text) {
    filterText_ = text;
    BuildAGList(globalFilterActive_);
}

bool TviewerAllocTableModel::PassesFilter(const TviewerDataAG& operation,
                                          bool globalFilterActive) const {
    if (!filterText_.isEmpty()) {
        const QStringList texts = RowTexts(operation);
        return std::any_of(texts.cbegin(), texts.cend(), [this](const QString& text) {
            return text.contains(filterText_, Qt::CaseInsensitive);
        });
    }
    if (globalFilterActive && Config->FilterAllocTable)
        return operation.filterMatched;
    return true;
}

QStringList TviewerAllocTableModel::Captions() const {
    QStringList captions;
    for (int i = 0; i < Columns().Count(); ++i)
        captions.append(Columns().Items(i).headLine);
    return captions;
}

QStringList TviewerAllocTableModel::RowTexts(const TviewerDataAG& operation) const {
    QStringList texts;
    for (int i = 0; i < Columns().Count(); ++i)
        texts.append(operation.GetEmbedInfoText(Columns().Items(i), DisplayFormatSettings()));
    return texts;
}

int TviewerAllocTableModel::FrozenHours() const {
    return int(std::nearbyint(resource_.frozenDays * 24));
}

void TviewerAllocTableModel::SetFrozenHours(int hours) {
    resource_.frozenDays = hours / 24.0;
}

int TviewerAllocTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int TviewerAllocTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Columns().Count();
}

QVariant TviewerAllocTableModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return rows_[index.row()]->GetEmbedInfoText(Columns().Items(index.column()),
                                                DisplayFormatSettings());
}

QVariant TviewerAllocTableModel::headerData(int section, Qt::Orientation orientation,
                                            int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return Columns().Items(section).headLine;
}

void SetSeqPrioByTableSeq(const QList<const TviewerAllocTableModel*>& pages) {
    for (const TviewerAllocTableModel* page : pages)
        for (int row = 0; row < page->Rows().size(); ++row)
            page->Rows()[row]->RessourceOrderPrio = row + 1;
}

QByteArray AllocListExportBytes(const QStringList& captions, const QList<QStringList>& rows,
                                const QString& separator) {
    const QString afterValue = u' ' + separator + u' ';
    QString text;
    const auto appendLine = [&](const QStringList& values) {
        for (const QString& value : values)
            text += value + afterValue;
        text += QStringLiteral("\r\n");
    };
    appendLine(captions);
    for (const QStringList& row : rows)
        appendLine(row);
    return text.toUtf8();
}

bool ExportAllocList(const TviewerAllocTableModel& page, const QString& fileName) {
    QList<QStringList> rows;
    for (const TviewerDataAG* operation : page.Rows())
        rows.append(page.RowTexts(*operation));
    try {
        WriteFileAtomically(fileName, AllocListExportBytes(page.Captions(), rows,
                                                           Config->exportAG->columnSeparator));
    } catch (const EViewerError& error) {
        ShowErrorMessage(
            Translate(QStringLiteral("Beim Export ist ein Fehler aufgetreten. Fehlermeldung:")) +
            QStringLiteral("\n\r\n\r") + error.Message());
        return false;
    }
    DialogService().ShowMessage(
        Translate(QStringLiteral("Die Liste wurde erfolgreich in die Datei %s exportiert."))
            .replace(QStringLiteral("%s"), fileName));
    return true;
}
