/*
 * Turns the rows of a purchase statement into purchases, and rewrites such a statement so that it
 * returns only the purchases of one job structure. Each row makes one purchase, which goes to the
 * subcontracting list when the row leads to a subcontracted operation and to the general purchase
 * list otherwise. The operations must be in the plan before the rows come, because they are looked
 * up by key. Rows are appended unsorted, so both lists are in key order only after End has run.
 */
#include "erp/nav/navPurchases.h"

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataMaster.h"
#include "erp/nav/navOrderReader.h"
#include "erp/nav/navRow.h"
#include "foundation/clock.h"
#include "foundation/colors.h"
#include "foundation/erp/SQLconfig.h"

namespace {

// An expected receipt further ahead than this many days is no date: the purchase is due now.
constexpr double receiptFarAhead = 100000;

// Leads the key of a purchase: with separator "__", columns 0 to 2 holding 1, 1001 and 10000 give
// "39__1__1001__10000". The join further down asks for the same number as source type.
const QString purchaseLine = QStringLiteral("39");

class TPurchaseOrderRows : public TNavRowHandler {
public:
    explicit TPurchaseOrderRows(TNavReadContext& context) : context_(context), items_(context) {}

    void Row(const TNavRow& row) override {
        TviewerData& data = context_.data;
        auto made = std::make_unique<TviewerDataBestellung>(data.Bestellungen.get());
        TviewerDataBestellung& purchase = *made;
        purchase.originalID =
            context_.keys.Key({purchaseLine, row.Text(0), row.Text(1), row.Text(2)});
        purchase.mandantIdx = context_.companyIndex;
        purchase.Nummer = row.Text(1);
        purchase.Beschaffungsstatus = 1;
        purchase.Lieferantennr = row.Text(3);
        purchase.Lieferantenname = row.Text(5);
        purchase.menge = row.Number(10);
        purchase.offeneMenge = row.Number(11);
        purchase.mengeGesamt = purchase.menge;
        ReadDates(row, purchase);
        purchase.Artikel = Item(row);
        // The operation keeps a plain pointer while the list takes over ownership, so the purchase
        // must stay in its list as long as the operation refers to it.
        if (TviewerDataAGLohnfertigung* operation = SubcontractedOperation(row)) {
            operation->BestellungList.append(&purchase);
            data.Lohnfertigung->AppendUnsorted(std::move(made));
        } else {
            data.Bestellungen->AppendUnsorted(std::move(made));
        }
    }

    void End() override {
        items_.Finish();
        context_.data.Bestellungen->SortByOriginalID();
        context_.data.Lohnfertigung->SortByOriginalID();
    }

private:
    static void ReadDates(const TNavRow& row, TviewerDataBestellung& purchase) {
        const auto notNegative = [](TDateTime value) { return std::max(value, 0.0); };
        purchase.Anlagedatum = notNegative(row.Date(15));
        purchase.Wunschtermin = notNegative(row.Date(12));
        purchase.Zusagetermin = notNegative(row.Date(13));
        TDateTime due = row.Date(9);
        // Tested before the clamp below, so a date that is too far ahead becomes now, while a
        // negative one becomes 0.
        if (due > Now() + receiptFarAhead)
            due = Now();
        purchase.StopSoll = notNegative(due);
        purchase.Dauer = std::max(0, NavDateFormulaToDays(row.Text(14)));
        purchase.resultEndTime = purchase.StopSoll;
        // Plain calendar days: due on day 45000 with a formula of 10 days starts on day 44990. The
        // next line reads the start back from the field, so the setter has to run first.
        purchase.SetStartSoll(purchase.StopSoll - purchase.Dauer);
        purchase.StartIst = purchase.FStartSoll;
        purchase.Liefertermin = purchase.StopSoll;
        purchase.Vergleichstermin = purchase.StopSoll;
    }

    // The item of the number, made from the line when no statement delivered it; none for "0"
    // or no number.
    TviewerDataArtikel* Item(const TNavRow& row) {
        const QString number = row.Text(4);
        if (number.isEmpty() || number == QLatin1String("0"))
            return nullptr;
        // The key carries the company suffix, so equal item numbers of two companies stay two
        // items.
        const QString key = context_.keys.Key({number});
        if (TviewerDataArtikel* known = items_.Find(key))
            return known;
        auto item = std::make_unique<TviewerDataArtikel>(context_.data.Artikel.get());
        item->originalID = key;
        item->mandantIdx = context_.companyIndex;
        item->Nummer = number;
        item->name = row.Text(6);
        item->kurzname = row.Text(7);
        item->Einheit = row.Text(8);
        item->Farbcode = clNone;
        return &items_.Add(std::move(item));
    }

    TviewerDataAGLohnfertigung* SubcontractedOperation(const TNavRow& row) const {
        // Column 20 is the last one read below, so a statement without the operation columns has
        // to stop here.
        if (row.ColumnCount() <= 20 || row.Text(17).isEmpty())
            return nullptr;
        // The same five parts in the same order as the routing-line reader uses for an operation's
        // key; a change there must be made here too.
        TviewerDataAG* operation = context_.data.Arbeitsgaenge->GetItemByOrigID(context_.keys.Key(
            {row.Text(16), row.Text(17), row.Text(18), row.Text(19), row.Text(20)}));
        return operation ? operation->AsSubcontractOperation() : nullptr;
    }

    // Kept by reference, so the context must outlive the handler.
    TNavReadContext& context_;
    TNavItemCatalogue items_;
};

} // namespace

std::unique_ptr<TNavRowHandler> NavPurchaseOrderRows(TNavReadContext& context) {
    return std::make_unique<TPurchaseOrderRows>(context);
}

// Expects one clause per line and the purchase table under the alias pl. Without a line containing
// FROM no join or condition is added.
void AddJobRelationToPurchases(QStringList& lines, const QString& companyForSQL,
                               const QString& jobStructNo) {
    qsizetype from = -1;
    for (qsizetype i = 0; i < lines.size() && from < 0; ++i) {
        lines[i].replace(QLatin1String(",[Line No_]"), QLatin1String(",pl.[Line No_]"));
        if (lines[i].contains(QLatin1String("FROM")))
            from = i;
    }
    if (from < 0)
        return;
    const QString join = QStringLiteral("LEFT JOIN dbo.[") + companyForSQL +
                         QStringLiteral("$Job Relation] jr ON (jr.[Source Type]=39) and "
                                        "(jr.[Source Subtype]=pl.[Document Type]) and "
                                        "(jr.[Source ID]=pl.[Document No_])");
    if (lines.size() - from > 2)
        lines.insert(from + 1, join);
    else
        lines.append(join);
    QString quoted = jobStructNo;
    quoted.replace(u'\'', QLatin1String("''"));
    // Purchases without a job relation have null here after the left join, and null equals
    // nothing, so this condition drops them. The doubled apostrophe keeps the literal closed: A'1
    // is sent as A''1.
    AddWhereCondition(lines, QStringLiteral("jr.[Job Structure No_]='") + quoted + u'\'');
}
