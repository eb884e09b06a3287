#pragma once
// The customer-order charts: one line per customer order marking the date it is measured by
// and how late its supply ends (TviewerChartCustomerorder), and the production-order net that
// serves one customer order or every primary order (TviewerChartCustomerSuborder). Neither
// registers its lines or bars in the data objects: the order chart keeps those links.

#include "foundation/settings/configTypes.h"
#include "views/order/chartOrder.h"

class TviewerDataKundenAuftrag;
class TviewerChartCustomerorder;

// The date a customer-order line marks: the preferred one of confirmed and desired date when
// it is set (above 0), else the other one, else the compare date. Only vcdConfirmedDate
// prefers the confirmed date.
TDateTime CustomerUseDate(TviewerCustomerDatePreference preference, TDateTime desired,
                          TDateTime confirmed, TDateTime compare);

// What decides a customer-order line's background.
struct TviewerCustomerLineState {
    bool clicked = false; // the chart's suborderLine
    bool offer = false;
    bool markWithoutWorkOrder = true;
    bool hasRequirements = true;
    bool hasSubOrders = true; // a production order serves it
    bool confirmed = true;
    bool callOrder = false;
    bool simulation = false;
    bool project = false;
};
// The first that applies: clicked, offer, marked without requirements, served by purchases
// only, unconfirmed, call order, simulation, project, else the default background.
TColor CustomerLineBackground(const TviewerChartStyle& style,
                              const TviewerCustomerLineState& state);

// The delay bar from the actual end to the used date: red when the supply ends on or after
// the used date, else green.
TColor CustomerDelayColor(TDateTime actualEnd, TDateTime useDate);

class TviewerChartLineCustomerorder : public TviewerChartLineOrder {
public:
    TviewerChartLineCustomerorder(TviewerChartCustomerorder& chart,
                                  TviewerDataKundenAuftrag& customerOrder, bool hasSubOrders);

    // The customer order shown; nullptr once it is gone.
    TviewerDataKundenAuftrag* CustomerOrder() const;
    TviewerChartCustomerorder& CustomerChart() const;
    // The line marks its used date as its delivery date, so that the sorts by compare date
    // and delay measure it.
    TDateTime useDate() const { return fUsedDeliveryDate; }
    // useDate by the chart's preferredDate.
    void SetUseDate();
    TviewerCustomerLineState State() const;

    void PaintLine(TviewerPagePainters& page, TDateTime minTime, TDateTime maxTime,
                   bool drawInfoOnly) override;
    TDateTime CompareDateShown() const override { return useDate(); }
    int DelayDays() const override;

private:
    void DrawDates(QPainter& painter, TDateTime minTime, TDateTime maxTime, bool wholePage);
    // The title cells' colour: the filter's, the export selection's, else the background.
    TColor TitleColor() const;

    bool hasSubOrders_;
};

class TviewerChartCustomerorder : public TviewerChartOrder {
public:
    TviewerChartCustomerorder(TviewerData& data, const TviewerChartStyle& style,
                              TviewerPageBitmap* useCalcChart, double setScale);

    void CreateLines() override { CreateLines(nullptr); }
    // A line per customer order of the data set; with primaryProc only those it serves
    // directly.
    void CreateLines(const TviewerDataProzess* primaryProc);
    void Clear() override;
    // The actual ends of the customer orders on the page and their lines' used dates.
    void PreparePage() override;
    // The preference changed: every line's used date follows.
    void SetPreferredDate(TviewerCustomerDatePreference preference);

    bool markWithoutWorkOrder = true;
    bool showWithoutWorkOrder = true;
    TviewerChartLineCustomerorder* suborderLine = nullptr;
    TviewerCustomerDatePreference preferredDate = TviewerCustomerDatePreference::vcdConfirmedDate;
};

class TviewerChartCustomerSuborder : public TviewerChartOrder {
public:
    TviewerChartCustomerSuborder(TviewerData& data, const TviewerChartStyle& style,
                                 TviewerPageBitmap* useCalcChart, double setScale);

    void CreateLines() override { CreateLines(nullptr); }
    // The net below the customer order's suppliers without operations; without a customer
    // order the net of every primary production order.
    void CreateLines(TviewerDataKundenAuftrag* setCustomerOrder);

    const TviewerDataProzess* CoverageConsumer() const override;

    TviewerDataKundenAuftrag* customerOrder = nullptr;
};
