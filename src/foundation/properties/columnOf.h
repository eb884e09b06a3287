#pragma once
// A column specification as a column of one property catalogue.

#include "foundation/properties/columnSpec.h"

template <class Column> struct TColumnCatalogue;
template <class Property, TviewerPropType kind>
struct TColumnCatalogue<TviewerExportColOf<Property, kind>> {
    static constexpr TviewerPropType value = kind;
};

// The column as a column of that catalogue; nullptr when it is of another. Each catalogue has
// one property enumeration, so the column's kind tells its class: the exports ask this for
// every field, where a dynamic_cast would cost a good part of the field.
template <class Column> const Column* ColumnOf(const TviewerExportColGeneric& column) {
    return column.PropType() == TColumnCatalogue<Column>::value
               ? static_cast<const Column*>(&column)
               : nullptr;
}
