/*
 * Shows the operations of chosen resources as filtered lists, one page each, and turns their row
 * order into priorities or a text export. A page lends its rows and a filter callback to its list
 * model; a rebuild goes through that callback, which renumbers the resource's operations and
 * refills the rows. The table owns the pages and keeps isInTableAlloc on the resources in step
 * with them. It does not own the resources, so around a load KeepForReload must first reduce the
 * pages to keys, from which ReopenAfterLoad makes new ones.
 */
#include "session/allocation/allocTable.h"

#include "data/data.h"
#include "data/propertyFormat.h"
#include "foundation/dialogService.h"
#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

#include <algorithm>
#include <cmath>

TviewerAllocTableModel::TviewerAllocTableModel(TviewerDataRessource& resource,
                                               const TConfig& settings)
    : resource_(resource), settings_(settings), list_(settings, *settings.resourceAllocTableInfos) {
    // The list reaches this page's rows and resource by address and calls back into this object,
    // so a page must not move while it lives. Holding pages by unique_ptr keeps that true when the
    // table's vector grows.
    list_.showAGlist = &rows_;
    list_.allocResource = &resource_;
    list_.procFilter = [this] { ProcessFilter(); };
}

QString TviewerAllocTableModel::PageCaption() const {
    if (settings_.resourceAllocShowNumberAndName)
        return resource_.kurzname + QStringLiteral(" / ") + resource_.name;
    return resource_.name;
}

void TviewerAllocTableModel::BuildAGList(bool globalFilterActive) {
    // The callback takes no argument, so the flag is stored before the rebuild for ProcessFilter
    // to read. SetFilterText later rebuilds under the same flag.
    globalFilterActive_ = globalFilterActive;
    list_.BuildAGlist();
}

void TviewerAllocTableModel::ProcessFilter() {
    resource_.SetAGseqNo();
    rows_.clear();
    for (TviewerDataAG* operation : resource_.AGs())
        if (PassesFilter(*operation, globalFilterActive_))
            rows_.append(operation);
}

void TviewerAllocTableModel::SetFilterText(const QString& text) {
    filterText_ = text;
    BuildAGList(globalFilterActive_);
}

bool TviewerAllocTableModel::PassesFilter(const TviewerDataAG& operation,
                                          bool globalFilterActive) const {
    // A filter text decides alone: filterMatched is not looked at then, even with the view filter
    // on. The text "dre" finds a row with "Drehen" in one column; without columns there are no
    // texts and no operation passes.
    if (!filterText_.isEmpty()) {
        const QStringList texts = RowTexts(operation);
        return std::any_of(texts.cbegin(), texts.cend(), [this](const QString& text) {
            return text.contains(filterText_, Qt::CaseInsensitive);
        });
    }
    if (globalFilterActive && settings_.FilterAllocTable)
        return operation.filterMatched;
    return true;
}

QStringList TviewerAllocTableModel::Captions() const {
    const TviewerAllocTableInfoList& columns = *settings_.resourceAllocTableInfos;
    QStringList captions;
    for (int i = 0; i < columns.Count(); ++i)
        captions.append(columns.Items(i).headLine);
    return captions;
}

QStringList TviewerAllocTableModel::RowTexts(const TviewerDataAG& operation) const {
    const TviewerPropertyFormat propertyFormat = TviewerPropertyFormat::ForScreen(settings_);
    QStringList texts;
    for (int i = 0; i < settings_.resourceAllocTableInfos->Count(); ++i)
        texts.append(list_.GetPropText(operation, i, propertyFormat));
    return texts;
}

int TviewerAllocTableModel::FrozenHours() const {
    // Rounds instead of truncating, because hours / 24.0 is often inexact and a product just under
    // 7 must still read as 7.
    return int(std::nearbyint(resource_.frozenDays * 24));
}

void TviewerAllocTableModel::SetFrozenHours(int hours) {
    // The divisor is floating point to keep part days: 12 hours become 0.5, where integer division
    // would give 0.
    resource_.frozenDays = hours / 24.0;
}

int TviewerAllocTable::GetPageIndexForResource(const TviewerDataRessource& resource) const {
    for (int index = 0; index < PageCount(); ++index)
        if (&pages_[index]->Resource() == &resource)
            return index;
    return -1;
}

int TviewerAllocTable::AddAllocTablePage(TviewerDataRessource& resource) {
    const int existing = GetPageIndexForResource(resource);
    if (existing >= 0)
        return existing;
    pages_.push_back(std::make_unique<TviewerAllocTableModel>(resource, settings_));
    resource.isInTableAlloc = true;
    pages_.back()->BuildAGList();
    return PageCount() - 1;
}

int TviewerAllocTable::OpenForResource(TviewerDataRessource& resource) {
    // The group comes first, so the call below normally finds a page already made: with three
    // members opened as 0 to 2, a click on the second returns 1. A resource without an upper
    // resource gets its page there.
    if (settings_.resourceAllocAlwaysOpenGroup)
        OpenAllocTableGroup(resource);
    return AddAllocTablePage(resource);
}

void TviewerAllocTable::OpenAllocTableGroup(const TviewerDataRessource& resource) {
    if (const TviewerDataRessource* group = resource.upperRes())
        for (TviewerDataRessource* member : group->lowerResList())
            AddAllocTablePage(*member);
}

QList<TviewerDataRessource*> TviewerAllocTable::CreateResList() const {
    QList<TviewerDataRessource*> resources;
    for (const auto& page : pages_)
        resources.append(&page->Resource());
    return resources;
}

void TviewerAllocTable::BuildAllAGlists(bool globalFilterActive) {
    for (const auto& page : pages_)
        page->BuildAGList(globalFilterActive);
}

void TviewerAllocTable::Close() {
    // The marks are cleared while the pages can still name their resources. The destructor also
    // comes through here, so the resources must outlive an open table.
    for (const auto& page : pages_)
        page->Resource().isInTableAlloc = false;
    pages_.clear();
}

TviewerAllocTableKeep TviewerAllocTable::KeepForReload(int activePage) {
    TviewerAllocTableKeep keep;
    keep.activePage = activePage;
    for (const TviewerDataRessource* resource : CreateResList())
        keep.resourceKeys.append(resource->originalID);
    Close();
    return keep;
}

int TviewerAllocTable::ReopenAfterLoad(const TviewerAllocTableKeep& keep,
                                       TviewerDataRessourceList& resources) {
    for (const QString& key : keep.resourceKeys)
        if (TviewerDataRessource* resource = resources.GetItemByOrigID(key))
            AddAllocTablePage(*resource);
    // Keys the new plan lacks are skipped, so fewer pages may return: active page 2 with two pages
    // reopened gives min(2, 1) = 1. With no pages the result is 0 - 1 = -1, which needs PageCount
    // to be signed.
    return std::min(keep.activePage, PageCount() - 1);
}

void SetSeqPrioByTableSeq(const TviewerAllocTable& table) {
    for (int index = 0; index < table.PageCount(); ++index) {
        // Numbering restarts at 1 on each page and covers the shown rows only, so an operation
        // hidden by the filter gets no new number from that page.
        const QList<TviewerDataAG*>& rows = table.Page(index).Rows();
        for (int row = 0; row < rows.size(); ++row)
            rows[row]->SetTimingExtra(&TviewerDataAGTimingExtras::RessourceOrderPrio, row + 1);
    }
}

QByteArray AllocListExportBytes(const QStringList& captions, const QList<QStringList>& rows,
                                const QString& separator) {
    // The last value of a line is followed by the separator too: "A" and "B" with ";" give "A ; B
    // ; " before the line end.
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
    // Only EViewerError becomes a message and false; other exception types pass to the caller. The
    // success message stands behind this block, so a failed write cannot reach it.
    try {
        WriteFileAtomically(
            fileName,
            AllocListExportBytes(page.Captions(), rows, page.Settings().exportAG->columnSeparator));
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
