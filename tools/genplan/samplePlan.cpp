// The sample plan's company, written down as its ERP holds it: master data, routings and bills
// of material, the customers' demand; the orders, their operations and purchases follow from
// them in BuildSamplePlan.

#include "samplePlan.h"

#include "planBuilder.h"
#include "planKeys.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace {

using enum TGenResourceKind;

// Monday, 3 March 2025: the ERP writes the files at six in the morning.
constexpr int sampleYear = 2025;
constexpr int sampleMonth = 3;
constexpr int sampleDay = 3;
constexpr int writtenAtMinute = 6 * 60;
// Due time of the demanded orders, and of sub-orders on the day before they are needed.
constexpr int sampleDeliveryMinute = 16 * 60;
// Time of day at which purchased goods arrive, two days before the day of their need.
constexpr int sampleArrivalMinute = 10 * 60;
// Orders that begin within three weeks are released to the shop floor; later ones are
// proposals.
constexpr int releaseDays = 21;

// A group, machine or tool. The other tables refer to it by number, so a number must be unique
// across all three kinds.
struct TSampleResource {
    const char* number;
    const char* shortName;
    const char* name;
    TGenResourceKind kind;
    const char* group; // number of the group above it, "" at the top
    int capacity;
    // 0 leaves the resource without a shift assignment, as for the group.
    int shifts; // 1: the one-shift model, 2: the two-shift model
};

// A group must stand before its machines: AddResources looks its key up among the rows already
// added, and a number not met yet gives an empty upper key.
constexpr TSampleResource sampleResources[] = {
    {"DREH", "DREHEREI", "Dreherei", Group, "", 1, 0},
    {"DMG1", "DMG1", "CNC-Drehmaschine DMG 1", Machine, "DREH", 1, 2},
    {"DMG2", "DMG2", "CNC-Drehmaschine DMG 2", Machine, "DREH", 1, 2},
    {"WEIL", "WEILER", "Drehmaschine Weiler", Machine, "DREH", 1, 1},
    {"HERM", "HERMLE", "CNC-Fräsmaschine Hermle C42", Machine, "", 1, 2},
    {"DMU", "DMU50", "CNC-Fräsmaschine DMU 50", Machine, "", 1, 2},
    {"SAEG", "KASTO", "Bandsäge Kasto", Machine, "", 1, 1},
    {"BOHR", "ALZMETALL", "Säulenbohrmaschine Alzmetall", Machine, "", 1, 1},
    {"SCHL", "STUDER", "Rundschleifmaschine Studer S33", Machine, "", 1, 1},
    {"SCHW", "SCHWEISSEN", "Schweißplätze MAG", Machine, "", 2, 1},
    {"ENTG", "ENTGRATEN", "Entgratplatz", Machine, "", 1, 1},
    {"LACK", "LACKIEREN", "Lackierkabine", Machine, "", 1, 1},
    {"MONT", "MONTAGE", "Montageplatz", Machine, "", 1, 1},
    {"MESS", "MESSRAUM", "Messraum Endkontrolle", Machine, "", 1, 1},
    {"SV01", "SV-G80", "Spannvorrichtung Gehäuse G80", Tool, "", 1, 2},
    {"SV02", "SV-SR1200", "Schweißvorrichtung Rahmen SR-1200", Tool, "", 1, 1},
};

// The Hermle's work may go to the DMU. A resource's alternatives name every resource its work
// may run on, itself first: a resource that is not named is not chosen.
constexpr const char* alternativeOf[][2] = {{"HERM", "DMU"}};

// A shift of one model with its two pauses as pairs of start and end. The pauses count in minutes
// after midnight too; AddCalendars converts everything to seconds.
struct TSampleShift {
    const char* plan;
    const char* name;
    int from; // minutes after midnight
    int till;
    int pauses[2][2];
};

// Indexed by a resource's shifts less one, so the order matters. The names must match the plan
// names in sampleShifts, which tie the shifts to the assignments.
constexpr const char* shiftModels[] = {"EINSCHICHT", "ZWEISCHICHT"};
constexpr TSampleShift sampleShifts[] = {
    {"EINSCHICHT",
     "Normalschicht",
     7 * 60,
     15 * 60 + 30,
     {{9 * 60, 9 * 60 + 15}, {12 * 60, 12 * 60 + 30}}},
    {"ZWEISCHICHT",
     "Frühschicht",
     6 * 60,
     14 * 60,
     {{9 * 60, 9 * 60 + 15}, {11 * 60 + 30, 12 * 60}}},
    {"ZWEISCHICHT",
     "Spätschicht",
     14 * 60,
     22 * 60,
     {{17 * 60, 17 * 60 + 15}, {19 * 60 + 30, 20 * 60}}},
};

struct TSampleClosure {
    const char* name;
    int month, day;
    // Includes the first day: 12 days from 4 August end on 15 August.
    int days;
};

// The public holidays of the plan's months and the factory's own closures.
constexpr TSampleClosure closures[] = {
    {"Karfreitag", 4, 18, 1},
    {"Ostermontag", 4, 21, 1},
    {"Tag der Arbeit", 5, 1, 1},
    {"Christi Himmelfahrt", 5, 29, 1},
    {"Betriebsruhe Brückentag", 5, 30, 1},
    {"Betriebsurlaub", 8, 4, 12},
};

// A change of one resource's capacity over a span of days. Unlike in a closure, the days here are
// the distance to the last day, so 0 means the first day alone.
struct TSampleAmendment {
    const char* resource;
    int month, day; // the first day
    int days;       // to the last day
    int everyNthDay;
    // Signed: the extra Saturday shift has 8, the spindle maintenance -8.
    int hours;
    bool workingDaysOnly;
    const char* comment;
};

// The first row runs from 8 March to 8 + 14 = 22 March in steps of 7 days, which hits the
// Saturdays 8, 15 and 22 March. It therefore must not be limited to working days.
constexpr TSampleAmendment amendments[] = {
    {"DMG1", 3, 8, 14, 7, 8, false, "Samstagsschicht"},
    {"HERM", 3, 12, 0, 1, -8, true, "Wartung Spindel"},
    {"SCHW", 3, 10, 11, 1, 2, true, "Überstunden Schweißerei"},
    {"LACK", 3, 26, 0, 1, -4, true, "Filterwechsel"},
};

struct TSampleMasterOperation {
    const char* number;
    const char* shortName;
    const char* name;
};

// Routings name these rows by number. Keys are counted in table order, so inserting a row changes
// the keys of those after it.
constexpr TSampleMasterOperation masterOperations[] = {
    {"AG010", "SAEGEN", "Sägen"},        {"AG020", "DREHEN", "Drehen"},
    {"AG030", "FRAESEN", "Fräsen"},      {"AG040", "BOHREN", "Bohren"},
    {"AG050", "SCHLEIFEN", "Schleifen"}, {"AG060", "SCHWEISSEN", "Schweißen"},
    {"AG070", "ENTGRATEN", "Entgraten"}, {"AG080", "LACKIEREN", "Lackieren"},
    {"AG090", "MONTIEREN", "Montieren"}, {"AG100", "PRUEFEN", "Prüfen"},
};

struct TSampleCustomer {
    const char* number;
    const char* shortName;
    const char* name;
};

// Demands pick a customer by its index here, so a row inserted before others would hand their
// demands to a different customer.
constexpr TSampleCustomer sampleCustomers[] = {
    {"10010", "HUBER", "Maschinenbau Huber GmbH"},
    {"10020", "SCHAEFER", "Fördertechnik Schäfer KG"},
    {"10030", "BRANDL", "Landtechnik Brandl GmbH & Co. KG"},
    {"10040", "KRAEMER", "Hydraulik Krämer AG"},
    {"10050", "LINDNER", "Pumpenwerk Lindner GmbH"},
    {"10060", "VOGT", "Antriebe Vogt GmbH"},
};

// Made items come from the routings below; bought ones are kept on stock, or ordered for
// each order that needs them, from their supplier.
enum class TSupply { Made, Stocked, Ordered };

// An item of either origin. The replenishment days and the supplier matter for purchases, which
// are made for ordered items only.
struct TSampleItem {
    const char* number;
    const char* name;
    const char* unit;
    TSupply supply;
    int replenishmentDays;
    const char* supplierNumber;
    const char* supplierName;
};

// AddMasterData copies the rows one to one and in order, so an index into plan_.items is also an
// index into this table. AddOrder relies on that to get from a component's number back to its row.
constexpr TSampleItem sampleItems[] = {
    {"100100", "Welle D40 x 250", "Stk", TSupply::Made, 0, "", ""},
    {"100110", "Zahnrad Z32 m2", "Stk", TSupply::Made, 0, "", ""},
    {"100120", "Flansch DN80 PN16", "Stk", TSupply::Made, 0, "", ""},
    {"100130", "Lagerdeckel LD-80", "Stk", TSupply::Made, 0, "", ""},
    {"100140", "Gehäuse G80 bearbeitet", "Stk", TSupply::Made, 0, "", ""},
    {"100200", "Getriebe G80 komplett", "Stk", TSupply::Made, 0, "", ""},
    {"100210", "Pumpengehäuse PG-125 bearbeitet", "Stk", TSupply::Made, 0, "", ""},
    {"100220", "Hydraulikblock HB-3", "Stk", TSupply::Made, 0, "", ""},
    {"100230", "Schweißrahmen SR-1200", "Stk", TSupply::Made, 0, "", ""},
    {"100240", "Antriebswelle AW-40 x 600", "Stk", TSupply::Made, 0, "", ""},
    {"200100", "Rundstahl C45 D45", "m", TSupply::Stocked, 5, "70010", "Stahlhandel Nord GmbH"},
    {"200110", "Rundstahl 42CrMo4 D70", "m", TSupply::Stocked, 10, "70010",
     "Stahlhandel Nord GmbH"},
    {"200120", "Stahlblech S235 8 mm", "kg", TSupply::Stocked, 7, "70010", "Stahlhandel Nord GmbH"},
    {"200130", "Flachstahl S355 80 x 40", "m", TSupply::Stocked, 7, "70010",
     "Stahlhandel Nord GmbH"},
    {"200140", "Kugellager 6208-2RS", "Stk", TSupply::Ordered, 5, "70020", "Wälzlager Vertrieb KG"},
    {"200150", "Wellendichtring 40 x 62 x 7", "Stk", TSupply::Ordered, 5, "70020",
     "Wälzlager Vertrieb KG"},
    {"200160", "Gussrohling GG25 G80", "Stk", TSupply::Ordered, 21, "70030",
     "Gießerei Hartmann GmbH"},
    {"200170", "Gussrohling GG25 PG-125", "Stk", TSupply::Ordered, 21, "70030",
     "Gießerei Hartmann GmbH"},
};

// A made item's routing, its steps in order.
struct TSampleStep {
    // Steps are matched to an order by this item number, so the rows of one item need not be
    // adjacent, but their relative order is the order of work.
    const char* item;
    const char* operation; // number of the master operation
    const char* resource;
    int setupMinutes;
    int pieceSeconds;
    const char* tool; // "" without
    int layHours;     // lay time after the step, such as drying
    const char* text; // position text, "" without
};

// Every made item needs at least one step here: AddOrder reads the first operation of each order
// without checking that there is one.
constexpr TSampleStep routings[] = {
    {"100100", "AG010", "SAEG", 10, 45, "", 0, ""},
    {"100100", "AG020", "DMG1", 40, 300, "", 0, ""},
    {"100100", "AG070", "ENTG", 5, 30, "", 0, ""},
    {"100100", "AG050", "SCHL", 30, 240, "", 0, "Lagersitze h6 schleifen"},
    {"100100", "AG100", "MESS", 10, 60, "", 0, ""},
    {"100110", "AG010", "SAEG", 10, 40, "", 0, ""},
    {"100110", "AG020", "DMG2", 35, 240, "", 0, ""},
    {"100110", "AG030", "HERM", 45, 480, "", 0, "Verzahnung fräsen"},
    {"100110", "AG070", "ENTG", 5, 90, "", 0, ""},
    {"100110", "AG100", "MESS", 10, 90, "", 0, ""},
    {"100120", "AG010", "SAEG", 10, 30, "", 0, ""},
    {"100120", "AG020", "WEIL", 25, 360, "", 0, ""},
    {"100120", "AG040", "BOHR", 15, 180, "", 0, "Lochkreis 160 mm, 8 x M16"},
    {"100120", "AG070", "ENTG", 5, 60, "", 0, ""},
    {"100130", "AG020", "WEIL", 20, 240, "", 0, ""},
    {"100130", "AG040", "BOHR", 10, 120, "", 0, ""},
    {"100130", "AG070", "ENTG", 5, 45, "", 0, ""},
    {"100140", "AG030", "HERM", 60, 1500, "SV01", 0, "Lagerbohrungen in einer Aufspannung"},
    {"100140", "AG040", "BOHR", 20, 300, "", 0, ""},
    {"100140", "AG070", "ENTG", 10, 240, "", 0, ""},
    {"100140", "AG100", "MESS", 15, 300, "", 0, "Erstteil auf der Messmaschine prüfen"},
    {"100200", "AG090", "MONT", 20, 2700, "", 0, ""},
    {"100200", "AG080", "LACK", 30, 600, "", 4, "RAL 5010 Enzianblau"},
    {"100200", "AG100", "MESS", 10, 600, "", 0, "Probelauf mit Protokoll"},
    {"100210", "AG030", "DMU", 50, 1200, "", 0, ""},
    {"100210", "AG040", "BOHR", 15, 240, "", 0, ""},
    {"100210", "AG070", "ENTG", 10, 180, "", 0, ""},
    {"100210", "AG080", "LACK", 30, 300, "", 4, "RAL 7035 Lichtgrau"},
    {"100210", "AG100", "MESS", 10, 180, "", 0, "Dichtheitsprüfung 16 bar"},
    {"100220", "AG010", "SAEG", 15, 90, "", 0, ""},
    {"100220", "AG030", "HERM", 45, 1800, "", 0, ""},
    {"100220", "AG040", "BOHR", 20, 600, "", 0, ""},
    {"100220", "AG070", "ENTG", 10, 300, "", 0, "Bohrungsverschneidungen entgraten"},
    {"100220", "AG100", "MESS", 15, 300, "", 0, ""},
    {"100230", "AG010", "SAEG", 20, 600, "", 0, ""},
    {"100230", "AG060", "SCHW", 30, 3600, "SV02", 0, "Schweißnähte nach WPS 12"},
    {"100230", "AG070", "ENTG", 10, 900, "", 0, ""},
    {"100230", "AG080", "LACK", 30, 1200, "", 4, "RAL 9005 Tiefschwarz"},
    {"100230", "AG100", "MESS", 15, 600, "", 0, ""},
    {"100240", "AG010", "SAEG", 10, 60, "", 0, ""},
    {"100240", "AG020", "DMG1", 45, 600, "", 0, ""},
    {"100240", "AG030", "DMU", 30, 300, "", 0, "Passfedernut 12 x 8"},
    {"100240", "AG070", "ENTG", 5, 60, "", 0, ""},
    {"100240", "AG050", "SCHL", 40, 480, "", 0, ""},
    {"100240", "AG100", "MESS", 10, 120, "", 0, ""},
};

// The bill of material: what one piece of an item is made from.
struct TSampleComponent {
    const char* item;
    const char* component;
    // In the unit of the component, so 40 for the steel sheet of a welded frame means 40 kg a
    // piece.
    int perPiece;
};

// A made component leads to a sub-order that goes through this table again. An item must therefore
// never contain itself, directly or through others, or AddOrder would not come to an end.
constexpr TSampleComponent billOfMaterial[] = {
    {"100100", "200100", 1}, {"100110", "200110", 1},  {"100120", "200120", 6},
    {"100130", "200100", 1}, {"100140", "200160", 1},  {"100200", "100140", 1},
    {"100200", "100100", 2}, {"100200", "100110", 2},  {"100200", "100130", 2},
    {"100200", "200140", 4}, {"100200", "200150", 2},  {"100210", "200170", 1},
    {"100220", "200130", 1}, {"100230", "200120", 40}, {"100230", "200130", 3},
    {"100240", "200110", 1},
};

// The demand the orders are made for: customer-order lines, and two orders for stock.
struct TSampleDemand {
    int customerOrder; // number within the plan, shared by the lines of one customer order;
                       // 0: for stock
    int customer;      // index into sampleCustomers
    const char* item;
    int quantity;
    int dueDay; // calendar days after the data date, before it when negative
};

// Each row gives one top-level order; sub-orders and purchases follow from the bill of material.
// The item must be a made one with a routing. For rows with customer order 0 the customer index is
// not read.
constexpr TSampleDemand demands[] = {
    {1, 0, "100200", 5, 24},   {1, 0, "100100", 10, 10},  {2, 0, "100200", 8, 38},
    {3, 1, "100230", 4, 17},   {3, 1, "100120", 40, 14},  {4, 1, "100230", 6, 45},
    {5, 2, "100240", 25, 8},   {5, 2, "100240", 25, 29},  {5, 2, "100110", 20, 16},
    {6, 3, "100220", 12, 3},   {6, 3, "100220", 12, 28},  {7, 3, "100220", 20, 50},
    {7, 3, "100120", 60, 22},  {8, 4, "100210", 20, -3},  {8, 4, "100210", 40, 17},
    {8, 4, "100210", 40, 36},  {9, 4, "100210", 30, 52},  {10, 5, "100200", 3, 14},
    {10, 5, "100100", 20, 22}, {10, 5, "100110", 30, 35}, {10, 5, "100240", 15, 43},
    {11, 1, "100230", 2, 31},  {12, 2, "100200", 4, 31},  {12, 2, "100220", 8, 10},
    {0, 0, "100130", 50, 30},  {0, 0, "100120", 50, 42},  {0, 0, "100100", 30, 44},
};

// Chosen by parity: an even order index or customer-order number gives the first, an odd one the
// second. Purchases take the first.
constexpr const char* samplePlanners[] = {"SCHMITT", "BERGER"};

// Turns each byte into one character, which suits the plain ASCII numbers, short names and units.
// Names and texts that may hold umlauts go through GenText instead.
QString Latin(const char* text) {
    return QString::fromLatin1(text);
}

// Builds the plan from the tables in one pass. Master data, resources and calendars come first and
// fill the lookups from table numbers to keys; then each demand goes through AddOrder, which lays
// the operations backwards from the due time and calls itself for made components. Times are
// computed as whole minutes from midnight of the base date, negative before it, and stored as
// TDateTime. Keys count from the size of their list, so the order of the calls decides them.
class TSampleBuilder {
public:
    // Meant for one call per builder, since it moves the plan out at the end. The base date and
    // time stamp must be set before anything else, because At and the checks for released and
    // started orders depend on them.
    TGenPlan Build() {
        plan_.baseDate = EncodeDate(sampleYear, sampleMonth, sampleDay);
        plan_.timestamp = At(writtenAtMinute);
        plan_.interface = {QStringLiteral("AP3.12"), QStringLiteral("41707")};
        // The plan is simulated from the moment its files were written, not from the day it
        // is opened, so that its dates stay meaningful.
        plan_.simulationStart = plan_.timestamp;
        AddMasterData();
        AddResources();
        AddCalendars();
        // Table order decides the order numbers; the sub-orders of a demand are numbered before
        // the next demand's order.
        for (const TSampleDemand& demand : demands)
            AddDemand(demand);
        // A member is not moved implicitly on return, so without std::move the whole plan would be
        // copied.
        return std::move(plan_);
    }

private:
    // A TDateTime counts in days, so minutes become a fraction of a day: 360 minutes give a
    // quarter, six in the morning.
    TDateTime At(qint64 minutes) const {
        return plan_.baseDate + minutes / static_cast<double>(genMinutesPerDay);
    }
    TDateTime DayAt(int month, int day) const { return EncodeDate(sampleYear, month, day); }
    // The reverse of At. The fraction of a day is rarely exact in binary, so the product is
    // rounded to the nearest minute; cutting it off could lose one.
    qint64 MinutesOf(TDateTime value) const {
        return std::llround((value - plan_.baseDate) * genMinutesPerDay);
    }
    // The minute of the day that holds the given minute, at the time of day.
    static qint64 DayMinute(qint64 minutes, int timeOfDay) {
        // With 16:00 as the time of day, a minute at 08:30 on day 18 becomes 16:00 on day 18,
        // which is later than the given one. Callers subtract whole days afterwards to get before
        // the need.
        return GenDayOf(minutes) * genMinutesPerDay + timeOfDay;
    }

    void AddMasterData() {
        for (const TSampleCustomer& customer : sampleCustomers)
            plan_.customers.push_back(
                {ErpKey(genKeys::customer, static_cast<int>(plan_.customers.size()) + 1),
                 Latin(customer.number), Latin(customer.shortName), GenText(customer.name)});
        // Unlike the customers, the item is appended before its key is formed, so the size is
        // already its number and needs no + 1.
        for (const TSampleItem& sample : sampleItems) {
            TGenItem& item = plan_.items.emplace_back();
            item.key = ErpKey(genKeys::item, static_cast<int>(plan_.items.size()));
            item.number = Latin(sample.number);
            item.name = GenText(sample.name);
            // The first word of the name in capitals: "Welle D40 x 250" gives "WELLE".
            item.shortName = item.name.section(u' ', 0, 0).toUpper();
            item.unit = Latin(sample.unit);
            item.bought = sample.supply != TSupply::Made;
            item.replenishmentDays = sample.replenishmentDays;
            // Stores the position, not the key, because AddOrder needs both the item and its row
            // in sampleItems.
            itemOfNumber_.insert(item.number, static_cast<int>(plan_.items.size()) - 1);
        }
        for (const TSampleMasterOperation& operation : masterOperations) {
            const int number = static_cast<int>(plan_.masterOperations.size()) + 1;
            plan_.masterOperations.push_back({ErpKey(genKeys::masterOperation, number),
                                              Latin(operation.number), Latin(operation.shortName),
                                              GenText(operation.name)});
            masterOfNumber_.insert(Latin(operation.number), plan_.masterOperations.back().key);
        }
    }

    void AddResources() {
        for (const TSampleResource& sample : sampleResources) {
            const bool tool = sample.kind == Tool;
            // Tools are kept and numbered apart from machines and groups: SV01 is the fifteenth
            // row of the table but the first tool.
            std::vector<TGenResource>& list = tool ? plan_.tools : plan_.resources;
            TGenResource& resource = list.emplace_back();
            resource.key =
                ErpKey(tool ? genKeys::tool : genKeys::resource, static_cast<int>(list.size()));
            resource.kind = sample.kind;
            resource.number = Latin(sample.number);
            resource.shortName = Latin(sample.shortName);
            resource.name = GenText(sample.name);
            // Finds the group only if its row has been added already; a resource at the top keeps
            // an empty key.
            resource.upperKey = resourceOfNumber_.value(Latin(sample.group));
            resource.capacity = sample.capacity;
            resource.shifts = sample.shifts;
            // Done after the upper key is looked up. Machines, groups and tools share this one
            // lookup, so routing steps find their machine and their tool in the same way.
            resourceOfNumber_.insert(resource.number, resource.key);
        }
        // The resource's own key is listed first among its alternatives, as the table requires;
        // leaving it out would take the work away from the resource itself.
        for (const auto& [resource, alternative] : alternativeOf)
            plan_.resourceAlternatives.push_back({resourceOfNumber_.value(Latin(resource)),
                                                  false,
                                                  {resourceOfNumber_.value(Latin(resource)),
                                                   resourceOfNumber_.value(Latin(alternative))}});
    }

    void AddCalendars() {
        // Each shift is repeated for the days 1 to 5, so the three shifts give 15 entries. Minutes
        // become seconds: 7:00 is 420 minutes and is stored as 25200.
        for (const TSampleShift& shift : sampleShifts)
            for (int day = 1; day <= 5; ++day)
                plan_.shifts.push_back({Latin(shift.plan),
                                        GenText(shift.name),
                                        day,
                                        shift.from * 60,
                                        shift.till * 60,
                                        {{shift.pauses[0][0] * 60, shift.pauses[0][1] * 60},
                                         {shift.pauses[1][0] * 60, shift.pauses[1][1] * 60}}});
        // The shift models hold for the year, from the Monday of its first week.
        const TDateTime validFrom = EncodeDate(sampleYear - 1, 12, 30);
        // A Sunday, which makes the span from 30 December to 28 December exactly 52 weeks.
        const TDateTime validTill = EncodeDate(sampleYear, 12, 28);
        const auto assign = [&](const TGenResource& resource) {
            // Resources without a shift model are skipped, which also keeps the index below from
            // becoming -1.
            if (resource.shifts > 0)
                plan_.shiftAssignments.push_back({resource.key,
                                                  Latin(shiftModels[resource.shifts - 1]),
                                                  validFrom, validTill, 100, 7});
        };
        std::for_each(plan_.resources.begin(), plan_.resources.end(), assign);
        // Tools get shift models like machines, so a fixture is available only in its own shifts.
        std::for_each(plan_.tools.begin(), plan_.tools.end(), assign);
        for (const TSampleClosure& closure : closures) {
            const TDateTime from = DayAt(closure.month, closure.day);
            // The last day is given only for closures of several days; a single day has 0 there.
            plan_.closedDays.push_back(
                {GenText(closure.name), from, closure.days > 1 ? from + closure.days - 1 : 0});
        }
        for (const TSampleAmendment& amendment : amendments) {
            const TDateTime first = DayAt(amendment.month, amendment.day);
            // The last day is the first plus the days, without the - 1 of the closures, and 0 when
            // the change is for one day.
            plan_.capacityAmendments.push_back(
                {resourceOfNumber_.value(Latin(amendment.resource)), first,
                 amendment.days > 0 ? first + amendment.days : 0, amendment.everyNthDay,
                 amendment.hours, amendment.workingDaysOnly, GenText(amendment.comment)});
        }
    }

    // A customer-order line or a stock order, and the orders it takes.
    void AddDemand(const TSampleDemand& demand) {
        // The due day may be negative: -3 gives -3 * 1440 + 960 = -3360 minutes, that is 28
        // February at 16:00, before the data date.
        const qint64 due = qint64{demand.dueDay} * genMinutesPerDay + sampleDeliveryMinute;
        const int orderIndex = AddOrder(Latin(demand.item), demand.quantity, due, -1);
        // A stock order ends here and keeps its customer and customer-order line empty.
        if (demand.customerOrder == 0)
            return;
        // Fetched by index only now, since AddOrder may have added sub-orders and thereby moved
        // the elements of the list.
        TGenOrder& order = plan_.orders[orderIndex];
        TGenCustomerOrderLine line;
        line.key = ErpKey(genKeys::customerOrderLine,
                          static_cast<int>(plan_.customerOrderLines.size()) + 1);
        line.number = QString::number(130000 + demand.customerOrder);
        // A customer order not met yet starts at 0 in the hash, so its first line gets number 1.
        line.lineNumber = ++linesOfCustomerOrder_[demand.customerOrder];
        line.itemKey = order.itemKey;
        line.customerKey = plan_.customers[demand.customer].key;
        line.desired = order.delivery;
        line.quantity = demand.quantity;
        line.promised = order.delivery;
        line.confirmed = true;
        // Depends on the customer order alone, so its lines share one creation time: order 8 gives
        // 10 + 24 = 34 days before the data date, at nine in the morning.
        line.created = At(-(10 + 3 * demand.customerOrder) * genMinutesPerDay + 9 * 60);
        line.planner = Latin(samplePlanners[demand.customerOrder % 2]);
        line.orderKey = order.key;
        // The link is set in both directions, but only for the top-level order; its sub-orders
        // carry no customer and lead to it through their primary number.
        order.customerKey = line.customerKey;
        order.customerOrderLineKey = line.key;
        plan_.customerOrderLines.push_back(line);
    }

    // An order of the item, due at the minute, with its operations laid backwards from there,
    // the sub-orders of its made components and the purchases of its ordered ones, which its
    // first operation consumes. Returns the order's index.
    int AddOrder(const QString& itemNumber, int quantity, qint64 due, int upperIndex) {
        // Remembered before the recursion, because sub-orders are appended behind this order and
        // the last element is then no longer this one.
        const int index = static_cast<int>(plan_.orders.size());
        const TGenItem& item = plan_.items[itemOfNumber_.value(itemNumber)];
        TGenOrder order;
        order.key = ErpKey(genKeys::order, index + 1);
        order.number = QString::number(250001 + index);
        order.itemKey = item.key;
        order.description = item.name;
        order.planner = Latin(samplePlanners[index % 2]);
        order.quantity = quantity;
        order.openQuantity = quantity;
        order.delivery = At(due);
        order.desired = order.delivery;
        order.earliest = At(due - 2 * genMinutesPerDay);
        // The parent passes on its own primary number, so the orders of every level below a demand
        // share the number of the top one.
        order.primaryNumber =
            upperIndex < 0 ? order.number : plan_.orders[upperIndex].primaryNumber;
        const int firstOperation = static_cast<int>(plan_.operations.size());
        AddOperations(order, due);
        // Valid only until operations are added again; the component loop therefore goes back to
        // the index.
        TGenOperation& first = plan_.operations[firstOperation];
        order.provision = first.start;
        // The days are added to the time stamp, so the limit is 24 March at six in the morning; an
        // order starting exactly then is not released.
        order.released = first.start < plan_.timestamp + releaseDays;
        order.current = first.openQuantity < first.quantity;
        // Must come before the component loop: sub-orders read their parent's primary number from
        // the list, and their own index is its size.
        plan_.orders.push_back(order);

        for (const TSampleComponent& component : billOfMaterial) {
            if (Latin(component.item) != itemNumber)
                continue;
            const TSampleItem& sample =
                sampleItems[itemOfNumber_.value(Latin(component.component))];
            // Grows with each level: an order for 5 gearboxes needs 5 * 2 = 10 shafts and 5 * 4 =
            // 20 ball bearings. Stocked components create neither an order nor a purchase.
            const int needed = quantity * component.perPiece;
            // The first operation's start, taken afresh: the sub-orders add operations.
            const qint64 needMinute = MinutesOf(plan_.operations[firstOperation].start);
            if (sample.supply == TSupply::Made) {
                // Due at 16:00 on the day before the need: if the first operation starts on day 18
                // at 08:30, the sub-order is due on day 17. Its components are laid out before
                // this call returns.
                const int sub =
                    AddOrder(Latin(sample.number), needed,
                             DayMinute(needMinute, sampleDeliveryMinute) - genMinutesPerDay, index);
                // Orders are read by index here, since the recursion may have moved the list.
                plan_.orderLinks.push_back({plan_.orders[index].key, plan_.orders[sub].key,
                                            plan_.operations[firstOperation].key, needed});
            } else if (sample.supply == TSupply::Ordered) {
                // A purchase is made for each order separately; equal needs of several orders are
                // not combined.
                AddPurchase(sample, needed, needMinute, index,
                            plan_.operations[firstOperation].key);
            }
        }
        return index;
    }

    // Appends the operations in routing order, then sets their starts from the last to the first,
    // and finally adjusts an order already begun. The order is not in the plan yet, so its data
    // comes from the parameter. No other operations may be added in between, as the later steps
    // take everything from first to the end of the list as this order's.
    void AddOperations(const TGenOrder& order, qint64 end) {
        const int first = static_cast<int>(plan_.operations.size());
        int position = 0;
        for (const TSampleStep& step : routings) {
            if (plan_.items[itemOfNumber_.value(Latin(step.item))].key != order.itemKey)
                continue;
            TGenOperation operation;
            operation.key =
                ErpKey(genKeys::operation, static_cast<int>(plan_.operations.size()) + 1);
            operation.masterKey = masterOfNumber_.value(Latin(step.operation));
            operation.orderKey = order.key;
            operation.resourceKey = resourceOfNumber_.value(Latin(step.resource));
            // The operation added last belongs to the same order once a step has been placed; the
            // first step has no predecessor.
            if (position > 0)
                operation.predecessorKey = plan_.operations.back().key;
            operation.setupSeconds = step.setupMinutes * 60;
            operation.quantity = order.quantity;
            operation.openQuantity = order.quantity;
            // Setup counts once for the order: turning 10 shafts takes 40 * 60 + 300 * 10 = 5400
            // seconds.
            operation.timeSeconds = operation.setupSeconds + step.pieceSeconds * order.quantity;
            if (step.layHours > 0) {
                operation.gapKind = QStringLiteral("E");
                operation.gapSeconds = step.layHours * 3600;
            }
            // Counts 10, 20, 30 within the order and, together with the order number, makes up the
            // job ticket, such as 250001-10.
            operation.position = position += 10;
            operation.jobTicket = QStringLiteral("%1-%2").arg(order.number).arg(position);
            operation.text = GenText(step.text);
            plan_.operations.push_back(operation);
            if (*step.tool)
                plan_.toolAllocations.push_back(
                    {ErpKey(genKeys::toolAllocation,
                            static_cast<int>(plan_.toolAllocations.size()) + 1),
                     resourceOfNumber_.value(Latin(step.tool)), operation.key});
        }
        // Backwards, because only the end of the last operation is known. Taking off the lay time
        // together with the processing leaves the gap between an operation's end and the next
        // start. Other orders on the same machine are not considered, so operations may overlap
        // there.
        for (int index = static_cast<int>(plan_.operations.size()) - 1; index >= first; --index) {
            TGenOperation& operation = plan_.operations[index];
            end -= GenLayMinutes(operation) + GenPlannedMinutes(operation.timeSeconds);
            operation.start = At(end);
        }
        // An order that was to begin before the files were written is under way: half of the
        // first operation's quantity is done, and the ERP reports the processing left.
        TGenOperation& firstOperation = plan_.operations[first];
        // A single piece cannot be halved: the open quantity would be 0, so such an operation
        // stays whole.
        if (firstOperation.start < plan_.timestamp && firstOperation.quantity > 1) {
            // Taken back from the total time, which is an exact division because the total was
            // built as setup plus quantity times piece time.
            const int pieceSeconds = (firstOperation.timeSeconds - firstOperation.setupSeconds) /
                                     firstOperation.quantity;
            firstOperation.openQuantity = firstOperation.quantity / 2;
            // No setup is included, as the machine is already set up. For 20 pump housings the
            // 3000 + 20 * 1200 = 27000 seconds shrink to 10 * 1200 = 12000. The start stays as it
            // was, and AddOrder recognises the order as under way by the reduced open quantity.
            firstOperation.timeSeconds = firstOperation.openQuantity * pieceSeconds;
        }
    }

    // Ordered so that it arrives two days before the operation needs it.
    void AddPurchase(const TSampleItem& sample, int quantity, qint64 needMinute, int orderIndex,
                     const QString& operationKey) {
        // Counts from the day of the need, not its hour: a need on day 18 gives an arrival on day
        // 16 at ten.
        const qint64 end = DayMinute(needMinute, sampleArrivalMinute) - 2 * genMinutesPerDay;
        // A casting with 21 replenishment days that arrives on day 16 is ordered on day -5. The
        // factor is widened to 64 bits before multiplying.
        const qint64 start = end - qint64{sample.replenishmentDays} * genMinutesPerDay;
        TGenPurchase purchase;
        purchase.key = ErpKey(genKeys::purchase, static_cast<int>(plan_.purchases.size()) + 1);
        purchase.created = At(start);
        purchase.start = At(start);
        purchase.end = At(end);
        purchase.desired = purchase.end;
        purchase.promised = purchase.end;
        purchase.itemKey = plan_.items[itemOfNumber_.value(Latin(sample.number))].key;
        purchase.supplierNumber = Latin(sample.supplierNumber);
        purchase.supplierName = GenText(sample.supplierName);
        purchase.quantity = quantity;
        purchase.openQuantity = quantity;
        // Runs in step with the key, as both are formed before the purchase is appended; the first
        // one is 310001.
        purchase.orderNumber = QString::number(310001 + static_cast<int>(plan_.purchases.size()));
        purchase.lineNumber = 1;
        purchase.planner = Latin(samplePlanners[0]);
        // The consuming order must already be in the plan, which AddOrder ensures by appending it
        // before its components.
        purchase.consumerOrderKey = plan_.orders[orderIndex].key;
        purchase.consumerOperationKey = operationKey;
        plan_.purchases.push_back(purchase);
    }

    TGenPlan plan_;
    // By item number, the index that holds for both plan_.items and sampleItems.
    QHash<QString, int> itemOfNumber_;
    QHash<QString, QString> masterOfNumber_;
    // By number, the keys of machines, groups and tools alike.
    QHash<QString, QString> resourceOfNumber_;
    // By customer-order number, the last line number given out.
    QHash<int, int> linesOfCustomerOrder_;
};

} // namespace

// A fresh builder for each call, so lists, lookups and key counts start empty.
TGenPlan BuildSamplePlan() {
    return TSampleBuilder().Build();
}
