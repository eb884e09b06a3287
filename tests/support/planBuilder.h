#pragma once
// Small plans for the tests of the data model and the layers above it, in a few readable
// lines per fixture:
//
//     PlanFixture plan;
//     TviewerDataRessource& m1 = plan.build.Resource("M1");
//     TviewerDataAuftrag& order = plan.build.Order("A1");
//     TviewerDataAG& ag10 = plan.build.Operation("A1-10", order, {&m1});
//     TviewerDataAG& ag20 = plan.build.Operation("A1-20", order, {&m1});
//     plan.build.Chain(ag10, ag20);
//
// The builder adds entities as the importers do (created for their list, appended, found by
// key) and keeps both sides of every link. Each call does one thing; add a call for each new
// kind of entity or link a test needs.

#include "data/data.h"
#include "foundation/settings/config.h"

#include <QString>
#include <initializer_list>
#include <memory>

// A settings object with every default, bound as the process-wide Config for its lifetime.
class TestSettings {
public:
    TestSettings() : previous_(Config) { Config = &config; }
    ~TestSettings() { Config = previous_; }
    TestSettings(const TestSettings&) = delete;
    TestSettings& operator=(const TestSettings&) = delete;

    TConfig config;

private:
    TConfig* previous_;
};

class TPlanBuilder {
public:
    explicit TPlanBuilder(TviewerData& data) : data_(data) {}

    // --- Resources and calendars ----------------------------------------------------------

    TviewerDataRessource& Resource(const QString& key);
    // A shift plan of the resource, or of the data set's shared plans without one, valid from
    // validFrom to validTill with a cycle of lengthDays days.
    TviewerDataPeriode& ShiftPlan(const QString& key, TDateTime validFrom, TDateTime validTill,
                                  TviewerDataRessource* resource = nullptr, int lengthDays = 7);
    // An active interval of 100 % appended to the plan (plan-relative days).
    TTimeIntervall& Shift(TviewerDataPeriode& plan, double startTime, double endTime);
    // A dated exception of the resource, or of the factory calendar without one.
    TviewerDataZuAbschlag& Exception(TDateTime from, TDateTime till, bool aktiv,
                                     TviewerDataRessource* resource = nullptr);

    // --- Orders and operations ------------------------------------------------------------

    TviewerDataAuftrag& Order(const QString& key);
    // An operation of the order on the resources (the first is the main resource); it joins
    // the order's and every resource's operation list.
    TviewerDataAG& Operation(const QString& key, TviewerDataAuftrag& order,
                             std::initializer_list<TviewerDataRessource*> resources);
    // A subcontracted operation of the order, as Operation makes it.
    TviewerDataAGLohnfertigung&
    SubcontractOperation(const QString& key, TviewerDataAuftrag& order,
                         std::initializer_list<TviewerDataRessource*> resources);
    // A purchase of the subcontracted operation (in the data set's subcontracting purchases).
    TviewerDataBestellung& SubcontractPurchase(const QString& key,
                                               TviewerDataAGLohnfertigung& operation);
    // predecessor runs before successor: linked on both sides.
    void Chain(TviewerDataAG& predecessor, TviewerDataAG& successor);
    TviewerDataKundenAuftrag& CustomerOrder(const QString& key);
    TviewerDataBestellung& Purchase(const QString& key);
    TviewerDataUmlagerung& Transfer(const QString& key);
    TviewerDataArtikel& Item(const QString& key);
    TviewerDataKunde& Customer(const QString& key);
    // supplier covers quantity of a requirement of consumer (mirrored on an operation's order).
    void Supply(TviewerDataProzess& consumer, TviewerDataProzess& supplier, double quantity = 1);

    // --- Groupings ------------------------------------------------------------------------

    TviewerDataGroup& Group(const QString& key, std::initializer_list<TviewerDataAG*> members);
    TviewerDataPaket& Package(const QString& key, std::initializer_list<TviewerDataAG*> members);
    TviewerDataParallelStartAGlist& ParallelStart(std::initializer_list<TviewerDataAG*> members);
    // A head grouping the customer-order lines.
    TviewerDataKundenauftragKopf&
    CustomerOrderHead(const QString& key, std::initializer_list<TviewerDataKundenAuftrag*> lines);
    // A stand-alone alternative-resource list shared by the operations.
    TviewerDataAltResListStandAlone& SharedAltRes(const QString& key,
                                                  std::initializer_list<TviewerDataAG*> users);
    // The stock ledger of the item in the data set's ledgers.
    TviewerDataLager& StockLedger(TviewerDataArtikel& item);

private:
    TviewerData& data_;
};

// Lays the operation forward from start over its calendar; the end it reached.
inline TDateTime Lay(TviewerDataAG& operation, TDateTime start) {
    operation.StartIst = start;
    return operation.PreparePositionList(0, TviewerLayoutOptions::FromSettings(*Config));
}

// A settings object, a data set and a builder for it.
struct PlanFixture {
    TestSettings settings;
    TviewerData data;
    TPlanBuilder build{data};
};
