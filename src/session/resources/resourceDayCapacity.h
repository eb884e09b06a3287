#pragma once
// The capacity of one day of a resource, set directly or taken over from other resources: its
// volume (or capacity count) record for the day, its working time, and the redistribution of
// either from the resources of the resource view. `mouseDate` is the instant under the context
// menu; the commands act on its whole day.

#include "foundation/dateTime.h"

#include <QList>

struct TConfigValues;
class TviewerDataRessource;
class TviewerResourceCommandHost;

// "Volumen/Kapazitätsstellen setzen": a record of the volume list for the day, starting from the
// values of the record that covered the instant (else volume 0 at the resource's ratio), edited
// with its dates fixed to the day. Only OK puts it into the list (splitting the record around
// the day); true then.
bool SetDayVolume(TviewerDataRessource& resource, TDateTime mouseDate);

// "Volumen/Kapazitätsstellen von anderen Ressourcen übernehmen" (volume-based resources only):
// the other volume-based resources of `candidates` with volume on the day are offered; on OK the
// changed rows move that volume. A change that would leave a resource with less than no volume
// on the day is refused and changes nothing. Returns whether volume moved.
bool TakeOverDayVolume(TviewerDataRessource& resource, TDateTime mouseDate,
                       const QList<TviewerDataRessource*>& candidates,
                       TviewerResourceCommandHost& host);

// "Zeitliche Verfügbarkeit setzen": asks by how many hours the day's working time changes; 0 or
// no number is refused, and so is a cut of more time than the day has. Returns whether it
// changed (the operations are then laid again, by the rules of settings).
bool SetDayWorkingTime(TviewerDataRessource& resource, TDateTime mouseDate,
                       const TConfigValues& settings);

// "Zeitliche Verfügbarkeit von anderen Ressourcen übernehmen": every other resource of
// `candidates` with working time on the day is offered, in hours; on OK the changed rows move
// that time and the operations of every resource concerned are laid again. A change that would
// leave a resource with less than no working time is refused. Returns whether time moved.
bool TakeOverDayWorkingTime(TviewerDataRessource& resource, TDateTime mouseDate,
                            const QList<TviewerDataRessource*>& candidates,
                            TviewerResourceCommandHost& host);
