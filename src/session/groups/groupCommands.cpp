/*
 * Turns the planner's menu commands into changes of the operation groups and then refreshes what
 * the window shows. RegisterGroupCommands ties each menu id to a controller method; whether it is
 * enabled is worked out from the host's selection or clicked operation each time it is asked. A
 * command reads the selection first, changes the groups, and then has the resource view and the
 * clicked list brought up to date, because rebuilding the list makes earlier row numbers stale.
 * The data set owns the groups; the controller uses plain pointers within one call and keeps none.
 */
#include "session/groups/groupCommands.h"

#include "data/data.h"
#include "data/operation/dataGroup.h"
#include "data/operation/dataOperation.h"
#include "data/resource/dataResource.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "session/commands.h"
#include "session/opList/agListModel.h"

#include <QHash>
#include <algorithm>
#include <memory>

QList<TviewerDataAG*> GetSelectedAGs(const TviewerGroupSelectionSource& source) {
    if (!source.allocTableClicked || !source.allocTableClickedList)
        return source.chartSelected;
    // Sorted in a copy, so that the topmost row comes first whatever order the rows arrive in. The
    // first operation matters: it is the reference for the resource in the steps that follow.
    QList<int> rows = source.listSelectedRows;
    std::sort(rows.begin(), rows.end());
    QList<TviewerDataAG*> selected;
    // A row without an operation is passed over, so the result can be shorter than the selection
    // or empty.
    for (int row : rows)
        if (TviewerDataAG* operation = source.allocTableClickedList->Operation(row))
            selected.append(operation);
    return selected;
}

TviewerSelectionSplit SplitSelectionByGroup(const QList<TviewerDataAG*>& selection) {
    // Example: A and C are in group G, B is in none, D lies on another resource. Selecting A, B,
    // C, D gives groups {G} and ungrouped {B}; C adds nothing new and D is left out.
    TviewerSelectionSplit split;
    if (selection.isEmpty())
        return split;
    const TviewerDataAG& reference = *selection.first();
    for (TviewerDataAG* operation : selection) {
        // The reference is not compared with itself and so is always taken.
        if (operation != &reference && !operation->IsExactlySameResource(reference))
            continue;
        if (TviewerDataGroup* group = operation->Group()) {
            if (!split.groups.contains(group))
                split.groups.append(group);
        } else {
            split.ungrouped.append(operation);
        }
    }
    return split;
}

bool CanUniteGroups(const TviewerSelectionSplit& split) {
    // One group alone gives 1 + 0 and is not enough; a group and a single operation give 1 + 1 and
    // are. Two single operations without a group fail the first test.
    return !split.groups.isEmpty() && split.groups.size() + split.ungrouped.size() > 1;
}

TviewerDataGroup* TviewerGroupController::GroupSelectedAGs(const QList<TviewerDataAG*>& list) {
    if (list.isEmpty())
        return nullptr;
    // Must run before the new group is built, while Group() of each operation still names the old
    // one.
    TakeOutOfOldGroups(list);
    auto created = std::make_unique<TviewerDataGroup>(list, data_.Gruppen.get(),
                                                      settings_.simGroupSortNewAGbyStartTime, false,
                                                      QString(), settings_);
    // Ownership passes to the data set here and `created` is empty afterwards, so the work goes on
    // with the returned pointer.
    TviewerDataGroup* group = data_.Gruppen->AppendUnsorted(std::move(created));
    ReSortGroupResourceLines(*group);
    host_.ShowResourceView();
    return group;
}

// An operation belongs to one group only: those the new group will take leave their old
// group first, so that the old group arranges what stays and no group is left with a single
// member.
void TviewerGroupController::TakeOutOfOldGroups(const QList<TviewerDataAG*>& list) {
    const TviewerDataAG& reference = *list.first();
    QHash<TviewerDataGroup*, QList<TviewerDataAG*>> leaving;
    // A QHash has no dependable order. This list keeps the groups in the order of the selection,
    // each once, so a group dissolved below is not met a second time.
    QList<TviewerDataGroup*> order;
    for (TviewerDataAG* operation : list) {
        TviewerDataGroup* group = operation->Group();
        if (!group || (operation != &reference && !operation->IsExactlySameResource(reference)))
            continue;
        if (!leaving.contains(group))
            order.append(group);
        leaving[group].append(operation);
    }
    for (TviewerDataGroup* group : order) {
        const QList<TviewerDataAG*>& going = leaving[group];
        // With 3 members and 1 going, 2 stay and the group lives on; with 5 and 4 going, 1 would
        // stay and the group is dissolved as a whole.
        if (group->members().size() - going.size() < 2)
            Dissolve(*group);
        else
            for (TviewerDataAG* operation : going)
                group->RemoveAG(operation, settings_);
    }
}

void TviewerGroupController::Dissolve(TviewerDataGroup& group) {
    // Extract hands the ownership over and the reset destroys the group, so a caller must not use
    // its reference or pointer after this.
    data_.Gruppen->Extract(&group).reset();
}

void TviewerGroupController::ReSortGroupResourceLines(const TviewerDataGroup& group) {
    // A group without members has no first one, and then no line is sorted.
    if (const TviewerDataAG* first = group.firstAG())
        for (TviewerDataRessource* resource : first->RessourceMaschine())
            host_.ReSortResourceLine(*resource);
}

// Works on the list clicked last even when the selection came from the resource view, since that
// list may show the changed operations too. Without such a list nothing happens.
void TviewerGroupController::UpdateListFrame(bool renumber) const {
    TviewerAGListModel* list = host_.SelectionSource().allocTableClickedList;
    if (!list)
        return;
    // Renumbering comes before the rebuild, so that the list is built from the new numbers. A list
    // without a resource is only rebuilt.
    if (renumber && list->allocResource)
        list->allocResource->SetAGseqNo();
    list->BuildAGlist();
}

void TviewerGroupController::GroupAGs() {
    const TviewerGroupSelectionSource source = host_.SelectionSource();
    const QList<TviewerDataAG*> selected = GetSelectedAGs(source);
    TviewerDataGroup* group = GroupSelectedAGs(selected);
    TviewerAGListModel* list = source.allocTableClickedList;
    if (!group || !list)
        return;
    // The rebuild has to come first: the rows to select are looked up in the new list, and those
    // from `source` no longer count.
    list->BuildAGlist();
    host_.SelectAndCenter(*list, list->SelectItemsForGroup(*group));
}

void TviewerGroupController::RemoveGroup(TviewerDataAG& clicked) {
    TviewerDataGroup* group = clicked.Group();
    if (!group)
        return;
    // `group` is dangling after this line, so the refresh below works without it.
    Dissolve(*group);
    host_.ShowResourceView();
    UpdateListFrame(false);
}

void TviewerGroupController::UniteGroups() {
    const TviewerSelectionSplit split =
        SplitSelectionByGroup(GetSelectedAGs(host_.SelectionSource()));
    // CanUniteGroups is not asked again here. A single group with nothing to add passes, stays as
    // it is and is merely refreshed.
    if (split.groups.isEmpty())
        return;
    TviewerDataGroup* target = split.groups.first();
    for (TviewerDataGroup* group : split.groups)
        if (group->StartIst() < target->StartIst())
            target = group;
    // The target is left out by comparing addresses, as it must not be united with itself.
    for (TviewerDataGroup* group : split.groups)
        if (group != target)
            target->Unite(*group, true, settings_);
    for (TviewerDataAG* operation : split.ungrouped)
        target->AddAG(operation, settings_);
    ReSortGroupResourceLines(*target);
    host_.ShowResourceView();
    UpdateListFrame(true);
}

void TviewerGroupController::EditSequence(TviewerDataAG& clicked) {
    TviewerDataGroup* group = clicked.Group();
    if (!group)
        return;
    group->EditSequence(settings_);
    // Lines, view and list are refreshed whatever the edit brought, as its outcome is not asked
    // for.
    ReSortGroupResourceLines(*group);
    host_.ShowResourceView();
    UpdateListFrame(true);
}

void TviewerGroupController::RemoveAGFromGroup(TviewerDataAG& clicked) {
    TviewerDataGroup* group = clicked.Group();
    if (!group)
        return;
    // Taking one of two members out would leave a group of one. RemoveGroup dissolves it and
    // refreshes the window itself, hence the return.
    if (group->members().size() <= 2) {
        RemoveGroup(clicked);
        return;
    }
    // At least two members stay, so the group still exists for the sorting that follows.
    group->RemoveAG(&clicked, settings_);
    ReSortGroupResourceLines(*group);
    host_.ShowResourceView();
    UpdateListFrame(true);
}

namespace {

// The emptiness test is needed because all_of is true for an empty list, which would enable
// commands with nothing selected. A single operation without write rights is enough for a no.
bool Writable(const QList<TviewerDataAG*>& operations) {
    return !operations.isEmpty() &&
           std::all_of(operations.cbegin(), operations.cend(), [](const TviewerDataAG* ag) {
               return ag->userRights == TviewerUserRights::vurWrite;
           });
}

// The clicked operation, when it is grouped and its group may be changed.
TviewerDataAG* GroupedClickedOperation(const TviewerGroupHost& host) {
    TviewerDataAG* operation = host.ClickedOperation();
    return operation && operation->Group() && Writable(operation->Group()->members()) ? operation
                                                                                      : nullptr;
}

// The member pointer lets the commands on a clicked operation share one registration loop; a
// further one of this kind needs only a table row.
struct ClickedCommand {
    const char* id;
    const char* caption;
    void (TviewerGroupController::*run)(TviewerDataAG&);
};

constexpr ClickedCommand clickedCommands[] = {
    {"MenuItemResGroupRemove", TranslateLater("Gruppe aufheben"),
     &TviewerGroupController::RemoveGroup},
    {"MenuItemResGroupEditSequence", TranslateLater("Reihenfolge innerhalb der Gruppe ändern"),
     &TviewerGroupController::EditSequence},
    {"MenuItemResGroupRemoveAG", TranslateLater("AG aus Gruppe entfernen"),
     &TviewerGroupController::RemoveAGFromGroup},
};

} // namespace

// The callbacks hold references to the controller and the host, so both must live as long as the
// registry can call them.
void RegisterGroupCommands(TviewerCommandRegistry& registry, TviewerGroupController& controller,
                           const TviewerGroupHost& host) {
    registry.Register(
        {.id = QStringLiteral("MenuItemResGroupAG"),
         .caption = TranslateLater("AG gruppieren"),
         .enabled = [&host] { return Writable(GetSelectedAGs(host.SelectionSource())); },
         .run = [&controller] { controller.GroupAGs(); }});
    registry.Register(
        {.id = QStringLiteral("MenuItemResGroupUnite"),
         .caption = TranslateLater("Gruppen verbinden / AG hinzufügen"),
         .enabled =
             [&host] {
                 const QList<TviewerDataAG*> selected = GetSelectedAGs(host.SelectionSource());
                 return Writable(selected) && CanUniteGroups(SplitSelectionByGroup(selected));
             },
         .run = [&controller] { controller.UniteGroups(); }});
    for (const ClickedCommand& command : clickedCommands) {
        const auto run = command.run;
        registry.Register({.id = QString::fromLatin1(command.id),
                           .caption = command.caption,
                           .enabled = [&host] { return GroupedClickedOperation(host) != nullptr; },
                           .run =
                               [&controller, &host, run] {
                                   // The operation is looked up again when the command runs,
                                   // because the click or the rights may have changed since
                                   // `enabled` was asked; with none the command does nothing.
                                   if (TviewerDataAG* operation = GroupedClickedOperation(host))
                                       (controller.*run)(*operation);
                               }});
    }
}

// The order differs from that of the registration, which has the uniting before the dissolving.
// The ids must match the registered ones letter for letter.
QStringList GroupCommandIds() {
    return {"MenuItemResGroupAG", "MenuItemResGroupRemove", "MenuItemResGroupUnite",
            "MenuItemResGroupEditSequence", "MenuItemResGroupRemoveAG"};
}
