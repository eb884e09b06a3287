/*
 * Walks the imported orders once and readies each for scheduling: its operations are sorted, each
 * is kept or marked for deletion, the kept ones are prepared, and the order takes its dates from
 * them. OperationOrder picks the comparison from the order's state and the settings, and
 * TOrderPostProcessing carries out the steps. Sorting has to come first, because chaining
 * neighbours and taking dates from the first and last operation both rely on the final sequence.
 */
#include "exchange/import/standard/orderPostProcessing.h"

#include "data/base/dataSort.h"
#include "data/data.h"
#include "exchange/import/records/readStarts.h"
#include "exchange/import/records/recordLoop.h"
#include "foundation/clock.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

namespace {

using TOperationOrder = std::function<int(const TviewerDataAG*, const TviewerDataAG*)>;

// The order of the order's operations; empty leaves them as read. An order that is not fixed
// puts its running operations first: they keep their place on the shop floor. By time, the
// routing follows the starts its records gave (readStart), equal ones by position number: laid
// over the calendars of different machines, close starts could trade places.
TOperationOrder OperationOrder(const TviewerDataAuftrag& order, const TConfig& config,
                               const TAGStartOf& readStart) {
    // Calls first(), so the order must have operations; Run deals with empty orders before it gets
    // here. The first operation's ticket number stands for the whole order.
    const bool byJobTicket = config.Std30AlwaysSortBAbyASno && order.istBA &&
                             !order.AGs().first()->Arbeitsscheinnr.isEmpty();
    if (order.fixiert) {
        if (byJobTicket)
            return CompareAGByArbeitsscheinnr;
        // The sort setting counts for a fixed order only when the job ticket does not decide.
        // vsaNone leaves the switch for the empty function, which Run takes as "do not sort".
        switch (config.Std30SortOrderAG) {
        case TviewerSortAGImport::vsaTime:
            // The lambda holds a reference to readStart, so the returned function must not outlive
            // it. Run passes its member readStart_, which lasts for the whole walk.
            return [&readStart](const TviewerDataAG* a, const TviewerDataAG* b) {
                return CompareAGByStartOf(a, b, readStart);
            };
        case TviewerSortAGImport::vsaPosNr:
            return CompareAGByPositionsnr;
        case TviewerSortAGImport::vsaNone:
            break;
        }
        return {};
    }
    if (byJobTicket)
        return CompareAGRunningThenArbeitsscheinnr;
    // Offers are handled before the setting is looked at, so they go by position number even under
    // vsaTime.
    if (order.isOffer)
        return CompareAGRunningThenPositionsnr;
    // Time is handled here because AGImportOrder receives only the setting and not the starts that
    // were read.
    if (config.Std30SortOrderAG == TviewerSortAGImport::vsaTime)
        return [&readStart](const TviewerDataAG* a, const TviewerDataAG* b) {
            return CompareAGRunningThenStartOf(a, b, readStart);
        };
    return AGImportOrder(config.Std30SortOrderAG);
}

// Holds the state of one pass. The data set, the settings and the read starts are kept by
// reference and must outlive the object; readStart_ wraps the last of them as the function the
// comparisons expect.
class TOrderPostProcessing {
public:
    TOrderPostProcessing(TviewerData& data, const TConfig& config, bool productionListMode,
                         const TviewerReadStarts& readStarts)
        : data_(data), config_(config), productionListMode_(productionListMode),
          readStart_([&readStarts](const TviewerDataAG* operation) {
              return readStarts.Of(*operation);
          }) {}

    // Returns whether an order was marked for deletion.
    bool Run() {
        bool marked = false;
        TviewerDataAuftragList& orders = *data_.Auftraege;
        // From the last to the first, because HandleEmptyOrder may delete the order at index; that
        // shifts only orders already dealt with.
        for (int index = orders.Count() - 1; index >= 0; --index) {
            TviewerDataAuftrag& order = *orders[index];
            // Added on top of the present value, so this pass may run only once per import: 5 with
            // an automatic 2 becomes 7, and a second pass would make it 9. Empty orders get the
            // addition too.
            order.prioZuschlag += order.autoPrioZuschlag;
            if (order.AGs().isEmpty()) {
                // With |= the call is made for each empty order, even when marked is already true;
                // a short-circuiting || would skip it.
                marked |= HandleEmptyOrder(order, index);
                continue;
            }
            if (const TOperationOrder compare = OperationOrder(order, config_, readStart_))
                order.SortAGs(compare);
            if (order.dynamicOverlap)
                order.SetDynamicOverlap(true, config_);
            // Taken after the sort, as a copy of the list, so the walk stays stable whatever the
            // steps below do to the order's own list.
            const QList<TviewerDataAG*> operations = order.AGs();
            for (auto it = operations.rbegin(); it != operations.rend(); ++it)
                if (KeepOperation(**it, order))
                    PrepareKeptOperation(**it);
            TakeDatesFromOperations(order);
        }
        return marked;
    }

private:
    // Marks an operation without open quantity or without work for deletion, or gives it a
    // minute of setup, as the settings say; whether it stays.
    bool KeepOperation(TviewerDataAG& operation, const TviewerDataAuftrag& order) const {
        // Checked before the times, so an operation without open quantity is marked without the
        // zero-time warning. A negative quantity counts as none.
        if (config_.Std30DelQuantity0 && operation.offeneMenge <= 0) {
            operation.doDelete = true;
            return false;
        }
        // One of the two times is enough to stay: setup 0 and processing 300 add up to 300.
        if (operation.t_r + operation.t_e != 0)
            return true;
        const QStringList values{operation.originalID, order.Nummer, operation.Positionsnr};
        switch (config_.Std30AGDeleteType) {
        case TviewerAGDeleteType::vadDelete:
            LogImportWarning(TranslateLater("Der Arbeitsgang %s (Auftragsnr. %s, Positionsnr. %s) "
                                            "hat eine offene Rüst- und Bearbeitungszeit von 0 "
                                            "und wird gelöscht"),
                             values);
            operation.doDelete = true;
            return false;
        case TviewerAGDeleteType::vadSetMinute:
            LogImportWarning(TranslateLater("Der Arbeitsgang %s (Auftragsnr. %s, Positionsnr. %s) "
                                            "hat eine offene Rüst- und Bearbeitungszeit von 0. "
                                            "Rüstzeit auf eine Minute gesetzt."),
                             values);
            // The original setup time is raised along with the current one so that both agree, and
            // the position list is prepared only afterwards, with the minute already in place.
            operation.t_r = operation.t_r_original = 60 * OneSecond;
            operation.PreparePositionList(0, TviewerLayoutOptions::FromSettings(config_));
            return true;
        // Both settings leave the zero times as they are in this step, and the operation stays
        // without a warning.
        case TviewerAGDeleteType::vadKeepUnchanged:
        case TviewerAGDeleteType::vadSetProcTime:
            break;
        }
        return true;
    }

    void PrepareKeptOperation(TviewerDataAG& operation) const {
        // The plan's end is raised by an operation, never lowered by one.
        data_.WidenPlanSpan(operation.StartIst, operation.resultEndTime);
        if (operation.allowChangeResource == TviewerChangeResource::vcrAltResList &&
            config_.Std30AddCurrentResToAltList)
            AddCurrentResourcesAsAlternative(operation);
        if (operation.allowChangeResource == TviewerChangeResource::vcrRelatedResources) {
            // The choice is narrowed only when the resource above the main one has keepAGafterSim;
            // without a main resource or one above it, the operation keeps vcrRelatedResources.
            const TviewerDataRessource* resource = operation.MainResource();
            if (resource && resource->upperRes() && resource->upperRes()->keepAGafterSim)
                operation.allowChangeResource = TviewerChangeResource::vcrRelatedManualOnly;
        }
        // Turns the overlap on for this operation alone, whether or not the order has
        // dynamicOverlap.
        if (operation.Seldom().Uebergabemenge > 0)
            operation.SetDynamicOverlap(true, config_);
    }

    // The resources the operation was read with stay one of its choices.
    static void AddCurrentResourcesAsAlternative(TviewerDataAG& operation) {
        const auto& resources = operation.RessourceMaschine();
        // Skipped when the same combination is already among the alternatives, so that it is not
        // offered twice. alternativeRes() may be null and is tested first.
        if (resources.isEmpty() ||
            (operation.alternativeRes() && operation.alternativeRes()->IsAltResource(resources)))
            return;
        auto alternative = std::make_unique<TviewerDataAltRes>();
        alternative->Resources = resources.ToList();
        // KeepOperation has run by now, so a setup minute it has set is carried into the
        // alternative.
        alternative->t_r = operation.t_r;
        alternative->t_e = operation.t_e;
        operation.OwnAlternativeRes().Add(std::move(alternative));
    }

    // Whether the order was marked for deletion.
    bool HandleEmptyOrder(TviewerDataAuftrag& order, int index) const {
        if (!config_.Std30DelEmptyOrders) {
            // DateOf drops the time of day and TDateTime counts in days, so an import at 14:30
            // gives an order from today 0:00 to tomorrow 0:00.
            const TDateTime today = DateOf(Now());
            order.StartIst = today;
            order.resultEndTime = today + 1;
            return false;
        }
        LogImportWarning(TranslateLater("Warnung: Der Auftrag mit der Original-ID %s (Nr. %s) hat "
                                        "keine AGs - wird gelöscht."),
                         {order.originalID, order.Nummer});
        // The links of the production list still name the order; it goes with the marked ones.
        if (productionListMode_) {
            order.DeleteByData = true;
            return true;
        }
        data_.Auftraege->DoDeleteOneOrder(index);
        // False although the order is gone: the result tells only of marked orders that still wait
        // for their deletion.
        return false;
    }

    void TakeDatesFromOperations(TviewerDataAuftrag& order) const {
        // An order with explicit links has complexAGsquence set (see LinkOperationsByPositionKeys)
        // and keeps them instead of a plain chain of neighbours. In production list mode only
        // orders with isAktuell are chained.
        if (!order.complexAGsquence && (!productionListMode_ || order.isAktuell))
            order.SetSimplePredSucc();
        order.resultEndTime = order.AGs().last()->resultEndTimeTL;
        order.StartIst = order.StartIstNachEinlesen = order.AGs().first()->StartIst;
        // A target start from the import is kept; only a missing one (0) is filled, from the
        // StartIst set just above. CalcResttage follows once the dates are in place.
        if (order.StartSoll() == 0)
            order.SetStartSoll(order.StartIst);
        order.CalcResttage();
    }

    TviewerData& data_;
    const TConfig& config_;
    const bool productionListMode_;
    const TAGStartOf readStart_;
};

} // namespace

bool PostProcessImportedOrders(TviewerData& data, const TConfig& config, bool productionListMode,
                               const TviewerReadStarts& readStarts) {
    return TOrderPostProcessing(data, config, productionListMode, readStarts).Run();
}
