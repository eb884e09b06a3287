/*
 * Turns a filter's rules into plain line values and back. FilterToForm walks the three rule lists,
 * and LineOfRule reduces a rule to values whose choice is an index into form.choices;
 * ApplyFilterForm clears the filter and rebuilds it from the lines through MakesRule and
 * RuleOfLine. That index is the one link between a line and its property, so lines must come back
 * with the choices they were made with, in the same order. The choice also carries the line type,
 * which decides in both directions which values count.
 */
#include "ui/filter/filterForm.h"

#include "data/data.h"
#include "filter/filter.h"
#include "filter/filterList.h"
#include "foundation/text/translate.h"

#include <algorithm>
#include <memory>

namespace {

// This order is also that of the user-defined entries after the built-in ones, so changing it
// moves their choice indices.
constexpr TviewerPropType userKinds[] = {TviewerPropType::ptAG, TviewerPropType::ptOrder,
                                         TviewerPropType::ptResource};

// The combo's mode entries of a text line, in the order of TviewerFilterMode.
constexpr const char* textModes[] = {TranslateLater("enthält"), TranslateLater("entspricht genau"),
                                     TranslateLater("beginnt mit"), TranslateLater("endet mit"),
                                     TranslateLater("ist leer")};
// Of a date or value line, in the order of TviewerFilterModeDate.
constexpr const char* dateValueModes[] = {
    TranslateLater("ist kleiner"), TranslateLater("ist gleich"), TranslateLater("ist größer")};

TFilterPropertyChoice ChoiceOfRule(const TviewerFilterElem& rule, const TviewerData* data) {
    TFilterPropertyChoice choice;
    choice.property = rule.filterProperty;
    if (rule.filterProperty == TviewerFilterProperty::vfpUserDefined) {
        choice.userKind = rule.userDefinedType;
        choice.userIndex = rule.userDefinedIndex;
        // Without data the caption stays empty; the line type is still set, as the helper answers
        // a null data set with text.
        if (data)
            choice.caption = data->GetAdditionalPropertyName(choice.userKind, choice.userIndex);
        choice.lineType =
            GetFilterLineTypeByAdditionalPropType(data, choice.userKind, choice.userIndex);
    } else {
        choice.caption = FilterPropertyCaption(rule.filterProperty);
        choice.lineType = FilterLineTypeOfProperty(rule.filterProperty);
    }
    return choice;
}

// May append to choices, so references into the vector must not be kept across a call. With 40
// entries and no match the rule gets index 40, and a later rule on the same property finds that
// entry instead of adding another.
int ChoiceIndexOf(std::vector<TFilterPropertyChoice>& choices, const TviewerFilterElem& rule) {
    const auto found =
        std::find_if(choices.begin(), choices.end(),
                     [&rule](const TFilterPropertyChoice& c) { return c.Offers(rule); });
    if (found != choices.end())
        return int(found - choices.begin());
    choices.push_back(ChoiceOfRule(rule, viewerData));
    return int(choices.size()) - 1;
}

TFilterFormLineValues LineOfRule(const TviewerFilterElem& rule,
                                 std::vector<TFilterPropertyChoice>& choices, TDateTime today) {
    TFilterFormLineValues line;
    line.choice = ChoiceIndexOf(choices, rule);
    line.notSet = rule.setNot;
    // Preset for the kinds that bring no date, so that a line switched to a date property starts
    // at today and not at 0.
    line.date = today;
    switch (choices[std::size_t(line.choice)].lineType) {
        using enum TviewerFilterLinetype;
    case vflText:
        line.mode = int(rule.mode);
        line.text = rule.text;
        line.caseSensitive = rule.caseSensitive;
        break;
    case vflDate:
        line.mode = int(rule.modeDateValue);
        line.date = rule.date;
        break;
    case vflValue:
        line.mode = int(rule.modeDateValue);
        line.value = int(rule.value);
        break;
    case vflNone:
        break;
    }
    return line;
}

// An empty text is no rule, unless it tests for emptiness or the template is to be completed
// in the window each time it runs.
bool MakesRule(const TFilterForm& form, const TFilterFormLineValues& line) {
    // Date, value and flag lines make a rule whatever they hold; a text line passes here only with
    // a text.
    if (form.LineType(line) != TviewerFilterLinetype::vflText || !line.text.isEmpty())
        return true;
    // An empty "enthält" line (mode 0) is dropped from an ordinary filter but kept in a template
    // that has the flag set.
    return line.mode == int(TviewerFilterMode::vfmIsEmpty) ||
           (form.isTemplate && form.templateEditBeforeExecute);
}

std::unique_ptr<TviewerFilterElem> RuleOfLine(const TFilterForm& form,
                                              const TFilterFormLineValues& line) {
    // at() throws when the index lies outside the choices.
    const TFilterPropertyChoice& choice = form.choices.at(std::size_t(line.choice));
    auto rule = std::make_unique<TviewerFilterElem>();
    rule->filterProperty = choice.property;
    rule->userDefinedIndex = choice.userIndex;
    rule->userDefinedType = choice.userKind;
    rule->setNot = line.notSet;
    switch (choice.lineType) {
        using enum TviewerFilterLinetype;
    case vflText:
        rule->text = line.text;
        // The clamp keeps the cast within the five captions: -1 becomes 0 and 7 becomes 4.
        rule->mode = TviewerFilterMode(std::clamp(line.mode, 0, int(std::size(textModes)) - 1));
        rule->caseSensitive = line.caseSensitive;
        break;
    case vflDate:
        rule->date = DateOf(line.date);
        rule->modeDateValue =
            TviewerFilterModeDate(std::clamp(line.mode, 0, int(std::size(dateValueModes)) - 1));
        break;
    case vflValue:
        rule->value = line.value;
        rule->modeDateValue =
            TviewerFilterModeDate(std::clamp(line.mode, 0, int(std::size(dateValueModes)) - 1));
        break;
    case vflNone:
        break;
    }
    return rule;
}

} // namespace

TviewerFilterLinetype GetFilterLineTypeByAdditionalPropType(const TviewerData* data,
                                                            TviewerPropType aPropType, int aIndex) {
    if (!data)
        return TviewerFilterLinetype::vflText;
    switch (data->GetAdditionalPropertyType(aPropType, aIndex)) {
        using enum TviewerAdditionalPropertyType;
    case vapReal:
    case vapInteger:
    case vapDuration:
        return TviewerFilterLinetype::vflValue;
    case vapTimestamp:
        return TviewerFilterLinetype::vflDate;
    case vapBoolean:
        // A yes/no property has no mode and no input; notSet alone can vary its rule.
        return TviewerFilterLinetype::vflNone;
    case vapString:
        break;
    }
    return TviewerFilterLinetype::vflText;
}

bool TFilterPropertyChoice::Offers(const TviewerFilterElem& rule) const {
    if (rule.filterProperty != property)
        return false;
    // User-defined properties share the value vfpUserDefined, so it takes kind and index together
    // to tell two of them apart.
    return property != TviewerFilterProperty::vfpUserDefined ||
           (rule.userDefinedType == userKind && rule.userDefinedIndex == userIndex);
}

std::vector<TFilterPropertyChoice> FilterPropertyChoices(const TviewerData* data) {
    std::vector<TFilterPropertyChoice> choices;
    // Stops before the last enumerator and pushes one entry per ordinal, so in this part position
    // and ordinal agree: property 5 sits at index 5.
    for (std::size_t ordinal = 0; ordinal < enumCount<TviewerFilterProperty> - 1; ++ordinal) {
        TviewerFilterElem rule;
        rule.filterProperty = TviewerFilterProperty(ordinal);
        choices.push_back(ChoiceOfRule(rule, data));
    }
    for (const TviewerPropType kind : userKinds) {
        const int count = data ? data->GetAdditionalPropertyCount(kind) : 0;
        // The maximum is inclusive: 2 gives the indices 0, 1 and 2, and -1 gives none. Without
        // data the count is 0, yet the maximum still decides how many entries appear.
        for (int index = 0; index <= FilterUserPropertyMaxIndex(kind, count); ++index) {
            TviewerFilterElem rule;
            rule.filterProperty = TviewerFilterProperty::vfpUserDefined;
            rule.userDefinedType = kind;
            rule.userDefinedIndex = index;
            choices.push_back(ChoiceOfRule(rule, data));
        }
    }
    return choices;
}

QStringList FilterModeCaptions(TviewerFilterLinetype lineType) {
    QStringList captions;
    switch (lineType) {
    case TviewerFilterLinetype::vflText:
        for (const char* mode : textModes)
            captions << Translate(QString::fromUtf8(mode));
        break;
    case TviewerFilterLinetype::vflDate:
    case TviewerFilterLinetype::vflValue:
        for (const char* mode : dateValueModes)
            captions << Translate(QString::fromUtf8(mode));
        break;
    case TviewerFilterLinetype::vflNone:
        break;
    }
    return captions;
}

TFilterFormLineValues TFilterForm::EmptyLine(TDateTime today) const {
    TFilterFormLineValues line;
    line.date = DateOf(today);
    return line;
}

TFilterForm FilterToForm(const TviewerFilter& filter, bool isTemplate,
                         std::vector<TFilterPropertyChoice> choices, TDateTime today) {
    TFilterForm form;
    form.hideAGs = filter.hideAGs;
    form.hideLines = filter.hideLines;
    form.hideEmptyLines = filter.hideEmptyLines;
    form.matchAll = filter.matchAll;
    form.isTemplate = isTemplate;
    // A flag set on a filter that is not a template is not shown; ApplyFilterForm masks it the
    // same way on the way back.
    form.templateEditBeforeExecute = isTemplate && filter.TemplateEditBeforeExecute;
    form.choices = std::move(choices);
    for (const TviewerFilterElemList* rules :
         {&filter.filterElemsOrder, &filter.filterElemsResource, &filter.filterElemsAG})
        for (const TviewerFilterElem* rule : *rules)
            form.lines.push_back(LineOfRule(*rule, form.choices, DateOf(today)));
    if (form.lines.empty())
        form.lines.push_back(form.EmptyLine(today));
    return form;
}

bool ApplyFilterForm(const TFilterForm& form, TFilterWindowResult result, TviewerFilter& filter) {
    // Must come before ClearAll, or cancelling would lose the rules.
    if (result == TFilterWindowResult::cancel)
        return false;
    filter.ClearAll();
    if (result == TFilterWindowResult::clear)
        return true;
    filter.hideAGs = form.hideAGs;
    filter.hideLines = form.hideLines;
    filter.hideEmptyLines = form.hideEmptyLines;
    filter.matchAll = form.matchAll;
    filter.TemplateEditBeforeExecute = form.isTemplate && form.templateEditBeforeExecute;
    bool anyRule = false;
    // The && keeps lines that make no rule from being built at all, and a rule that AddFilterElem
    // turns down does not count towards anyRule.
    for (const TFilterFormLineValues& line : form.lines)
        if (MakesRule(form, line) && filter.AddFilterElem(RuleOfLine(form, line)))
            anyRule = true;
    // A single empty "enthält" line in an ordinary filter yields no rule, so the filter is
    // switched off, yet the caller still gets true.
    filter.active = anyRule;
    return true;
}
