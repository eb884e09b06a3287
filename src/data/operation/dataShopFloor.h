#pragma once
// What the shop floor reports and what prepares an operation there: shop-floor bookings of an
// operation, machine-data states of a resource and the setup or control operations folded into
// the operation they prepare.

#include "data/base/dataGeneric.h"
#include "data/base/dataTypes.h"
#include "foundation/colors.h"
#include "foundation/dateTime.h"

#include <QList>
#include <QString>

class TviewerDataAG;
class TviewerDataRessource;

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
