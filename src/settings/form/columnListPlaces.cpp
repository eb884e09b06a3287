/*
 * Ties the settings file's list keys to the column lists in TConfig. The lists differ in class, so
 * each table row is made by Place from a pointer to a TConfig member, which yields functions of
 * one common signature for reading, assigning and creating that list. FindColumnListPlace searches
 * the table by key, and columnListConverter uses the row it finds to fill an editor or copy its
 * texts back.
 */
#include "settings/form/columnListPlaces.h"

#include "foundation/exceptions.h"
#include "foundation/print/printMBLconfig.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/settings/config.h"

#include <QStringList>

namespace {

using enum TviewerColumnEditorKind;

// The class of the list behind the member. The member has to be a smart pointer, or another type
// with element_type.
template <auto member>
using ListType =
    typename std::remove_cvref_t<decltype(std::declval<TConfig&>().*member)>::element_type;

// One function is generated per member, so its address can stand in the table without carrying the
// member along. The member's pointer must not be null.
template <auto member> QStringList TextsOf(const TConfig& config) {
    return ElementTexts(*(config.*member));
}

// Refills the list object in place instead of replacing it, so pointers to the list itself stay
// valid.
template <auto member> void AssignTo(TConfig& config, const QStringList& texts) {
    AssignElementTexts(*(config.*member), texts);
}

// The test has to be if constexpr: a print layout is no TviewerColumnSpecList, and the first
// return would not compile for it.
template <auto member> std::unique_ptr<TviewerColumnSpecList> NewListOf() {
    if constexpr (std::is_base_of_v<TviewerColumnSpecList, ListType<member>>)
        return std::make_unique<ListType<member>>();
    else
        return nullptr;
}

// Makes one table row whose three functions all act on the same member. The key is given
// separately because it does not follow from the member's name: "infoInfo" belongs to infoInfos,
// but "orderAGInfos" to orderAGInfos.
template <auto member>
constexpr TviewerColumnListPlace Place(QStringView key, TviewerColumnEditorKind editor,
                                       bool useHeadline = false, bool useWidth = false,
                                       bool embedInfo = false) {
    return {key,       editor,           useHeadline,       useWidth,
            embedInfo, &TextsOf<member>, &AssignTo<member>, &NewListOf<member>};
}

// In the order the window copies them back on "OK".
const TviewerColumnListPlace places[] = {
    Place<&TConfig::orderTitleElems>(u"orderTitleElem", orderTitle, false, false, false),
    Place<&TConfig::orderAGInfos>(u"orderAGInfos", exportAG, false, false, true),
    Place<&TConfig::resourceTitleElems>(u"resourceTitleElem", resourceTitle, false, false, false),
    Place<&TConfig::simOrderColumns>(u"simOrderColumn", simulation, false, false, false),
    Place<&TConfig::resourceEmbedAGInfos>(u"resourceEmbedAGInfo", exportAG, false, true, true),
    Place<&TConfig::resourceAllocTableInfos>(u"resourceAllocTableInfo", exportAG, true, true, true),
    Place<&TConfig::infoInfos>(u"infoInfo", exportAG, true, true, true),
    Place<&TConfig::projectsAGinfos>(u"projectsAGinfo", exportAG, false, true, true),
    Place<&TConfig::exportAG>(u"exportAGCol", exportAG, true, false, false),
    Place<&TConfig::exportAGC>(u"exportAGCCol", exportAG, false, false, false),
    Place<&TConfig::exportAU>(u"exportAUCol", exportOrder, true, false, false),
    Place<&TConfig::exportAUC>(u"exportAUCCol", exportOrder, false, false, false),
    Place<&TConfig::exportBA>(u"exportBACol", exportOrder, true, false, false),
    Place<&TConfig::exportSales>(u"exportSalesCol", exportOrder, true, false, false),
    Place<&TConfig::exportItems>(u"exportItemsCol", exportAG, true, false, false),
    Place<&TConfig::exportFreeAG>(u"exportFreeAGField", exportAG, true, false, false),
    Place<&TConfig::exportFreeOrder>(u"exportFreeOrderField", exportOrder, true, false, false),
    Place<&TConfig::printMBL>(u"printMBLcolumn", print),
    Place<&TConfig::printOrder>(u"printOrderColumn", print),
};

// For callers that need a place: an unknown key is an error here, while FindColumnListPlace
// reports it with nullptr.
const TviewerColumnListPlace& PlaceOf(QStringView key) {
    if (const TviewerColumnListPlace* place = FindColumnListPlace(key))
        return *place;
    throw EInvalidOperation(QStringLiteral("No column-list editor for %1").arg(key));
}

} // namespace

// The key must match exactly, including upper and lower case. The result points into the static
// table, so it may be kept.
const TviewerColumnListPlace* FindColumnListPlace(QStringView key) {
    for (const TviewerColumnListPlace& place : places)
        if (place.key == key)
            return &place;
    return nullptr;
}

// One converter serves all the lists, since the key passed in selects the row. Filling "infoInfo",
// for example, writes out each element of TConfig::infoInfos as one text.
const TviewerSettingConverter columnListConverter = {
    .fill = [](const TConfig& config,
               QStringView key) { return QVariant(PlaceOf(key).texts(config)); },
    .copyBack = [](TConfig& config, QStringView key,
                   const QVariant& value) { PlaceOf(key).assign(config, value.toStringList()); }};
