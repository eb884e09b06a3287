#pragma once
// The view filter: rules on orders, resources and operations, combined by AND or OR, that
// answer per entity whether it passes. One class serves as the process-wide current filter
// (viewerFilter, which the data model asks through its filter service), as a filter template
// and as the selection of an export scheme; the rule text and the flags text are the forms in
// which templates and schemes store a filter. The filter only answers: ApplyFilterAndCount of
// the data model stores the answers in the entities, and the charts read them there.

#include "data/base/ownedList.h"
#include "foundation/dateTime.h"
#include "foundation/properties/propertyCatalogue.h"
#include "foundation/settings/templates.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

struct TviewerWindowSettings;
class TviewerDataAdditionalProperty;
class TviewerDataAG;
class TviewerDataProzess;
class TviewerDataRessource;
class TviewerFilter;

// Rule texts store both modes by ordinal: the declaration order is the file format.
enum class TviewerFilterMode : quint8 {
    vfmContains,
    vfmIsEqual,
    vfmBeginsWith,
    vfmEndsWith,
    vfmIsEmpty
};
enum class TviewerFilterModeDate : quint8 { vfmdEarlier, vfmdEqual, vfmdLater };

// Whether a rule text offers alternatives: cut at the separator, one of its pieces must hold.
struct TviewerFilterOrMode {
    bool allowOr = false;
    QString separator;
};

// One rule: one test of one property of an entity, its outcome inverted by setNot.
class TviewerFilterElem {
public:
    explicit TviewerFilterElem(TviewerFilter* setOwner = nullptr) : owner(setOwner) {}

    // The text test on the entity's text. With allowOr and a non-empty separator the rule text
    // is cut at the separator into trimmed pieces, and the rule holds when the test, inversion
    // included, holds for one of them.
    bool RunTextFilter(const QString& searchText, const TviewerFilterOrMode& orMode) const;
    // Earlier or later than `date`, or equal to it within a millisecond (the rule date is a
    // whole day, so only midnight is equal); inverted by setNot.
    bool RunDateFilter(TDateTime searchDate) const;
    // Smaller than, exactly equal to or greater than `value`; inverted by setNot.
    bool RunValueFilter(double searchValue) const;
    // The flag itself, inverted by setNot.
    bool RunBoolFilter(bool seachBool) const { return seachBool != setNot; }
    // The entity's user-defined value at userDefinedIndex, tested by its declared type; false
    // (not inverted) when the entity has no value there.
    // A text value is tested by RunTextFilter with orMode.
    bool RunUserDefinedFilter(const TviewerDataAdditionalProperty& searchObj,
                              const TviewerFilterOrMode& orMode) const;

    // The rule text: ten fields joined by "#" (see filterElem.cpp).
    QString WriteToString() const;
    // Fills the rule from a rule text; raises EConvertError for a text that is no rule, and
    // then leaves the rule as it was.
    void ReadFromString(const QString& readString);

    QString text;
    TDateTime date = 0;
    double value = 0;
    TviewerFilterProperty filterProperty = TviewerFilterProperty::vfpCustomerName;
    int userDefinedIndex = 0;
    TviewerPropType userDefinedType = TviewerPropType::ptFilterGeneric;
    bool caseSensitive = false;
    bool setNot = false;
    TviewerFilterMode mode = TviewerFilterMode::vfmContains;
    TviewerFilterModeDate modeDateValue = TviewerFilterModeDate::vfmdEarlier;
    TviewerFilter* owner = nullptr; // the filter the rule belongs to, not owned

private:
    // The text test of one rule text against the entity's text, inversion included.
    bool MatchText(const QString& ruleText, const QString& searchText) const;
};

using TviewerFilterElemList = TviewerOwnedList<TviewerFilterElem>;

class TviewerFilter : public TviewerTemplate {
public:
    TviewerFilter() = default;
    // The process-wide filter that is freed is none any more (SetViewerFilter(nullptr)).
    ~TviewerFilter() override;
    TviewerFilter(const TviewerFilter&) = delete;
    TviewerFilter& operator=(const TviewerFilter&) = delete;

    // The filter window (FilterEditor); false when it was cancelled or none is bound.
    bool Edit(bool isTemplate) override;

    // Switches the filter off (active and matchAll off) and frees every rule with its own
    // or-mode; the display flags stay.
    void ClearAll();
    // Clears, then takes over the name, matchAll, the display flags and copies of the rules of
    // fromFilter; active stays off.
    void CopyFrom(const TviewerFilter& fromFilter);
    // Rebuilds the filter as a quick search for filterText: active, OR, only hideEmptyLines,
    // and a case-insensitive "contains" rule for every property of settings.QuickFilterFields
    // that settings.QuickFilterIgnore leaves. Without such a property the filter has no rule
    // and lets nothing pass.
    void SetQuickFilter(const QString& filterText, const TviewerWindowSettings& settings);
    // Puts the rule into the list its property's kind tests (filterElemsOrder,
    // filterElemsResource, filterElemsAG), a user-defined rule by its userDefinedType, and
    // returns it. A rule that belongs to no list (an unknown property, a user-defined rule of
    // no kind) is dropped with a warning: nullptr.
    TviewerFilterElem* AddFilterElem(std::unique_ptr<TviewerFilterElem> elem);

    // Whether the entity passes the rules of its kind. NotAffected: no rule applied to it (an
    // empty list included); false whenever the walk stopped at a deciding rule. settings: the
    // or-mode of text rules (FilterAllowOr, FilterOrSeperator) unless the filter has its own.
    bool FilterResource(const TviewerDataRessource& Resource, bool& NotAffected,
                        const TviewerWindowSettings& settings) const;
    // A production order, customer-order line or purchase; no order rule applies to any
    // other process.
    bool FilterOrder(const TviewerDataProzess& order, bool& NotAffected,
                     const TviewerWindowSettings& settings) const;
    // Whether the operation passes: its production order (none counts as failing), every
    // machine resource, then the operation rules, combined by matchAll.
    bool FilterAG(const TviewerDataAG& AG, const TviewerWindowSettings& settings) const;

    // The flags text: matchAll, hideAGs, hideLines, hideEmptyLines and
    // TemplateEditBeforeExecute as "1"/"0", joined by "#".
    QString ParamsToString() const;
    // Reads the first four flags, and the fifth when present; raises EConvertError for fewer
    // than four fields and then leaves the flags as they were.
    void StringToParams(const QString& readString);

    TviewerFilterElemList filterElemsOrder;    // tested on order-like processes
    TviewerFilterElemList filterElemsResource; // tested on resources
    TviewerFilterElemList filterElemsAG;       // tested on operations
    bool active = false;
    bool matchAll = false;      // AND; off: OR
    bool hideAGs = false;       // hide the operations that do not match; off: only mark the matches
    bool hideLines = true;      // hide a line whose own entity does not match, unless unaffected
    bool hideEmptyLines = true; // hide a line that neither matches nor holds a match
    bool TemplateEditBeforeExecute = false; // a template opens the window before it applies
    // The or-mode the rules were made for; unset: as the settings handed to the tests say.
    // Never stored, never copied.
    std::optional<TviewerFilterOrMode> orMode;

private:
    // The or-mode the rules are tested with: the filter's own, else that of the settings.
    TviewerFilterOrMode OrMode(const TviewerWindowSettings& settings) const;
    // Combines the outcomes of the rules (see FilterResource); outcome(rule) is empty where
    // the rule does not apply to the entity.
    template <class Outcome>
    bool CombineRules(const TviewerFilterElemList& rules, Outcome outcome, bool& NotAffected) const;
    // `answer` combined with one more answer by matchAll.
    bool Combine(bool answer, bool next) const {
        return matchAll ? answer && next : answer || next;
    }
};

// The filter window that edits a filter or a template (the views layer binds it); unset, Edit
// answers false as if the window had been cancelled.
using TviewerFilterEditor = std::function<bool(TviewerFilter& filter, bool isTemplate)>;
extern TviewerFilterEditor FilterEditor;

// The process-wide current filter; the main window creates it before every other object of
// the run and frees it last.
extern TviewerFilter* viewerFilter;
// Makes the filter the process-wide one and the data model's filter service (DataFilter) ask
// it; nullptr: none, and the data model's default, which lets everything pass, answers again.
// Returns the filter that was the process-wide one before.
TviewerFilter* SetViewerFilter(TviewerFilter* filter);
