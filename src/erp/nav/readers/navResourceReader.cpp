/*
 * Turns one row of a machine center or job resource into a resource of the plan. Key, names,
 * group, capacity, period plan and department come from fixed columns; those from 11 on are
 * matched by name against a table of handlers, and unknown names become user-defined properties.
 * The named columns are read last, since a handler may use the number already set or replace a
 * value from the fixed part.
 */
#include "erp/nav/readers/navResourceReader.h"

#include "data/data.h"
#include "data/order/dataMaster.h"
#include "data/resource/dataResource.h"
#include "erp/nav/readers/navRow.h"

#include <QHash>
#include <cmath>
#include <functional>

namespace {

using TResourceColumn =
    std::function<void(TNavReadContext&, TviewerDataRessource&, const TSqlValue&)>;

// Needs resource.Nummer, from which the list's key is cut, so the number has to be set before the
// named columns are read. The first resource with a given key makes the list and later ones join
// it; the list holds plain pointers to its resources.
void JoinHoodList(TNavReadContext& context, TviewerDataRessource& resource) {
    TviewerDataResourceSubListList* hoods = context.data.AllHaubenLists.get();
    // Without hood lists in the data set the column has no effect.
    if (!hoods)
        return;
    const QString key = NavHoodListKey(resource.Nummer);
    TviewerDataResourceSubList* hood = hoods->GetItemByOrigID(key);
    if (!hood) {
        auto made = std::make_unique<TviewerDataResourceSubList>(hoods);
        made->originalID = key;
        hood = hoods->AddIfNotExists(made);
    }
    hood->Resources.append(&resource);
}

// A flag column: the value 1 sets it.
TResourceColumn ResourceFlag(void (*set)(TviewerDataRessource&, bool)) {
    // Any value other than 1 clears the flag, so a present column overwrites the earlier setting.
    return [set](TNavReadContext&, TviewerDataRessource& resource, const TSqlValue& value) {
        set(resource, value.AsInteger() == 1);
    };
}

// A number column divided into days.
TResourceColumn Days(void (*set)(TviewerDataRessource&, double), double unitsPerDay) {
    // Durations are kept as fractions of a day: 43200 seconds divided by 86400 give 0.5, 36 hours
    // divided by 24 give 1.5, and 360 minutes divided by 1440 give 0.25. The divisor must match
    // the unit in which the column is delivered.
    return [set, unitsPerDay](TNavReadContext&, TviewerDataRessource& resource,
                              const TSqlValue& value) {
        set(resource, value.AsFloat() / unitsPerDay);
    };
}

// Zero is the meaningful value in two columns: Type 0 marks a person and Capacity Type 0 a limited
// capacity, any other number the opposite. Pmgr replaces the group key from column 3 with its text
// as it stands, without prefix handling, so it must already be a complete key.
const QHash<QString, TResourceColumn>& ResourceColumns() {
    using Res = TviewerDataRessource;
    using Ctx = TNavReadContext;
    static const QHash<QString, TResourceColumn> columns{
        {"Type", [](Ctx&, Res& r, const TSqlValue& v) { r.isPerson = v.AsInteger() == 0; }},
        {"Sequence Planning Table",
         [](Ctx&, Res& r, const TSqlValue& v) { r.DisplayLine = v.AsInteger(); }},
        {"Lohnfertiger",
         [](Ctx&, Res& r, const TSqlValue& v) { r.istLohnfertigung = !v.AsString().isEmpty(); }},
        {"Autom_ Alternative Planning",
         ResourceFlag([](Res& r, bool b) { r.allowChangeBySim = b; })},
        {"Capacity Type",
         [](Ctx&, Res& r, const TSqlValue& v) {
             r.capaType = v.AsInteger() == 0 ? TRessourceCapacityType::rctLimitedCapacity
                                             : TRessourceCapacityType::rctUnlimitedCapacity;
         }},
        {"Small Setup Time", Days([](Res& r, double d) { r.KleinesRuesten = d; }, 86400)},
        {"Min_ Package Length", Days([](Res& r, double d) { r.Mindestpaketlaenge = d; }, 24)},
        {"Max_ Package Length", Days([](Res& r, double d) { r.Maximalpaketlaenge = d; }, 24)},
        {"Gesperrt", ResourceFlag([](Res& r, bool b) { r.Locked = b; })},
        {"istHaube",
         [](Ctx& c, Res& r, const TSqlValue& v) {
             if (v.AsInteger() == 1)
                 JoinHoodList(c, r);
         }},
        {"StartFormkombination",
         [](Ctx&, Res& r, const TSqlValue& v) { r.setupStartFormcombination = v.AsString(); }},
        {"OptimiereMitGruppenbildung",
         ResourceFlag([](Res& r, bool b) { r.allowGroupsForSetupOpt = b; })},
        {"Farbe",
         [](Ctx&, Res& r, const TSqlValue& v) {
             // An empty text keeps the current colour. The test is on the text because 0 is itself
             // a valid colour and is taken when delivered.
             if (!v.AsString().isEmpty())
                 r.backgroundColor = TColor(v.AsInteger());
         }},
        {"Pmgr", [](Ctx&, Res& r, const TSqlValue& v) { r.upperResID = v.AsString(); }},
        {"AGabgeschlossenAktiv", ResourceFlag([](Res& r, bool b) { r.AGcompleteActiveTime = b; })},
        {"AGabgeschlossenToleranz",
         Days([](Res& r, double d) { r.AGcompleteActiveTimeTolerance = d; }, 1440)},
        {"keepAGafterSim", ResourceFlag([](Res& r, bool b) { r.keepAGafterSim = b; })},
        {"wantSetKeepAGAndUnsetIsPlanmgr",
         ResourceFlag([](Res& r, bool b) { r.wantSetKeepAGAndUnsetIsPlanmgr = b; })},
    };
    return columns;
}

} // namespace

// Drops the first two characters and keeps what stands before the next dash: "AB12-07" becomes
// "12-07" and then "12". A number with no dash after its second character gives an empty key, as
// does one shorter than that.
QString NavHoodListKey(const QString& number) {
    const QString rest = number.mid(2);
    const qsizetype dash = rest.indexOf(u'-');
    return dash < 0 ? QString() : rest.left(dash);
}

// Rounds to the nearest whole number instead of cutting off, so 2.9999 becomes 3. In the default
// rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and 0.5 gives 0. The
// value must fit into an int.
int NavUnits(double value) {
    return int(std::nearbyint(value));
}

// A name is either handled by the table or stored as a property, never both. Columns without a
// name are skipped.
void ReadCustomizedInfosFromNavQuery(TNavReadContext& context, const TNavRow& row,
                                     TviewerDataRessource& resource, int startColumn,
                                     bool firstRead) {
    const QHash<QString, TResourceColumn>& known = ResourceColumns();
    for (int column = startColumn; column < row.ColumnCount(); ++column) {
        const QString name = row.ColumnName(column);
        if (const auto action = known.constFind(name); action != known.constEnd())
            (*action)(context, resource, row.Value(column));
        else if (!name.isEmpty())
            resource.AddAdditionalProperty(name, row.Text(column), firstRead, -1);
    }
}

void ReadInfosFromNavQuery(TNavReadContext& context, const TNavRow& row,
                           TviewerDataRessource& resource, bool firstRead, bool isJobResource) {
    const TNavKeyScheme& keys = context.keys;
    // The prefix is part of the key, so lookups have to build it with the same prefix for the
    // resource's kind. The group key below follows the same pattern with its own prefixes.
    resource.originalID = keys.Key(
        {isJobResource ? NavKeyPrefix::jobResource : NavKeyPrefix::machineCenter, row.Text(0)});
    resource.Nummer = row.Text(0);
    resource.name = row.Text(1);
    resource.kurzname = row.Text(2);
    resource.upperResID = keys.Key(
        {isJobResource ? NavKeyPrefix::jobResourceGroup : NavKeyPrefix::workCenter, row.Text(3)});
    resource.Anzahl = NavUnits(row.Number(6));
    resource.Leistungsgrad = row.Number(7);
    // The resource gets its own copy, made for its own list, instead of the shared plan. When the
    // key finds no plan, its periods stay as they were.
    if (TviewerDataPeriode* plan = context.data.Perioden->GetItemByOrigID(keys.Key({row.Text(8)})))
        resource.Perioden.AppendUnsorted(plan->CopyFor(&resource.Perioden));
    resource.Department = context.data.Abteilungen->GetItemByOrigID(keys.Key({row.Text(9)}));
    resource.Paketbildungfrist = row.Number(10);
    resource.mandantIdx = context.companyIndex;
    resource.isProject = isJobResource;
    resource.ResType = TviewerResourceType::vrtMachine;
    resource.ResTypeNAV = TviewerResourceType::vrtMachine;
    // Comes last so that named columns win over the fixed ones, as Pmgr does for the group key,
    // and so that the hood column finds the number filled in.
    ReadCustomizedInfosFromNavQuery(context, row, resource, 11, firstRead);
}
