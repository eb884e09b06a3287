#pragma once
// The texts of the balloon hints over the planning board: what a bar, a line title, a head cell
// or an empty spot of a chart tells when the mouse rests on it. Pure functions of the plan and
// the settings they are given; the balloon only shows what they return. Dates and numbers are
// written in the German formats the planner reads on screen.

#include "data/propertyFormat.h"
#include "foundation/dateTime.h"
#include "foundation/defaultedComparison.h"

#include <QString>
#include <optional>

class TviewerDataAG;
class TviewerDataAdditionalProperty;
class TviewerDataAuftrag;
class TviewerDataBestellung;
class TviewerDataProzess;
class TviewerDataRessource;
class TviewerDataUmlagerung;
class TviewerExportColGeneric;

// A balloon's bold title and its text (lines separated by "\n").
struct TviewerHint {
    QString title;
    QString text;
    friend bool operator==(const TviewerHint&, const TviewerHint&) VIEWER_DEFAULTED_COMPARISON;
};

// The switches of the settings the hints obey, taken once from the settings by the caller.
struct TviewerHintSettings {
    bool showAdditionalPopup = false;    // user-defined properties of the bar
    bool showComments = false;           // the comment of an operation, order or resource
    bool showDauertaktung = true;        // continuous cycling
    bool showFurtherResources = true;    // the other resources of an operation
    bool simManualOverridesSync = false; // a manual release wins over the automatic one
    bool distributeVolume = false;       // an operation's volume spread over its duration
    bool showOperatingData = false;      // an operating-data source is configured
    bool showByProducts = false;         // an order's by-products over its item cells
    // User-defined values, and the decimals of the figures (decimalPlacesGeneric).
    TviewerPropertyFormat propertyFormat;
};

// "Kommentar" with the comment; none for an empty comment.
std::optional<TviewerHint> CommentHint(const QString& comment);
// "Grund für Kapazitätsabschlag" with the comment of a capacity exception; none when empty.
std::optional<TviewerHint> CapacityExceptionHint(const QString& comment);
// "Zusätzliche Informationen": one "name: value" line per user-defined property that has a
// value, in the property format; none without.
std::optional<TviewerHint> AdditionalPropertyHint(const TviewerDataAdditionalProperty& entity,
                                                  const TviewerPropertyFormat& propertyFormat);
// "AG mit Dauertaktung" for an operation with continuous cycling switched on; none otherwise.
std::optional<TviewerHint> DauertaktungHint(const TviewerDataAG& ag, int decimals);
// The operation's other resources ("Fertigungsmittel des AG" seen from a machine line, "Weitere
// Ressourcen des AG" from a tool line), each as "number / name"; none with one resource.
std::optional<TviewerHint> FurtherResourcesHint(const TviewerDataAG& ag,
                                                const TviewerDataRessource* lineResource);
// "Volumenbasierte Planung" on a volume-based resource: the operation's volume need (per day
// when it is spread over the operation's duration, else in total) against the resource's
// volume offer at `mouseDate`, with 4 decimals and the resource's volume unit; none on other
// resources.
std::optional<TviewerHint> VolumeHint(const TviewerDataAG& ag, const TviewerDataRessource& resource,
                                      TDateTime mouseDate, bool distributeVolume);
// "AG wird bearbeitet" for an operation the shop floor started: since when, since when it is
// interrupted, and by whom; none for an operation not started.
std::optional<TviewerHint> OperatingDataHint(const TviewerDataAG& ag);
// The first hint that applies to an operation's bar: user-defined properties, continuous
// cycling, the comment, the volume (at `mouseDate`), the further resources, the operating
// data; none when nothing applies.
std::optional<TviewerHint> OperationBarHint(const TviewerDataAG& ag,
                                            const TviewerDataRessource* lineResource,
                                            TDateTime mouseDate,
                                            const TviewerHintSettings& settings);
// The hint of a line title: the comment of its resource or order.
std::optional<TviewerHint> ResourceTitleHint(const TviewerDataRessource& resource,
                                             const TviewerHintSettings& settings);
std::optional<TviewerHint> ProcessTitleHint(const TviewerDataProzess& process,
                                            const TviewerHintSettings& settings);

// "Kuppelprodukte": the item number of each of the order's by-products, one a line; none without
// by-products.
std::optional<TviewerHint> ByProductsHint(const TviewerDataAuftrag& order);

// Why an order starts no earlier than it does: the release time, the reason's title and text,
// and for a manual or sub-order release that overrode an automatic one, that date.
TviewerHint EarliestStartHint(const TviewerDataAuftrag& order, bool simManualOverridesSync);
// A purchase, purchase proposal or contract manufacturing: supplier, item, quantities and
// dates; "n/a" stands for a value the purchase lacks.
TviewerHint PurchaseHint(const TviewerDataBestellung& purchase, int decimals);

// "Umlagerung": the locations, date, quantity and item of a stock transfer.
TviewerHint RelocationHint(const TviewerDataUmlagerung& relocation, int decimals);

// The hint of a head cell of the title column: the caption of the column's property, or for a
// user-defined column the name of that property (`userDefinedName`).
QString HeadCellHint(const TviewerExportColGeneric& column, const QString& userDefinedName);

// The head cells of the order chart's title that open a list on a click.
enum class TviewerOrderTitleField { other, subOrders, customer };
QString OrderTitleFieldHint(TviewerOrderTitleField field);

// The period of a capacity-analysis column: "Zeitraum: <start> - <stop>" and, by the analysis'
// time mode, " (KW <week> / <year>)" or " (Monat <month> / <year>)" of the start.
enum class TviewerPeriodKind { week, month, other };
QString AnalysePeriodCaption(TDateTime start, TDateTime stop, TviewerPeriodKind kind);
// The balloon of a capacity-analysis column: the period as its title, then the hours used
// (setup among them), available and in total with the loads, or for a volume-based resource
// the volume available and used. Figures with one decimal.
class TviewerAnalyseResource;
TviewerHint AnalyseColumnHint(const TviewerAnalyseResource& analyse, TviewerPeriodKind kind);
