#include "data/dataServices.h"

#include "data/dataERPClient.h"

TProcessDestroyedHook ProcessDestroyedHook;

namespace {

// The bound service, or the default when none is bound.
template <class Service, class Default = Service> class TServiceSlot {
public:
    Service& Get() { return bound_ ? *bound_ : default_; }
    void Bind(Service* service) { bound_ = service; }

private:
    Default default_;
    Service* bound_ = nullptr;
};

TServiceSlot<TviewerArrangeService>& ArrangeSlot() {
    static TServiceSlot<TviewerArrangeService> slot;
    return slot;
}

TServiceSlot<TviewerPrintAGListService>& PrintAGListSlot() {
    static TServiceSlot<TviewerPrintAGListService> slot;
    return slot;
}

TServiceSlot<TviewerChartResourceChange>& ChartResourceChangeSlot() {
    static TServiceSlot<TviewerChartResourceChange> slot;
    return slot;
}

TServiceSlot<TviewerChartLineDraw>& ChartLineDrawSlot() {
    static TServiceSlot<TviewerChartLineDraw> slot;
    return slot;
}

TServiceSlot<TviewerChartDivision>& ChartDivisionSlot() {
    static TServiceSlot<TviewerChartDivision> slot;
    return slot;
}

TServiceSlot<TviewerDataFilterService>& FilterSlot() {
    static TServiceSlot<TviewerDataFilterService> slot;
    return slot;
}

TServiceSlot<TviewerDataDialogs>& DialogsSlot() {
    static TServiceSlot<TviewerDataDialogs> slot;
    return slot;
}

TServiceSlot<TviewerERPClient, TviewerDesktopERPClient>& ERPClientSlot() {
    static TServiceSlot<TviewerERPClient, TviewerDesktopERPClient> slot;
    return slot;
}

} // namespace

TviewerArrangeService& ArrangeService() {
    return ArrangeSlot().Get();
}

void BindArrangeService(TviewerArrangeService* service) {
    ArrangeSlot().Bind(service);
}

TviewerPrintAGListService& PrintAGListService() {
    return PrintAGListSlot().Get();
}

void BindPrintAGListService(TviewerPrintAGListService* service) {
    PrintAGListSlot().Bind(service);
}

TviewerChartResourceChange& ChartResourceChange() {
    return ChartResourceChangeSlot().Get();
}

void BindChartResourceChange(TviewerChartResourceChange* service) {
    ChartResourceChangeSlot().Bind(service);
}

TviewerChartLineDraw& ChartLineDraw() {
    return ChartLineDrawSlot().Get();
}

void BindChartLineDraw(TviewerChartLineDraw* service) {
    ChartLineDrawSlot().Bind(service);
}

TviewerChartDivision& ChartDivision() {
    return ChartDivisionSlot().Get();
}

void BindChartDivision(TviewerChartDivision* service) {
    ChartDivisionSlot().Bind(service);
}

TviewerDataFilterService& DataFilter() {
    return FilterSlot().Get();
}

void BindDataFilter(TviewerDataFilterService* filter) {
    FilterSlot().Bind(filter);
}

TviewerDataDialogs& DataDialogs() {
    return DialogsSlot().Get();
}

void BindDataDialogs(TviewerDataDialogs* dialogs) {
    DialogsSlot().Bind(dialogs);
}

TviewerERPClient& ERPClient() {
    return ERPClientSlot().Get();
}

void BindERPClient(TviewerERPClient* client) {
    ERPClientSlot().Bind(client);
}
