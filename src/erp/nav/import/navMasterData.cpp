/*
 * Turns the result rows of the NAV master-data statements into the lists of TviewerData, from
 * shift plans and resources to items and statuses. The factory functions at the end each build a
 * row handler for one statement: its Row adds objects as they come, and its End sorts, links or
 * applies what was gathered. Later statements look up objects of earlier ones by key, so shift
 * plans and departments have to be read before work centres, work centres before machine centres,
 * resources before calendar entries, and item categories before items.
 */
#include "erp/nav/import/navMasterData.h"

#include "data/calendar/dataCalendar.h"
#include "data/data.h"
#include "data/operation/dataShopFloor.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/order/dataOrderRecords.h"
#include "data/resource/dataResource.h"
#include "erp/nav/readers/navResourceReader.h"
#include "erp/nav/readers/navRow.h"
#include "foundation/clock.h"
#include "foundation/colors.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

#include <QHash>
#include <cmath>

namespace {

// Times here count in days, so one second is 1/86400; NavEndOfInterval adds it to ends that stop
// at second 59.
constexpr double secondOfDay = 1.0 / 86400;

// Handlers that keep nothing between rows: every row goes to one function.
class TEachRow : public TNavRowHandler {
public:
    using TRead = void (*)(TNavReadContext&, const TNavRow&);
    // The list given as sorted has to be the one that read appends to, since End sorts just that
    // one. Context and list are held by reference and have to outlive the handler.
    TEachRow(TNavReadContext& context, TRead read, TviewerDataGenericList& sorted)
        : context_(context), read_(read), sorted_(sorted) {}
    void Row(const TNavRow& row) override { read_(context_, row); }
    void End() override { sorted_.SortByOriginalID(); }

private:
    TNavReadContext& context_;
    TRead read_;
    TviewerDataGenericList& sorted_;
};

// --- Shift plans ------------------------------------------------------------------------------

// Rows of one plan are gathered under its key wherever they come in the result, so that a
// statement without ORDER BY cannot split a plan into two of the same key.
class TShiftPlanRows : public TNavRowHandler {
public:
    explicit TShiftPlanRows(TNavReadContext& context) : context_(context) {}

    void Row(const TNavRow& row) override {
        // The reference points into plans_, whose elements may move when another plan is added, so
        // it is fetched anew for each row and not kept.
        TPlan& plan = PlanOf(context_.keys.Key({row.Text(0)}));
        const int day = row.Integer(1);
        TTimeIntervall interval;
        // The time is the day number plus a fraction of a day: day 2 from 06:00:00 to 14:59:59
        // becomes 2.25 to 2.625, as NavEndOfInterval moves the end on to 15:00.
        interval.StartTime = day + row.TimeOfDay(2);
        interval.EndTime = NavEndOfInterval(day + row.TimeOfDay(3));
        interval.aktiv = true;
        interval.leistungsgrad = 100;
        interval.name = row.Text(4);
        // Taken before the interval is moved into the list, because the moved-from object should
        // not be read afterwards.
        const int startDay = int(std::floor(interval.StartTime));
        plan.periode->Intervalls.Add(std::move(interval));
        // With the setting on, a whole-day interval is added when the day differs from that of the
        // plan's previous row: days 0, 0, 1 give the intervals 0 to 1 and 1 to 2. As lastDay
        // starts at -1, day 0 counts as new too.
        if (context_.config.navisionShiftDauertaktung && startDay != plan.lastDay) {
            plan.lastDay = startDay;
            TTimeIntervall whole;
            whole.StartTime = startDay;
            whole.EndTime = startDay + 1;
            whole.aktiv = true;
            whole.leistungsgrad = 100;
            whole.leistungsgradSet = true;
            plan.periode->dauertaktungIntervalls.Add(std::move(whole));
        }
    }

    // Intervals are sorted only now, as the rows of a plan may arrive in any order. The flag
    // dauertaktungIntervals follows the setting and not the rows, so it can be true although no
    // interval was made.
    void End() override {
        for (const TPlan& plan : plans_) {
            plan.periode->Intervalls.SortByStartTime();
            plan.periode->dauertaktungIntervalls.SortByStartTime();
        }
        context_.data.Perioden->SortByOriginalID();
        context_.data.dauertaktungIntervals = context_.config.navisionShiftDauertaktung;
    }

private:
    struct TPlan {
        // Not owned: the list Perioden holds the plan, and this pointer only serves to add further
        // intervals to it.
        TviewerDataPeriode* periode = nullptr;
        int lastDay = -1;
    };

    // Finds the plan of a key or creates it on first sight. The hash keeps positions in plans_ and
    // not pointers, which would dangle when the vector grows.
    TPlan& PlanOf(const QString& key) {
        if (const auto found = indexByKey_.constFind(key); found != indexByKey_.constEnd())
            return plans_[*found];
        TviewerDataPeriodeList& list = *context_.data.Perioden;
        auto periode = std::make_unique<TviewerDataPeriode>(&list);
        periode->originalID = key;
        periode->mandantIdx = context_.companyIndex;
        periode->validFrom = 2.0;
        // 30000 days, about 82 years, counted from the moment of the import.
        periode->validTill = Now() + 30000;
        periode->LengthDays = 7;
        periode->PeriodSwitch = 0;
        periode->offsetDays = 0;
        // The size before push_back is the position the new plan is about to take, 0 for the first
        // one.
        indexByKey_.insert(key, int(plans_.size()));
        plans_.push_back({list.AppendUnsorted(std::move(periode))});
        return plans_.back();
    }

    TNavReadContext& context_;
    std::vector<TPlan> plans_;
    QHash<QString, int> indexByKey_;
};

// --- Factory calendar, departments ------------------------------------------------------------

class THolidayRows : public TNavRowHandler {
public:
    explicit THolidayRows(TNavReadContext& context) : context_(context) {}
    void Row(const TNavRow& row) override {
        auto holiday =
            std::make_unique<TviewerDataZuAbschlag>(context_.data.Betriebskalender.get());
        // Rounding down drops a time of day in the date column, so that the two time columns are
        // added to midnight.
        const TDateTime day = std::floor(row.Date(1));
        holiday->from = day + row.TimeOfDay(2);
        holiday->till = day + row.TimeOfDay(3);
        // Inactive and at zero performance: the span takes working time away, whereas shift and
        // calendar intervals are entered as active.
        holiday->aktiv = false;
        holiday->leistungsgrad = 0;
        holiday->mandantIdx = context_.companyIndex;
        context_.data.Betriebskalender->AppendUnsorted(std::move(holiday));
    }
    void End() override { context_.data.Betriebskalender->SortByFrom(); }

private:
    TNavReadContext& context_;
};

// The key has the same form as the one TWorkCenterRows builds from its department column; changing
// one without the other would leave work centres without a department. The name serves as short
// name too.
void ReadDepartment(TNavReadContext& context, const TNavRow& row) {
    auto department = std::make_unique<TviewerDataDepartment>(context.data.Abteilungen.get());
    department->originalID = context.keys.Key({row.Text(0)});
    department->name = row.Text(1);
    department->kurzname = department->name;
    department->mandantIdx = context.companyIndex;
    context.data.Abteilungen->AppendUnsorted(std::move(department));
}

// --- Work centres -----------------------------------------------------------------------------

class TWorkCenterRows : public TNavRowHandler {
public:
    // The first row declares the user-defined properties, unless a company read before did.
    TWorkCenterRows(TNavReadContext& context, bool& hasGroupColumn)
        : context_(context), hasGroupColumn_(hasGroupColumn),
          firstRow_(context.data.Ressourcen->additionalPropertyName.isEmpty()) {}

    // Looks at the columns, not at values. hasGroupColumn_ refers to the caller's variable and so
    // reports back whether the optional column is there. AllHaubenLists is kept if it exists
    // already, so that a further company does not replace it.
    void Begin(const TNavRow& columns) override {
        hasGroupColumn_ = columns.Has(QStringLiteral("Pmgr"));
        if (columns.Has(QStringLiteral("IstHaube")) && !context_.data.AllHaubenLists)
            context_.data.AllHaubenLists =
                std::make_unique<TviewerDataResourceSubListList>(&context_.data);
    }

    void Row(const TNavRow& row) override {
        TviewerData& data = context_.data;
        const TConfig& config = context_.config;
        auto made = std::make_unique<TviewerDataRessource>(data.Ressourcen.get());
        TviewerDataRessource& resource = *made;
        resource.originalID = context_.keys.Key({NavKeyPrefix::workCenter, row.Text(0)});
        resource.Nummer = row.Text(0);
        resource.name = row.Text(1);
        resource.kurzname = row.Text(2);
        resource.mandantIdx = context_.companyIndex;
        // Stays null when no department has this key; AddDepartmentGroups then passes over the
        // resource.
        resource.Department = data.Abteilungen->GetItemByOrigID(context_.keys.Key({row.Text(3)}));
        resource.Anzahl = NavUnits(row.Number(6));
        resource.Leistungsgrad = row.Number(7);
        resource.Paketbildungfrist = row.Number(11);
        const bool consolidated = row.Integer(10) == 1;
        resource.dontAllocInSim = consolidated;
        // True only while machine centres are in use. With both settings off, an ordinary work
        // centre gets true and a consolidated one false; NavisionShowWSconsolidated makes it true
        // for the consolidated one as well.
        resource.isPlanMGR = !(config.NavisionNoMachineCenter ||
                               (consolidated && !config.NavisionShowWSconsolidated));
        // Without machine centres the work centre itself is the tool or machine: kinds 1 and 3
        // give a tool, kind 2 a machine of limited capacity, and any other value, 0 included, a
        // machine of unlimited capacity.
        if (config.NavisionNoMachineCenter) {
            const int kind = row.Integer(12);
            if (kind == 1 || kind == 3) {
                resource.ResType = TviewerResourceType::vrtTool;
            } else {
                resource.ResType = TviewerResourceType::vrtMachine;
                resource.capaType = kind == 2 ? TRessourceCapacityType::rctLimitedCapacity
                                              : TRessourceCapacityType::rctUnlimitedCapacity;
            }
        } else {
            resource.ResType = TviewerResourceType::vrtWorkCenter;
        }
        // Keeps what the resource is in NAV, even where ResType above became tool or machine.
        resource.ResTypeNAV = TviewerResourceType::vrtWorkCenter;
        // A negative number leaves DisplayLine at its default.
        if (row.Integer(13) >= 0)
            resource.DisplayLine = row.Integer(13);
        // The columns from position 14 on are the user-defined ones. firstRow_ is cleared right
        // after, so that later rows fill the properties without declaring them again.
        ReadCustomizedInfosFromNavQuery(context_, row, resource, 14, firstRow_);
        firstRow_ = false;
        // The resource gets a copy made for its own list, while the plan in data.Perioden stays
        // available to other work centres naming it. An unknown key adds nothing.
        if (TviewerDataPeriode* plan =
                data.Perioden->GetItemByOrigID(context_.keys.Key({row.Text(9)})))
            resource.Perioden.AppendUnsorted(plan->CopyFor(&resource.Perioden));
        data.Ressourcen->AppendUnsorted(std::move(made));
    }

    // AddDepartmentGroups sorts the list itself once its groups are in, so only the other branch
    // sorts here.
    void End() override {
        if (context_.config.navisionUseDepAsResGrp)
            AddDepartmentGroups();
        else
            context_.data.Ressourcen->SortByOriginalID();
    }

private:
    // Every department of the company becomes a work centre above the resources of that
    // department.
    void AddDepartmentGroups() {
        TviewerData& data = context_.data;
        for (TviewerDataDepartment* department : *data.Abteilungen) {
            // Departments of companies read before got their groups when their own work centres
            // ended; without this test they would be added again under the same key.
            if (department->mandantIdx != context_.companyIndex)
                continue;
            auto group = std::make_unique<TviewerDataRessource>(data.Ressourcen.get());
            group->originalID = GroupKey(*department);
            group->mandantIdx = department->mandantIdx;
            group->name = department->name;
            group->kurzname = department->kurzname;
            group->ResType = TviewerResourceType::vrtWorkCenter;
            data.Ressourcen->AppendUnsorted(std::move(group));
        }
        // The groups were appended at the end, so the list is put in order again before the loop
        // below looks them up by key.
        data.Ressourcen->SortByOriginalID();
        // Resources of all companies are walked here. The new groups were given no Department, so
        // none of them is linked below itself.
        QList<TviewerDataRessourceList::TUpperLink> links;
        for (TviewerDataRessource* resource : *data.Ressourcen)
            if (resource->Department)
                links.append(TviewerDataRessourceList::TUpperLink{
                    resource, data.Ressourcen->GetItemByOrigID(GroupKey(*resource->Department))});
        data.Ressourcen->LinkUpperResources(links);
        // Has to follow the linking, since it asks for the lower resources. Those with isPlanMGR
        // set keep the values they were read with.
        for (TviewerDataRessource* resource : *data.Ressourcen)
            if (!resource->isPlanMGR && !resource->lowerResList().isEmpty())
                resource->SetGroupValuesFromLowerRes();
    }

    // The originalID of a department already went through Key, so the prefix is joined with Bare
    // and not through Key a second time. Creation and look-up both use this function, which keeps
    // their keys equal.
    QString GroupKey(const TviewerDataDepartment& department) const {
        return context_.keys.Bare({NavKeyPrefix::departmentGroup, department.originalID});
    }

    TNavReadContext& context_;
    bool& hasGroupColumn_;
    bool firstRow_;
};

// --- Machine centres --------------------------------------------------------------------------

class TMachineCenterRows : public TNavRowHandler {
public:
    // The first row counts as such only if the resource list was still empty when the handler was
    // made, so not after work centres have been read.
    explicit TMachineCenterRows(TNavReadContext& context)
        : context_(context), firstRow_(context.data.Ressourcen->IsEmpty()) {}

    void Row(const TNavRow& row) override {
        auto resource = std::make_unique<TviewerDataRessource>(context_.data.Ressourcen.get());
        ReadInfosFromNavQuery(context_, row, *resource, firstRow_, false);
        firstRow_ = false;
        context_.data.Ressourcen->AppendUnsorted(std::move(resource));
    }

    // Each machine centre joins the work centre it names.
    void End() override {
        TviewerDataRessourceList& resources = *context_.data.Ressourcen;
        // Work centres and machine centres share this list, and the machine centres were just
        // appended unsorted; it is sorted before the work centres are looked up.
        resources.SortByOriginalID();
        QList<TviewerDataRessourceList::TUpperLink> links;
        for (TviewerDataRessource* resource : resources) {
            if (resource->upperResID.isEmpty())
                continue;
            links.append(TviewerDataRessourceList::TUpperLink{
                resource, resources.GetItemByOrigID(resource->upperResID)});
            // The key is only needed to carry the work centre from the row to this step. Once
            // cleared, the resource is skipped when a later End walks the same list.
            resource->upperResID.clear();
        }
        resources.LinkUpperResources(links);
    }

private:
    TNavReadContext& context_;
    bool firstRow_;
};

// --- Calendar entries -------------------------------------------------------------------------

class TCalendarEntryRows : public TNavRowHandler {
public:
    TCalendarEntryRows(TNavReadContext& context, TviewerDataRessource* only)
        : context_(context), only_(only) {}

    void Row(const TNavRow& row) override {
        const QString key = context_.keys.Key({row.Text(0), row.Text(1)});
        // Successive rows of one resource share a single look-up. A null result is remembered too,
        // so the rows of an unknown resource are dropped at the test below without searching
        // again.
        if (key != lastKey_) {
            lastKey_ = key;
            resource_ = context_.data.Ressourcen->GetItemByOrigID(key);
        }
        if (!resource_)
            return;
        auto entry = std::make_unique<TviewerDataCalendarEntry>();
        ReadEntryFromNavQuery(row, *entry);
        // Add takes over the entry, and entry is empty after the move; AddWholeDay therefore reads
        // from the stored object.
        const TviewerDataCalendarEntry& read = *resource_->CalendarEntryList.Add(std::move(entry));
        if (context_.config.navisionShiftDauertaktung)
            AddWholeDay(read);
    }

    void End() override {
        // The restriction to one resource applies here and not in Row, which adds entries to
        // whichever resource a row names. The statement itself therefore has to deliver only the
        // rows of that resource.
        if (only_) {
            only_->ApplyCalendarEntries(context_.config);
            return;
        }
        for (TviewerDataRessource* resource : *context_.data.Ressourcen)
            resource->ApplyCalendarEntries(context_.config);
    }

private:
    // The first entry of each day gives the resource a whole-day entry for continuous cycling.
    void AddWholeDay(const TviewerDataCalendarEntry& read) {
        const int day = int(std::floor(read.from));
        // The last day is kept per resource, so rows of different resources may alternate. Within
        // one resource the rows have to come by day, since only the latest day is remembered.
        const auto last = lastDay_.constFind(resource_);
        if (last != lastDay_.constEnd() && *last == day)
            return;
        lastDay_.insert(resource_, day);
        auto whole = std::make_unique<TviewerDataCalendarEntry>();
        whole->from = day;
        whole->till = day + 1;
        // State and capacity come from the day's first entry: with 06:00 to 14:00 at capacity 2
        // and 14:00 to 22:00 at capacity 1, the whole day gets capacity 2.
        whole->aktiv = read.aktiv;
        whole->Capacity = read.Capacity;
        whole->leistungsgrad = 100;
        whole->leistungsgradSet = true;
        resource_->dauertaktungCalendarEntryList.Add(std::move(whole));
    }

    TNavReadContext& context_;
    TviewerDataRessource* only_;
    QString lastKey_;
    TviewerDataRessource* resource_ = nullptr;
    QHash<const TviewerDataRessource*, int> lastDay_;
};

// --- Customers, setup groups, item categories, items ------------------------------------------

void ReadCustomer(TNavReadContext& context, const TNavRow& row) {
    auto customer = std::make_unique<TviewerDataKunde>(context.data.Kunden.get());
    customer->originalID = context.keys.Key({row.Text(0)});
    customer->Nummer = row.Text(0);
    customer->name = row.Text(1);
    customer->kurzname = row.Text(2);
    customer->prioZuschlag = row.Number(3);
    // clNone marks that the customer has no colour of its own.
    customer->Farbcode = clNone;
    customer->mandantIdx = context.companyIndex;
    context.data.Kunden->AppendUnsorted(std::move(customer));
}

void ReadSetupCode(TNavReadContext& context, const TNavRow& row) {
    // A row without a code names no package and is skipped, as it would otherwise create one under
    // a key without content.
    if (row.Text(0).isEmpty())
        return;
    auto package = std::make_unique<TviewerDataPaket>(context.data.Pakete.get());
    package->originalID = context.keys.Key({row.Text(0)});
    package->name = row.Text(1);
    package->kurzname = package->originalID;
    package->mandantIdx = context.companyIndex;
    context.data.Pakete->AppendUnsorted(std::move(package));
}

// The default statement delivers one row with an empty code, which names no category.
void ReadItemCategory(TNavReadContext& context, const TNavRow& row) {
    if (row.Text(0).isEmpty())
        return;
    auto category =
        std::make_unique<TviewerDataArticleDepartment>(context.data.ArtikelAbteilungen.get());
    category->originalID = context.keys.Key({row.Text(0)});
    category->name = row.Text(1);
    category->kurzname = category->name;
    category->mandantIdx = context.companyIndex;
    context.data.ArtikelAbteilungen->AppendUnsorted(std::move(category));
}

// Optional columns are recognised by name, so a statement may select them in any order and leave
// some out; unknown names are ignored. The BOM type is limited to 0 and 1 before the cast, so 5
// becomes 1. A null colour, or "0" or an empty text in FarbeInt, keeps the colour set before, and
// if both colour columns hold a value the later one wins.
void ReadItemColumn(TviewerDataArtikel& item, const QString& name, const TSqlValue& value) {
    if (name == QLatin1String("Routing No_"))
        item.ArbeitsplanID = value.AsString();
    else if (name == QLatin1String("Production BOM No_"))
        item.StueckListenID = value.AsString();
    else if (name == QLatin1String("Production BOM Type"))
        item.stuecklistenTyp = TviewerBOMtype(std::clamp(value.AsInteger(), 0, 1));
    else if (name == QLatin1String("Prio"))
        item.prioZuschlag = value.AsFloat();
    else if (name == QLatin1String("Puffer"))
        item.PufferKundenauftrag = value.AsString();
    else if (name == QLatin1String("Farbe") && !value.IsNull())
        item.Farbcode = RGBTextToColor(value.AsString());
    else if (name == QLatin1String("FarbeInt") && !value.IsNull() &&
             value.AsString() != QLatin1String("0") && !value.AsString().isEmpty())
        item.Farbcode = TColor(value.AsInteger());
}

// Positions 0 to 4 are fixed, while those from 5 on go by name through ReadItemColumn. The colour
// is preset to clNone before that loop, because a colour column may replace it.
void ReadItemRow(TNavReadContext& context, const TNavRow& row) {
    auto item = std::make_unique<TviewerDataArtikel>(context.data.Artikel.get());
    item->originalID = context.keys.Key({row.Text(0)});
    item->Nummer = row.Text(0);
    item->name = row.Text(1);
    item->kurzname = row.Text(2);
    item->Einheit = row.Text(3);
    item->Farbcode = clNone;
    item->mandantIdx = context.companyIndex;
    if (!row.Text(4).isEmpty())
        if (TviewerDataArticleDepartment* category =
                context.data.ArtikelAbteilungen->GetItemByOrigID(context.keys.Key({row.Text(4)}))) {
            // Item and category point at each other. The raw pointer stays valid when the item is
            // handed to the list below, because only its ownership moves and not the object.
            category->members.append(item.get());
            item->Abteilung = category;
        }
    for (int column = 5; column < row.ColumnCount(); ++column)
        ReadItemColumn(*item, row.ColumnName(column), row.Value(column));
    context.data.Artikel->AppendUnsorted(std::move(item));
}

// --- Statuses ---------------------------------------------------------------------------------

void ReadOrderStatus(TNavReadContext& context, const TNavRow& row) {
    auto status = std::make_unique<TviewerDataAuftragsstatus>(context.data.Auftragsstati.get());
    // The plain text is the key, without going through Key, in the same form as the keys "0" to
    // "3" of the built-in statuses.
    status->originalID = row.Text(0);
    status->name = row.Text(1);
    status->kurzname = row.Text(2);
    status->Farbe = RGBTextToColor(row.Text(3));
    status->mandantIdx = context.companyIndex;
    context.data.Auftragsstati->AppendUnsorted(std::move(status));
}

// Splits the number into three bytes, the lowest first: 255 gives RGBToColor(255, 0, 0) and 65280
// gives RGBToColor(0, 255, 0). Zero means no colour, so black cannot be expressed.
TColor MachineStateColor(int number) {
    if (number <= 0)
        return clNone;
    return RGBToColor(number % 256, number / 256 % 256, number / 65536 % 256);
}

void ReadMachineState(TNavReadContext& context, const TNavRow& row) {
    auto state = std::make_unique<TviewerDataMDEflag>(context.data.MDEflags.get());
    state->originalID = row.Text(0);
    state->Name = row.Text(1);
    state->Color = MachineStateColor(row.Integer(2));
    // The fourth column is optional; without it isBlocked keeps its default.
    if (row.ColumnCount() > 3)
        state->isBlocked = row.Integer(3) == 1;
    state->mandantIdx = context.companyIndex;
    context.data.MDEflags->AppendUnsorted(std::move(state));
}

} // namespace

// NAV ends that stop at second 59 stand for the full minute: 23:59:59 becomes 24:00:00, so that
// the next interval joins without a gap. An end such as 14:30:00 is returned unchanged.
double NavEndOfInterval(double time) {
    // Rounded to whole milliseconds first, since a day fraction is seldom exact: a second 59 held
    // as 58.9999999 would otherwise be cut to 58 and missed.
    const qint64 milliseconds = std::llround(time * 86400000.0);
    return milliseconds / 1000 % 60 == 59 ? time + secondOfDay : time;
}

void ReadEntryFromNavQuery(const TNavRow& row, TviewerDataCalendarEntry& entry) {
    const TDateTime day = std::floor(row.Date(2));
    entry.from = day + row.TimeOfDay(3);
    entry.till = day + row.TimeOfDay(4);
    // An end before the start lies on the next day: 22:00 to 06:00 runs until 06:00 of the day
    // after. This comes before the rounding of the end, so that the comparison uses the times as
    // read. Equal times are not extended by a day.
    if (entry.till < entry.from)
        entry.till += 1;
    entry.till = NavEndOfInterval(entry.till);
    entry.leistungsgrad = row.Number(5);
    entry.leistungsgradSet = true;
    entry.Capacity = NavUnits(row.Number(6));
    entry.aktiv = true;
}

void AddBuiltInNavOrderStatuses(TNavReadContext& context) {
    struct TBuiltIn {
        const char* key;
        const char* name;
        const char* shortName;
        TColor color;
    };
    static constexpr TBuiltIn statuses[] = {
        {"0", "Simulierter FA", "Sim", TColor(0x000080)},
        {"1", "Geplanter FA", "Plan", TColor(0x0000FF)},
        {"2", "Fest geplanter FA", "Fest", TColor(0x00FFFF)},
        {"3", "Freigegebener FA", "Frei", TColor(0x008000)},
    };
    // The texts are translated when the statuses are added, so they stay in the language that was
    // active at that moment.
    for (const TBuiltIn& status : statuses)
        context.data.Auftragsstati->AddStatus(
            QString::fromLatin1(status.key), Translate(QString::fromUtf8(status.name)),
            Translate(QString::fromUtf8(status.shortName)), status.color);
}

std::unique_ptr<TNavRowHandler> NavShiftPlanRows(TNavReadContext& context) {
    return std::make_unique<TShiftPlanRows>(context);
}
std::unique_ptr<TNavRowHandler> NavHolidayRows(TNavReadContext& context) {
    return std::make_unique<THolidayRows>(context);
}
std::unique_ptr<TNavRowHandler> NavDepartmentRows(TNavReadContext& context) {
    return std::make_unique<TEachRow>(context, ReadDepartment, *context.data.Abteilungen);
}
// The variable behind hasGroupColumn is written while the statement is read, so it has to live as
// long as the handler and holds its answer only after Begin.
std::unique_ptr<TNavRowHandler> NavWorkCenterRows(TNavReadContext& context, bool& hasGroupColumn) {
    return std::make_unique<TWorkCenterRows>(context, hasGroupColumn);
}
// The work centres must already be in the list when this handler ends, as that is when the links
// are resolved.
std::unique_ptr<TNavRowHandler> NavMachineCenterRows(TNavReadContext& context) {
    return std::make_unique<TMachineCenterRows>(context);
}
// With a null pointer for only, the end of the statement applies the entries of all resources,
// including those that got no row.
std::unique_ptr<TNavRowHandler> ReadNavCalendarEntries(TNavReadContext& context,
                                                       TviewerDataRessource* only) {
    return std::make_unique<TCalendarEntryRows>(context, only);
}
std::unique_ptr<TNavRowHandler> NavCustomerRows(TNavReadContext& context) {
    return std::make_unique<TEachRow>(context, ReadCustomer, *context.data.Kunden);
}
std::unique_ptr<TNavRowHandler> NavSetupCodeRows(TNavReadContext& context) {
    return std::make_unique<TEachRow>(context, ReadSetupCode, *context.data.Pakete);
}
std::unique_ptr<TNavRowHandler> NavItemCategoryRows(TNavReadContext& context) {
    return std::make_unique<TEachRow>(context, ReadItemCategory, *context.data.ArtikelAbteilungen);
}
// Item categories have to be complete before the first row, because an item whose category is not
// found stays without one.
std::unique_ptr<TNavRowHandler> NavItemRows(TNavReadContext& context) {
    return std::make_unique<TEachRow>(context, ReadItemRow, *context.data.Artikel);
}
std::unique_ptr<TNavRowHandler> NavOrderStatusRows(TNavReadContext& context) {
    return std::make_unique<TEachRow>(context, ReadOrderStatus, *context.data.Auftragsstati);
}
std::unique_ptr<TNavRowHandler> NavMachineStateRows(TNavReadContext& context) {
    return std::make_unique<TEachRow>(context, ReadMachineState, *context.data.MDEflags);
}
