#pragma once
// The property table of the view filter: for each property of the filter catalogue the value
// that a rule tests on an order-like process, a resource or an operation, typed by how the
// rule tests it (text, date, number, flag), and the input its rule line shows.

#include "foundation/dateTime.h"
#include "foundation/properties/propertyCatalogue.h"

#include <QString>
#include <optional>
#include <variant>

class TviewerDataAG;
class TviewerDataAuftragBase;
class TviewerDataRessource;

// The input a rule line shows: a text, a date, a whole number, or only the flag.
enum class TviewerFilterLinetype : quint8 { vflText, vflDate, vflValue, vflNone };

// The kind of input of a built-in property, matching the value its rules test: dates, numbers,
// flags, and text for all others.
TviewerFilterLinetype FilterLineTypeOfProperty(TviewerFilterProperty property);

struct TFilterDate {
    TDateTime value = 0;
};
// The entity lacks what the property reads (customer, item, department, upper resource,
// status, setup package, a day that was never set): the rule is false before inversion.
struct TFilterMissing {};

using TFilterSubject = std::variant<QString, TFilterDate, double, bool, TFilterMissing>;

// The tested value; empty when the property does not apply to the entity: a property of
// another list, or one that only another kind of order has (a production order's batch name
// for a customer-order line). User-defined properties are the rule's own test.
std::optional<TFilterSubject> OrderFilterSubject(TviewerFilterProperty property,
                                                 const TviewerDataAuftragBase& order);
std::optional<TFilterSubject> ResourceFilterSubject(TviewerFilterProperty property,
                                                    const TviewerDataRessource& resource);
std::optional<TFilterSubject> OperationFilterSubject(TviewerFilterProperty property,
                                                     const TviewerDataAG& operation);
