/*
 * Turns one operation count into the other counts of a plan by truncating division, each with its
 * own floor.
 */
#include "planSize.h"

#include <algorithm>

TGenPlanSize TGenPlanSize::FromOperations(int operations) {
    TGenPlanSize size;
    size.operations = std::max(1, operations);
    size.orders = std::max(1, size.operations / 5);
    // Below 300 operations the floor of 3 takes over; 100,000 operations give 1,000 machines.
    size.machines = std::max(3, size.operations / 100);
    size.tools = std::max(1, size.machines / 10);
    size.customers = std::max(2, size.orders / 40);
    size.madeItems = std::max(2, size.orders / 10);
    size.boughtItems = std::max(2, size.orders / 20);
    size.purchases = std::max(1, size.orders / 10);
    size.proposals = std::max(1, size.orders / 40);
    size.transfers = std::max(1, size.orders / 40);
    return size;
}
