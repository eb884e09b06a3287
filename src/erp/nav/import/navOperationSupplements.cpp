/*
 * Adds to entities already in the plan what further NAV statements say about them: tools,
 * weightings, by-products, output, alternative resources and setup times. Rows find their targets
 * by original ID, so orders, operations, items and resources must be loaded first; a row whose
 * main target is unknown is passed over without a message. Statements whose rows stand alone share
 * one handler around a function, the others have a class that also acts at Begin or End.
 * By-product rows can add orders to an item, and output rows walk those same lists, so by-products
 * have to be read before output to be reached by it.
 */
#include "erp/nav/import/navOperationSupplements.h"

#include "data/base/dataRoutines.h"
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataAltRes.h"
#include "data/resource/dataResource.h"
#include "data/resource/dataSetup.h"
#include "erp/nav/readers/navJobReaders.h"
#include "erp/nav/readers/navRow.h"
#include "foundation/settings/config.h"
#include "foundation/settings/configFields.h"

namespace {

// The operation whose key parts are the row's columns 0 to 4.
TviewerDataAG* OperationOfRow(const TNavReadContext& context, const TNavRow& row) {
    return context.data.Arbeitsgaenge->GetItemByOrigID(
        context.keys.Key({row.Text(0), row.Text(1), row.Text(2), row.Text(3), row.Text(4)}));
}

// The production order whose status, number and line are the row's columns from `first`.
TviewerDataAuftrag* OrderOfRow(const TNavReadContext& context, const TNavRow& row, int first) {
    // PrioNumbers passes 1 for `first` and ByProducts passes 0. The result is null when the plan
    // holds no such order, which both callers test.
    return context.data.Auftraege->GetItemByOrigID(
        context.keys.Key({row.Text(first), row.Text(first + 1), row.Text(first + 2)}));
}

// Statement ToolUsage: columns 0-4 the operation, 5 the tool's number; named columns from 6.
void ReadNavToolUsageRow(const TNavReadContext& context, const TNavRow& row) {
    TviewerDataAG* operation = OperationOfRow(context, row);
    TviewerDataRessource* tool = context.data.Ressourcen->GetItemByOrigID(
        context.keys.Key({NavKeyPrefix::workCenter, row.Text(5)}));
    // A tool already among the operation's resources ends the row here, so its named columns are
    // not read either.
    if (!operation || !tool || operation->RessourceMaschine().contains(tool))
        return;
    // Without a column "Active" the tool counts as active; with one, every value but 1 makes it an
    // alternative.
    bool active = true;
    // The columns are matched by name, so their order does not matter. FirstToolLineNo keeps the
    // first text that is not empty; later rows of the operation leave it alone.
    for (int column = 6; column < row.ColumnCount(); ++column) {
        const QString name = row.ColumnName(column);
        if (name == QLatin1String("Active"))
            active = row.Integer(column) == 1;
        else if (name == QLatin1String("IsPerson") && row.Integer(column) == 1)
            tool->isPerson = true;
        else if (name == QLatin1String("Line No_") && operation->Seldom().FirstToolLineNo.isEmpty())
            operation->EditSeldom().FirstToolLineNo = row.Text(column);
    }
    tool->isUsedOrAlternative = true;
    if (active)
        operation->AddResource(*tool);
    else
        operation->EditSeldom().alternativeTools.append(tool);
}

// Statement PrioNumbers: columns 1-3 the order, 4 the weighting, summed per order.
void ReadNavPrioNumberRow(const TNavReadContext& context, const TNavRow& row) {
    // Adds to whatever the order already holds: from 0, rows with 2 and 3.5 leave 5.5. Reading the
    // same row twice would count it twice.
    if (TviewerDataAuftrag* order = OrderOfRow(context, row, 1))
        order->SetResourceOrderPrioAGs(order->ResourceOrderPrioAGs() + row.Number(4));
}

// The handler of a statement whose rows are read one by one, each by itself.
class TNavSupplementRows : public TNavRowHandler {
public:
    using TRead = void (*)(const TNavReadContext&, const TNavRow&);
    // A plain function pointer is enough because nothing is carried from one row to the next.
    TNavSupplementRows(TNavReadContext& context, TRead read) : context_(context), read_(read) {}

    void Row(const TNavRow& row) override { read_(context_, row); }

private:
    TNavReadContext& context_;
    TRead read_;
};

// Statement ByProducts: columns 0-2 the order, 3 the by-product's item, optionally "Original
// Line No_", the by-product's own order line.
class TByProductRows : public TNavRowHandler {
public:
    explicit TByProductRows(TNavReadContext& context) : context_(context) {}

    void Begin(const TNavRow& columns) override {
        originalLineColumn_ = columns.IndexOf(QStringLiteral("Original Line No_"));
    }

    void Row(const TNavRow& row) override {
        TviewerDataAuftrag* order = OrderOfRow(context_, row, 0);
        if (!order)
            return;
        const TConfig& config = context_.config;
        // The order joins the item's orders only with both settings on. The contains test matters
        // because an output row is applied once per entry of that list, so a duplicate would apply
        // it twice.
        if (TviewerDataArtikel* item =
                context_.data.Artikel->GetItemByOrigID(context_.keys.Key({row.Text(3)}));
            item && config.NavisionQueryOutput && config.navisionUseOutputForAllByProducts &&
            !item->Auftraege.contains(order))
            item->Auftraege.append(order);
        if (originalLineColumn_ < 0)
            return;
        const QString byProductKey =
            context_.keys.Key({row.Text(0), row.Text(1), row.Text(originalLineColumn_)});
        // The key is recorded even when the plan holds no order under it; only the pointer list
        // below needs the order itself.
        order->EditOrderSeldom().byProductOrderOrigIDList.append(byProductKey);
        // The by-product's order line, when the plan holds it, is listed with the order.
        TviewerDataAuftrag* byProduct = context_.data.Auftraege->GetItemByOrigID(byProductKey);
        // An original line equal to the order's own line finds the order itself, which must not
        // become its own by-product.
        if (byProduct && byProduct != order &&
            !order->OrderSeldom().Kuppelprodukte.contains(byProduct))
            order->EditOrderSeldom().Kuppelprodukte.append(byProduct);
    }

private:
    TNavReadContext& context_;
    int originalLineColumn_ = -1;
};

// Statement Output: columns 0 item, 1 item category; the rest is read per order.
class TOutputRows : public TNavRowHandler {
public:
    explicit TOutputRows(TNavReadContext& context) : context_(context) {}

    // Set before the first row, so it does not depend on a row finding an item or category.
    void Begin(const TNavRow&) override { context_.data.altResHavingAltTimes = true; }

    void Row(const TNavRow& row) override {
        TviewerData& data = context_.data;
        // An item number takes precedence over the category. When it is given but unknown the row
        // ends; it does not fall back to the category.
        if (!row.Text(0).isEmpty()) {
            if (TviewerDataArtikel* item =
                    data.Artikel->GetItemByOrigID(context_.keys.Key({row.Text(0)})))
                ApplyNavOutputToItemOrders(*item, row);
            return;
        }
        if (row.Text(1).isEmpty())
            return;
        // The row fans out over the category: three items with two orders each make six calls of
        // the output reader.
        if (TviewerDataArticleDepartment* category =
                data.ArtikelAbteilungen->GetItemByOrigID(context_.keys.Key({row.Text(1)})))
            for (TviewerDataArtikel* item : category->members)
                ApplyNavOutputToItemOrders(*item, row);
    }

private:
    // The output row applied to every order of the item.
    void ApplyNavOutputToItemOrders(const TviewerDataArtikel& item, const TNavRow& row) {
        for (TviewerDataAuftrag* order : item.Auftraege)
            ProcessNavisionOutputQuery(context_, row, *order);
    }

    TNavReadContext& context_;
};

// Statement AltRes: columns 0-4 the operation, 5-6 the resource, 7-8 a tool, 9 setup time,
// 10 run time, 11-12 their unit codes, 13 the priority difference.
class TAltResRows : public TNavRowHandler {
public:
    explicit TAltResRows(TNavReadContext& context) : context_(context) {}

    void Begin(const TNavRow&) override { context_.data.altResHavingAltTimes = true; }

    void Row(const TNavRow& row) override {
        TviewerDataAG* operation = OperationOfRow(context_, row);
        TviewerDataRessourceList& resources = *context_.data.Ressourcen;
        TviewerDataRessource* resource =
            resources.GetItemByOrigID(context_.keys.Key({row.Text(5), row.Text(6)}));
        if (!operation || !resource)
            return;
        auto alternative = std::make_unique<TviewerDataAltRes>();
        // The main resource comes first in the list, the tool second. A tool that is named but
        // unknown is left out and the alternative is kept with the resource alone.
        alternative->Resources.append(resource);
        if (!row.Text(8).isEmpty())
            if (TviewerDataRessource* tool =
                    resources.GetItemByOrigID(context_.keys.Key({row.Text(7), row.Text(8)})))
                alternative->Resources.append(tool);
        // Times are held in days: 36 units at 1440 units per day give 0.025. A setup time of 0
        // stays 0, unlike the run time below.
        alternative->t_r = row.Number(9) / TimeUnitsPerDay(row.Integer(11));
        // The run time is per batch; a batch size of 0 (or none read) counts as 1.
        const double lotSize = operation->Seldom().Losgroesse;
        const double batch = lotSize > 0 ? lotSize : 1;
        // With 14.4 units at 1440 per day, a quantity of 100 and a batch of 10 this is 0.01 * 10 =
        // 0.1 days for the whole operation.
        alternative->t_e =
            row.Number(10) / TimeUnitsPerDay(row.Integer(12)) * (operation->menge / batch);
        // A run time or quantity of 0 ends up here and takes over the operation's own run time.
        if (alternative->t_e == 0)
            alternative->t_e = operation->t_e;
        alternative->prioDiff = row.Number(13);
        operation->OwnAlternativeRes().Add(std::move(alternative));
        // Only an explicit never or always from the data survives; any other setting gives way to
        // the list of alternatives. The alternative itself has been stored in either case.
        const bool fixedByData =
            operation->allowChangeSetByData &&
            (operation->allowChangeResource == TviewerChangeResource::vcrNever ||
             operation->allowChangeResource == TviewerChangeResource::vcrAlways);
        if (!fixedByData)
            operation->allowChangeResource = TviewerChangeResource::vcrAltResList;
    }

private:
    TNavReadContext& context_;
};

// Statement SetupMatrix: columns 0 property, 1 from value, 2 to value, 3 minutes as text with a
// "." decimal point; named columns from 4.
class TSetupMatrixRows : public TNavRowHandler {
public:
    explicit TSetupMatrixRows(TNavReadContext& context) : context_(context) {}

    void Begin(const TNavRow& columns) override {
        hoodColumn_ = columns.IndexOf(QStringLiteral("Haubennummer"));
        resourceColumn_ = columns.IndexOf(QStringLiteral("Ressource"));
    }

    void Row(const TNavRow& row) override {
        TviewerData& data = context_.data;
        const QString property = row.Text(0);
        // A matrix is begun whenever the property differs from the row before, so the rows must
        // come grouped by property: A, A, B, A would start A twice. started_ makes the first row
        // begin one whatever its property is.
        if (!started_ || property != property_)
            StartMatrix(property);
        started_ = true;
        // Minutes as a text with a "." decimal point; one that is no number raises.
        const double setupTime = TextToFloat(row.Text(3)) / 1440;
        // An element needs both values known to the plan. With an unknown property matrix_ is null
        // and no element is made, but the general setup times below are still applied.
        if (matrix_) {
            TviewerDataGeneric* from = data.setupValueList->GetItemByOrigID(row.Text(1));
            TviewerDataGeneric* to = data.setupValueList->GetItemByOrigID(row.Text(2));
            if (from && to) {
                auto element = std::make_unique<TviewerDataSetupMatrixElem>();
                element->fromSetupValue = from;
                element->toSetupValue = to;
                element->t_r = setupTime;
                matrix_->SetupMatrx.Add(std::move(element));
            }
        }
        // Only a row with neither a from nor a to value carries a general setup time for
        // resources; with either one filled it describes a single changeover and ends here.
        if (!row.Text(1).isEmpty() || !row.Text(2).isEmpty())
            return;
        // The time goes to every resource of the hood, replacing what an earlier row set.
        if (hoodColumn_ >= 0 && data.AllHaubenLists)
            if (TviewerDataResourceSubList* hood =
                    data.AllHaubenLists->GetItemByOrigID(row.Text(hoodColumn_)))
                for (TviewerDataRessource* resource : hood->Resources)
                    resource->Ruestzeit = setupTime;
        // The column's text is taken as the original ID as it stands, without building a NAV key
        // from it.
        if (resourceColumn_ >= 0)
            if (TviewerDataRessource* resource =
                    data.Ressourcen->GetItemByOrigID(row.Text(resourceColumn_)))
                resource->Ruestzeit = setupTime;
    }

    void End() override {
        // The comparison reads SetupProperty without a null test; StartMatrix sets it before a
        // matrix enters the list.
        TviewerDataSetupMatrices& matrices = *context_.data.Ruestmatrizen;
        matrices.Sort([](const TviewerDataSetupMatrixForProperty* a,
                         const TviewerDataSetupMatrixForProperty* b) {
            return a->SetupProperty->originalID.compare(b->SetupProperty->originalID);
        });
        for (TviewerDataSetupMatrixForProperty* matrix : matrices)
            matrix->SortElements();
    }

private:
    // A new matrix of the property, none when the plan does not know it.
    void StartMatrix(const QString& property) {
        // Remembering the property before the lookup means an unknown one is searched once per
        // group. Clearing matrix_ keeps its rows out of the previous property's matrix.
        property_ = property;
        matrix_ = nullptr;
        TviewerDataGeneric* known = context_.data.setupPropertyList->GetItemByOrigID(property);
        if (!known)
            return;
        auto matrix = std::make_unique<TviewerDataSetupMatrixForProperty>();
        matrix->SetupProperty = known;
        // The list takes ownership; matrix_ only points to the entry that the following rows fill.
        matrix_ = context_.data.Ruestmatrizen->Add(std::move(matrix));
    }

    TNavReadContext& context_;
    int hoodColumn_ = -1;
    int resourceColumn_ = -1;
    bool started_ = false;
    QString property_;
    TviewerDataSetupMatrixForProperty* matrix_ = nullptr;
};

} // namespace

// The handler keeps a reference to the context, as the others below do, so the context must
// outlive it.
std::unique_ptr<TNavRowHandler> NavToolUsageRows(TNavReadContext& context) {
    return std::make_unique<TNavSupplementRows>(context, &ReadNavToolUsageRow);
}

std::unique_ptr<TNavRowHandler> NavPrioNumberRows(TNavReadContext& context) {
    return std::make_unique<TNavSupplementRows>(context, &ReadNavPrioNumberRow);
}

std::unique_ptr<TNavRowHandler> NavByProductRows(TNavReadContext& context) {
    return std::make_unique<TByProductRows>(context);
}

std::unique_ptr<TNavRowHandler> NavOutputRows(TNavReadContext& context) {
    return std::make_unique<TOutputRows>(context);
}

std::unique_ptr<TNavRowHandler> NavAltResRows(TNavReadContext& context) {
    return std::make_unique<TAltResRows>(context);
}

std::unique_ptr<TNavRowHandler> NavSetupMatrixRows(TNavReadContext& context) {
    return std::make_unique<TSetupMatrixRows>(context);
}
