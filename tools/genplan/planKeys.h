#pragma once
// The ERP's record keys: "(number,database,group)", the record's number within the database
// and group that hold its kind. "(0,0,0)" is the ERP's empty reference, so numbers start at 1.

#include <QString>

struct TGenKeySpace {
    int database;
    int group;
};

namespace genKeys {
inline constexpr TGenKeySpace customer{0, 1};
inline constexpr TGenKeySpace item{2, 1};
inline constexpr TGenKeySpace masterOperation{24, 2};
inline constexpr TGenKeySpace resource{24, 1};
inline constexpr TGenKeySpace tool{25, 1};
inline constexpr TGenKeySpace order{4, 1};
inline constexpr TGenKeySpace operation{4, 2};
inline constexpr TGenKeySpace customerOrderLine{3, 2};
inline constexpr TGenKeySpace purchase{4, 3};
inline constexpr TGenKeySpace transfer{4, 4};
inline constexpr TGenKeySpace toolAllocation{25, 2};
inline constexpr TGenKeySpace department{24, 3};
inline constexpr TGenKeySpace toolGroup{25, 3};
inline constexpr TGenKeySpace package{4, 5};
inline constexpr TGenKeySpace orderState{4, 6};
inline constexpr TGenKeySpace quotation{3, 5};
inline constexpr TGenKeySpace quotationOperation{3, 6};
inline constexpr TGenKeySpace forecastLine{3, 7};
inline constexpr TGenKeySpace productionListRow{4, 7};
inline constexpr TGenKeySpace materialAllocation{4, 8};
} // namespace genKeys

inline QString ErpKey(TGenKeySpace space, int number) {
    return QStringLiteral("(%1,%2,%3)").arg(number).arg(space.database).arg(space.group);
}
