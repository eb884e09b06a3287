#pragma once
// What the filter window shows and takes back, apart from widgets: the properties its lines
// offer, the kind of input each property needs, and the mapping between a filter and the
// values of the window's options and rule lines. The window (filterDialog.h) only shows these
// values and hands them back.

#include "filter/filterSubjects.h"
#include "foundation/dateTime.h"
#include "foundation/properties/propertyCatalogue.h"

#include <QString>
#include <QStringList>
#include <vector>

class TviewerData;
class TviewerFilter;
class TviewerFilterElem;

// The kind of input of a user-defined property by its declared type; text without a data set.
TviewerFilterLinetype GetFilterLineTypeByAdditionalPropType(const TviewerData* data,
                                                            TviewerPropType aPropType, int aIndex);

// One entry of a line's property combo.
struct TFilterPropertyChoice {
    TviewerFilterProperty property = TviewerFilterProperty::vfpCustomerName;
    TviewerPropType userKind = TviewerPropType::ptFilterGeneric; // of a user-defined property
    int userIndex = 0;
    QString caption;
    TviewerFilterLinetype lineType = TviewerFilterLinetype::vflText;

    bool Offers(const TviewerFilterElem& rule) const;
};

// The combo's entries: every built-in property in catalogue order, then the user-defined
// properties of operations, orders and resources, each kind from index 0 to
// FilterUserPropertyMaxIndex (captioned by the data set's names, empty where it has fewer).
std::vector<TFilterPropertyChoice> FilterPropertyChoices(const TviewerData* data);

// The mode captions of a line kind (none for flags).
QStringList FilterModeCaptions(TviewerFilterLinetype lineType);

struct TFilterFormLineValues {
    int choice = 0; // index into the form's choices
    int mode = 0;   // index into FilterModeCaptions of the choice's kind
    QString text;
    bool caseSensitive = false;
    TDateTime date = 0;
    int value = 0;
    bool notSet = false; // "wähle Nicht-zutreffendes": the rule is inverted
};

struct TFilterForm {
    bool hideAGs = false;   // operations: only the matches shown
    bool hideLines = false; // resource and order lines: likewise
    bool hideEmptyLines = false;
    bool matchAll = false;
    bool isTemplate = false;
    bool templateEditBeforeExecute = false; // offered only for a template
    std::vector<TFilterPropertyChoice> choices;
    std::vector<TFilterFormLineValues> lines;

    TviewerFilterLinetype LineType(const TFilterFormLineValues& line) const {
        return choices.at(std::size_t(line.choice)).lineType;
    }
    // A line on the first property, its date today.
    TFilterFormLineValues EmptyLine(TDateTime today) const;
};

// The window's values for the filter: its options and one line per rule (order, resource,
// then operation rules), or one empty line without rules. A rule whose property the choices
// lack gets a choice of its own at the end, so that it shows and is taken back unchanged.
TFilterForm FilterToForm(const TviewerFilter& filter, bool isTemplate,
                         std::vector<TFilterPropertyChoice> choices, TDateTime today);

// How the window was closed.
enum class TFilterWindowResult { ok, clear, cancel };

// Takes the window's outcome over into the filter: "OK" and "Filter ausschalten" clear it and
// return true, "OK" then sets the options and one rule per line (an empty text line is no rule
// unless its mode is "ist leer" or the template asks to be edited before it runs) and switches
// the filter on when a rule resulted; "Abbrechen" changes nothing and returns false.
bool ApplyFilterForm(const TFilterForm& form, TFilterWindowResult result, TviewerFilter& filter);
