/*
 * Changes the one shared filter on behalf of the window and brings status text, charts, scroll
 * positions, zoom and tabs in line with it. Each command edits `filter_` and then calls
 * ApplyFilter, which remembers tab and zoom when filtering starts and puts the zoom back when it
 * ends. Returning to the remembered tab is left to MenuItemResClearAGFilterClick. Typing in the
 * quick filter takes a detour through a timer.
 */
#include "ui/filter/filterControl.h"

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "filter/filter.h"
#include "filter/filterList.h"
#include "foundation/dialogService.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

#include <QStringList>
#include <utility>

namespace {

void AddEqualRule(TviewerFilter& filter, TviewerFilterProperty property, const QString& text) {
    auto rule = std::make_unique<TviewerFilterElem>();
    rule->filterProperty = property;
    rule->mode = TviewerFilterMode::vfmIsEqual;
    rule->text = text;
    filter.AddFilterElem(std::move(rule));
}

} // namespace

QString FilterStatusText(const TviewerFilterCounts& counts, const QString& filterName) {
    if (!counts.filterActive)
        return {};
    QString text = Translate(QStringLiteral("Filter aktiv. Treffer: %1 Arbeitsgänge, %2 Aufträge, "
                                            "%3 Kundenaufträge, %4 Ressourcen"))
                       .arg(counts.AGs)
                       .arg(counts.Auftraege)
                       .arg(counts.Kundenauftraege)
                       .arg(counts.Ressourcen);
    // The name is inserted into its own text after the counts are filled in, so a "%1" inside a
    // name cannot catch one of the numbers.
    if (!filterName.isEmpty())
        text += QStringLiteral(" ") + Translate(QStringLiteral("(Filter: %1)")).arg(filterName);
    return text;
}

bool SetOperationFilter(TviewerFilter& filter, const TviewerDataAG& operation,
                        TviewerOperationFilter kind, const TConfig& config) {
    const auto& resources = operation.RessourceMaschine();
    // Tested before the filter is touched, so a refusal leaves it unchanged. With the order kind,
    // an operation without resources is accepted and gets two rules instead of three.
    if (kind == TviewerOperationFilter::resource && resources.isEmpty()) {
        DialogService().MessageDlg(
            Translate(QStringLiteral("Dieser Arbeitsgang ist keiner Ressource zugeordnet")),
            TMsgDlgType::mtInformation, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
        return false;
    }
    // Clearing comes first, as the settings and rules below build on an empty filter. `active` is
    // not set here; the caller does that.
    filter.ClearAll();
    filter.name.clear();
    filter.matchAll = true;
    filter.hideAGs = false;
    filter.hideLines = true;
    filter.hideEmptyLines = true;
    AddEqualRule(filter, TviewerFilterProperty::vfpAGoriginalID, operation.originalID);
    // The rule is added even when the operation has no order, with an empty text.
    AddEqualRule(filter, TviewerFilterProperty::vfpOrderOriginalID,
                 operation.Auftrag() ? operation.Auftrag()->originalID : QString());
    // The resource rule names every resource as an alternative, whatever the setting allows.
    filter.orMode = TviewerFilterOrMode{
        true, config.FilterOrSeperator.isEmpty() ? QStringLiteral(";") : config.FilterOrSeperator};
    if (!resources.isEmpty()) {
        QStringList keys;
        for (const TviewerDataRessource* resource : resources)
            keys << resource->originalID;
        // Keys "A1" and "B2" with the separator ";" give the single rule text "A1;B2". `orMode`
        // must be set before this, because its separator is what joins them.
        AddEqualRule(filter, TviewerFilterProperty::vfpResourceOriginalID,
                     keys.join(filter.orMode->separator));
    }
    return true;
}

TviewerFilterControl::TviewerFilterControl(TviewerFilter& filter, TviewerData& data,
                                           const TConfig& config, TviewerFilterHost& host)
    : filter_(filter), data_(data), config_(config), host_(host) {}

TviewerFilterControl::~TviewerFilterControl() = default;

void TviewerFilterControl::ApplyFilter(bool redraw) {
    // Both flags are reset on each run, so a caller that wants `filterIsAG` set must do so
    // afterwards.
    filterIsAG = false;
    overrideFilterColor = false;
    // Saves only on the change from unfiltered to filtered. If filtering starts at zoom 3 and a
    // second filter is applied at zoom 5, 3 is still what comes back.
    if (filter_.active && !filterIsSaved) {
        filterSaveTab = host_.ActiveTab();
        filterSaveZoom = host_.ZoomIndex();
        filterIsSaved = true;
    }
    // The hits replace the panel's text; without a filter only former hits are taken away,
    // so that the message of a load or an unload stays.
    const QString hits = FilterStatusText(ApplyFilterAndCount(data_, config_), filter_.name);
    if (!hits.isEmpty() || hitsShown_)
        host_.SetFilterStatus(hits);
    hitsShown_ = !hits.isEmpty();
    // Runs after the counting above and before the scroll positions are reset or restored, so
    // those act on charts that already follow the filter.
    host_.ProcessFilterOnCharts();
    const bool hidesLines = filter_.hideLines || filter_.hideEmptyLines;
    if (filter_.active && hidesLines)
        host_.ResetFilterPositions();
    if (redraw)
        host_.ShowCurrentFrame();
    if (!filter_.active) {
        if (filterIsSaved) {
            filterIsSaved = false;
            // The zoom is applied only if it differs, which avoids a pointless change of level.
            if (host_.ZoomIndex() != filterSaveZoom)
                host_.ApplyUserZoom(filterSaveZoom);
        }
        if (hidesLines)
            host_.RestoreFilterPositions();
        quickFilterText.clear();
    }
    host_.UpdateSimOrderPages();
    host_.FilterStateChanged(filter_.active);
}

void TviewerFilterControl::ButtonedEdit1Change(const QString& text) {
    quickFilterText = text;
    // The timer is created at the first keystroke and reused after that.
    if (!TimerQuickFilter) {
        TimerQuickFilter = NewTimer();
        TimerQuickFilter->OnTimeout([this] { TimerQuickFilterTimer(); });
    }
    // Restarting pushes the deadline back. With a delay of 500 ms and changes at 0, 200 and 400
    // ms, the filter runs once, at 900 ms.
    TimerQuickFilter->Stop();
    TimerQuickFilter->Start(config_.QuickfilterDelay);
}

void TviewerFilterControl::TimerQuickFilterTimer() {
    if (TimerQuickFilter)
        TimerQuickFilter->Stop();
    if (quickFilterText.isEmpty())
        filter_.ClearAll();
    else
        filter_.SetQuickFilter(quickFilterText, config_);
    ApplyFilter(true);
}

void TviewerFilterControl::EditQuickFilterRightButtonClick() {
    // Stops a waiting change, which would otherwise run the whole filter pass a second time.
    if (TimerQuickFilter)
        TimerQuickFilter->Stop();
    filter_.ClearAll();
    quickFilterText.clear();
    ApplyFilter(true);
}

void TviewerFilterControl::Filtersetzen1Click() {
    // The result of the window is not looked at; the filter is applied again either way.
    filter_.Edit(false);
    ApplyFilter(true);
}

void TviewerFilterControl::AlleFilteraufheben1Click() {
    filter_.ClearAll();
    ApplyFilter(true);
}

void TviewerFilterControl::FilterVorlageAuswahlClick(const TviewerFilterList& templates,
                                                     int index) {
    if (index < 0 || index >= templates.Count())
        return;
    // The window edits a copy, so that a cancelled window leaves the filter as it was.
    TviewerFilter chosen;
    chosen.CopyFrom(templates.Filters(index));
    if (chosen.TemplateEditBeforeExecute && !chosen.Edit(true))
        return;
    filter_.CopyFrom(chosen);
    // Set after the copy, so that choosing a template switches the filter on whatever state the
    // template was stored with.
    filter_.active = true;
    ApplyFilter(true);
}

void TviewerFilterControl::MenuItemSetOrderFilterClick(const TviewerDataAG* operation,
                                                       TviewerOperationFilter kind) {
    if (!operation || !SetOperationFilter(filter_, *operation, kind, config_))
        return;
    filter_.active = true;
    // Must come before the tab switch, because ApplyFilter remembers the active tab as the one to
    // return to. No redraw is requested here, as the switch to the target tab follows.
    ApplyFilter(false);
    host_.SetActiveTab(host_.TabIndex(kind == TviewerOperationFilter::order
                                          ? TviewerFilterTab::orders
                                          : TviewerFilterTab::resources));
    host_.CentreFramesOn(operation->StartIst);
    // Last, since ApplyFilter clears this flag.
    filterIsAG = true;
}

void TviewerFilterControl::MenuItemResClearAGFilterClick() {
    filter_.ClearAll();
    // Compared before the filter is applied. If the planner is already on the remembered tab,
    // ApplyFilter redraws it; otherwise the redraw is skipped and the tab is switched afterwards.
    const bool onSavedTab = host_.ActiveTab() == filterSaveTab;
    const int savedTab = filterSaveTab;
    ApplyFilter(onSavedTab);
    if (!onSavedTab)
        host_.SetActiveTab(savedTab);
}
