/*
 * Registers the commands on a resource line: its kind of capacity, its data, its values for the
 * day under the mouse, and the switch that makes all resources unlimited. Constant tables hold the
 * id, caption and action of the first three groups; the same tables yield the menus' ids, so a new
 * row appears in both. Each closure asks the host for the resource under the menu when it is
 * called and acts only if the user may write it. After the action, the command's refresh value
 * tells what has to be shown again. The closures capture this object, which must outlive their
 * use.
 */
#include "session/resources/resourceCommands.h"

#include "data/resource/dataResource.h"
#include "foundation/text/translate.h"
#include "session/commands.h"
#include "session/resources/resourceCommandHost.h"
#include "session/resources/resourceDayCapacity.h"
#include "session/resources/resourceEditing.h"

namespace {

using TChoice = TviewerCapaTypeChoice;

struct CapaTypeItem {
    const char* id;
    const char* caption;
    TChoice choice;
};

constexpr CapaTypeItem capaTypeItems[] = {
    {"MenuItemCapaTypeLimited", TranslateLater("Begrenzt"), TChoice::limited},
    {"MenuItemCapaTypeUnlimited", TranslateLater("Unbegrenzt"), TChoice::unlimited},
    {"MenuItemCapaTypeVolume", TranslateLater("Volumenbasiert"), TChoice::volume},
    {"MenuItemCapaTypeOriginal", TranslateLater("Ursprüngliche Art der Kapazität wiederherstellen"),
     TChoice::original},
};

// A command on the resource of the line under the context menu.
struct ResourceItem {
    const char* id;
    const char* caption;
    TviewerViewRefresh refresh;
    // A plain function pointer, which lambdas without captures convert to; this keeps the table
    // constexpr. Whatever an action needs must therefore arrive as an argument, and the list of
    // resources may be nullptr.
    void (*run)(TviewerDataRessource&, TviewerResourceCommandHost&,
                const TviewerDataRessourceList*);
};

// The allowed overlap must stay the last row, because Submenus drops the last id to keep it out of
// the data submenu. A row added after it would be dropped in its place.
constexpr ResourceItem dataChangeItems[] = {
    {"MenuItemChangeResCapa", TranslateLater("Anzahl der Standard-Kapazitätsstellen"),
     TviewerViewRefresh::views,
     [](TviewerDataRessource& r, TviewerResourceCommandHost&, const TviewerDataRessourceList*) {
         // The lanes are computed anew only when the call reports a change, so a false result
         // leaves them as they are.
         if (ChangeStandardCapacity(r))
             RecalcLanes(r);
     }},
    {"MenuItemChangeTimeValue", TranslateLater("Zeitverlauf vom Kapazitäts-/Volumenangebot"),
     TviewerViewRefresh::views,
     [](TviewerDataRessource& r, TviewerResourceCommandHost&, const TviewerDataRessourceList*) {
         // No result is tested here, so the lanes are computed again after every call, even if the
         // time course stayed the same.
         ChangeTimeCourse(r);
         RecalcLanes(r);
     }},
    {"MenuItemChangeResOpRatio", TranslateLater("Leistungsgrad"), TviewerViewRefresh::views,
     [](TviewerDataRessource& r, TviewerResourceCommandHost& host,
        const TviewerDataRessourceList*) { ChangePerformanceRatio(r, host.Settings()); }},
    {"MenuItemChnageResGroup", TranslateLater("Zuordnung zur Ressourcengruppe"),
     TviewerViewRefresh::none,
     [](TviewerDataRessource& r, TviewerResourceCommandHost& host,
        const TviewerDataRessourceList* resources) {
         // Without a list there are no groups to choose from and nothing happens. A changed group
         // alters the hierarchy of lines, so the host makes them again itself, and the command's
         // own refresh is none.
         if (resources && ChangeResourceGroup(r, *resources))
             host.RebuildResourceLines();
     }},
    {"MenuItemChangeFrozenZone", TranslateLater("Dauer der Frozen Zone"), TviewerViewRefresh::none,
     [](TviewerDataRessource& r, TviewerResourceCommandHost& host,
        const TviewerDataRessourceList*) { ChangeFrozenZone(r, host.DefaultFrozenHours()); }},
    {"MenuItemResChangePakageRange", TranslateLater("Paketbildungsfrist"), TviewerViewRefresh::none,
     [](TviewerDataRessource& r, TviewerResourceCommandHost&, const TviewerDataRessourceList*) {
         ChangePackageRange(r);
     }},
    {"MenuItemResChangePakageMin", TranslateLater("Mindestpaketlänge"), TviewerViewRefresh::none,
     [](TviewerDataRessource& r, TviewerResourceCommandHost&, const TviewerDataRessourceList*) {
         ChangeMinPackageLength(r);
     }},
    {"Zulssigeberlappungndern1", TranslateLater("Zulässige Überlappung ändern"),
     TviewerViewRefresh::views,
     [](TviewerDataRessource& r, TviewerResourceCommandHost& host,
        const TviewerDataRessourceList*) { ChangeAllowedOverlap(r, host); }},
};

// A command on the day under the mouse of a resource line.
struct DayItem {
    const char* id;
    const char* caption;
    bool volumeOnly; // offered for volume-based resources only
    TviewerViewRefresh refresh;
    // Takes the instant under the mouse as well, but no list of all resources; actions that need
    // other resources ask the host for those of the resource view.
    void (*run)(TviewerDataRessource&, TDateTime, TviewerResourceCommandHost&);
};

constexpr DayItem dayItems[] = {
    {"VolumenKapazittsstellensetzen1", TranslateLater("Volumen/Kapazitätsstellen setzen"), false,
     TviewerViewRefresh::none,
     [](TviewerDataRessource& r, TDateTime date, TviewerResourceCommandHost&) {
         SetDayVolume(r, date);
     }},
    {"VolumenKapazittsstellenvonanderenRessourcenbernehmen1",
     TranslateLater("Volumen/Kapazitätsstellen von anderen Ressourcen übernehmen"), true,
     TviewerViewRefresh::none,
     [](TviewerDataRessource& r, TDateTime date, TviewerResourceCommandHost& host) {
         // The candidates are the resources that have lines in the resource view, in chart order,
         // and the host is passed on for the window.
         TakeOverDayVolume(r, date, host.ResourceViewResources(), host);
     }},
    {"ZeitlicheVerfgbarkeitsetzen1", TranslateLater("Zeitliche Verfügbarkeit setzen"), false,
     TviewerViewRefresh::views,
     [](TviewerDataRessource& r, TDateTime date, TviewerResourceCommandHost& host) {
         SetDayWorkingTime(r, date, host.Settings());
     }},
    {"ZeitlicheVerfgbarkeitvonanderenRessourcenbernh1",
     TranslateLater("Zeitliche Verfügbarkeit von anderen Ressourcen übernehmen"), false,
     TviewerViewRefresh::views,
     [](TviewerDataRessource& r, TDateTime date, TviewerResourceCommandHost& host) {
         TakeOverDayWorkingTime(r, date, host.ResourceViewResources(), host);
     }},
};

// The resource under the context menu when the user may change it; nullptr otherwise.
TviewerDataRessource* WritableResource(const TviewerResourceCommandHost& host) {
    // The one test of rights for the commands on a single resource: it serves both to enable an
    // entry and to guard its action, so the two cannot disagree on the rule.
    TviewerDataRessource* resource = host.PopupResource();
    return resource && resource->userRights == TviewerUserRights::vurWrite ? resource : nullptr;
}

// The same with a day under the mouse.
TviewerDataRessource* WritableResourceOnDay(const TviewerResourceCommandHost& host) {
    // The host answers 0 when the menu was opened without an instant under the mouse, which
    // disables the day commands even on a writable resource.
    return host.PopupMouseDate() > 0 ? WritableResource(host) : nullptr;
}

// Takes any of the three tables, since it needs nothing of a row but its id. The ids keep the
// order of the rows.
QStringList Ids(const auto& items) {
    QStringList ids;
    for (const auto& item : items)
        ids.append(QString::fromLatin1(item.id));
    return ids;
}

} // namespace

void TviewerResourceCommands::Register(TviewerCommandRegistry& registry) {
    RegisterCapaTypes(registry);
    RegisterDataChanges(registry);
    RegisterDayCommands(registry);
    registry.Register(
        {.id = QStringLiteral("MenuItemAllResourcesUnlimited"),
         .caption = TranslateLater("Alle Ressourcen auf unbegrenzte Kapazität setzen"),
         .enabled = [this] { return resources_() != nullptr; },
         .checked = [this] { return allUnlimited_; },
         .run = [this] { ToggleAllUnlimited(); },
         .refresh = TviewerViewRefresh::views});
}

void TviewerResourceCommands::ToggleAllUnlimited() {
    // The list is fetched on each call and not kept, so the command works on whatever resources
    // are present at that moment.
    TviewerDataRessourceList* resources = resources_();
    // Leaving before the switch is flipped keeps the tick in step with the resources: without a
    // list, neither changes.
    if (!resources)
        return;
    // The flag is flipped first and the branch follows its new value. From false, the first call
    // makes it true and sets all resources to unlimited; the second makes it false and brings back
    // their original kinds.
    allUnlimited_ = !allUnlimited_;
    if (allUnlimited_)
        resources->SetSpecificCapaType(TRessourceCapacityType::rctUnlimitedCapacity);
    else
        resources->SetOriginalCapaType();
}

void TviewerResourceCommands::RegisterCapaTypes(TviewerCommandRegistry& registry) {
    for (const CapaTypeItem& item : capaTypeItems) {
        const TChoice choice = item.choice;
        TviewerCommand command{.id = QString::fromLatin1(item.id),
                               .caption = item.caption,
                               .enabled = [this] { return WritableResource(host_) != nullptr; },
                               .run =
                                   [this, choice] {
                                       if (TviewerDataRessource* resource = WritableResource(host_))
                                           SetCapaTypeChoice(*resource, choice);
                                   },
                               .refresh = TviewerViewRefresh::views};
        // Restoring the original kind is an action, not a state a resource can be in beside the
        // other three, so that entry gets no tick.
        if (choice != TChoice::original)
            command.checked = [this, choice] {
                // The tick needs no right to write, so the kind of capacity can be read from the
                // menu even where its entries are disabled.
                const TviewerDataRessource* resource = host_.PopupResource();
                return resource && HasCapaTypeChoice(*resource, choice);
            };
        registry.Register(std::move(command));
    }
}

void TviewerResourceCommands::RegisterDataChanges(TviewerCommandRegistry& registry) {
    for (const ResourceItem& item : dataChangeItems) {
        // The function pointer is copied into the closure, which thus holds no reference to the
        // loop's variable.
        const auto run = item.run;
        registry.Register({.id = QString::fromLatin1(item.id),
                           .caption = item.caption,
                           .enabled = [this] { return WritableResource(host_) != nullptr; },
                           .run =
                               [this, run] {
                                   if (TviewerDataRessource* resource = WritableResource(host_))
                                       run(*resource, host_, resources_());
                               },
                           .refresh = item.refresh});
    }
}

void TviewerResourceCommands::RegisterDayCommands(TviewerCommandRegistry& registry) {
    for (const DayItem& item : dayItems) {
        // Points into the constant table, which lasts as long as the program, so the closures may
        // keep it after the loop has ended.
        const DayItem* entry = &item;
        registry.Register(
            {.id = QString::fromLatin1(item.id),
             .caption = item.caption,
             .enabled =
                 [this, entry] {
                     // A day entry needs a writable resource and an instant under the mouse. An
                     // entry marked volumeOnly also needs volume-based capacity: on a resource of
                     // limited capacity, taking over volume is disabled while setting it stays
                     // enabled.
                     const TviewerDataRessource* resource = WritableResourceOnDay(host_);
                     return resource &&
                            (!entry->volumeOnly ||
                             resource->capaType == TRessourceCapacityType::rctVolumeBased);
                 },
             .run =
                 [this, entry] {
                     // The rights and the instant are tested again here, but the kind of capacity
                     // is not; for volumeOnly entries that condition rests on enabled alone.
                     if (TviewerDataRessource* resource = WritableResourceOnDay(host_))
                         entry->run(*resource, host_.PopupMouseDate(), host_);
                 },
             .refresh = entry->refresh});
    }
}

QStringList TviewerResourceCommands::TitleMenuIds() {
    // Four kinds of capacity, then eight data changes, twelve ids in all; unlike in Submenus, the
    // allowed overlap is included.
    return Ids(capaTypeItems) + Ids(dataChangeItems);
}

QStringList TviewerResourceCommands::DayMenuIds() {
    return Ids(dayItems);
}

QList<TviewerContextSubmenu> TviewerResourceCommands::Submenus() {
    // A copy of the ids, so removing the last leaves the table whole: seven of the eight data
    // changes go into the submenu.
    QStringList dataChanges = Ids(dataChangeItems);
    dataChanges.removeLast(); // the allowed overlap stands on its own after "Daten ändern"
    return {{TranslateLater("Art der Kapazität"), QStringLiteral("MenuItemCapaType"),
             Ids(capaTypeItems), true},
            {TranslateLater("Daten ändern"), QStringLiteral("MenuItemChangeResData"), dataChanges},
            {TranslateLater("Kapazität für diesen Tag ändern"),
             QStringLiteral("KapazittfrdiesenTagndern1"), Ids(dayItems)}};
}
