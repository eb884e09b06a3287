#pragma once
// How many entities a generated plan has. Every count follows from the number of operations,
// so that one figure scales a plan: on average five operations make an order and a hundred
// operations share a machine, as in the reference plan of 100,000 operations in 20,000 orders
// on 1,000 machines. Small plans keep enough of each kind to show every record kind.

struct TGenPlanSize {
    int operations = 0;
    int orders = 0;
    int machines = 0;
    int tools = 0;
    int customers = 0;
    int madeItems = 0;
    int boughtItems = 0;
    int purchases = 0;
    int proposals = 0;
    int transfers = 0;

    // A plan has at least one operation.
    static TGenPlanSize FromOperations(int operations);
};
