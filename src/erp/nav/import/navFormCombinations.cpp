/*
 * Reads form combinations, the pairing of hood and core parts, from four NAV statements into the
 * data set. Each statement has a row handler, and the handlers work together through the data set
 * in the shared context. The first collects the resources of each form part and, after its rows,
 * hands the orders' combinations to operations and machines. The others add item alternatives with
 * their locks, permissions between machines and forms, and alternative machines. The last one's
 * closing step fills in start values from start combinations that are already set on resources.
 */
#include "erp/nav/import/navFormCombinations.h"

#include "data/base/dataRoutines.h"
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataAltRes.h"
#include "data/resource/dataResource.h"
#include "data/resource/dataSetup.h"
#include "erp/nav/readers/navRow.h"
#include "foundation/helpFunctions.h"

namespace {

// The one setup property under which the combinations are filed as values; Begin and SetupValue
// must use the same key.
const QString formCombinationProperty = QStringLiteral("Formkombination");

// The entry of the key list, added at its sorted place when missing.
TviewerDataGeneric& TakeOrAdd(TviewerDataKeyList& list, const QString& key) {
    if (TviewerDataGeneric* known = list.GetItemByOrigID(key))
        return *known;
    auto entry = std::make_unique<TviewerDataGeneric>(&list);
    entry->originalID = key;
    return *list.AddIfNotExists(entry);
}

// The same for form parts. The list is keyed in two ways: by form part for the part statement, and
// by a resource's own key for the permissions.
TviewerDataFormcombinationResource& TakeOrAddPart(TviewerData& data, const QString& key) {
    TviewerDataFormcombinationResourceList& list = *data.FormkombinationRessourcenZuordnung;
    if (TviewerDataFormcombinationResource* known = list.GetItemByOrigID(key))
        return *known;
    auto entry = std::make_unique<TviewerDataFormcombinationResource>(&list);
    entry->originalID = key;
    return *list.AddIfNotExists(entry);
}

// Makes a new object on each call, as the receiving list takes ownership. The property and value
// it points to stay with the data set's lists and are shared.
std::unique_ptr<TviewerDataSetupValue> SetupValue(TviewerData& data, const QString& combination) {
    auto value = std::make_unique<TviewerDataSetupValue>();
    value->SetupProperty = &TakeOrAdd(*data.setupPropertyList, formCombinationProperty);
    value->SetupValue = &TakeOrAdd(*data.setupValueList, combination);
    return value;
}

void AppendOnce(QList<TviewerDataRessource*>& list, TviewerDataRessource* resource) {
    // Compares pointers, so repeated rows for one resource add it once.
    if (!list.contains(resource))
        list.append(resource);
}

// A work centre by its number, the key a form part's resource has.
TviewerDataRessource* WorkCenter(const TNavReadContext& context, const QString& number) {
    return context.data.Ressourcen->GetItemByOrigID(
        context.keys.Bare({NavKeyPrefix::workCenter, number}));
}

// Statement FormCombinationResource: columns 0 form part, 1 capacity type, 2 resource number.
// Before its rows the data set optimises setups by groups; after them the orders' combinations
// reach their operations.
class TFormPartRows : public TNavRowHandler {
public:
    explicit TFormPartRows(TNavReadContext& context) : context_(context) {}

    // Done before the rows, so the grouping and the property are there even when the statement
    // returns none.
    void Begin(const TNavRow&) override {
        context_.data.useGroupForSetupOpt = true;
        TakeOrAdd(*context_.data.setupPropertyList, formCombinationProperty);
    }

    void Row(const TNavRow& row) override {
        TviewerDataRessource* resource = context_.data.Ressourcen->GetItemByOrigID(
            context_.keys.Bare({row.Text(1), row.Text(2)}));
        // The part's entry is made only for a known resource, so a row with an unknown one leaves
        // no empty entry behind.
        if (resource)
            AppendOnce(TakeOrAddPart(context_.data, row.Text(0)).Resources, resource);
    }

    // Waits for the last row, because ApplyToOrder asks for the resources permitted for a
    // combination and needs the assignments complete.
    void End() override {
        for (TviewerDataAuftrag* order : *context_.data.Auftraege)
            if (!order->OrderSeldom().FormCombination.isEmpty())
                ApplyToOrder(*order);
    }

private:
    void ApplyToOrder(TviewerDataAuftrag& order) {
        const QString& combination = order.OrderSeldom().FormCombination;
        TakeOrAdd(*context_.data.setupValueList, combination);
        // An order marked for deletion gets no planning data; it only tells which form its
        // machines were last mounted with.
        if (order.DeleteByData) {
            StartFormOfMachines(order);
            return;
        }
        const QString hood = ExtractHoodPart(combination);
        const QList<TviewerDataRessource*> permitted =
            context_.data.GetResourceListForFormCombination(combination);
        for (TviewerDataAG* operation : order.AGs()) {
            operation->EditSeldom().activeFormcombination = combination;
            operation->allowChangeResource = TviewerChangeResource::vcrFormCombination;
            // Resources the operation already has are kept, and the permitted ones are added
            // beside them without duplicates.
            for (TviewerDataRessource* resource : permitted)
                if (!operation->RessourceMaschine().contains(resource))
                    operation->AddResource(*resource);
            // Operations with the same hood part get the same groupID, also across orders. Without
            // a hood part the link key stays as it is.
            if (!hood.isEmpty())
                operation->SetLinkKey(&TviewerDataAGLinkKeys::groupID, hood);
            operation->EditSetupData().fSetupValueList.Add(SetupValue(context_.data, combination));
        }
    }

    // A finished order tells its machines the form they are mounted with: the one of the
    // latest such order on each machine.
    void StartFormOfMachines(const TviewerDataAuftrag& order) {
        for (const TviewerDataAG* operation : order.AGs()) {
            // Keeps the latest start per machine, whatever order the orders come in: with 100
            // stored, a start of 90 or 100 is passed over and 110 replaces it. Operations without
            // a main resource, or on one that is no machine, do not count.
            TviewerDataRessource* machine = operation->MainResource();
            if (!machine || machine->ResType != TviewerResourceType::vrtMachine ||
                machine->setupLatestTime >= operation->StartIst)
                continue;
            machine->setupLatestTime = operation->StartIst;
            machine->setupStartFormcombination = order.OrderSeldom().FormCombination;
            // Cleared first, so that the value of an earlier order does not stay beside the newer
            // one.
            machine->setupStartValues.Clear();
            machine->setupStartValues.Add(
                SetupValue(context_.data, order.OrderSeldom().FormCombination));
        }
    }

    TNavReadContext& context_;
};

// Statement FormCombinationAlternative: columns 0 item, 1 combination, 2 primary, 3-6 locks of
// the hood part's resource, the hood part's entry, the core part's resource and its entry.
class TAlternativeRows : public TNavRowHandler {
public:
    explicit TAlternativeRows(TNavReadContext& context) : context_(context) {}

    void Row(const TNavRow& row) override {
        TviewerData& data = context_.data;
        // An unknown item skips the whole row, its locks included.
        TviewerDataArtikel* item = data.Artikel->GetItemByOrigID(row.Text(0));
        if (!item)
            return;
        const QString combination = row.Text(1);
        auto alternative = std::make_unique<TviewerDataFormCombinationAlternative>();
        alternative->Formcombination = combination;
        alternative->IsPrimary = row.Integer(2) == 1;
        item->FormcombinationAltenativeList.Add(std::move(alternative));
        const QStringList parts = SplitToArray(combination, QStringLiteral("/"));
        // "H1/K2" gives the hood part "H1" and the core part "K2". A combination without a slash
        // has no second part, and its lock columns are not applied.
        if (parts.size() >= 2) {
            Lock(parts[0], row.Integer(3) == 1, row.Integer(4) == 1);
            Lock(parts[1], row.Integer(5) == 1, row.Integer(6) == 1);
        }
        TakeOrAdd(*data.setupValueList, combination);
    }

private:
    // Applies the two lock flags of one part. The work centre is looked up by the part without its
    // last word, the entry by the full part text. Locking an entry also locks each resource
    // assigned to it. Locks are only ever set here, so a later row without the flag does not lift
    // one.
    void Lock(const QString& part, bool resource, bool entry) {
        if (resource)
            if (TviewerDataRessource* carrier = WorkCenter(context_, StripLastWord(part)))
                carrier->Locked = true;
        if (!entry)
            return;
        if (TviewerDataFormcombinationResource* known =
                context_.data.FormkombinationRessourcenZuordnung->GetItemByOrigID(part)) {
            known->Locked = true;
            for (TviewerDataRessource* carrier : known->Resources)
                carrier->Locked = true;
        }
    }

    TNavReadContext& context_;
};

// Statement FormCombinationMachinePermission: columns 0-1 the machine, 2 the form resource's
// number; rows of one machine follow each other.
class TPermissionRows : public TNavRowHandler {
public:
    explicit TPermissionRows(TNavReadContext& context) : context_(context) {}

    void Row(const TNavRow& row) override {
        const QString machineKey = context_.keys.Bare({row.Text(0), row.Text(1)});
        // The machine is looked up only when the key changes. An unknown machine is remembered as
        // null, so its remaining rows are skipped without another search. Ungrouped rows would
        // cost extra look-ups but give the same result.
        if (machineKey != machineKey_) {
            machineKey_ = machineKey;
            machine_ = context_.data.Ressourcen->GetItemByOrigID(machineKey);
        }
        TviewerDataRessource* form = WorkCenter(context_, row.Text(2));
        if (!machine_ || !form)
            return;
        // Entered in both directions, so the permission can be asked from the machine or from the
        // form.
        Permit(*machine_, *form);
        Permit(*form, *machine_);
    }

private:
    // The permission entry of `other`, keyed by its key as the data set's look-ups ask, joins
    // the resource's permissions once.
    void Permit(TviewerDataRessource& resource, TviewerDataRessource& other) {
        // The entry is keyed by the other resource and also lists it as its resource. It is
        // shared, so several resources can hold a pointer to the same entry.
        TviewerDataFormcombinationResource& entry =
            TakeOrAddPart(context_.data, other.originalID);
        AppendOnce(entry.Resources, &other);
        if (!resource.FormcombinationPermissionList.contains(&entry))
            resource.FormcombinationPermissionList.append(&entry);
    }

    TNavReadContext& context_;
    QString machineKey_;
    TviewerDataRessource* machine_ = nullptr;
};

// Statement FormCombinationAlternativeMachine: columns 0 item, 2 work-centre number,
// 6 production rate, 8 rate unit, 9 production-rate time. After its rows every resource
// optimises its setups by groups with the matrix.
class TAltMachineRows : public TNavRowHandler {
public:
    explicit TAltMachineRows(TNavReadContext& context) : context_(context) {}

    void Row(const TNavRow& row) override {
        TviewerDataArtikel* item = context_.data.Artikel->GetItemByOrigID(row.Text(0));
        TviewerDataRessource* resource = WorkCenter(context_, row.Text(2));
        if (!item || !resource)
            return;
        auto alternative = std::make_unique<TviewerDataAltRes>();
        alternative->Resources.append(resource);
        alternative->manualOnly = true;
        // A rate of 0 counts as 1, which keeps the division below defined.
        const double rate = row.Number(6) == 0 ? 1 : row.Number(6);
        // The time for one unit in days: a time of 60 at a rate of 20, in a unit that fits 1440
        // times into a day, gives 60 / 20 / 1440, which is 3 minutes.
        alternative->t_e = row.Number(9) / rate / UnitsPerDayFromText(row.Text(8));
        item->FormCombinationAltResList.Add(std::move(alternative));
    }

    void End() override {
        for (TviewerDataRessource* resource : *context_.data.Ressourcen) {
            resource->setupOptMode = TviewerSetupOptMode::vsoOptimalGroupWithMatrix;
            // Fills in the start value for resources that have a start combination but no value
            // yet. Those that already got theirs from StartFormOfMachines are left alone, as a
            // second value would otherwise be added.
            if (!resource->setupStartFormcombination.isEmpty() &&
                resource->setupStartValues.IsEmpty())
                resource->setupStartValues.Add(
                    SetupValue(context_.data, resource->setupStartFormcombination));
        }
    }

private:
    TNavReadContext& context_;
};

} // namespace

// The handler keeps a reference to the context, which must outlive it; the same holds for the
// three functions below.
std::unique_ptr<TNavRowHandler> NavFormCombinationResourceRows(TNavReadContext& context) {
    return std::make_unique<TFormPartRows>(context);
}

std::unique_ptr<TNavRowHandler> NavFormCombinationAlternativeRows(TNavReadContext& context) {
    return std::make_unique<TAlternativeRows>(context);
}

// Each call gives a fresh handler, so no remembered machine is carried over from an earlier read.
std::unique_ptr<TNavRowHandler> NavFormCombinationPermissionRows(TNavReadContext& context) {
    return std::make_unique<TPermissionRows>(context);
}

std::unique_ptr<TNavRowHandler> NavFormCombinationAltMachineRows(TNavReadContext& context) {
    return std::make_unique<TAltMachineRows>(context);
}
