#pragma once
// The entries a property selection list offers: which properties of which catalogues, in which
// order, with which captions and colours, hidden properties left out and the user-defined
// properties of the loaded data added. Widget-free, so that the editors' lists are the same for
// every window and can be checked without a display.

#include "foundation/colors.h"
#include "foundation/defaultedComparison.h"
#include "foundation/properties/propertyCatalogue.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class TviewerConfigProperties;
class TviewerExportColFile;
class TviewerExportColGeneric;

// The property an entry stands for: the ordinal in its catalogue, the catalogue, and for a
// user-defined property its index (-1 otherwise).
struct TviewerComboProp {
    int propOrd = -1;
    TviewerPropType propType = TviewerPropType::ptAG;
    int propUserIdx = -1;
    friend bool operator==(const TviewerComboProp&,
                           const TviewerComboProp&) VIEWER_DEFAULTED_COMPARISON;
};

struct TviewerPropertyEntry {
    QString caption;
    TviewerComboProp prop;
};
using TviewerPropertyEntries = std::vector<TviewerPropertyEntry>;

// The catalogues a list offers. Operation properties bring the order and resource ones with
// them, always in the order operations, orders, resources.
struct TviewerPropertyOffer {
    bool operations = false;
    bool orders = false;
    bool resources = false;
    friend bool operator==(const TviewerPropertyOffer&,
                           const TviewerPropertyOffer&) VIEWER_DEFAULTED_COMPARISON;
};
inline constexpr TviewerPropertyOffer offerOperations{.operations = true};
inline constexpr TviewerPropertyOffer offerOrders{.orders = true};
inline constexpr TviewerPropertyOffer offerResources{.resources = true};

// Every built-in property of the offered catalogues that `properties` does not hide, each
// catalogue followed by its user-defined entries (AddAdditionalPropertyEntries with the highest
// user index read so far). O(entries).
TviewerPropertyEntries BuildPropertyEntries(TviewerPropertyOffer offer,
                                            const TviewerConfigProperties& properties);

// Appends the user-defined entries of one kind. While the data set names none (its hook unset or
// reporting the default case) they are "Zusatzeigenschaft 1" up to the highest index read; else
// as many as the data set counts, at least highestIndex + 1, named by the data set.
void AddAdditionalPropertyEntries(TviewerPropertyEntries& entries, TviewerPropType kind,
                                  int highestIndex);

// Position of the entry for the property: the first of the same ordinal and catalogue whose
// user index is -1 or `userIndex`; 0 for an ordinal below 0 (the first entry), -1 when none.
int FindPropertyEntry(const TviewerPropertyEntries& entries, int propOrd, TviewerPropType kind,
                      int userIndex);

// Takes the property out of its hidden set (in memory only), so that a line made for it can
// show it: for a filter line only filter properties count, for others the three export
// catalogues. True when it was hidden.
bool UnhideProperty(TviewerConfigProperties& properties, int propOrd, TviewerPropType kind,
                    bool isFilter);

// The text colour of an entry by its catalogue; filter properties by the group of their
// ordinal. None: the list's normal text colour.
std::optional<TColor> PropertyEntryColor(const TviewerComboProp& prop,
                                         const TviewerConfigProperties& properties);

// What an editor line shows besides the property: a time mode, a duration mode or nothing.
// Built-in properties by the catalogue's table; a user-defined one (userIndex >= 0) by its
// type in the loaded data (AdditionalPropertyLineType).
TviewerExportLineType ExportLineTypeOf(TviewerPropType kind, int propOrd, int userIndex);
// The kind of value of a built-in property: the kind column of its catalogue's table
// (propertyCatalogue.cpp); generic for the user-defined value, for ordinals beyond the
// catalogue and for filter properties.
TviewerExportLineType BuiltInLineType(TviewerPropType kind, int propOrd);
// A timestamp gives a time line, a duration a duration line; anything else, or no type hook,
// a generic line.
TviewerExportLineType AdditionalPropertyLineType(TviewerPropType kind, int userIndex);

// The property a column shows, as an entry of a selection list.
TviewerComboProp ColumnProp(const TviewerExportColGeneric& column);
// A new column of an export file, or with `embedInfo` of an information area, for the property
// of the entry, with its class defaults otherwise; nullptr for a filter property.
std::unique_ptr<TviewerExportColFile> NewExportColumn(const TviewerComboProp& prop, bool embedInfo);
