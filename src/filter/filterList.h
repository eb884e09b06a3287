#pragma once
// The filter templates: named filters kept in a text file, offered in the main window's filter
// menu and edited through its template-list dialog.

#include "foundation/properties/propertyCatalogue.h"
#include "foundation/settings/templates.h"

#include <QString>

class TviewerFilter;

// Owns TviewerFilter objects only. The file holds per template with at least one rule a line
// "*" + name, a line with the flags text and one line per rule text (order, resource, then
// operation rules), and after the last template a line "+"; UTF-8, lines ending in CR LF.
class TviewerFilterList : public TviewerTemplateList {
public:
    // Replaces the list by the file's templates; listFilename takes the name. An absent file
    // leaves the list unchanged; a file that exists but cannot be read shows an error box and
    // leaves it unchanged too. A rule or flags text that cannot be read raises EConvertError
    // and leaves the list as it was. A line counts only when another line follows it, so the
    // closing "+" is needed: without it the last rule is lost. A line beginning with "*" starts
    // a template unless it is a rule text (a search text may begin with "*").
    void LoadFromFile(const QString& fileName) override;
    // Writes every template that has rules, leaving out (with a warning box) the rules whose
    // search text holds "#"; a template without rules is not written and gets a warning box.
    // A file that cannot be written shows an error box and keeps its old content; listFilename
    // takes the name only when the file was written. A file that could not be read when it was
    // last loaded is kept as "<name>.bak" before it is replaced, so that no template of it is
    // lost.
    void SaveToFile(const QString& fileName) override;

    // The template at the index; raises std::bad_cast for a template that is no filter.
    TviewerFilter& Filters(int index) const;

private:
    void KeepUnreadableFile(const QString& fileName);

    QString unreadableFile_; // the file whose last reading failed
};

// The highest index of a user-defined property of the kind that the filter window offers: the
// larger of the highest index that a rule of the templates last loaded refers to and
// propertyCount - 1, so that a template can name a property the loaded data lack. -1: none.
int FilterUserPropertyMaxIndex(TviewerPropType kind, int propertyCount);

extern TviewerFilterList* viewerFilterList;
