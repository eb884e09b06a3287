/*
 * Turns the rows of the two purchase statements into purchases of the plan. A row handler makes a
 * purchase with its key, fills in quantities, dates and item, and hands it to a list; End finishes
 * the item catalogue and puts both purchase lists in key order. Due date and lead time have to be
 * set before the dates that follow from them. Apart from the rows, AddJobRelationToPurchases edits
 * the text of the purchase statement, so it has to run before that statement is opened.
 */
#include "erp/nav/import/navPurchases.h"

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataMaster.h"
#include "erp/nav/readers/navOrderReader.h"
#include "erp/nav/readers/navRow.h"
#include "foundation/clock.h"
#include "foundation/colors.h"
#include "foundation/erp/SQLconfig.h"

namespace {

// An expected receipt further ahead than this many days is no date: the purchase is due now.
constexpr double receiptFarAhead = 100000;

// First part of every purchase key. The reservation reader builds the same keys from
// NavTable::purchaseLine and NavTable::requisitionLine, so these texts must stay equal to those
// numbers or reservations find no purchase.
const QString purchaseLine = QStringLiteral("39");
const QString proposalLine = QStringLiteral("246");

TDateTime NotNegative(TDateTime value) {
    return std::max(value, 0.0);
}

// The columns that describe a purchase's item.
struct TItemColumns {
    int number;
    int name;
    int shortName;
    int unit;
};

// What purchase proposals and purchase-order lines share: the item, made from the line when no
// statement delivered it, and the dates that follow from the due date and the lead time.
class TPurchaseRows : public TNavRowHandler {
public:
    explicit TPurchaseRows(TNavReadContext& context) : context_(context), items_(context) {}

    // Both lists are sorted because purchase-order lines are spread over them; proposals go to
    // Bestellungen alone.
    void End() override {
        items_.Finish();
        context_.data.Bestellungen->SortByOriginalID();
        context_.data.Lohnfertigung->SortByOriginalID();
    }

protected:
    // The caller owns the purchase until a list takes it. Status 0 marks a proposal, 1 an ordered
    // line.
    std::unique_ptr<TviewerDataBestellung> NewPurchase(const QStringList& keyParts,
                                                       int status) const {
        auto purchase = std::make_unique<TviewerDataBestellung>(context_.data.Bestellungen.get());
        purchase->originalID = context_.keys.Key(keyParts);
        purchase->mandantIdx = context_.companyIndex;
        purchase->Beschaffungsstatus = status;
        return purchase;
    }

    // The purchase starts its lead time before it is due.
    static void SetDatesFromDue(TviewerDataBestellung& purchase) {
        // Reads StopSoll and Dauer, so both must be final. Due 45000 with a Dauer of 10 starts at
        // 44990. StartIst is read from FStartSoll after SetStartSoll has run, so keep that order.
        purchase.resultEndTime = purchase.StopSoll;
        purchase.SetStartSoll(purchase.StopSoll - purchase.Dauer);
        purchase.StartIst = purchase.FStartSoll;
        purchase.Liefertermin = purchase.StopSoll;
        purchase.Vergleichstermin = purchase.StopSoll;
    }

    // The item of the number; none for "0" or no number.
    TviewerDataArtikel* Item(const TNavRow& row, const TItemColumns& columns) {
        const QString number = row.Text(columns.number);
        if (number.isEmpty() || number == QLatin1String("0"))
            return nullptr;
        // A known item is returned as it is: name, short name and unit of this line do not
        // overwrite it.
        const QString key = context_.keys.Key({number});
        if (TviewerDataArtikel* known = items_.Find(key))
            return known;
        auto item = std::make_unique<TviewerDataArtikel>(context_.data.Artikel.get());
        item->originalID = key;
        item->mandantIdx = context_.companyIndex;
        item->Nummer = number;
        item->name = row.Text(columns.name);
        item->kurzname = row.Text(columns.shortName);
        item->Einheit = row.Text(columns.unit);
        item->Farbcode = clNone;
        return &items_.Add(std::move(item));
    }

    TNavReadContext& context_;

private:
    TNavItemCatalogue items_;
};

// Statement PurchaseProposal: requisition lines, not yet ordered.
class TPurchaseProposalRows : public TPurchaseRows {
public:
    using TPurchaseRows::TPurchaseRows;

    void Row(const TNavRow& row) override {
        // The key parts after the table number stand in the order SupplyKey uses for a requisition
        // line: id, batch, reference.
        std::unique_ptr<TviewerDataBestellung> purchase =
            NewPurchase({proposalLine, row.Text(0), row.Text(1), row.Text(2)}, 0);
        purchase->Lieferantennr = row.Text(9);
        purchase->Lieferantenname = row.Text(10);
        purchase->menge = row.Number(6);
        purchase->offeneMenge = purchase->menge;
        purchase->mengeGesamt = purchase->menge;
        // Dates count days: ordered 45000 and due 45014 give a Dauer of 14, equal dates give 0. If
        // a date is missing or due is the earlier one, Dauer keeps its initial value.
        const TDateTime ordered = row.Date(7);
        const TDateTime due = row.Date(8);
        // Only an order date before the due date gives the proposal a lead time.
        if (ordered > 0 && due > 0 && due >= ordered)
            purchase->Dauer = due - ordered;
        purchase->Anlagedatum = NotNegative(ordered);
        purchase->StopSoll = NotNegative(due);
        SetDatesFromDue(*purchase);
        purchase->Artikel = Item(row, {.number = 4, .name = 5, .shortName = 11, .unit = 12});
        context_.data.Bestellungen->AppendUnsorted(std::move(purchase));
    }
};

// Statement PurchaseOrder: purchase-order lines, those of subcontracted operations with their
// operation.
class TPurchaseOrderRows : public TPurchaseRows {
public:
    using TPurchaseRows::TPurchaseRows;

    void Row(const TNavRow& row) override {
        TviewerData& data = context_.data;
        std::unique_ptr<TviewerDataBestellung> made =
            NewPurchase({purchaseLine, row.Text(0), row.Text(1), row.Text(2)}, 1);
        TviewerDataBestellung& purchase = *made;
        purchase.Nummer = row.Text(1);
        purchase.Lieferantennr = row.Text(3);
        purchase.Lieferantenname = row.Text(5);
        purchase.menge = row.Number(10);
        purchase.offeneMenge = row.Number(11);
        purchase.mengeGesamt = purchase.menge;
        ReadDates(row, purchase);
        purchase.Artikel = Item(row, {.number = 4, .name = 6, .shortName = 7, .unit = 8});
        // The operations must be in the plan before this statement is read. The operation keeps a
        // bare pointer while Lohnfertigung takes ownership; moving the unique_ptr does not move
        // the purchase, so the pointer stays valid.
        if (TviewerDataAGLohnfertigung* operation = SubcontractedOperation(row)) {
            operation->BestellungList.append(&purchase);
            data.Lohnfertigung->AppendUnsorted(std::move(made));
        } else {
            // Also reached when a line names an operation that is not found. Reservations look up
            // their purchases in this list.
            data.Bestellungen->AppendUnsorted(std::move(made));
        }
    }

private:
    static void ReadDates(const TNavRow& row, TviewerDataBestellung& purchase) {
        purchase.Anlagedatum = NotNegative(row.Date(15));
        purchase.Wunschtermin = NotNegative(row.Date(12));
        purchase.Zusagetermin = NotNegative(row.Date(13));
        TDateTime due = row.Date(9);
        // With Now() at 45000 the limit is 145000, so a receipt at 200000 becomes due at 45000.
        if (due > Now() + receiptFarAhead)
            due = Now();
        purchase.StopSoll = NotNegative(due);
        // A formula that gives negative days counts as 0, otherwise the start would fall after the
        // due date.
        purchase.Dauer = std::max(0, NavDateFormulaToDays(row.Text(14)));
        SetDatesFromDue(purchase);
    }

    TviewerDataAGLohnfertigung* SubcontractedOperation(const TNavRow& row) const {
        // Column 20 is the last one the operation key needs; a shorter statement yields ordinary
        // purchases.
        if (row.ColumnCount() <= 20 || row.Text(17).isEmpty())
            return nullptr;
        TviewerDataAG* operation = context_.data.Arbeitsgaenge->GetItemByOrigID(context_.keys.Key(
            {row.Text(16), row.Text(17), row.Text(18), row.Text(19), row.Text(20)}));
        return operation ? operation->AsSubcontractOperation() : nullptr;
    }
};

} // namespace

// The handler keeps a reference to the context, which must outlive it.
std::unique_ptr<TNavRowHandler> NavPurchaseProposalRows(TNavReadContext& context) {
    return std::make_unique<TPurchaseProposalRows>(context);
}

std::unique_ptr<TNavRowHandler> NavPurchaseOrderRows(TNavReadContext& context) {
    return std::make_unique<TPurchaseOrderRows>(context);
}

void AddJobRelationToPurchases(QStringList& lines, const QString& companyForSQL,
                               const QString& jobStructNo) {
    // The loop ends at the first line containing "FROM", in capitals. That line is still rewritten
    // itself, because the replacement comes before the test.
    qsizetype from = -1;
    for (qsizetype i = 0; i < lines.size() && from < 0; ++i) {
        lines[i].replace(QLatin1String(",[Line No_]"), QLatin1String(",pl.[Line No_]"));
        if (lines[i].contains(QLatin1String("FROM")))
            from = i;
    }
    if (from < 0)
        return;
    // The statement must call its purchase table "pl". The join alone would keep purchases without
    // a job relation; the condition on jr added below drops them, as their jr columns are NULL.
    const QString join = QStringLiteral("LEFT JOIN dbo.[") + companyForSQL +
                         QStringLiteral("$Job Relation] jr ON (jr.[Source Type]=39) and "
                                        "(jr.[Source Subtype]=pl.[Document Type]) and "
                                        "(jr.[Source ID]=pl.[Document No_])");
    // With FROM at index 3, six lines leave 3 and the join goes in at index 4; five lines leave 2
    // and it goes to the end.
    if (lines.size() - from > 2)
        lines.insert(from + 1, join);
    else
        lines.append(join);
    // A doubled apostrophe keeps the text literal whole: A'1 becomes A''1.
    QString quoted = jobStructNo;
    quoted.replace(u'\'', QLatin1String("''"));
    AddWhereCondition(lines, QStringLiteral("jr.[Job Structure No_]='") + quoted + u'\'');
}
