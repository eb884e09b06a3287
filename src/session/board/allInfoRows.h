#pragma once
// The rows of the all-information window: every property of an operation, an order (or any
// other process shown in the order view) or a resource, with its caption and its value as the
// planner reads it, in the order of the property catalogue and followed by the user-defined
// properties. A row keeps which entity and property it shows, so that the window can write an
// edited value back.

#include "data/propertyFormat.h"
#include "foundation/colors.h"
#include "foundation/properties/propertyCatalogue.h"
#include "foundation/settings/configTypes.h"

#include <QList>
#include <QString>
#include <variant>

class TviewerDataAG;
class TviewerDataAdditionalProperty;
class TviewerDataProzessKeinAG;
class TviewerDataRessource;

// The settings of the window's properties.
struct TviewerAllInfoSettings {
    bool useGroups = true; // operation, order and resource rows in groups of their own
    TviewerExportPropertyAGSet ignoreOperations;
    TviewerExportPropertyOrderSet ignoreOrders;
    TviewerExportPropertyResourceSet ignoreResources;
    // The values as the planner reads them, durations in its standard duration unit.
    TviewerPropertyFormat propertyFormat;
    bool useColors = false; // rows coloured by their entity's kind
    TColor colorOperations = clBlack;
    TColor colorOrders = 0x000075;
    TColor colorRes = clNavy;
};
class TviewerConfigProperties;
// The window's settings from the property settings, the values in the format given.
TviewerAllInfoSettings AllInfoSettings(const TviewerConfigProperties& properties,
                                       const TviewerPropertyFormat& propertyFormat);

// The group of a row: none (0) or the entity kind of an operation's window.
enum class TviewerAllInfoGroup : int { none = 0, operation = 1, order = 2, resource = 3 };

struct TviewerAllInfoRow {
    TviewerAllInfoGroup group = TviewerAllInfoGroup::none;
    TviewerPropType kind = TviewerPropType::ptAG;
    QString caption;
    QString value;
    // The property of the row's catalogue (its ordinal), or the user-defined index.
    int property = 0;
    int userDefinedIndex = -1;
    // The entity the row reads.
    std::variant<TviewerDataAG*, TviewerDataProzessKeinAG*, TviewerDataRessource*> entity;
};

// The rows of every property of an operation, a process or a resource, in the group given.
QList<TviewerAllInfoRow> AddAGtoAllInfos(TviewerDataAG& ag, TviewerAllInfoGroup group,
                                         const TviewerAllInfoSettings& settings);
// A process other than a production order drops the rows without a value and shows the neutral
// start and end captions when it is not a customer order either.
QList<TviewerAllInfoRow> AddOrderToAllInfos(TviewerDataProzessKeinAG& process,
                                            TviewerAllInfoGroup group,
                                            const TviewerAllInfoSettings& settings);
QList<TviewerAllInfoRow> AddResToAllInfos(TviewerDataRessource& resource, TviewerAllInfoGroup group,
                                          const TviewerAllInfoSettings& settings);
// `AddAGOrderResToAllInfos`: the operation, its order and its first machine resource, in groups
// 1 to 3 with the group view, else all in group 0.
QList<TviewerAllInfoRow> OperationOrderResourceInfoRows(TviewerDataAG& ag,
                                                        const TviewerAllInfoSettings& settings);

// The text colour of a row: by its kind while the settings colour the rows (operation and
// order rows in their colours, every other row in the resources'), else black.
TColor AllInfoRowColor(const TviewerAllInfoRow& row, const TviewerAllInfoSettings& settings);

// The value of a row read again from its entity (after an edit the entity may have normalised
// or refused the value).
QString ReadInfoRowValue(const TviewerAllInfoRow& row, const TviewerAllInfoSettings& settings);
// Writes a value into the row's entity through its property; raises the entity's conversion
// error for a text it cannot take. A process other than a production order is read-only.
void WriteInfoRowValue(const TviewerAllInfoRow& row, const QString& value);
