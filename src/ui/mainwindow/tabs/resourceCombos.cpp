/*
 * Fills the two resource lists, one for the allocation and one for the analysis. The allocation
 * list holds either resource groups or single resources, depending on AllocBaseIsMgr, and is
 * narrowed by the filter text. The analysis list ignores that text and keeps the order of the
 * resource list. Choices are built from a text and the resource's pointer, so the resources must
 * outlive their use.
 */
#include "ui/mainwindow/tabs/resourceCombos.h"

#include "data/resource/dataResource.h"
#include "foundation/settings/config.h"

#include <algorithm>

namespace {
constexpr int toolDisplayLine = 500; // tools are shown from this display line on

// Looks only at the name: a number shown in front of it in the combo is not found. An empty filter
// lets every resource through.
bool NameContains(const TviewerDataRessource& resource, const QString& filterText) {
    return resource.name.contains(filterText, Qt::CaseInsensitive);
}

// The allocation combo's text by `AllocRessourcename`.
QString AllocationText(const TviewerDataRessource& resource, TviewerAllocResname mode) {
    const QString withNumber = resource.kurzname + u' ' + resource.name;
    switch (mode) {
    case TviewerAllocResname::arnNameOnly:
        return resource.name;
    case TviewerAllocResname::arnNameNumber:
        return withNumber;
    case TviewerAllocResname::arnNumberUnder500:
        return resource.DisplayLine >= toolDisplayLine ? resource.name : withNumber;
    }
    // Reached only if mode holds none of the three values.
    return resource.name;
}

QString AnalysisText(const TviewerDataRessource& resource, bool useNumber) {
    return useNumber ? resource.Nummer + QStringLiteral(" / ") + resource.name : resource.name;
}

// Compares the shown texts, so leading numbers sort as text: "10 Saw" comes before "9 Saw". Equal
// texts keep their earlier order.
void SortByText(QList<TviewerResourceChoice>& choices) {
    std::stable_sort(choices.begin(), choices.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0;
    });
}

QList<TviewerResourceChoice> GroupChoices(const TviewerDataRessourceList& resources,
                                          const QString& filterText) {
    QList<TviewerResourceChoice> choices;
    for (TviewerDataRessource* group : resources.CreateResGroupList()) {
        // A group without lower resources is left out, since it has nothing to allocate.
        if (!group->lowerResList().isEmpty() && NameContains(*group, filterText))
            choices.append({group->name, group});
    }
    SortByText(choices);
    return choices;
}

QList<TviewerResourceChoice> ResourceAllocationChoices(const TviewerDataRessourceList& resources,
                                                       const TConfig& config,
                                                       const QString& filterText) {
    QList<TviewerDataRessource*> candidates;
    for (TviewerDataRessource* resource : resources) {
        // A display line of 0 or below marks a hidden resource.
        const bool shown = config.ShowHiddenResources || resource->DisplayLine > 0;
        const bool hasWork = !resource->AGs().isEmpty() || config.AllocListEmptyRes;
        if (shown && hasWork && NameContains(*resource, filterText))
            candidates.append(resource);
    }
    // Sorting by display line has to happen here, on the resources; the stable sort keeps list
    // order within one line.
    if (config.AllocSortDisplayLine)
        std::stable_sort(candidates.begin(), candidates.end(), [](const auto* a, const auto* b) {
            return a->DisplayLine < b->DisplayLine;
        });
    QList<TviewerResourceChoice> choices;
    for (TviewerDataRessource* resource : candidates)
        choices.append({AllocationText(*resource, config.AllocRessourcename), resource});
    // The other order needs the finished texts, so it follows their creation. Sorting in both
    // cases would destroy the display line order.
    if (!config.AllocSortDisplayLine)
        SortByText(choices);
    return choices;
}
} // namespace

TviewerResourceChoices ResourceChoices(const TviewerDataRessourceList& resources,
                                       const TConfig& config, const QString& filterText) {
    TviewerResourceChoices choices;
    choices.allocation = config.AllocBaseIsMgr
                             ? GroupChoices(resources, filterText)
                             : ResourceAllocationChoices(resources, config, filterText);
    for (TviewerDataRessource* resource : resources) {
        // Stricter than the allocation list: hidden resources and those without operations stay
        // out whatever ShowHiddenResources and AllocListEmptyRes say.
        if (resource->DisplayLine > 0 && !resource->AGs().isEmpty())
            choices.analysis.append({AnalysisText(*resource, config.simViewUseResNo), resource});
    }
    return choices;
}
