// The setup time of an operation after a predecessor: summed from the setup matrices over the
// setup properties both share, or, when the hood of the form combination changes, the setup
// time of the hood itself.
#include "data/base/dataRoutines.h"
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/resource/dataResource.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"

#include <QMultiHash>
#include <algorithm>
#include <optional>

namespace {

// What the matrix lookups return when they know nothing about a change.
constexpr double NoMatrixTime = -1;

double DefaultSetupTime(const TConfigValues& settings) {
    return settings.simSetupOptMatrixDefaultMinutes / 1440.0;
}

QString FirstFormPart(const QString& formcombination) {
    const QStringList parts = SplitToArray(formcombination, QStringLiteral("/"));
    return parts.isEmpty() ? QString() : parts.first();
}

bool IsHood(const QString& formPart) {
    return formPart.startsWith(u'H');
}

// Whether following the previous combination means a change of form, which the setup
// matrices do not describe. Without a previous combination the form always changes.
bool FormChanges(const QString& ownFormcombination, const QString& prevFormcombination) {
    if (ownFormcombination.isEmpty())
        return false;
    if (prevFormcombination.isEmpty())
        return true;
    const QString ownFirst = FirstFormPart(ownFormcombination);
    const QString prevFirst = FirstFormPart(prevFormcombination);
    return IsHood(ownFirst) && !prevFirst.isEmpty() &&
           StripLastWord(ownFirst) != StripLastWord(prevFirst);
}

// The setup time of the hood that the combination's first part names: the Ruestzeit of the
// hood's resource, the default when that is not positive; nothing when the first part is no
// hood or the hood has no resource.
std::optional<double> HoodSetupTime(TviewerData* data, const QString& formcombination,
                                    const TConfigValues& settings) {
    const QString firstPart = FirstFormPart(formcombination);
    if (!data || !IsHood(firstPart))
        return std::nullopt;
    const QString key = NavResourceKey(TNavResourceKind::nrkWorkCenter, StripLastWord(firstPart),
                                       settings.navisionIDsep);
    const TviewerDataRessource* hood = data->Ressourcen->GetItemByOrigID(key);
    if (!hood)
        return std::nullopt;
    return hood->Ruestzeit > 0 ? hood->Ruestzeit : DefaultSetupTime(settings);
}

QString SetupValueName(const TviewerDataSetupValue& value) {
    return value.SetupValue ? value.SetupValue->originalID : QString();
}

// The resource's own setup time for the property, the default without one.
double ResourceSetupTime(const TviewerDataRessource* resource, const TviewerDataGeneric* property,
                         const TConfigValues& settings) {
    if (resource) {
        const auto& times = resource->setupTimeList;
        const auto found =
            std::find_if(times.begin(), times.end(), [property](const TviewerDataSetupTime* time) {
                return time->SetupProperty == property;
            });
        if (found != times.end())
            return (*found)->t_r;
    }
    return DefaultSetupTime(settings);
}

// The setup time of the change from prev to own (values of the same property): the
// resource's matrices, then the plant's, then none for an unchanged value, then the
// resource's setup time for the property.
double PairSetupTime(const TviewerDataRessource* resource, const TviewerData* data,
                     const TviewerDataSetupValue& prev, const TviewerDataSetupValue& own,
                     const TConfigValues& settings) {
    const QString property = own.SetupProperty->originalID;
    const QString from = SetupValueName(prev);
    const QString to = SetupValueName(own);
    double time = NoMatrixTime;
    if (resource && !resource->setupMatrices.IsEmpty())
        time = resource->setupMatrices.GetSetupTimeForValue(property, from, to, NoMatrixTime);
    if (time == NoMatrixTime && data && data->Ruestmatrizen)
        time = data->Ruestmatrizen->GetSetupTimeForValue(property, from, to, NoMatrixTime);
    if (time != NoMatrixTime)
        return time;
    if (own.SetupValue == prev.SetupValue)
        return 0;
    return ResourceSetupTime(resource, own.SetupProperty, settings);
}

} // namespace

double TviewerDataAG::CalcSetupTimeByMatrix(const TviewerDataAG* aPrevAG,
                                            const TConfigValues& settings) {
    if (!aPrevAG)
        return CalcSetupTimeByMatrix(nullptr, QString(), settings);
    return CalcSetupTimeByMatrix(&aPrevAG->SetupValueList(),
                                 aPrevAG->Seldom().activeFormcombination, settings);
}

double TviewerDataAG::CalcSetupTimeByMatrix(const TviewerDataSetupValueList* aPrevValueList,
                                            const QString& aPrevFormcombination,
                                            const TConfigValues& settings) {
    TviewerDataRessource* resource = MainResource();
    const bool store = !resource || !resource->UseSetupMatrixForOptOnly;
    const auto storeSetupTime = [this, store](double setupTime) {
        if (!store)
            return;
        if (t_r_original == 0)
            t_r_original = t_r;
        t_r = setupTime;
    };

    if (!aPrevValueList || FormChanges(Seldom().activeFormcombination, aPrevFormcombination)) {
        const std::optional<double> hoodTime =
            HoodSetupTime(OwnerData(), Seldom().activeFormcombination, settings);
        if (!hoodTime)
            return t_r;
        storeSetupTime(*hoodTime);
        return *hoodTime;
    }

    // The previous values by property, so that pairing stays linear in the values.
    QMultiHash<const TviewerDataGeneric*, const TviewerDataSetupValue*> prevByProperty;
    for (const TviewerDataSetupValue* prev : *aPrevValueList)
        if (prev->SetupProperty)
            prevByProperty.insert(prev->SetupProperty, prev);
    const TviewerData* data = OwnerData();
    double sum = 0;
    for (const TviewerDataSetupValue* own : SetupValueList()) {
        if (!own->SetupProperty)
            continue;
        const auto [first, last] = prevByProperty.equal_range(own->SetupProperty);
        for (auto prev = first; prev != last; ++prev)
            sum += PairSetupTime(resource, data, **prev, *own, settings);
    }
    storeSetupTime(sum);
    return sum;
}
