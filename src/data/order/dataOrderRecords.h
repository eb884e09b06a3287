#pragma once
// Small records that orders refer to: the material reservations of a process and the order
// states with their colours.

#include "data/base/dataGeneric.h"
#include "data/base/dataTypes.h"
#include "foundation/colors.h"
#include "foundation/dateTime.h"
#include "foundation/settings/configTypes.h"

#include <QString>

class TviewerDataProzess;

// A material reservation of a process, chained to the reservations before and after it.
class TviewerDataReservierung : public TviewerDataGeneric {
public:
    using TviewerDataGeneric::TviewerDataGeneric;

    QString nachfolgerID;
    TviewerDataReservierung* vorgaenger = nullptr;
    TviewerDataReservierung* nachfolger = nullptr;
    double menge = 0;
    double offeneMenge = 0;
    TDateTime mat_transportLiegezeit = 0;
    TDateTime mat_Ueberlappung = 0;
    TviewerCalcTimeMode mat_ZeitmodusTransportzeit = TviewerCalcTimeMode::vctCalendar;
    TviewerDataERPObject* vorlixObject = nullptr; // the entity the importer made of it, not owned
    TviewerDataProzess* GehoertZuProzess = nullptr;
    bool visited = false;
    bool allowWriteBack = true;
    bool useInSim = true;
    TDateTime reservierungsZeit = 0;
    bool istLieferantenbeistellung = false;
};

// An order state with its colour; name and short name hold its long and short text.
class TviewerDataAuftragsstatus : public TviewerDataGenericKurzname {
public:
    using TviewerDataGenericKurzname::TviewerDataGenericKurzname;

    TColor Farbe = clNone;
};

class TviewerDataAuftragsstatusList
    : public TviewerDataGenericKurznameListOf<TviewerDataAuftragsstatus> {
    using Base = TviewerDataGenericKurznameListOf<TviewerDataAuftragsstatus>;

public:
    using Base::Base;

    // A new state owned by the list, inserted at its place in key order (after the states
    // already listed under the same key), so that states delivered in any order are found.
    TviewerDataAuftragsstatus* AddStatus(const QString& aOrigID, const QString& aName,
                                         const QString& aShortName, TColor aColor);
};
