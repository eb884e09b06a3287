#pragma once
// The column lists that the settings window edits with column-list editors: per list key of the
// settings file the kind of editor, its switches and the list itself. The engine fills a place
// with the texts of the list's elements (as the settings file writes them) and copies the
// editor's texts back the same way, so a list stands or changes exactly as its file lines do.

#include "foundation/settings/form/settingsBinding.h"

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
};

struct TviewerColumnListPlace {
    QStringView key; // the list key of the settings file
    TviewerColumnEditorKind editor;
    bool useHeadline = false;
    bool useWidth = false;
    bool embedInfo = false; // the elements are columns of an information area
    // The list the settings hold (the settings own it; the object only points to it).
    TviewerColumnSpecList& (*list)(const TConfig& config);
    // An empty list of the same class, to carry the editor's elements.
    std::unique_ptr<TviewerColumnSpecList> (*newList)();
};

// The place of a list key; nullptr for a key that no column-list editor edits.
const TviewerColumnListPlace* FindColumnListPlace(QStringView key);

// The element texts of the key's list; copying back empties the list and adds the texts.
extern const TviewerSettingConverter columnListConverter;
