#pragma once
// The resource choices of the allocation tab and of the resource time analysis
// (`FillResourceCombos`), as a pure builder over the data set's resources and the settings;
// the window fills its combos from the result.

#include <QList>
#include <QString>

class TConfig;
class TviewerDataRessource;
class TviewerDataRessourceList;

struct TviewerResourceChoice {
    QString text;
    TviewerDataRessource* resource = nullptr;
};

struct TviewerResourceChoices {
    // The allocation combo in its final order: the shown resources with operations (or all
    // with AllocListEmptyRes) by display line or by text, or with AllocBaseIsMgr the work
    // centres with members by name.
    QList<TviewerResourceChoice> allocation;
    // The analysis combo, in data-set order: shown resources with operations.
    QList<TviewerResourceChoice> analysis;
};

// The choices; filterText keeps the allocation choices whose name contains it, ignoring case
// (empty: all). The analysis choices ignore the text.
TviewerResourceChoices ResourceChoices(const TviewerDataRessourceList& resources,
                                       const TConfig& config, const QString& filterText);
