#pragma once
// The planner's what-if changes of one resource's capacity data, in memory only: the kind of
// capacity, the standard count of capacity stations and their course over time, the
// performance ratio, the group the resource belongs to, the frozen zone, the package lengths
// and the allowed overlap. Each asks through the value dialogs and changes nothing on
// "Abbrechen" or on an entry it refuses (with its message).

#include <QList>
#include <QStringList>

struct TConfigValues;
class TviewerDataRessource;
class TviewerDataRessourceList;
class TviewerResourceCommandHost;
enum class TRessourceCapacityType;

// The items of "Art der Kapazität": the three kinds, or the kind the resource was imported with.
enum class TviewerCapaTypeChoice { limited, unlimited, volume, original };
void SetCapaTypeChoice(TviewerDataRessource& resource, TviewerCapaTypeChoice choice);
// Whether the resource has the kind the item stands for ("original" is never checked).
bool HasCapaTypeChoice(const TviewerDataRessource& resource, TviewerCapaTypeChoice choice);

// The parallel lanes of the resource's operations computed again, sorted by start.
void RecalcLanes(TviewerDataRessource& resource);
// Every operation of the resource laid over its calendar again by the rules of settings, then
// its lanes.
void RelayResource(TviewerDataRessource& resource, const TConfigValues& settings);

// "Anzahl der Standard-Kapazitätsstellen". A volume-based resource with volume records only
// gets the note that the count has no effect there. A new count replaces the dated counts
// (AnzahlListe); an unchanged count or "Abbrechen" keeps them. Returns whether it changed.
bool ChangeStandardCapacity(TviewerDataRessource& resource);
// "Zeitverlauf vom Kapazitäts-/Volumenangebot": the volumes of a volume-based resource, else the
// dated counts, in the list editor.
void ChangeTimeCourse(TviewerDataRessource& resource);
// "Leistungsgrad". A new ratio replaces the shift-specific ratios of the resource's own shift
// plans and of its capacity exceptions (shared plans stay as they are) and the operations are
// laid again by the rules of settings. Returns whether it changed.
bool ChangePerformanceRatio(TviewerDataRessource& resource, const TConfigValues& settings);

// The groups the resource may join: every work centre of the list except the resource itself
// and the resources below it, which would make the hierarchy a cycle. In list order.
QList<TviewerDataRessource*> GroupChoices(const TviewerDataRessourceList& resources,
                                          const TviewerDataRessource& resource);
// The choice texts: "kurzname / name" (the name alone without short name) per group, then
// "<keine Ressourcengruppe>".
QStringList GroupChoiceTexts(const QList<TviewerDataRessource*>& groups);
// "Zuordnung zur Ressourcengruppe"; without any group the note that none is defined. Returns
// whether the planner was asked (the resource view is then built again, whatever the answer).
bool ChangeResourceGroup(TviewerDataRessource& resource, const TviewerDataRessourceList& resources);

// "Dauer der Frozen Zone", "Paketbildungsfrist" and "Mindestpaketlänge": whole hours, kept in
// days; 0 frozen hours take the simulation's default (defaultFrozenHours, shown in the prompt).
void ChangeFrozenZone(TviewerDataRessource& resource, int defaultFrozenHours);
void ChangePackageRange(TviewerDataRessource& resource);
void ChangeMinPackageLength(TviewerDataRessource& resource);

// "Zulässige Überlappung ändern" in whole minutes of the overlap (an hour and a half shows as
// 90); a new overlap recomputes the lanes and re-sorts the resource's line. Returns whether it
// changed.
bool ChangeAllowedOverlap(TviewerDataRessource& resource, TviewerResourceCommandHost& host);
