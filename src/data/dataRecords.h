#pragma once
// Small records of the data model: dated capacity and volume values of a resource, shop-floor
// bookings, material reservations, order states, machine-status flags, setup sub-operations,
// the day and shift plans of the abas shift import and the lookup list of NAV link codes.

#include "data/dataCalendar.h"
#include "data/dataGeneric.h"
#include "data/dataTypes.h"
#include "foundation/colors.h"
#include "foundation/configTypes.h"
#include "foundation/dateTime.h"

#include <QList>
#include <QString>

class TviewerDataAG;
class TviewerDataProzess;
class TviewerDataRessource;
class TviewerDataTimeValueList;

// --- Dated values -------------------------------------------------------------------------

// A value that holds for start <= t < stop.
class TviewerDataTimeValue {
public:
    // Spans the current instant; not added to the list.
    explicit TviewerDataTimeValue(TviewerDataTimeValueList* setOwner);
    TviewerDataTimeValue(const TviewerDataTimeValue&) = delete;
    TviewerDataTimeValue& operator=(const TviewerDataTimeValue&) = delete;
    virtual ~TviewerDataTimeValue() = default;

    TDateTime start = 0;
    TDateTime stop = 0;
    bool manualEdit = false;
    TviewerDataTimeValueList* owner = nullptr;
};

class TviewerDataVolume : public TviewerDataTimeValue {
public:
    using TviewerDataTimeValue::TviewerDataTimeValue;

    double volume = 0;
    double leistungsgrad = 0; // efficiency in percent
};

class TviewerDataCapa : public TviewerDataTimeValue {
public:
    using TviewerDataTimeValue::TviewerDataTimeValue;

    int Anzahl = 0; // capacity units
};

// Dated values in start order, not overlapping.
class TviewerDataTimeValueList : public TviewerOwnedList<TviewerDataTimeValue> {};

class TviewerDataVolumeList : public TviewerDataTimeValueList {};

class TviewerDataCapaList : public TviewerDataTimeValueList {
public:
    explicit TviewerDataCapaList(TviewerDataRessource* setOwner) : ownerRes(setOwner) {}

    TviewerDataRessource* ownerRes = nullptr;
};

// --- Shop floor and material --------------------------------------------------------------

// One shop-floor booking of an operation; the message classes of the shop-floor connections
// derive from it.
class TviewerDataBDE {
public:
    TviewerDataBDE() = default;
    TviewerDataBDE(const TviewerDataBDE&) = delete;
    TviewerDataBDE& operator=(const TviewerDataBDE&) = delete;
    virtual ~TviewerDataBDE() = default;

    TDateTime BookingDate = 0;
    QString BookingID;
    QString persNr;
    QString persName;
    double Yield = 0; // good quantity
    double Scrap = 0;
    TviewerBDEflags Flags;
    TviewerDataAG* origAG = nullptr;
    TviewerDataRessource* origResource = nullptr;
};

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
    void* vorlixObject = nullptr; // an importer's object, not owned
    TviewerDataProzess* GehoertZuProzess = nullptr;
    bool visited = false;
    bool allowWriteBack = true;
    bool useInSim = true;
    TDateTime reservierungsZeit = 0;
    bool istLieferantenbeistellung = false;
};

// --- Small records of a plan --------------------------------------------------------------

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
};

// A machine-data state of a resource.
class TviewerDataMDEflag : public TviewerDataGeneric {
public:
    using TviewerDataGeneric::TviewerDataGeneric;

    QString Name;
    TColor Color = clNone; // clNone when the source gives no colour
    bool isBlocked = false;
};

class TviewerDataMDEflagList : public TviewerDataGenericListOf<TviewerDataMDEflag> {
    using Base = TviewerDataGenericListOf<TviewerDataMDEflag>;

public:
    using Base::Base;
};

// A setup or control operation folded into the operation it prepares.
class TviewerDataSetupSubAG : public TviewerDataGenericKurzname {
public:
    TviewerDataSetupSubAG() = default;

    TviewerDataAG* owner = nullptr; // the receiving operation
    double Dauer = 0;               // setup plus processing time, days
    TDateTime Start = 0;
    TviewerSetupAGtype Typ = TviewerSetupAGtype::vsaSetup;
    QList<TviewerDataRessource*> SetupPersonResourceList;
    TviewerDataAG* origAG = nullptr; // the folded operation, which stays in the data set
};

// A pause of a day plan of the abas shift import (times of day).
class TViewerDataAbasTageplanpause {
public:
    double from = 0;
    double till = 0;
};

// A day plan of the abas shift import.
class TviewerDataAbasTagesplan : public TviewerDataGeneric {
public:
    using TviewerDataGeneric::TviewerDataGeneric;

    double from = 0; // time of day
    double till = 0;
    TviewerOwnedList<TViewerDataAbasTageplanpause> PauseList;
    QString name;
};

// A shift plan of the abas shift import.
class TviewerDataAbasSchichtplan : public TviewerDataGeneric {
public:
    using TviewerDataGeneric::TviewerDataGeneric;

    TTimeIntervallList Intervals;
};

// Production orders and operations by link code, then job-structure number: a temporary
// lookup of the NAV job import.
class TviewerDataNAVLinkCodeList : public QList<TviewerDataProzess*> {};
