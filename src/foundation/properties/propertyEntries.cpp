/*
 * Builds the list of properties a user can pick from and translates between its entries and export
 * columns. BuildPropertyEntries walks the catalogues, leaves out what the configuration hides and
 * appends the user-defined properties, whose number and names come from the data hooks and the
 * highest index seen in column specifications. An entry is identified by ordinal, kind and user
 * index (-1 for built-in). ColumnProp reads that triple from a column, FindPropertyEntry locates
 * it in a list, and NewExportColumn makes a column from it. UnhideProperty changes only the
 * configuration, so a list built earlier must be built again to show the property.
 */
#include "foundation/properties/propertyEntries.h"

#include "foundation/properties/columnSpec.h"
#include "foundation/properties/propertySettings.h"
#include "foundation/text/translate.h"

#include <algorithm>

namespace {

// The built-in entries of one catalogue in ordinal order, the user-defined value excluded.
template <class Property, std::size_t count>
void AppendCatalogue(TviewerPropertyEntries& entries, TviewerPropType kind,
                     const TEnumSet<Property, count>& hidden, const TMaxUserIndex& highest) {
    // Stops one short of the count, because the last value is the user-defined one: of the 26
    // resource values, ordinals 0 to 24 are visited and 25 is left to
    // AddAdditionalPropertyEntries.
    for (int ordinal = 0; ordinal + 1 < int(enumCount<Property>); ++ordinal) {
        const auto property = static_cast<Property>(ordinal);
        if (!hidden.Contains(property))
            entries.push_back({PropertyCaption(EnumName(property), false), {ordinal, kind, -1}});
    }
    AddAdditionalPropertyEntries(entries, kind, highest.Value());
}

// The user-defined entries of one kind share this ordinal and differ only in their index.
int UserDefinedOrdinal(TviewerPropType kind) {
    switch (kind) {
    case TviewerPropType::ptAG:
        return int(TviewerExportPropertyAG::vepAGuserDefined);
    case TviewerPropType::ptOrder:
        return int(TviewerExportPropertyOrder::vepOrderUserDefined);
    case TviewerPropType::ptResource:
        return int(TviewerExportPropertyResource::vepResUserDefined);
    case TviewerPropType::ptFilterGeneric:
        break;
    }
    return int(TviewerFilterProperty::vfpUserDefined);
}

template <class Property, std::size_t count>
bool Unhide(TEnumSet<Property, count>& hidden, int propOrd) {
    const auto property = static_cast<Property>(propOrd);
    // The range test must come before Contains: the cast narrows to 8 bits, so 256 would arrive as
    // ordinal 0 and unhide the wrong property. Negative ordinals are turned away by
    // UnhideProperty.
    if (propOrd >= int(count) || !hidden.Contains(property))
        return false;
    hidden.Exclude(property);
    return true;
}

template <class Property, TviewerPropType kind>
int ColumnOrdinal(const TviewerExportColGeneric& column) {
    // The cast is unchecked, so Property and kind must match the column's real class; ColumnProp
    // picks them by PropType().
    return int(static_cast<const TviewerExportColOf<Property, kind>&>(column).columnProperty);
}

template <class Column, class EmbedColumn, class Property>
std::unique_ptr<TviewerExportColFile> NewColumnOf(int propOrd, bool embedInfo) {
    std::unique_ptr<Column> column;
    if (embedInfo)
        column = std::make_unique<EmbedColumn>();
    else
        column = std::make_unique<Column>();
    column->columnProperty = static_cast<Property>(propOrd);
    return column;
}

} // namespace

// Operations bring the order and resource properties along, whereas orders or resources alone
// bring just their own. The kinds stay in the sequence operation, order, resource, each followed
// by its user-defined entries.
TviewerPropertyEntries BuildPropertyEntries(TviewerPropertyOffer offer,
                                            const TviewerConfigProperties& properties) {
    TviewerPropertyEntries entries;
    if (offer.operations)
        AppendCatalogue(entries, TviewerPropType::ptAG, properties.ignorePropOperations,
                        maxUserIndexAG);
    if (offer.operations || offer.orders)
        AppendCatalogue(entries, TviewerPropType::ptOrder, properties.ignorePropOrders,
                        maxUserIndexOrder);
    if (offer.operations || offer.resources)
        AppendCatalogue(entries, TviewerPropType::ptResource, properties.ignorePropRes,
                        maxUserIndexRes);
    return entries;
}

// In the default case, which an unset hook also means, only indexes already used by column
// specifications count. Otherwise the larger number wins: with 3 properties in the data and a
// highest index of 4, five entries appear, and the name hook is asked for indexes 0 to 4.
void AddAdditionalPropertyEntries(TviewerPropertyEntries& entries, TviewerPropType kind,
                                  int highestIndex) {
    const bool defaultCase = !OnIsAdditionalPropertyDefault || OnIsAdditionalPropertyDefault(kind);
    int count = OnGetAdditionalPropertyCount ? OnGetAdditionalPropertyCount(kind) : 0;
    count = std::max(count, highestIndex + 1);
    if (defaultCase)
        count = highestIndex + 1;
    const bool numbered = defaultCase || !OnGetAdditionalPropertyName;
    const QString word = Translate("Zusatzeigenschaft");
    // A negative count, possible with a highestIndex below -1, would turn into a huge size_t
    // without the max.
    entries.reserve(entries.size() + std::size_t(std::max(count, 0)));
    // Indexes start at 0 but the numbered captions at 1, so index 0 reads "Zusatzeigenschaft 1"
    // before translation.
    for (int index = 0; index < count; ++index)
        entries.push_back({numbered ? word + u' ' + QString::number(index + 1)
                                    : OnGetAdditionalPropertyName(kind, index),
                           {UserDefinedOrdinal(kind), kind, index}});
}

int FindPropertyEntry(const TviewerPropertyEntries& entries, int propOrd, TviewerPropType kind,
                      int userIndex) {
    // No property chosen selects the first position, even if the list is empty; -1 is kept for a
    // property the list lacks, such as a hidden one.
    if (propOrd < 0)
        return 0;
    const auto found = std::ranges::find_if(entries, [&](const TviewerPropertyEntry& entry) {
        // A built-in entry matches whatever userIndex is passed; a user-defined one needs the same
        // index.
        return entry.prop.propOrd == propOrd && entry.prop.propType == kind &&
               (entry.prop.propUserIdx == -1 || entry.prop.propUserIdx == userIndex);
    });
    return found == entries.end() ? -1 : int(found - entries.begin());
}

// True only if the property was hidden and has now been taken out of the set, so the caller can
// tell whether anything changed.
bool UnhideProperty(TviewerConfigProperties& properties, int propOrd, TviewerPropType kind,
                    bool isFilter) {
    if (propOrd < 0)
        return false;
    if (isFilter)
        return kind == TviewerPropType::ptFilterGeneric &&
               Unhide(properties.ignorePropFilter, propOrd);
    switch (kind) {
    case TviewerPropType::ptAG:
        return Unhide(properties.ignorePropOperations, propOrd);
    case TviewerPropType::ptOrder:
        return Unhide(properties.ignorePropOrders, propOrd);
    case TviewerPropType::ptResource:
        return Unhide(properties.ignorePropRes, propOrd);
    case TviewerPropType::ptFilterGeneric:
        break;
    }
    return false;
}

std::optional<TColor> PropertyEntryColor(const TviewerComboProp& prop,
                                         const TviewerConfigProperties& properties) {
    TviewerPropType kind = prop.propType;
    if (kind == TviewerPropType::ptFilterGeneric) {
        if (prop.propOrd < 0)
            return std::nullopt;
        // Clamped before the 8-bit cast, since 300 would otherwise wrap to 44 and take the colour
        // of another property's group.
        kind = FilterPropertyGroup(static_cast<TviewerFilterProperty>(
            std::min(prop.propOrd, int(TviewerFilterProperty::vfpUserDefined))));
    }
    switch (kind) {
    case TviewerPropType::ptAG:
        return properties.colorOperations;
    case TviewerPropType::ptOrder:
        return properties.colorOrders;
    case TviewerPropType::ptResource:
        return properties.colorRes;
    case TviewerPropType::ptFilterGeneric:
        break;
    }
    return std::nullopt;
}

// A userIndex of 0 or more decides alone; propOrd is then ignored.
TviewerExportLineType ExportLineTypeOf(TviewerPropType kind, int propOrd, int userIndex) {
    if (userIndex >= 0)
        return AdditionalPropertyLineType(kind, userIndex);
    return BuiltInLineType(kind, propOrd);
}

TviewerExportLineType AdditionalPropertyLineType(TviewerPropType kind, int userIndex) {
    if (!OnGetAdditionalPropertyType)
        return TviewerExportLineType::veltGeneric;
    switch (OnGetAdditionalPropertyType(kind, userIndex)) {
    case TviewerAdditionalPropertyType::vapTimestamp:
        return TviewerExportLineType::veltTime;
    case TviewerAdditionalPropertyType::vapDuration:
        return TviewerExportLineType::veltDuration;
    // Strings, numbers and booleans have no display mode of their own here.
    default:
        return TviewerExportLineType::veltGeneric;
    }
}

TviewerComboProp ColumnProp(const TviewerExportColGeneric& column) {
    int propOrd = -1;
    switch (column.PropType()) {
    case TviewerPropType::ptAG:
        propOrd = ColumnOrdinal<TviewerExportPropertyAG, TviewerPropType::ptAG>(column);
        break;
    case TviewerPropType::ptOrder:
        propOrd = ColumnOrdinal<TviewerExportPropertyOrder, TviewerPropType::ptOrder>(column);
        break;
    case TviewerPropType::ptResource:
        propOrd = ColumnOrdinal<TviewerExportPropertyResource, TviewerPropType::ptResource>(column);
        break;
    // Columns of this kind keep the ordinal -1, which FindPropertyEntry answers with the first
    // position.
    case TviewerPropType::ptFilterGeneric:
        break;
    }
    return {propOrd, column.PropType(), column.userDefinedIndex};
}

// The caller owns the result and must expect null for a filter property, which has no column class
// here.
std::unique_ptr<TviewerExportColFile> NewExportColumn(const TviewerComboProp& prop,
                                                      bool embedInfo) {
    std::unique_ptr<TviewerExportColFile> column;
    switch (prop.propType) {
    case TviewerPropType::ptAG:
        column = NewColumnOf<TviewerExportColAG, TviewerEmbedInfoAG, TviewerExportPropertyAG>(
            prop.propOrd, embedInfo);
        break;
    case TviewerPropType::ptOrder:
        column =
            NewColumnOf<TviewerExportColOrder, TviewerEmbedInfoOrder, TviewerExportPropertyOrder>(
                prop.propOrd, embedInfo);
        break;
    case TviewerPropType::ptResource:
        column = NewColumnOf<TviewerExportColResource, TviewerEmbedInfoResource,
                             TviewerExportPropertyResource>(prop.propOrd, embedInfo);
        break;
    case TviewerPropType::ptFilterGeneric:
        return nullptr;
    }
    // Set for built-in properties too, where it carries -1, so that ColumnProp returns the same
    // user index.
    column->userDefinedIndex = prop.propUserIdx;
    return column;
}
