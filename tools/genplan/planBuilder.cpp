// The plan's dates, master data, resources and calendars. Orders, customer orders and
// purchases follow in planOrders.cpp.

#include "planBuilder.h"

#include "planKeys.h"
#include "workKinds.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int secondsPerHour = 3600;
constexpr int machinesPerGroup = 8;
// Tools of a kind are shared in groups of this size, however many a plant has: the group an
// operation may draw its tool from does not grow with the plant.
constexpr int toolsPerGroup = 8;

// Base dates lie on any day of two years, so that seeds also vary the weekday and the
// holidays a plan meets.
constexpr int baseDateDays = 728;

constexpr const char* customerNames[] = {"Müller", "Schmidt", "Schneider", "Fischer", "Weber",
                                         "Meyer",  "Wagner",  "Becker",    "Schulz",  "Hoffmann"};
constexpr const char* customerTrades[] = {"Maschinenbau", "Anlagenbau", "Fahrzeugtechnik",
                                          "Antriebstechnik", "Metallbau"};
constexpr const char* companyForms[] = {"GmbH", "AG", "KG", "GmbH & Co. KG"};

constexpr const char* madeItemNames[] = {
    "Welle",  "Flansch",     "Gehäuse", "Deckel",   "Zahnrad", "Halter",  "Grundplatte",
    "Bolzen", "Lagerbuchse", "Hebel",   "Getriebe", "Rahmen",  "Konsole", "Baugruppe Antrieb"};
constexpr const char* boughtItemNames[] = {
    "Rundstahl",     "Blech",        "Flachstahl",        "Kugellager", "Dichtring",
    "Schraubensatz", "Elektromotor", "Hydraulikzylinder", "Aluprofil",  "Kabelsatz"};
constexpr const char* boughtItemUnits[] = {"Stk", "kg", "m"};

constexpr int unusualEfficiencies[] = {85, 90, 110, 120};

// The three weekly plans; a machine takes the one of its number of shifts.
constexpr const char* shiftPlanKeys[] = {"EINSCHICHT", "ZWEISCHICHT", "DREISCHICHT"};

constexpr int SecondsAt(int hour, int minute = 0) {
    return hour * secondsPerHour + minute * 60;
}

struct TShiftPattern {
    const char* name;
    int from; // seconds after midnight
    int till;
    TGenPause pauses[2];
};

constexpr TShiftPattern singleShift{
    "Normalschicht",
    SecondsAt(7),
    SecondsAt(15, 30),
    {{SecondsAt(9), SecondsAt(9, 15)}, {SecondsAt(12), SecondsAt(12, 30)}}};
// The early, late and night shift of the two- and three-shift plans.
constexpr TShiftPattern roundTheClock[] = {
    {"Frühschicht",
     SecondsAt(6),
     SecondsAt(14),
     {{SecondsAt(9), SecondsAt(9, 15)}, {SecondsAt(11, 30), SecondsAt(11, 45)}}},
    {"Spätschicht",
     SecondsAt(14),
     SecondsAt(22),
     {{SecondsAt(17), SecondsAt(17, 15)}, {SecondsAt(19, 30), SecondsAt(19, 45)}}},
    {"Nachtschicht",
     SecondsAt(22),
     SecondsAt(6),
     {{SecondsAt(1), SecondsAt(1, 15)}, {SecondsAt(3, 30), SecondsAt(3, 45)}}},
};

struct THoliday {
    const char* name;
    int month; // 0: days after Easter Sunday
    int day;
    int days = 1;
};

constexpr THoliday holidays[] = {
    {"Neujahr", 1, 1},
    {"Karfreitag", 0, -2},
    {"Ostermontag", 0, 1},
    {"Tag der Arbeit", 5, 1},
    {"Christi Himmelfahrt", 0, 39},
    {"Pfingstmontag", 0, 50},
    {"Tag der Deutschen Einheit", 10, 3},
    {"Weihnachten", 12, 24, 3},
    {"Silvester", 12, 31},
};

// The volume that each machine of a work kind holds while its shift plan holds.
struct TKindVolume {
    const char* kind; // the work kind's short name
    int volume;
    const char* unit;
};

// The hooks of the paint lines' conveyor, counted in square metres of surface.
constexpr TKindVolume kindVolumes[] = {{"LACKIEREN", 120, "m2"}};

// Easter Sunday of the Gregorian calendar (the anonymous algorithm of Meeus).
TDateTime EasterSunday(int year) {
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return EncodeDate(year, month, day);
}

TDateTime HolidayIn(const THoliday& holiday, int year) {
    if (holiday.month == 0)
        return EasterSunday(year) + holiday.day;
    return EncodeDate(year, holiday.month, holiday.day);
}

} // namespace

TGenPlanBuilder::TGenPlanBuilder(const TGenPlanSize& size, std::uint64_t seed)
    : size_(size), random_(seed) {}

qint64 TGenPlanBuilder::MinutesOf(TDateTime value) const {
    return std::llround((value - plan_.baseDate) * genMinutesPerDay);
}

void TGenPlanBuilder::BuildDates() {
    plan_.baseDate = EncodeDate(2024, 1, 1) + random_.Below(baseDateDays);
    // The ERP writes its files early in the morning of the base date.
    const int writtenAt = SecondsAt(5) + random_.Below(secondsPerHour);
    plan_.timestamp = plan_.baseDate + writtenAt / 86400.0;
    plan_.interface = {QStringLiteral("AP3.12"), QString::number(random_.Between(10000, 99999))};
}

void TGenPlanBuilder::BuildMasterData() {
    for (int index = 0; index < static_cast<int>(genWorkKinds.size()); ++index) {
        const TGenWorkKind& kind = genWorkKinds[index];
        plan_.masterOperations.push_back(
            {ErpKey(genKeys::masterOperation, index + 1),
             QStringLiteral("AG%1").arg(index + 1, 3, 10, QLatin1Char('0')),
             GenText(kind.shortName), GenText(kind.operation)});
    }
    for (int index = 0; index < size_.customers; ++index) {
        const QString surname = GenText(random_.Pick(customerNames));
        TGenCustomer customer;
        customer.key = ErpKey(genKeys::customer, index + 1);
        customer.number = QString::number(70001 + index);
        customer.shortName = surname.toUpper();
        customer.name = QStringLiteral("%1 %2 %3")
                            .arg(surname, GenText(random_.Pick(customerTrades)),
                                 GenText(random_.Pick(companyForms)));
        plan_.customers.push_back(customer);
    }
    const auto addItems = [this](int count, bool bought) {
        for (int index = 0; index < count; ++index) {
            TGenItem item;
            item.key = ErpKey(genKeys::item, static_cast<int>(plan_.items.size()) + 1);
            item.number = QStringLiteral("%1-%2")
                              .arg(bought ? 20 : 10)
                              .arg(index + 1, 5, 10, QLatin1Char('0'));
            const QString noun = bought ? GenText(random_.Pick(boughtItemNames))
                                        : GenText(random_.Pick(madeItemNames));
            item.shortName = noun.toUpper();
            item.name = QStringLiteral("%1 %2").arg(noun, item.number);
            item.bought = bought;
            item.unit = bought ? GenText(random_.Pick(boughtItemUnits)) : QStringLiteral("Stk");
            item.replenishmentDays = bought ? random_.Between(5, 30) : 0;
            plan_.items.push_back(item);
        }
    };
    addItems(size_.madeItems, false);
    addItems(size_.boughtItems, true);
}

// Machines per work kind in proportion to the kinds' weights, the remainders going to the
// largest fractions (the earlier kind on a tie), so that a small plant keeps its main kinds.
std::vector<int> TGenPlanBuilder::MachineCounts() const {
    int totalWeight = 0;
    for (const TGenWorkKind& kind : genWorkKinds)
        totalWeight += kind.machineWeight;
    std::vector<int> counts;
    std::vector<int> remainders;
    int assigned = 0;
    for (const TGenWorkKind& kind : genWorkKinds) {
        const int share = size_.machines * kind.machineWeight;
        counts.push_back(share / totalWeight);
        remainders.push_back(share % totalWeight);
        assigned += counts.back();
    }
    for (; assigned < size_.machines; ++assigned) {
        const auto largest = std::max_element(remainders.begin(), remainders.end());
        ++counts[largest - remainders.begin()];
        *largest = -1;
    }
    return counts;
}

TGenResource& TGenPlanBuilder::AddResource(TGenResourceKind kind, const QString& number,
                                           const QString& shortName, const QString& name,
                                           const QString& upperKey) {
    TGenResource& resource = plan_.resources.emplace_back();
    resource.key = ErpKey(genKeys::resource, static_cast<int>(plan_.resources.size()));
    resource.kind = kind;
    resource.number = number;
    resource.shortName = shortName;
    resource.name = name;
    resource.upperKey = upperKey;
    return resource;
}

// The areas are departments, which the reader takes as the groups above the machine groups;
// each work kind's groups follow, each followed by its machines.
void TGenPlanBuilder::BuildResources() {
    for (const TGenArea& area : genAreas) {
        const int number = static_cast<int>(plan_.departments.size()) + 1;
        plan_.departments.push_back({ErpKey(genKeys::department, number),
                                     QStringLiteral("B%1").arg(number), GenText(area.shortName),
                                     GenText(area.name)});
    }
    const std::vector<int> counts = MachineCounts();
    for (int kind = 0; kind < static_cast<int>(counts.size()); ++kind) {
        const int groups = (counts[kind] + machinesPerGroup - 1) / machinesPerGroup;
        for (int group = 0; group < groups; ++group) {
            const TGenWorkKind& work = genWorkKinds[kind];
            QString name = GenText(work.group);
            if (groups > 1)
                name += QStringLiteral(" %1").arg(group + 1);
            TGenResource& groupResource = AddResource(
                TGenResourceKind::Group,
                QStringLiteral("G%1%2").arg(kind, 2, 10, QLatin1Char('0')).arg(group + 1),
                QStringLiteral("%1-%2").arg(work.shortName).arg(group + 1), name, {});
            groupResource.departmentKey = plan_.departments[work.area].key;
            const QString groupKey = groupResource.key;
            const int first = group * machinesPerGroup;
            for (int machine = first; machine < std::min(first + machinesPerGroup, counts[kind]);
                 ++machine)
                AddMachine(kind, machine + 1, groupKey);
        }
    }
    AddTools();
}

// Most machines have the kind's capacity, shifts and planned efficiency; a few have more
// places or shifts, or run slower or faster.
void TGenPlanBuilder::AddMachine(int kind, int numberInKind, const QString& groupKey) {
    const TGenWorkKind& work = genWorkKinds[kind];
    machineKinds_.push_back(kind);
    machineIndexes_.push_back(static_cast<int>(plan_.resources.size()));
    const int machineNumber = static_cast<int>(machineKinds_.size());
    TGenResource& machine =
        AddResource(TGenResourceKind::Machine,
                    QStringLiteral("M%1").arg(machineNumber, 4, 10, QLatin1Char('0')),
                    QStringLiteral("%1%2")
                        .arg(QString::fromLatin1(work.shortName).left(4))
                        .arg(numberInKind, 2, 10, QLatin1Char('0')),
                    QStringLiteral("%1 %2").arg(GenText(work.machine)).arg(numberInKind), groupKey);
    machine.capacity = work.capacity + (random_.Chance(5) ? 1 : 0);
    machine.efficiency = random_.Chance(80) ? 100 : random_.Pick(unusualEfficiencies);
    machine.shifts = std::min(3, work.shifts + (random_.Chance(10) ? 1 : 0));
    machine.displayLine = machineNumber;
}

// Tools belong to the work kinds that use them and have machines; a plant without such
// machines still gets its tools, which no operation then uses.
void TGenPlanBuilder::AddTools() {
    std::vector<int> toolKinds;
    for (int kind = 0; kind < static_cast<int>(genWorkKinds.size()); ++kind)
        if (genWorkKinds[kind].tool &&
            std::find(machineKinds_.begin(), machineKinds_.end(), kind) != machineKinds_.end())
            toolKinds.push_back(kind);
    if (toolKinds.empty())
        for (int kind = 0; kind < static_cast<int>(genWorkKinds.size()); ++kind)
            if (genWorkKinds[kind].tool)
                toolKinds.push_back(kind);
    toolsOfKind_.resize(genWorkKinds.size());
    for (int index = 0; index < size_.tools; ++index) {
        const int kind = toolKinds[index % toolKinds.size()];
        toolsOfKind_[kind].push_back(index);
        const int numberInKind = static_cast<int>(toolsOfKind_[kind].size());
        TGenResource& tool = plan_.tools.emplace_back();
        tool.key = ErpKey(genKeys::tool, index + 1);
        tool.kind = TGenResourceKind::Tool;
        tool.number = QStringLiteral("FM-%1").arg(index + 1, 4, 10, QLatin1Char('0'));
        tool.shortName = QStringLiteral("FM%1").arg(index + 1, 4, 10, QLatin1Char('0'));
        tool.name = QStringLiteral("%1 %2").arg(GenText(genWorkKinds[kind].tool)).arg(numberInKind);
        tool.capacity = random_.Chance(10) ? 2 : 1;
        // A tool is at hand whenever a machine works.
        tool.shifts = 3;
    }
    // The tools of a kind form groups of their own record, toolsPerGroup tools each.
    for (int kind = 0; kind < static_cast<int>(toolsOfKind_.size()); ++kind) {
        const std::vector<int>& tools = toolsOfKind_[kind];
        const int groups = (static_cast<int>(tools.size()) + toolsPerGroup - 1) / toolsPerGroup;
        for (int index = 0; index < groups; ++index) {
            TGenResourceGroup& group = plan_.resourceGroups.emplace_back();
            group.key = ErpKey(genKeys::toolGroup, static_cast<int>(plan_.resourceGroups.size()));
            group.name = GenText("Werkzeuggruppe ") + GenText(genWorkKinds[kind].tool);
            if (groups > 1)
                group.name += QStringLiteral(" %1").arg(index + 1);
            const auto first = tools.begin() + index * toolsPerGroup;
            const auto last = tools.begin() + std::min<int>((index + 1) * toolsPerGroup,
                                                            static_cast<int>(tools.size()));
            for (auto tool = first; tool != last; ++tool)
                group.memberKeys.push_back(plan_.tools[*tool].key);
        }
    }
}

void TGenPlanBuilder::BuildCalendar() {
    // The shift plans hold from the Monday half a year before the base date, back to the
    // early operations of long overdue order trees, to a year after it.
    const TDateTime baseDay = plan_.baseDate;
    const TDateTime validFrom = baseDay - 7 * 26 - (DayOfTheWeek(baseDay) - 1);
    const TDateTime validTill = validFrom + 7 * 78 - 1;

    for (int plan = 0; plan < static_cast<int>(std::size(shiftPlanKeys)); ++plan)
        for (int day = 1; day <= 5; ++day) {
            const int shifts = plan + 1;
            for (int shift = 0; shift < shifts; ++shift) {
                const TShiftPattern& pattern = shifts == 1 ? singleShift : roundTheClock[shift];
                plan_.shifts.push_back({GenText(shiftPlanKeys[plan]),
                                        GenText(pattern.name),
                                        day,
                                        pattern.from,
                                        pattern.till,
                                        {pattern.pauses[0], pattern.pauses[1]}});
            }
        }
    const auto assign = [&](const TGenResource& resource) {
        plan_.shiftAssignments.push_back({resource.key, GenText(shiftPlanKeys[resource.shifts - 1]),
                                          validFrom, validTill, 100, 7});
    };
    for (int machine = 0; machine < static_cast<int>(machineIndexes_.size()); ++machine) {
        const TGenResource& resource = plan_.resources[machineIndexes_[machine]];
        assign(resource);
        for (const TKindVolume& volume : kindVolumes)
            if (qstrcmp(genWorkKinds[machineKinds_[machine]].shortName, volume.kind) == 0)
                plan_.volumes.push_back({resource.key, validFrom, validTill + 1, volume.volume,
                                         QString::fromLatin1(volume.unit)});
    }
    for (const TGenResource& tool : plan_.tools)
        assign(tool);

    const int firstYear = DecodeDate(validFrom).year;
    const int lastYear = DecodeDate(validTill).year;
    for (int year = firstYear; year <= lastYear; ++year)
        for (const THoliday& holiday : holidays) {
            const TDateTime from = HolidayIn(holiday, year);
            plan_.closedDays.push_back(
                {GenText(holiday.name), from, holiday.days > 1 ? from + holiday.days - 1 : 0});
        }
    std::stable_sort(
        plan_.closedDays.begin(), plan_.closedDays.end(),
        [](const TGenClosedDays& a, const TGenClosedDays& b) { return a.from < b.from; });
}

// A year of more and less working time for each machine from the week of the base date: in
// each quarter some machines work two weeks of overtime on working days or a few Saturday
// shifts, and every machine stops for maintenance once a quarter.
void TGenPlanBuilder::BuildCapacityAmendments() {
    const TDateTime yearStart = plan_.baseDate - (DayOfTheWeek(plan_.baseDate) - 1);
    constexpr int quarterDays = 91;
    for (const int machine : machineIndexes_) {
        const QString& key = plan_.resources[machine].key;
        for (int quarter = 0; quarter < 4; ++quarter) {
            const TDateTime quarterStart = yearStart + quarter * quarterDays;
            if (random_.Chance(50)) {
                const TDateTime first = quarterStart + 7 * random_.Between(0, 10);
                plan_.capacityAmendments.push_back(
                    {key, first, first + 11, 1, 2, true, GenText("Überstunden Auftragsspitze")});
            }
            if (random_.Chance(30)) {
                const TDateTime firstSaturday = quarterStart + 5 + 7 * random_.Between(0, 8);
                plan_.capacityAmendments.push_back({key, firstSaturday,
                                                    firstSaturday + 7 * random_.Between(1, 4), 7, 8,
                                                    false, GenText("Samstagsschicht")});
            }
            plan_.capacityAmendments.push_back(
                {key, quarterStart + random_.Between(0, 60), 0, 1, -4, true, GenText("Wartung")});
        }
    }
}

TGenPlan BuildPlan(const TGenPlanSize& size, std::uint64_t seed) {
    TGenPlanBuilder builder(size, seed);
    builder.BuildDates();
    builder.BuildMasterData();
    builder.BuildResources();
    builder.BuildCalendar();
    builder.BuildOrders();
    builder.BuildCustomerOrders();
    builder.BuildPurchases();
    // The record kinds added to the plan later draw their numbers after the ones above, so
    // that the plan's orders stay as they were.
    builder.BuildCapacityAmendments();
    builder.BuildAlternatives();
    builder.BuildProductionLists();
    builder.BuildOrderStatesAndPackages();
    builder.BuildQuotations();
    builder.BuildForecasts();
    builder.BuildSubcontracting();
    return builder.TakePlan();
}
