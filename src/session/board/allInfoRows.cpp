/*
 * Builds the caption and value rows for operations, orders or other processes, and resources, and
 * writes edited values back. One template walks a property catalogue and then appends the entity's
 * user-defined properties; each row stores a property ordinal, an index and a pointer to its
 * entity. These three are enough for ReadInfoRowValue and WriteInfoRowValue, which take the
 * entity's type from the variant and set up the matching export column. The rows own no entity, so
 * they may be used only while their entities live.
 */
#include "session/board/allInfoRows.h"

#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/properties/propertySettings.h"
#include "foundation/text/translate.h"

namespace {

// A column in the readable formats of the window.
template <class Column>
void SetInfoColumn(Column& column, int property, int userDefinedIndex,
                   const TviewerAllInfoSettings& settings) {
    // The cast goes to whatever enumeration this column type uses, so one helper serves all three
    // catalogues. The caller has to pair the ordinal with the right column type, since a plain int
    // carries no check.
    column.columnProperty = static_cast<decltype(column.columnProperty)>(property);
    column.userDefinedIndex = userDefinedIndex;
    column.timeMode = TviewerExportTimeMode::vetmReadableString;
    column.durationMode = settings.propertyFormat.standardDurationUnit;
    column.booleanMode = TviewerExportBooleanMode::vebmYesNo;
}

// The kind decides the row's colour in AllInfoRowColor. Any catalogue other than those of
// operations and orders counts as a resource, so a further catalogue would need a branch of its
// own.
template <class Property> constexpr TviewerPropType KindOf() {
    if constexpr (std::is_same_v<Property, TviewerExportPropertyAG>)
        return TviewerPropType::ptAG;
    else if constexpr (std::is_same_v<Property, TviewerExportPropertyOrder>)
        return TviewerPropType::ptOrder;
    else
        return TviewerPropType::ptResource;
}

// One row per user-defined property value of the entity, captioned with the property's name.
template <class Property, class Entity>
void AddAdditionalToAllInfos(QList<TviewerAllInfoRow>& rows, Entity& entity,
                             TviewerAllInfoGroup group, const TviewerAllInfoSettings& settings) {
    // The user-defined value has to be the last enumerator: with 40 enumerators its ordinal is 39.
    // All rows made here carry that ordinal and are told apart by their index.
    constexpr int userDefined = int(enumCount<Property>) - 1;
    for (int i = 0; i < entity.additionalProperty().size(); ++i) {
        TviewerAllInfoRow row{group,  KindOf<Property>(), entity.GetAdditionalPropertyName(i),
                              {},     userDefined,        i,
                              &entity};
        // The value is read last because the lookup goes by the entity, property and index already
        // set in the row. A later refresh uses the same function and so formats the value the same
        // way.
        row.value = ReadInfoRowValue(row, settings);
        rows.append(row);
    }
}

// Every catalogue property but the user-defined value and the ignored ones, then one row per
// user-defined property of the entity.
template <class Property, class Column, class Entity, class Ignored>
QList<TviewerAllInfoRow> CatalogueRows(Entity& entity, TviewerAllInfoGroup group,
                                       const Ignored& ignored, bool neutralCaptions,
                                       const TviewerAllInfoSettings& settings) {
    QList<TviewerAllInfoRow> rows;
    constexpr int userDefined = int(enumCount<Property>) - 1;
    // Stops short of the user-defined value: with 40 enumerators it visits 0 to 38. Each number is
    // cast back to the enumeration, which therefore has to run from 0 without gaps.
    for (int p = 0; p < userDefined; ++p) {
        if (ignored.Contains(Property(p)))
            continue;
        TviewerAllInfoRow row{group,
                              KindOf<Property>(),
                              PropertyCaption(EnumName(Property(p)), neutralCaptions),
                              {},
                              p,
                              -1,
                              &entity};
        row.value = ReadInfoRowValue(row, settings);
        rows.append(row);
    }
    // The ignored set is not consulted for these rows; they appear whatever it contains.
    AddAdditionalToAllInfos<Property>(rows, entity, group, settings);
    return rows;
}

// The index alone selects the call: 0 and above reads a user-defined value, -1 a catalogue
// property. The ordinal is copied into the column in both cases but takes no part in the choice.
template <class Column, class Entity>
QString ExportOf(const Entity& entity, const TviewerAllInfoRow& row,
                 const TviewerAllInfoSettings& settings) {
    Column column;
    SetInfoColumn(column, row.property, row.userDefinedIndex, settings);
    return row.userDefinedIndex >= 0
               ? entity.ExportAdditionalProperty(column, settings.propertyFormat)
               : entity.ExportProperty(column, settings.propertyFormat);
}

} // namespace

QList<TviewerAllInfoRow> AddAGtoAllInfos(TviewerDataAG& ag, TviewerAllInfoGroup group,
                                         const TviewerAllInfoSettings& settings) {
    return CatalogueRows<TviewerExportPropertyAG, TviewerExportColAG>(
        ag, group, settings.ignoreOperations, false, settings);
}

QList<TviewerAllInfoRow> AddOrderToAllInfos(TviewerDataProzessKeinAG& process,
                                            TviewerAllInfoGroup group,
                                            const TviewerAllInfoSettings& settings) {
    const bool neutral = !process.IsProductionOrder() && !process.IsCustomerOrderLine();
    QList<TviewerAllInfoRow> rows =
        CatalogueRows<TviewerExportPropertyOrder, TviewerExportColOrder>(
            process, group, settings.ignoreOrders, neutral, settings);
    // Works on the finished list, so empty user-defined rows go as well as empty catalogue rows.
    // Production orders, the only processes WriteInfoRowValue changes, keep theirs, so a property
    // without a value still has a row to edit.
    if (!process.IsProductionOrder())
        rows.removeIf([](const TviewerAllInfoRow& row) { return row.value.isEmpty(); });
    return rows;
}

QList<TviewerAllInfoRow> AddResToAllInfos(TviewerDataRessource& resource, TviewerAllInfoGroup group,
                                          const TviewerAllInfoSettings& settings) {
    return CatalogueRows<TviewerExportPropertyResource, TviewerExportColResource>(
        resource, group, settings.ignoreResources, false, settings);
}

// The order and the main resource may be missing; their rows are then left out without renumbering
// the others. With groups on, an operation that has a resource but no order yields groups 1 and 3.
QList<TviewerAllInfoRow> OperationOrderResourceInfoRows(TviewerDataAG& ag,
                                                        const TviewerAllInfoSettings& settings) {
    const auto group = [&](TviewerAllInfoGroup g) {
        return settings.useGroups ? g : TviewerAllInfoGroup::none;
    };
    QList<TviewerAllInfoRow> rows =
        AddAGtoAllInfos(ag, group(TviewerAllInfoGroup::operation), settings);
    if (TviewerDataAuftrag* order = ag.Auftrag())
        rows += AddOrderToAllInfos(*order, group(TviewerAllInfoGroup::order), settings);
    if (TviewerDataRessource* resource = ag.MainResource())
        rows += AddResToAllInfos(*resource, group(TviewerAllInfoGroup::resource), settings);
    return rows;
}

// The pointer type held by the variant picks the column type, and every process that is not an
// operation is read through the order column. The pointer must not be null; a default-built row
// holds a null operation pointer, so entity has to be set first.
QString ReadInfoRowValue(const TviewerAllInfoRow& row, const TviewerAllInfoSettings& settings) {
    return std::visit(
        [&](auto* entity) -> QString {
            using Entity = std::remove_pointer_t<decltype(entity)>;
            if constexpr (std::is_same_v<Entity, TviewerDataAG>)
                return ExportOf<TviewerExportColAG>(*entity, row, settings);
            else if constexpr (std::is_same_v<Entity, TviewerDataRessource>)
                return ExportOf<TviewerExportColResource>(*entity, row, settings);
            else
                return ExportOf<TviewerExportColOrder>(*entity, row, settings);
        },
        row.entity);
}

namespace {
// One SetProperty call takes catalogue and user-defined rows alike, with the column carrying both
// ordinal and index, whereas reading has a separate call for each.
template <class Column, class Entity>
void SetPropertyOf(Entity& entity, const TviewerAllInfoRow& row, const QString& value) {
    Column column;
    SetInfoColumn(column, row.property, row.userDefinedIndex, TviewerAllInfoSettings{});
    entity.SetProperty(value, column);
}
} // namespace

// The row's own text stays as it was, so the caller has to read it again to show what the entity
// took. Where AsProductionOrder returns null no branch runs, and the edit is dropped without an
// error.
void WriteInfoRowValue(const TviewerAllInfoRow& row, const QString& value) {
    std::visit(
        [&](auto* entity) {
            using Entity = std::remove_pointer_t<decltype(entity)>;
            if constexpr (std::is_same_v<Entity, TviewerDataAG>)
                SetPropertyOf<TviewerExportColAG>(*entity, row, value);
            else if constexpr (std::is_same_v<Entity, TviewerDataRessource>)
                SetPropertyOf<TviewerExportColResource>(*entity, row, value);
            else if (TviewerDataAuftrag* order = entity->AsProductionOrder())
                SetPropertyOf<TviewerExportColOrder>(*order, row, value);
        },
        row.entity);
}

// Designated initialisers have to follow the order of the struct's fields, so a field moved there
// must move here too. A field added only there would silently keep its default.
TviewerAllInfoSettings AllInfoSettings(const TviewerConfigProperties& properties,
                                       const TviewerPropertyFormat& propertyFormat) {
    return {.useGroups = properties.useGroupsAllInfo,
            .ignoreOperations = properties.ignorePropOperations,
            .ignoreOrders = properties.ignorePropOrders,
            .ignoreResources = properties.ignorePropRes,
            .propertyFormat = propertyFormat,
            .useColors = properties.useColorAllInfo,
            .colorOperations = properties.colorOperations,
            .colorOrders = properties.colorOrders,
            .colorRes = properties.colorRes};
}

TColor AllInfoRowColor(const TviewerAllInfoRow& row, const TviewerAllInfoSettings& settings) {
    if (!settings.useColors)
        return clBlack;
    // Resource rows are coloured through the default branch, as any further kind would be.
    switch (row.kind) {
    case TviewerPropType::ptAG:
        return settings.colorOperations;
    case TviewerPropType::ptOrder:
        return settings.colorOrders;
    default:
        return settings.colorRes;
    }
}
