/*
 * Keeps one process-wide slot per service interface and routes the accessor and bind functions to
 * it. An accessor returns the object bound at that moment, or else the slot's own default, so
 * callers need no null test. Binding swaps a plain pointer without locking or taking ownership.
 */
#include "data/dataServices.h"

#include "data/dataERPClient.h"

#include <utility>

// Calling an empty std::function throws std::bad_function_call, so a destructor must test the hook
// before calling it.
TProcessDestroyedHook ProcessDestroyedHook;
TResourceDestroyedHook ResourceDestroyedHook;

namespace {

// The bound service, or the default when none is bound; one per service interface.
template <class Service, class Default = Service> class TServiceSlot {
public:
    // The slot is built on first use, so a bind during another file's static initialisation
    // already finds it constructed.
    static TServiceSlot& Instance() {
        static TServiceSlot slot;
        return slot;
    }
    // A reference kept across a later Bind still points to the earlier service.
    Service& Get() { return bound_ ? *bound_ : default_; }
    // From an empty slot, Bind(&a) returns nullptr, Bind(&b) then returns &a, and Bind(nullptr)
    // returns &b and brings default_ back.
    Service* Bind(Service* service) { return std::exchange(bound_, service); }

private:
    Default default_;
    Service* bound_ = nullptr;
};

template <class Service> Service& Bound() {
    return TServiceSlot<Service>::Instance().Get();
}

template <class Service> Service* BindSlot(Service* service) {
    return TServiceSlot<Service>::Instance().Bind(service);
}

using TERPClientSlot = TServiceSlot<TviewerERPClient, TviewerDesktopERPClient>;

} // namespace

TviewerArrangeService& ArrangeService() {
    return Bound<TviewerArrangeService>();
}

TviewerArrangeService* BindArrangeService(TviewerArrangeService* service) {
    return BindSlot(service);
}

TviewerPlanCheckService& PlanCheckService() {
    return Bound<TviewerPlanCheckService>();
}

TviewerPlanCheckService* BindPlanCheckService(TviewerPlanCheckService* service) {
    return BindSlot(service);
}

TviewerPrintAGListService& PrintAGListService() {
    return Bound<TviewerPrintAGListService>();
}

TviewerPrintAGListService* BindPrintAGListService(TviewerPrintAGListService* service) {
    return BindSlot(service);
}

TviewerChartResourceChange& ChartResourceChange() {
    return Bound<TviewerChartResourceChange>();
}

TviewerChartResourceChange* BindChartResourceChange(TviewerChartResourceChange* service) {
    return BindSlot(service);
}

TviewerChartDivision& ChartDivision() {
    return Bound<TviewerChartDivision>();
}

TviewerChartDivision* BindChartDivision(TviewerChartDivision* service) {
    return BindSlot(service);
}

TviewerDataFilterService& DataFilter() {
    return Bound<TviewerDataFilterService>();
}

TviewerDataFilterService* BindDataFilter(TviewerDataFilterService* filter) {
    return BindSlot(filter);
}

TviewerDataDialogs& DataDialogs() {
    return Bound<TviewerDataDialogs>();
}

TviewerDataDialogs* BindDataDialogs(TviewerDataDialogs* dialogs) {
    return BindSlot(dialogs);
}

TviewerERPClient& ERPClient() {
    // Bound<TviewerERPClient>() would name a different slot, one that BindERPClient never sets.
    return TERPClientSlot::Instance().Get();
}

TviewerERPClient* BindERPClient(TviewerERPClient* client) {
    return TERPClientSlot::Instance().Bind(client);
}
