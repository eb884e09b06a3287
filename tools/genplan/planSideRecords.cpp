// The record kinds around the plan's orders, built after them: alternatives of the machines,
// production lists of the items, order states and paint packages, quotations, forecast demand
// and subcontracted work among the purchases.

#include "planBuilder.h"
#include "planKeys.h"

#include <QHash>
#include <algorithm>

namespace {

struct TStateRule {
    const char* shortName;
    const char* name;
    int red, green, blue;
};

// The order states, in the order of their keys.
constexpr TStateRule orderStates[] = {
    {"FREI", "Freigegeben", 0, 160, 0},    {"ARB", "In Arbeit", 0, 90, 200},
    {"MATF", "Material fehlt", 220, 0, 0}, {"GESP", "Gesperrt", 128, 128, 128},
    {"EIL", "Eilauftrag", 255, 140, 0},
};
enum TStateIndex { stateReleased, stateUnderWay, stateMissingMaterial, stateBlocked, stateRush };

// The paint line packs operations of one colour into one setup.
constexpr const char* paintKind = "LACKIEREN";
constexpr const char* paintColours[] = {"RAL 7035 Lichtgrau", "RAL 5010 Enzianblau",
                                        "RAL 9005 Tiefschwarz", "RAL 3000 Feuerrot",
                                        "RAL 6011 Resedagrün"};

int WorkKindOf(const char* shortName) {
    for (int kind = 0; kind < static_cast<int>(genWorkKinds.size()); ++kind)
        if (qstrcmp(genWorkKinds[kind].shortName, shortName) == 0)
            return kind;
    return -1;
}

} // namespace

// Each machine group of more than one machine is a list of alternatives, which the operations
// on its machines name: any machine of the group may take them over.
void TGenPlanBuilder::BuildAlternatives() {
    QHash<QString, std::vector<QString>> machinesOfGroup;
    for (const int machine : machineIndexes_)
        machinesOfGroup[plan_.resources[machine].upperKey].push_back(plan_.resources[machine].key);
    QHash<QString, QString> listOfMachine;
    for (const TGenResource& group : plan_.resources) {
        const std::vector<QString>& machines = machinesOfGroup.value(group.key);
        if (group.kind != TGenResourceKind::Group || machines.size() < 2)
            continue;
        const QString listKey = QStringLiteral("ALT-") + group.number;
        for (const QString& machine : machines) {
            plan_.alternatives.push_back({listKey, machine, random_.Between(0, 2)});
            listOfMachine.insert(machine, listKey);
        }
    }
    for (TGenOperation& operation : plan_.operations)
        operation.alternativesKey = listOfMachine.value(operation.resourceKey);
}

// A made item's production list: its operations in technological order, each on a machine with
// up to two others of its kind as alternatives, and the bought item it is made from.
void TGenPlanBuilder::BuildProductionLists() {
    std::vector<std::vector<QString>> machinesOfKind(genWorkKinds.size());
    for (int machine = 0; machine < static_cast<int>(machineIndexes_.size()); ++machine)
        machinesOfKind[machineKinds_[machine]].push_back(
            plan_.resources[machineIndexes_[machine]].key);
    for (int itemIndex = 0; itemIndex < size_.madeItems; ++itemIndex) {
        const QString& itemKey = plan_.items[itemIndex].key;
        TGenProductionListStep material;
        material.itemKey = itemKey;
        material.component = true;
        material.objectKey = plan_.items[size_.madeItems + random_.Below(size_.boughtItems)].key;
        material.position = 5;
        material.quantity = random_.Between(1, 4);
        plan_.productionList.push_back(material);
        int position = 0;
        for (const int machine : DrawRoute(random_.Between(2, 6))) {
            const int kind = machineKinds_[machine];
            TGenProductionListStep step;
            step.itemKey = itemKey;
            step.objectKey = plan_.masterOperations[kind].key;
            step.position = position += 10;
            step.setupSeconds = DrawSetupSeconds(genWorkKinds[kind]);
            step.pieceSeconds = DrawPieceSeconds(genWorkKinds[kind]);
            step.layHours = random_.Chance(30) ? random_.Between(1, 8) : 0;
            step.resourceKey = plan_.resources[machineIndexes_[machine]].key;
            for (const QString& other : machinesOfKind[kind])
                if (other != step.resourceKey && step.alternativeKeys.size() < 2)
                    step.alternativeKeys.push_back(other);
            plan_.productionList.push_back(step);
        }
    }
}

// An order under way is in work, one whose material comes late lacks it, a few are blocked or
// rushed, the other released ones are released; proposals have no state. The paint operations
// carry the package of their colour.
void TGenPlanBuilder::BuildOrderStatesAndPackages() {
    for (const TStateRule& rule : orderStates)
        plan_.orderStates.push_back(
            {ErpKey(genKeys::orderState, static_cast<int>(plan_.orderStates.size()) + 1),
             QString::fromLatin1(rule.shortName), GenText(rule.name), rule.red, rule.green,
             rule.blue});
    QHash<QString, int> orderOfKey;
    for (int index = 0; index < size_.orders; ++index)
        orderOfKey.insert(plan_.orders[index].key, index);
    std::vector<bool> lateMaterial(size_.orders);
    for (const TGenPurchase& purchase : plan_.purchases)
        if (purchase.end >
            plan_.operations[shapes_[orderOfKey[purchase.consumerOrderKey]].firstOperation].start)
            lateMaterial[orderOfKey[purchase.consumerOrderKey]] = true;
    for (int index = 0; index < size_.orders; ++index) {
        TGenOrder& order = plan_.orders[index];
        const TGenOperation& first = plan_.operations[shapes_[index].firstOperation];
        order.current = first.openQuantity < first.quantity;
        int state = stateReleased;
        if (order.current)
            state = stateUnderWay;
        else if (lateMaterial[index])
            state = stateMissingMaterial;
        else if (random_.Chance(2))
            state = stateBlocked;
        else if (random_.Chance(3))
            state = stateRush;
        if (order.released || order.current)
            order.stateKey = plan_.orderStates[state].key;
    }

    for (const char* colour : paintColours)
        plan_.packages.push_back(
            {ErpKey(genKeys::package, static_cast<int>(plan_.packages.size()) + 1),
             GenText(colour)});
    const QString paintMaster = plan_.masterOperations[WorkKindOf(paintKind)].key;
    for (TGenOperation& operation : plan_.operations)
        if (operation.masterKey == paintMaster)
            operation.packageKey = random_.Pick(plan_.packages).key;
}

// Quotations for made items, each with a few operations through the work kinds; the ERP
// gives them no dates.
void TGenPlanBuilder::BuildQuotations() {
    for (int index = 0; index < size_.quotations; ++index) {
        TGenQuotation quotation;
        quotation.key = ErpKey(genKeys::quotation, index + 1);
        quotation.customerKey = plan_.customers[random_.Below(size_.customers)].key;
        quotation.number = QString::number(400001 + index);
        quotation.itemKey = plan_.items[random_.Below(size_.madeItems)].key;
        quotation.quantity = random_.Between(1, 10) * 10;
        int position = 0;
        for (const int machine : DrawRoute(random_.Between(1, 4))) {
            const TGenWorkKind& work = genWorkKinds[machineKinds_[machine]];
            TGenOperation operation;
            operation.key = ErpKey(genKeys::quotationOperation,
                                   static_cast<int>(plan_.quotationOperations.size()) + 1);
            operation.masterKey = plan_.masterOperations[machineKinds_[machine]].key;
            operation.orderKey = quotation.key;
            operation.resourceKey = plan_.resources[machineIndexes_[machine]].key;
            operation.setupSeconds = DrawSetupSeconds(work);
            operation.quantity = quotation.quantity;
            operation.openQuantity = quotation.quantity;
            operation.timeSeconds =
                operation.setupSeconds + DrawPieceSeconds(work) * quotation.quantity;
            operation.position = position += 10;
            plan_.quotationOperations.push_back(operation);
        }
        plan_.quotations.push_back(quotation);
    }
}

// Demand the sales department expects beyond the orders' horizon, planned by the simulation
// without production orders; and customers of the full list who have ordered nothing yet.
void TGenPlanBuilder::BuildForecasts() {
    for (int index = 0; index < size_.forecastLines; ++index) {
        TGenCustomerOrderLine line;
        line.key = ErpKey(genKeys::forecastLine, index + 1);
        line.number = QStringLiteral("PB%1").arg(index + 1, 5, 10, QLatin1Char('0'));
        line.lineNumber = 1;
        line.itemKey = plan_.items[random_.Below(size_.madeItems)].key;
        line.customerKey = plan_.customers[random_.Below(size_.customers)].key;
        line.desired = At(random_.Between(42, 120) * genMinutesPerDay + 16 * 60);
        line.quantity = random_.Between(1, 10) * 5;
        line.created = At(-random_.Between(1, 30) * genMinutesPerDay + 9 * 60);
        line.planner = QStringLiteral("VERTRIEB");
        plan_.simulationOrderLines.push_back(line);
    }
    const int ordering = static_cast<int>(plan_.customers.size());
    for (int index = 0; index < std::max(1, ordering / 4); ++index) {
        TGenCustomer prospect;
        prospect.key = ErpKey(genKeys::customer, ordering + index + 1);
        prospect.number = QString::number(70001 + ordering + index);
        prospect.name = QStringLiteral("Interessent %1").arg(index + 1);
        prospect.shortName = prospect.name.toUpper();
        prospect.prospect = true;
        plan_.customers.push_back(prospect);
    }
}

// A tenth of the ordered purchases bring work that a supplier does on the plant's material.
void TGenPlanBuilder::BuildSubcontracting() {
    for (TGenPurchase& purchase : plan_.purchases)
        if (purchase.kind == TGenSupplyKind::Purchase && random_.Chance(10))
            purchase.kind = TGenSupplyKind::Subcontract;
}
