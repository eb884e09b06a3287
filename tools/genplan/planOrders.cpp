// The plan's movement data: production orders with their operations, sub-order links and tool
// allocations, then customer orders and purchases over those orders.

#include "planBuilder.h"
#include "planKeys.h"
#include "workKinds.h"

#include <algorithm>

namespace {

constexpr int maxOperationsPerOrder = 9;
// Top-level orders are due from a few days ago to six weeks ahead; with about a hundred
// operations a machine, that loads the machines to about half their shift time.
constexpr int overdueDays = 5;
constexpr int horizonDays = 42;
constexpr int deliveryMinute = 16 * 60;
constexpr int arrivalMinute = 10 * 60;

constexpr int orderQuantities[] = {1, 2, 5, 10, 10, 20, 25, 50};
// A sub-order makes the upper order's quantity or a multiple of it.
constexpr int subOrderFactors[] = {1, 1, 2, 4};

constexpr const char* planners[] = {"BAUER", "KLEIN", "WOLF", "NEUMANN", "SCHWARZ"};
constexpr const char* positionTexts[] = {"Maße laut Zeichnung prüfen",  "Grat entfernen",
                                         "Erstteil durch QS freigeben", "Oberfläche Ra 0,8",
                                         "Anzugsmoment 25 Nm",          "Werkstoffzeugnis beilegen",
                                         "Kanten 0,5 x 45° fasen"};
constexpr const char* operationComments[] = {
    "Eilt", "Material liegt bereit", "Rückfrage Konstruktion", "Zeichnungsänderung Index B"};
constexpr const char* suppliers[] = {"Stahlhandel Nord GmbH", "Wälzlager Vertrieb KG",
                                     "Hydraulik Süd AG",      "Normteile Express GmbH",
                                     "Elektro Weiß GmbH",     "Aluminium Profile Rhein"};

} // namespace

qint64 GenPlannedMinutes(int workSeconds) {
    // About three times as much calendar time as work (one shift of three, nights and queues),
    // in quarter hours.
    constexpr int calendarPerWorkTime = 3;
    constexpr int planningGridMinutes = 15;
    const qint64 minutes = (qint64{workSeconds} * calendarPerWorkTime + 59) / 60;
    return (minutes + planningGridMinutes - 1) / planningGridMinutes * planningGridMinutes;
}

qint64 GenDayOf(qint64 minutes) {
    return minutes >= 0 ? minutes / genMinutesPerDay
                        : -((-minutes + genMinutesPerDay - 1) / genMinutesPerDay);
}

qint64 GenLayMinutes(const TGenOperation& operation) {
    return operation.gapKind == u"E" ? operation.gapSeconds / 60 : 0;
}

// Draws each order's number of operations, then moves the total onto the plan's number of
// operations, one operation of a random order at a time. The size keeps the orders between one
// and maxOperationsPerOrder operations on average, so the walk ends.
std::vector<int> TGenPlanBuilder::OperationCounts() {
    std::vector<int> counts(size_.orders);
    int total = 0;
    for (int& count : counts) {
        count = random_.Between(1, maxOperationsPerOrder);
        total += count;
    }
    while (total != size_.operations) {
        int& count = counts[random_.Below(size_.orders)];
        if (total > size_.operations && count > 1) {
            --count;
            --total;
        } else if (total < size_.operations && count < maxOperationsPerOrder) {
            ++count;
            ++total;
        }
    }
    return counts;
}

void TGenPlanBuilder::BuildOrders() {
    const std::vector<int> counts = OperationCounts();
    shapes_.resize(size_.orders);
    plan_.orders.reserve(size_.orders);
    plan_.operations.reserve(size_.operations);
    for (int index = 0; index < size_.orders; ++index) {
        TOrderShape& shape = shapes_[index];
        shape.operationCount = counts[index];
        // About a third of the orders supply an earlier one, at most two levels below a
        // top-level order.
        if (index > 0 && random_.Chance(30)) {
            const int upper = random_.Below(index);
            if (shapes_[upper].depth < 2) {
                shape.parent = upper;
                shape.depth = shapes_[upper].depth + 1;
            }
        }
        AddOrder(index, shape);
    }
}

void TGenPlanBuilder::AddOrder(int index, TOrderShape& shape) {
    TGenOrder order;
    order.key = ErpKey(genKeys::order, index + 1);
    order.number = QString::number(100001 + index);
    // A sub-order makes a part of its upper order's item, so another item where there is one.
    shape.item = random_.Below(size_.madeItems);
    if (shape.parent >= 0 && shape.item == shapes_[shape.parent].item)
        shape.item = (shape.item + 1) % size_.madeItems;
    const TGenItem& item = plan_.items[shape.item];
    order.itemKey = item.key;
    order.description = item.name;
    order.planner = GenText(random_.Pick(planners));
    qint64 delivery = 0;
    if (shape.parent < 0) {
        order.quantity = random_.Pick(orderQuantities);
        delivery = random_.Between(-overdueDays, horizonDays) * genMinutesPerDay + deliveryMinute;
        order.primaryNumber = order.number;
    } else {
        // The sub-order is due a few days before the upper order's operation that it supplies.
        const TGenOrder& upper = plan_.orders[shape.parent];
        const TOrderShape& upperShape = shapes_[shape.parent];
        const TGenOperation& consumer =
            plan_.operations[upperShape.firstOperation + random_.Below(upperShape.operationCount)];
        order.quantity = upper.quantity * random_.Pick(subOrderFactors);
        delivery = MinutesOf(consumer.start) - random_.Between(1, 3) * genMinutesPerDay;
        order.primaryNumber = upper.primaryNumber;
        plan_.orderLinks.push_back({upper.key, order.key, consumer.key, order.quantity});
    }
    order.openQuantity = order.quantity;
    order.delivery = At(delivery);
    order.desired = order.delivery;
    order.earliest = At(delivery - 2 * genMinutesPerDay);

    shape.firstOperation = static_cast<int>(plan_.operations.size());
    AddOperations(order, shape, delivery - random_.Between(0, 2) * genMinutesPerDay);
    order.provision = plan_.operations[shape.firstOperation].start;
    order.released = order.provision < At(14 * genMinutesPerDay) || random_.Chance(70);
    plan_.orders.push_back(order);
}

// The operations run through the work kinds in technological order, each on a machine drawn
// from all machines, so that every machine gets about the same number of operations. They are
// laid backwards from the order's end: each ends where its successor begins, less the lay time
// between them.
std::vector<int> TGenPlanBuilder::DrawRoute(int count) {
    std::vector<int> machines(count);
    for (int& machine : machines)
        machine = random_.Below(static_cast<int>(machineKinds_.size()));
    std::stable_sort(machines.begin(), machines.end(),
                     [this](int a, int b) { return machineKinds_[a] < machineKinds_[b]; });
    return machines;
}

void TGenPlanBuilder::AddOperations(const TGenOrder& order, const TOrderShape& shape, qint64 end) {
    const std::vector<int> machines = DrawRoute(shape.operationCount);

    std::vector<int> pieceSeconds;
    for (int step = 0; step < shape.operationCount; ++step) {
        const int kind = machineKinds_[machines[step]];
        const TGenWorkKind& work = genWorkKinds[kind];
        TGenOperation operation;
        operation.key = ErpKey(genKeys::operation, static_cast<int>(plan_.operations.size()) + 1);
        operation.masterKey = plan_.masterOperations[kind].key;
        operation.orderKey = order.key;
        operation.resourceKey = plan_.resources[machineIndexes_[machines[step]]].key;
        if (step > 0)
            operation.predecessorKey = plan_.operations.back().key;
        operation.setupSeconds = DrawSetupSeconds(work);
        pieceSeconds.push_back(DrawPieceSeconds(work));
        operation.quantity = order.quantity;
        operation.openQuantity = order.quantity;
        const int processing = pieceSeconds.back() * order.quantity;
        operation.timeSeconds = operation.setupSeconds + processing;
        if (random_.Chance(30)) {
            operation.gapKind = QStringLiteral("E");
            operation.gapSeconds = random_.Between(1, 24) * 3600;
            operation.gapInWorkingTime = random_.Chance(50);
        } else if (random_.Chance(5)) {
            operation.gapKind = QStringLiteral("U");
            operation.gapSeconds = processing / 2;
        }
        operation.position = (step + 1) * 10;
        operation.jobTicket = QStringLiteral("%1-%2").arg(order.number).arg(operation.position);
        if (random_.Chance(25)) {
            operation.text = GenText(random_.Pick(positionTexts));
            if (random_.Chance(50))
                operation.comment = GenText(random_.Pick(operationComments));
        }
        plan_.operations.push_back(operation);
        AddToolAllocation(plan_.operations.back(), kind);
    }

    for (int step = shape.operationCount - 1; step >= 0; --step) {
        TGenOperation& operation = plan_.operations[shape.firstOperation + step];
        end -= GenLayMinutes(operation) + GenPlannedMinutes(operation.timeSeconds);
        operation.start = At(end);
    }

    // An order that was to begin before the files were written has its first operation under
    // way: part of the quantity is done, and the ERP reports only the processing time left.
    TGenOperation& first = plan_.operations[shape.firstOperation];
    if (first.start < plan_.timestamp && first.quantity > 1) {
        first.openQuantity = std::max(1, first.quantity * random_.Between(20, 80) / 100);
        first.timeSeconds = first.openQuantity * pieceSeconds.front();
    }
}

void TGenPlanBuilder::AddToolAllocation(const TGenOperation& operation, int kind) {
    const std::vector<int>& tools = toolsOfKind_[kind];
    if (tools.empty() || !random_.Chance(25))
        return;
    plan_.toolAllocations.push_back(
        {ErpKey(genKeys::toolAllocation, static_cast<int>(plan_.toolAllocations.size()) + 1),
         plan_.tools[random_.Pick(tools)].key, operation.key});
}

// Most top-level orders are made for a customer order; one to three of them in a row make the
// lines of one customer order. The other orders make for stock.
void TGenPlanBuilder::BuildCustomerOrders() {
    int customerOrders = 0;
    int linesLeft = 0;
    TGenCustomerOrderLine head;
    for (int index = 0; index < size_.orders; ++index) {
        if (shapes_[index].parent >= 0 || !random_.Chance(80))
            continue;
        if (linesLeft == 0) {
            linesLeft = random_.Between(1, 3);
            head.number = QString::number(200001 + customerOrders++);
            head.lineNumber = 0;
            head.customerKey = random_.Pick(plan_.customers).key;
            head.confirmed = random_.Chance(80);
            head.created = At(-random_.Between(5, 60) * genMinutesPerDay + 9 * 60);
        }
        --linesLeft;
        TGenOrder& order = plan_.orders[index];
        TGenCustomerOrderLine line = head;
        line.key = ErpKey(genKeys::customerOrderLine,
                          static_cast<int>(plan_.customerOrderLines.size()) + 1);
        line.lineNumber = ++head.lineNumber;
        line.itemKey = order.itemKey;
        line.desired = order.desired;
        line.quantity = order.quantity;
        line.promised = head.confirmed ? order.delivery : 0;
        line.planner = order.planner;
        line.orderKey = order.key;
        order.customerKey = head.customerKey;
        order.customerOrderLineKey = line.key;
        plan_.customerOrderLines.push_back(line);
    }
}

// A purchase brings a bought item for the first operation of an order, a few days before the
// operation is to begin; a tenth of them come late. The operation cannot begin before an
// ordered material is there; a proposal is not ordered yet: it has neither purchase-order
// number nor promised date.
// Stock transfers bring bought items from the main store to production the day before an
// order's first operation.
void TGenPlanBuilder::BuildPurchases() {
    for (int index = 0; index < size_.purchases; ++index)
        AddPurchase(TGenSupplyKind::Purchase);
    for (int index = 0; index < size_.proposals; ++index)
        AddPurchase(TGenSupplyKind::Proposal);
    for (int number = 1; number <= size_.transfers; ++number)
        AddTransfer(number);
}

void TGenPlanBuilder::AddPurchase(TGenSupplyKind kind) {
    const int number = static_cast<int>(plan_.purchases.size());
    const int orderIndex = random_.Below(size_.orders);
    const TGenOrder& order = plan_.orders[orderIndex];
    TGenOperation& consumer = plan_.operations[shapes_[orderIndex].firstOperation];
    const int itemIndex = size_.madeItems + random_.Below(size_.boughtItems);
    const TGenItem& item = plan_.items[itemIndex];
    const qint64 needDay = GenDayOf(MinutesOf(consumer.start));
    const qint64 arrivalDay =
        random_.Chance(10) ? needDay + random_.Between(1, 3) : needDay - random_.Between(1, 5);
    const qint64 end = arrivalDay * genMinutesPerDay + arrivalMinute;
    const qint64 start = end - qint64{item.replenishmentDays} * genMinutesPerDay;

    TGenPurchase purchase;
    purchase.key = ErpKey(genKeys::purchase, number + 1);
    purchase.kind = kind;
    purchase.created = At(start - random_.Between(0, 5) * genMinutesPerDay);
    purchase.start = At(start);
    purchase.end = At(end);
    purchase.promised = purchase.end;
    purchase.desired =
        random_.Chance(20) ? At(end - random_.Between(1, 3) * genMinutesPerDay) : purchase.end;
    purchase.itemKey = item.key;
    const int supplier = itemIndex % static_cast<int>(std::size(suppliers));
    purchase.supplierNumber = QString::number(80001 + supplier);
    purchase.supplierName = GenText(suppliers[supplier]);
    purchase.quantity = order.quantity * random_.Between(1, 4);
    purchase.openQuantity =
        random_.Chance(10) ? std::max(1, purchase.quantity / 2) : purchase.quantity;
    purchase.planner = GenText(random_.Pick(planners));
    purchase.consumerOrderKey = order.key;
    purchase.consumerOperationKey = consumer.key;
    if (kind == TGenSupplyKind::Proposal) {
        purchase.status = 0;
        purchase.promised = 0;
    } else {
        purchase.orderNumber = QString::number(300001 + number);
        purchase.lineNumber = 1;
        consumer.earliestStart = std::max(consumer.earliestStart, purchase.end);
    }
    plan_.purchases.push_back(purchase);
}

void TGenPlanBuilder::AddTransfer(int number) {
    const int orderIndex = random_.Below(size_.orders);
    const TGenOrder& order = plan_.orders[orderIndex];
    const TGenOperation& consumer = plan_.operations[shapes_[orderIndex].firstOperation];
    const TGenItem& item = plan_.items[size_.madeItems + random_.Below(size_.boughtItems)];
    const qint64 end = (GenDayOf(MinutesOf(consumer.start)) - 1) * genMinutesPerDay + arrivalMinute;

    TGenPurchase transfer;
    transfer.key = ErpKey(genKeys::transfer, number);
    transfer.kind = TGenSupplyKind::Transfer;
    transfer.created = At(end - 2 * genMinutesPerDay);
    transfer.start = At(end - 2 * 60);
    transfer.end = At(end);
    transfer.desired = transfer.end;
    transfer.itemKey = item.key;
    transfer.quantity = order.quantity;
    transfer.openQuantity = order.quantity;
    transfer.planner = GenText(random_.Pick(planners));
    transfer.fromLocation = QStringLiteral("HL");
    transfer.toLocation = QStringLiteral("FL");
    transfer.consumerOrderKey = order.key;
    transfer.consumerOperationKey = consumer.key;
    plan_.purchases.push_back(transfer);
}
