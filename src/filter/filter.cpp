/*
 * Decides by rules whether orders, resources and operations pass a filter, and connects one
 * process-wide filter to the data model. Rules are kept in three lists, one per kind of entity,
 * and AddFilterElem picks the list. To test an entity, CombineRules runs through its list and asks
 * RuleOutcome for each rule, which fetches the value and picks the matching test by its type.
 * FilterAG builds on this, joining the answers for an operation's order, its resources and the
 * operation itself. The data model reaches all this through TviewerFilterService, which
 * SetViewerFilter binds and unbinds.
 */
#include "filter/filter.h"

#include "data/dataServices.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "filter/filterSubjects.h"
#include "filter/filterText.h"
#include "foundation/exceptions.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/settings/configSections.h"
#include "foundation/text/translate.h"

#include <QStringList>
#include <optional>
#include <utility>
#include <variant>

// Has to be set from outside before a filter can be edited; until then Edit returns false.
TviewerFilterEditor FilterEditor;
// Change this only through SetViewerFilter. A direct assignment would leave filterService, and
// with it the data model, on the previous filter.
TviewerFilter* viewerFilter = nullptr;

namespace {

// How a rule tests the value that the property table gives.
struct TSubjectTest {
    // Both members are references, so a TSubjectTest must not outlive the rule and the mode;
    // RuleOutcome uses it only as a temporary.
    const TviewerFilterElem& rule;
    const TviewerFilterOrMode& orMode;

    bool operator()(const QString& text) const { return rule.RunTextFilter(text, orMode); }
    // Dates arrive wrapped in TFilterDate because a bare date is a floating-point number and would
    // end up in the overload for plain values.
    bool operator()(TFilterDate date) const { return rule.RunDateFilter(date.value); }
    bool operator()(double value) const { return rule.RunValueFilter(value); }
    bool operator()(bool flag) const { return rule.RunBoolFilter(flag); }
    // A missing value is tested like a flag that is false, so the rule still gives an answer and
    // counts as applicable.
    bool operator()(TFilterMissing) const { return rule.RunBoolFilter(false); }
};

// The outcome of the rule on an entity of the kind; empty where the rule does not apply to it.
template <class Entity, class SubjectOf>
std::optional<bool> RuleOutcome(const TviewerFilterElem& rule, const TviewerFilterOrMode& orMode,
                                const Entity& entity, TviewerPropType kind, SubjectOf subjectOf) {
    // User-defined properties carry their kind in the rule, so they are handled before subjectOf,
    // which looks values up by the property alone.
    if (rule.filterProperty == TviewerFilterProperty::vfpUserDefined) {
        if (rule.userDefinedType != kind)
            return std::nullopt;
        return rule.RunUserDefinedFilter(entity, orMode);
    }
    const std::optional<TFilterSubject> subject = subjectOf(rule.filterProperty, entity);
    if (!subject)
        return std::nullopt;
    // std::visit calls the overload for the type the subject holds, so the property's value
    // decides which test runs, not the rule.
    return std::visit(TSubjectTest{rule, orMode}, *subject);
}

// The kind of entity the rule tests; ptFilterGeneric for a rule of no kind (an unknown
// property, a user-defined property without kind).
TviewerPropType RuleKind(const TviewerFilterElem& rule) {
    if (rule.filterProperty == TviewerFilterProperty::vfpUserDefined)
        return rule.userDefinedType;
    // The range check must come before FilterPropertyGroup, which would otherwise be asked about a
    // value outside the enumeration. The cast to an unsigned type makes a negative value very
    // large, so one comparison covers both ends.
    if (std::size_t(rule.filterProperty) >= enumCount<TviewerFilterProperty>)
        return TviewerPropType::ptFilterGeneric;
    return FilterPropertyGroup(rule.filterProperty);
}

TviewerFilterElemList* RuleListOf(TviewerFilter& filter, TviewerPropType kind) {
    switch (kind) {
        using enum TviewerPropType;
    case ptOrder:
        return &filter.filterElemsOrder;
    case ptResource:
        return &filter.filterElemsResource;
    case ptAG:
        return &filter.filterElemsAG;
    // Rules of no kind have no list; AddFilterElem takes the null result as the sign to reject the
    // rule.
    case ptFilterGeneric:
        break;
    }
    return nullptr;
}

void CopyRules(const TviewerFilterElemList& from, TviewerFilterElemList& to, TviewerFilter& owner) {
    for (const TviewerFilterElem* rule : from) {
        auto copy = std::make_unique<TviewerFilterElem>(*rule);
        // The copied rule still names the filter it came from as its owner, so it is redirected to
        // the new one. The rules go straight into the target list because the source list already
        // holds a single kind.
        copy->owner = &owner;
        to.Add(std::move(copy));
    }
}

// The data model's filter service, answered by the process-wide filter.
class TviewerFilterService final : public TviewerDataFilterService {
public:
    // The calls here use the pointer without a check. That holds because SetViewerFilter sets it
    // before binding the service and binds no service when there is no filter.
    bool active() const override { return filter->active; }
    bool FilterAG(const TviewerDataAG& ag, const TviewerWindowSettings& settings) override {
        return filter->FilterAG(ag, settings);
    }
    bool FilterOrder(const TviewerDataProzess& proc, bool& NotAffected,
                     const TviewerWindowSettings& settings) override {
        return filter->FilterOrder(proc, NotAffected, settings);
    }
    bool FilterResource(const TviewerDataRessource& res, bool& NotAffected,
                        const TviewerWindowSettings& settings) override {
        return filter->FilterResource(res, NotAffected, settings);
    }

    TviewerFilter* filter = nullptr;
};

// Lives as long as the process, so the address handed to BindDataFilter does not depend on the
// lifetime of a filter.
TviewerFilterService filterService;

} // namespace

TviewerFilter::~TviewerFilter() {
    // Without this, the data model would go on calling a destroyed filter. Other filters, such as
    // templates or copies, leave the binding alone.
    if (viewerFilter == this)
        SetViewerFilter(nullptr);
}

bool TviewerFilter::Edit(bool isTemplate) {
    return FilterEditor && FilterEditor(*this, isTemplate);
}

// Resets the rules and how they are combined. The name, the hide flags and
// TemplateEditBeforeExecute keep their values, so callers that need others must set them
// afterwards.
void TviewerFilter::ClearAll() {
    active = false;
    matchAll = false;
    filterElemsOrder.Clear();
    filterElemsResource.Clear();
    filterElemsAG.Clear();
    orMode.reset();
}

void TviewerFilter::CopyFrom(const TviewerFilter& fromFilter) {
    // Clearing first would lose the rules to be copied.
    if (&fromFilter == this)
        return;
    // This also switches the filter off and drops its own orMode. Neither is taken over from the
    // source, so the copy is inactive until a caller activates it.
    ClearAll();
    name = fromFilter.name;
    matchAll = fromFilter.matchAll;
    hideAGs = fromFilter.hideAGs;
    hideLines = fromFilter.hideLines;
    hideEmptyLines = fromFilter.hideEmptyLines;
    TemplateEditBeforeExecute = fromFilter.TemplateEditBeforeExecute;
    CopyRules(fromFilter.filterElemsOrder, filterElemsOrder, *this);
    CopyRules(fromFilter.filterElemsResource, filterElemsResource, *this);
    CopyRules(fromFilter.filterElemsAG, filterElemsAG, *this);
}

void TviewerFilter::SetQuickFilter(const QString& filterText,
                                   const TviewerWindowSettings& settings) {
    // Must come first, since it would undo the activation and remove the new rules.
    ClearAll();
    active = true;
    // With OR, a hit in one of the fields is enough; AND would require the text in every field.
    matchAll = false;
    hideAGs = false;
    hideLines = false;
    hideEmptyLines = true;
    for (const TviewerFilterProperty property : settings.QuickFilterFields.Members()) {
        // The rules built here receive only a text and a property, while a user-defined rule would
        // also need its userDefinedType.
        if (property == TviewerFilterProperty::vfpUserDefined ||
            settings.QuickFilterIgnore.Contains(property))
            continue;
        auto rule = std::make_unique<TviewerFilterElem>(this);
        rule->text = filterText;
        rule->filterProperty = property;
        AddFilterElem(std::move(rule));
    }
}

// Takes ownership in every case: the returned pointer is only borrowed from the list, and a
// rejected rule is destroyed on return. Callers must therefore expect nullptr.
TviewerFilterElem* TviewerFilter::AddFilterElem(std::unique_ptr<TviewerFilterElem> elem) {
    TviewerFilterElemList* list = RuleListOf(*this, RuleKind(*elem));
    if (!list) {
        const char* const messageId = TranslateLater(
            "Die Filterregel '%1' prüft keine bekannte Eigenschaft und wird übergangen.");
        viewerLog().AddMessageWarn(Translate(messageId).arg(elem->WriteToString()),
                                   TviewerLogComponent::vlcAll, messageId);
        return nullptr;
    }
    // Set here as well, so a rule created for another filter belongs to this one once it is added.
    elem->owner = this;
    return list->Add(std::move(elem));
}

TviewerFilterOrMode TviewerFilter::OrMode(const TviewerWindowSettings& settings) const {
    // A mode set on the filter itself wins over the window settings, so the same filter can split
    // its texts differently from window to window only while it has none.
    return orMode.value_or(TviewerFilterOrMode{settings.FilterAllowOr, settings.FilterOrSeperator});
}

// AND starts true and stops at the first failing rule, OR starts false and stops at the first
// passing one; a rule that does not apply leaves the answer as it is.
template <class Outcome>
bool TviewerFilter::CombineRules(const TviewerFilterElemList& rules, Outcome outcome,
                                 bool& NotAffected) const {
    // Starting with matchAll gives the neutral value for both modes, true for AND and false for
    // OR. A list without applicable rules returns it unchanged.
    bool answer = matchAll;
    int notApplicable = 0;
    for (const TviewerFilterElem* rule : rules) {
        // A difference from matchAll means the result is settled. For AND with the outcomes true,
        // false, true, the second rule makes the answer false and the third is not evaluated.
        if (answer != matchAll)
            break;
        // Plain assignment is enough, because at this point the answer still equals the neutral
        // value.
        if (const std::optional<bool> ruleAnswer = outcome(*rule))
            answer = *ruleAnswer;
        else
            ++notApplicable;
    }
    // An early stop cannot falsify this, since the rule that settled the answer was applicable and
    // is not counted. Of three rules with two not applicable the result is false; for an empty
    // list 0 equals 0 and it is true.
    NotAffected = notApplicable == rules.Count();
    return answer;
}

bool TviewerFilter::FilterResource(const TviewerDataRessource& Resource, bool& NotAffected,
                                   const TviewerWindowSettings& settings) const {
    return CombineRules(
        filterElemsResource,
        [&Resource, mode = OrMode(settings)](const TviewerFilterElem& rule) {
            return RuleOutcome(rule, mode, Resource, TviewerPropType::ptResource,
                               ResourceFilterSubject);
        },
        NotAffected);
}

bool TviewerFilter::FilterOrder(const TviewerDataProzess& order, bool& NotAffected,
                                const TviewerWindowSettings& settings) const {
    // For a process that is not order-like the pointer is null, so each rule counts as not
    // applicable: the answer is matchAll and NotAffected becomes true.
    const TviewerDataAuftragBase* orderLike = order.AsOrderLike();
    return CombineRules(
        filterElemsOrder,
        [orderLike, mode = OrMode(settings)](const TviewerFilterElem& rule) -> std::optional<bool> {
            if (!orderLike)
                return std::nullopt;
            return RuleOutcome(rule, mode, *orderLike, TviewerPropType::ptOrder,
                               OrderFilterSubject);
        },
        NotAffected);
}

bool TviewerFilter::FilterAG(const TviewerDataAG& AG, const TviewerWindowSettings& settings) const {
    // The answer is open while AND has met no failure and OR no success.
    const auto open = [this](bool answer) { return answer == matchAll; };
    // Needed only as an output argument; its value is not used for operations.
    bool notAffected = false;
    const TviewerDataAuftrag* order = AG.Auftrag();
    // An operation without an order counts as a failure at this stage. That settles AND as not
    // passed, while OR can still succeed through the resources or the operation's own rules.
    bool answer = Combine(matchAll, order && FilterOrder(*order, notAffected, settings));
    if (open(answer))
        for (const TviewerDataRessource* resource : AG.RessourceMaschine())
            answer = Combine(answer, FilterResource(*resource, notAffected, settings));
    // Overwriting the answer loses nothing: it is still open here, so it equals matchAll, the
    // value CombineRules itself starts from.
    if (open(answer))
        answer = CombineRules(
            filterElemsAG,
            [&AG, mode = OrMode(settings)](const TviewerFilterElem& rule) {
                return RuleOutcome(rule, mode, AG, TviewerPropType::ptAG, OperationFilterSubject);
            },
            notAffected);
    return answer;
}

QString TviewerFilter::ParamsToString() const {
    // The position of each flag is the format that StringToParams reads back, so new fields may
    // only be added at the end.
    return QStringList{FilterFlagText(matchAll), FilterFlagText(hideAGs), FilterFlagText(hideLines),
                       FilterFlagText(hideEmptyLines), FilterFlagText(TemplateEditBeforeExecute)}
        .join(filterFieldSeparator);
}

void TviewerFilter::StringToParams(const QString& readString) {
    const QStringList fields = SplitToArray(readString, filterFieldSeparator);
    // The count is checked before the first assignment, so a text that is too short throws and
    // leaves the filter unchanged.
    if (fields.size() < 4)
        throw EConvertError(
            Translate(QStringLiteral("'%1' sind keine gültigen Filtereinstellungen."))
                .arg(readString));
    matchAll = FilterFlagFromText(fields[0]);
    hideAGs = FilterFlagFromText(fields[1]);
    hideLines = FilterFlagFromText(fields[2]);
    hideEmptyLines = FilterFlagFromText(fields[3]);
    // The fifth field is optional: a text with four fields leaves TemplateEditBeforeExecute as it
    // was. Further fields are ignored.
    if (fields.size() > 4)
        TemplateEditBeforeExecute = FilterFlagFromText(fields[4]);
}

// Does not take ownership; the caller keeps the filter alive while it is set. The previous filter
// is returned so that a temporary change can be undone by passing it back in.
TviewerFilter* SetViewerFilter(TviewerFilter* filter) {
    TviewerFilter* previous = std::exchange(viewerFilter, filter);
    filterService.filter = filter;
    BindDataFilter(filter ? &filterService : nullptr);
    return previous;
}
