#pragma once
// The sort orders of the lines of order and customer-order charts. The lines of those charts
// hand over what the rules compare (TviewerOrderSortLine), so that the rules hold for every
// kind of order line.

#include "foundation/dateTime.h"
#include "foundation/properties/propertyCatalogue.h"

class TviewerDataProzessKeinAG;

// The kind of an order-chart line; order lines sort before the others, in this order.
enum class TviewerChartLineOrderType : quint8 {
    vcoOrder,
    vcoSupply,
    vcoRelocation,
    vcoContractManufacturing,
    vcoOther
};

// What the rules compare of a line.
struct TviewerOrderSortLine {
    const TviewerDataProzessKeinAG* process = nullptr; // never nullptr in a sort
    TviewerChartLineOrderType lineType = TviewerChartLineOrderType::vcoOrder;
    int level = 0;         // 0 top level, else the depth of the sub-order
    TDateTime useDate = 0; // customer-order charts: the date the line is measured by
};

struct TviewerOrderSortArgs {
    TviewerExportPropertyOrder key = TviewerExportPropertyOrder::vepOrderOriginalID;
    bool reverse = false;
    bool customerOrderChart = false;
    int sortUserIndex = -1; // the user-defined property of vepOrderUserDefined
};

// Two lines of an order or customer-order chart: first the level rule (never reversed): top
// lines before sub-order lines, sub-order lines below level 1 with job sort numbers by those;
// then the key (reversed with `reverse`; lines without customer or article last in both
// directions), its tie rule (delivery date or end time, ascending in both directions), and
// last the processes' keys, so that the sort is the same every time.
int CompareOrderLines(const TviewerOrderSortLine& a, const TviewerOrderSortLine& b,
                      const TviewerOrderSortArgs& args);

// Whether the key has a rule of its own: the keys an order chart offers to sort by.
bool IsSortableOrderKey(TviewerExportPropertyOrder key);
// The key sorts the lines of an order chart (customerOrderChart false) or a customer-order
// chart; other keys (255: unsorted) leave the order as it is.
bool OrderSortKeyApplies(TviewerExportPropertyOrder key, bool customerOrderChart);
