/*
 * Applies single what-if changes to a resource object and brings the state derived from it up to
 * date. Most edits follow one path: the stored value is turned into what the dialog shows, the
 * answer is compared with that shown value, a changed answer is checked against its lower limit,
 * and only then is the field written. Edits that affect the layout end in RecalcLanes or
 * RelayResource, while changes to dated capacity drop the resource's status period buffers.
 * Choosing a group first walks the hierarchy so that the new parent cannot lie below the resource.
 */
#include "session/resources/resourceEditing.h"

#include "data/operation/dataOperation.h"
#include "data/resource/dataResource.h"
#include "foundation/dateTime.h"
#include "foundation/dialogService.h"
#include "foundation/settings/configSections.h"
#include "foundation/text/translate.h"
#include "session/board/valueDialogService.h"
#include "session/resources/resourceCommandHost.h"

#include <QSet>
#include <cmath>

namespace {

// Being a double, it keeps a whole number of minutes divided by it from being cut to 0: 90 / 1440
// gives 0.0625 days.
constexpr double MinutesPerDay = HoursPerDay * 60;

void ShowInformation(const QString& text) {
    DialogService().MessageDlg(text, TMsgDlgType::mtInformation, TMsgDlgBtn::mbOK,
                               TMsgDlgBtn::mbOK);
}

// Refuses a number below the least the field takes; true when it is accepted.
bool AtLeast(int value, int least) {
    if (value >= least)
        return true;
    ShowErrorMessage(Translate(QStringLiteral("Bitte geben Sie eine Zahl von mindestens %d ein."))
                         .replace(QStringLiteral("%d"), QString::number(least)));
    return false;
}

// A duration kept in days, asked in whole hours; negative hours are refused.
void EditHoursAsDays(double& days, const QString& caption, const QString& prompt) {
    // The comparison below uses the rounded hours, so confirming the proposed number keeps a
    // stored fraction: 0.3 days are 7.2 hours, shown as 7, and an answer of 7 leaves 0.3 in place.
    const int oldHours = int(std::nearbyint(days * HoursPerDay));
    const int hours = ValueDialogs().EditIntegerValue(caption, prompt, oldHours, true);
    // The test for a change comes first, so an unchanged value is not refused even if it is
    // negative. An entry of 36 is stored as 1.5 days.
    if (hours != oldHours && AtLeast(hours, 0))
        days = hours / HoursPerDay;
}

// The resources below the resource, at any depth; a cycle already in the data ends the walk.
QSet<const TviewerDataRessource*> Descendants(const TviewerDataRessource& resource) {
    // The starting resource is not put into the set, unless a cycle in the data leads back to it.
    // Callers that must leave it out have to test for it themselves.
    QSet<const TviewerDataRessource*> found;
    QList<const TviewerDataRessource*> pending{&resource};
    while (!pending.isEmpty()) {
        for (const TviewerDataRessource* lower : pending.takeLast()->lowerResList())
            if (!found.contains(lower)) {
                // Recording a resource before queueing it means it is queued from here at most
                // once, which is what ends the walk on a cycle and saves repeated work when two
                // paths lead to the same resource.
                found.insert(lower);
                pending.append(lower);
            }
    }
    return found;
}

} // namespace

void SetCapaTypeChoice(TviewerDataRessource& resource, TviewerCapaTypeChoice choice) {
    switch (choice) {
    case TviewerCapaTypeChoice::limited:
        resource.capaType = TRessourceCapacityType::rctLimitedCapacity;
        break;
    case TviewerCapaTypeChoice::unlimited:
        resource.capaType = TRessourceCapacityType::rctUnlimitedCapacity;
        break;
    case TviewerCapaTypeChoice::volume:
        resource.capaType = TRessourceCapacityType::rctVolumeBased;
        break;
    // The imported kind is only read, so this choice can bring it back after any number of other
    // choices.
    case TviewerCapaTypeChoice::original:
        resource.capaType = resource.importedCapaType;
        break;
    }
}

bool HasCapaTypeChoice(const TviewerDataRessource& resource, TviewerCapaTypeChoice choice) {
    switch (choice) {
    case TviewerCapaTypeChoice::limited:
        return resource.capaType == TRessourceCapacityType::rctLimitedCapacity;
    case TviewerCapaTypeChoice::unlimited:
        return resource.capaType == TRessourceCapacityType::rctUnlimitedCapacity;
    case TviewerCapaTypeChoice::volume:
        return resource.capaType == TRessourceCapacityType::rctVolumeBased;
    // Once the original kind is restored, the mark falls on the matching concrete kind: a resource
    // imported as volume-based answers true for "volume".
    case TviewerCapaTypeChoice::original:
        break;
    }
    return false;
}

void RecalcLanes(TviewerDataRessource& resource) {
    resource.CalcParallels({.sortAGList = true});
}

void RelayResource(TviewerDataRessource& resource, const TConfigValues& settings) {
    const TviewerLayoutOptions layout = TviewerLayoutOptions::FromSettings(settings);
    // The operations are laid first and the lanes computed last, because the lanes depend on where
    // the operations lie in time.
    for (TviewerDataAG* operation : resource.AGs())
        operation->PreparePositionList(0, layout);
    RecalcLanes(resource);
}

bool ChangeStandardCapacity(TviewerDataRessource& resource) {
    // A volume-based resource without volume records passes this test and is still asked for its
    // count.
    if (resource.capaType == TRessourceCapacityType::rctVolumeBased &&
        resource.Volumen.Count() > 0) {
        ShowInformation(Translate(QStringLiteral("Dies ist eine volumenbasierte Ressource. "
                                                 "Standard-Kapazitätsangaben haben hier keine "
                                                 "Auswirkung.")));
        return false;
    }
    const int count = ValueDialogs().EditIntegerValue(
        Translate(QStringLiteral("Anzahl Kapazitätsstellen bearbeiten")),
        Translate(QStringLiteral("Geben Sie die neue Anzahl an Kapazitätsstellen an:")),
        resource.Anzahl, true);
    // "Abbrechen" gives the old count back: the dated counts stay unless the count changed.
    if (count == resource.Anzahl || !AtLeast(count, 1))
        return false;
    resource.Anzahl = count;
    // Runs only after a changed count of at least 1 was accepted, since the dated counts are lost
    // here.
    resource.AnzahlListe.Clear();
    resource.ResetStatusPeriodBuffers();
    return true;
}

void ChangeTimeCourse(TviewerDataRessource& resource) {
    if (resource.capaType == TRessourceCapacityType::rctVolumeBased)
        resource.Volumen.Edit();
    else
        resource.AnzahlListe.Edit();
    // The editor's outcome is not looked at, so the buffers are dropped after "Abbrechen" too.
    resource.ResetStatusPeriodBuffers();
}

bool ChangePerformanceRatio(TviewerDataRessource& resource, const TConfigValues& settings) {
    // The dialog takes whole numbers, so a ratio of 87.4 is proposed as 87, and answering 87
    // counts as unchanged and keeps 87.4.
    const int oldRatio = int(std::nearbyint(resource.Leistungsgrad));
    const int ratio = ValueDialogs().EditIntegerValue(
        Translate(QStringLiteral("Leistungsgrad bearbeiten")),
        Translate(QStringLiteral("Geben Sie den neuen Leistungsgrad ein. Schichtspezifische "
                                 "Angaben werden dadurch auch überschrieben.")),
        oldRatio, true);
    if (ratio == oldRatio || !AtLeast(ratio, 1))
        return false;
    resource.Leistungsgrad = ratio;
    // The resource's plans are its own copies; the data set's shared standard plan, which a
    // resource without plans of its own uses, is not among them and keeps its ratios.
    for (TviewerDataPeriode* plan : resource.Perioden) {
        // Only the flag that marks an interval's own ratio is cleared; the number stored beside it
        // is left alone.
        for (TTimeIntervall* interval : plan->Intervalls)
            interval->leistungsgradSet = false;
        // The flags are written directly into the intervals, so the list is told afterwards, once
        // per plan and before the operations are laid again.
        plan->Intervalls.NoteIntervalsChanged();
    }
    for (TviewerDataZuAbschlag* exception : resource.ZuAbSchlaege)
        exception->leistungsgradSet = false;
    RelayResource(resource, settings);
    return true;
}

QList<TviewerDataRessource*> GroupChoices(const TviewerDataRessourceList& resources,
                                          const TviewerDataRessource& resource) {
    const QSet<const TviewerDataRessource*> below = Descendants(resource);
    QList<TviewerDataRessource*> groups = resources.CreateResGroupList();
    // With A above B above C, all of them groups, B is offered A but neither itself nor C. The
    // remaining groups keep their order.
    groups.removeIf([&](const TviewerDataRessource* group) {
        return group == &resource || below.contains(group);
    });
    return groups;
}

QStringList GroupChoiceTexts(const QList<TviewerDataRessource*>& groups) {
    QStringList texts;
    for (const TviewerDataRessource* group : groups)
        texts.append(group->kurzname.isEmpty()
                         ? group->name
                         : group->kurzname + QStringLiteral(" / ") + group->name);
    // This entry must stay last: the texts share their indices with the groups, and
    // ChangeResourceGroup reads the index after the last group as "no group".
    texts.append(Translate(QStringLiteral("<keine Ressourcengruppe>")));
    return texts;
}

bool ChangeResourceGroup(TviewerDataRessource& resource,
                         const TviewerDataRessourceList& resources) {
    const QList<TviewerDataRessource*> groups = GroupChoices(resources, resource);
    if (groups.isEmpty()) {
        ShowInformation(Translate(QStringLiteral("Es sind keine Ressourcengruppen definiert. "
                                                 "Daher kann eine Ressource ihre Gruppe nicht "
                                                 "wechseln.")));
        return false;
    }
    const int noGroup = int(groups.size());
    // A current parent missing from the choices gives -1 here. If the dialog hands back the same
    // -1, nothing changes and the parent is kept.
    const int proposed = resource.upperRes() ? int(groups.indexOf(resource.upperRes())) : noGroup;
    const int chosen = ValueDialogs().EditChoiceValue(
        Translate(QStringLiteral("Zuordnung zu Ressourcengruppe ändern")),
        Translate(QStringLiteral("Wählen Sie die neue Ressourcengruppe aus. Wenn Sie die "
                                 "Ressource keiner Gruppe mehr zuordnen wollen, wählen Sie den "
                                 "letzten Eintrag.")),
        GroupChoiceTexts(groups), proposed, true);
    // With three groups, 0 to 2 pick a group and 3 clears the parent. The range test also keeps
    // at() from being called with an index outside the list.
    if (chosen != proposed)
        resource.SetUpperRes(chosen < 0 || chosen >= noGroup ? nullptr : groups.at(chosen));
    return true;
}

void ChangeFrozenZone(TviewerDataRessource& resource, int defaultFrozenHours) {
    // The field is passed by reference and written only once a changed entry is accepted. An entry
    // of 0 is stored as 0, not replaced by the default named in the prompt.
    EditHoursAsDays(resource.frozenDays, Translate(QStringLiteral("Frozen Zone bearbeiten")),
                    Translate(QStringLiteral("Geben Sie die Dauer der Frozen Zone in Stunden ein. "
                                             "Bei einer Eingabe von 0 wird der Standard-Wert "
                                             "benutzt (aktueller Standard: %d Stunden)."))
                        .replace(QStringLiteral("%d"), QString::number(defaultFrozenHours)));
}

void ChangePackageRange(TviewerDataRessource& resource) {
    EditHoursAsDays(
        resource.Paketbildungfrist, Translate(QStringLiteral("Paketreichweite bearbeiten")),
        Translate(QStringLiteral("Geben Sie die Dauer der Paketreichweite in Stunden ein.")));
}

void ChangeMinPackageLength(TviewerDataRessource& resource) {
    EditHoursAsDays(
        resource.Mindestpaketlaenge, Translate(QStringLiteral("Mindestpaketlänge bearbeiten")),
        Translate(QStringLiteral("Geben Sie die Dauer der Mindestpaketlänge in Stunden ein.")));
}

bool ChangeAllowedOverlap(TviewerDataRessource& resource, TviewerResourceCommandHost& host) {
    // Rounding rather than cutting matters because many minute counts have no exact value in days;
    // a result just under 90 would otherwise show as 89.
    const int oldMinutes = int(std::nearbyint(resource.ZulaessigeUeberlappung * MinutesPerDay));
    const std::optional<int> minutes = host.EditOverlap(resource.name, oldMinutes);
    if (!minutes || *minutes == oldMinutes)
        return false;
    // An overlap of 0 is accepted; only negative minutes are refused, and the stored value is
    // untouched until this check has passed.
    if (*minutes < 0) {
        ShowErrorMessage(Translate(QStringLiteral("Ungültiges Argument zum Codieren der Uhrzeit")));
        return false;
    }
    resource.ZulaessigeUeberlappung = *minutes / MinutesPerDay;
    // The operations are not laid again, only their lanes are recomputed, and this happens before
    // the host re-sorts the line.
    RecalcLanes(resource);
    host.ReSortResourceLine(resource);
    return true;
}
