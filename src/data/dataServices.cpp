#include "data/dataServices.h"

#include "data/dataERPClient.h"

TProcessDestroyedHook ProcessDestroyedHook;

namespace {

// The bound service, or the default when none is bound; one per service interface.
template <class Service, class Default = Service> class TServiceSlot {
public:
    static TServiceSlot& Instance() {
        static TServiceSlot slot;
        return slot;
    }
    Service& Get() { return bound_ ? *bound_ : default_; }
    void Bind(Service* service) { bound_ = service; }

private:
    Default default_;
    Service* bound_ = nullptr;
};

template <class Service> Service& Bound() {
    return TServiceSlot<Service>::Instance().Get();
}

template <class Service> void BindSlot(Service* service) {
    TServiceSlot<Service>::Instance().Bind(service);
}

using TERPClientSlot = TServiceSlot<TviewerERPClient, TviewerDesktopERPClient>;

} // namespace

TviewerArrangeService& ArrangeService() {
    return Bound<TviewerArrangeService>();
}

void BindArrangeService(TviewerArrangeService* service) {
    BindSlot(service);
}

TviewerPrintAGListService& PrintAGListService() {
    return Bound<TviewerPrintAGListService>();
}

void BindPrintAGListService(TviewerPrintAGListService* service) {
    BindSlot(service);
}

TviewerChartResourceChange& ChartResourceChange() {
    return Bound<TviewerChartResourceChange>();
}

void BindChartResourceChange(TviewerChartResourceChange* service) {
    BindSlot(service);
}

TviewerChartLineDraw& ChartLineDraw() {
    return Bound<TviewerChartLineDraw>();
}

void BindChartLineDraw(TviewerChartLineDraw* service) {
    BindSlot(service);
}

TviewerChartDivision& ChartDivision() {
    return Bound<TviewerChartDivision>();
}

void BindChartDivision(TviewerChartDivision* service) {
    BindSlot(service);
}

TviewerDataFilterService& DataFilter() {
    return Bound<TviewerDataFilterService>();
}

void BindDataFilter(TviewerDataFilterService* filter) {
    BindSlot(filter);
}

TviewerDataDialogs& DataDialogs() {
    return Bound<TviewerDataDialogs>();
}

void BindDataDialogs(TviewerDataDialogs* dialogs) {
    BindSlot(dialogs);
}

TviewerERPClient& ERPClient() {
    return TERPClientSlot::Instance().Get();
}

void BindERPClient(TviewerERPClient* client) {
    TERPClientSlot::Instance().Bind(client);
}
