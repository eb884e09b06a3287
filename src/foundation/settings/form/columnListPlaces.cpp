/*
 * Ties each column-list key of the settings file to its editor settings and to the list in TConfig
 * that holds its elements. Place builds one table row per key from a pointer to member, so the
 * row's two function pointers refer to the same field. FindColumnListPlace searches that table,
 * and columnListConverter uses it through PlaceOf to turn a list into element texts and back. The
 * table holds no list itself; both directions work on the one the given TConfig points to.
 */
#include "foundation/settings/form/columnListPlaces.h"

#include "foundation/exceptions.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/settings/config.h"

#include <QStringList>

namespace {

using enum TviewerColumnEditorKind;

// The constness of the config covers the pointer member but not the list behind it, so copyBack
// can change the list through the same accessor that fill reads with. The member must already
// point to a list, as it is dereferenced unchecked.
template <auto member> TviewerColumnSpecList& ListOf(const TConfig& config) {
    return *(config.*member);
}

// The class comes from the member's own pointer type, so a field declared with a derived list
// class yields a new list of that class.
template <auto member> std::unique_ptr<TviewerColumnSpecList> NewListOf() {
    using List =
        typename std::remove_cvref_t<decltype(std::declval<TConfig&>().*member)>::element_type;
    return std::make_unique<List>();
}

template <auto member>
constexpr TviewerColumnListPlace Place(QStringView key, TviewerColumnEditorKind editor,
                                       bool useHeadline, bool useWidth, bool embedInfo) {
    return {key, editor, useHeadline, useWidth, embedInfo, &ListOf<member>, &NewListOf<member>};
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
};

// For callers that need a place: an unknown key raises EInvalidOperation here, where
// FindColumnListPlace returns nullptr.
const TviewerColumnListPlace& PlaceOf(QStringView key) {
    if (const TviewerColumnListPlace* place = FindColumnListPlace(key))
        return *place;
    throw EInvalidOperation(QStringLiteral("No column-list editor for %1").arg(key));
}

} // namespace

const TviewerColumnListPlace* FindColumnListPlace(QStringView key) {
    for (const TviewerColumnListPlace& place : places)
        if (place.key == key)
            return &place;
    return nullptr;
}

const TviewerSettingConverter columnListConverter = {
    .fill =
        [](const TConfig& config, QStringView key) {
            const TviewerColumnSpecList& list = PlaceOf(key).list(config);
            QStringList texts;
            for (int i = 0; i < list.Count(); ++i)
                texts << list.WriteToString(i);
            return QVariant(texts);
        },
    .copyBack =
        [](TConfig& config, QStringView key, const QVariant& value) {
            TviewerColumnSpecList& list = PlaceOf(key).list(config);
            // Emptied first, because AddFromString adds to what is there and the old elements
            // would otherwise stay in front of the new ones. A value holding no texts leaves the
            // list empty.
            list.Clear();
            for (const QString& text : value.toStringList())
                list.AddFromString(text);
        }};
