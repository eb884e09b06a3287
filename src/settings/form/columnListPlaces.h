#pragma once
// The column lists that the settings window edits with column-list editors: per list key of the
// settings file the kind of editor, its switches and the list itself. The lists are column
// specifications or the columns of a built-in print layout; either way the engine fills a place
// with the texts of the list's elements (as the settings file writes them) and copies the
// editor's texts back the same way, so a list stands or changes exactly as its file lines do.

#include "settings/form/settingsBinding.h"

#include <QStringList>
#include <QStringView>
#include <memory>

class TConfig;
class TviewerColumnSpecList;

enum class TviewerColumnEditorKind {
    orderTitle,    // order title lines
    resourceTitle, // resource title lines
    simulation,    // columns of the simulation's order list
    exportAG,      // columns of operation, order and resource properties
    exportOrder,   // columns of order properties
    print,         // columns of a print layout, with the look of their cells
};

struct TviewerColumnListPlace {
    QStringView key; // the list key of the settings file
    TviewerColumnEditorKind editor;
    bool useHeadline = false;
    bool useWidth = false;
    bool embedInfo = false; // the elements are columns of an information area
    // The texts of the elements of the list the settings hold.
    QStringList (*texts)(const TConfig& config);
    // Empties the list the settings hold and adds the elements of the texts.
    void (*assign)(TConfig& config, const QStringList& texts);
    // An empty column-specification list of the same class, to carry the editor's elements;
    // nullptr for the print columns, whose editor carries them in a print layout.
    std::unique_ptr<TviewerColumnSpecList> (*newList)();
};

// The texts of a list's elements as its file lines give them, and the list made anew from
// them: column-specification lists and print layouts alike.
template <class List> QStringList ElementTexts(const List& list) {
    QStringList texts;
    for (int i = 0; i < list.Count(); ++i)
        texts << list.WriteToString(i);
    return texts;
}

template <class List> void AssignElementTexts(List& list, const QStringList& texts) {
    list.Clear();
    for (const QString& text : texts)
        list.AddFromString(text);
}

// The place of a list key; nullptr for a key that no column-list editor edits.
const TviewerColumnListPlace* FindColumnListPlace(QStringView key);

// The element texts of the key's list; copying back empties the list and adds the texts.
extern const TviewerSettingConverter columnListConverter;
