#pragma once
// The choice of a machine and a form combination for an operation, without widgets: only
// certain pairs are permitted for the operation's item, and the planner picks either the
// machine first and sees the form combinations permitted on it, or the form combination first
// and sees the machines that can take it. The window "Alternative Formkombinationen und
// Maschinen" shows the three lists and forwards the clicks.

#include <QList>
#include <QString>
#include <QStringList>

class TviewerData;
class TviewerDataAG;
class TviewerDataAltRes;
class TviewerDataArtikel;
class TviewerDataRessource;
struct TviewerDrawingSettings;

enum class TviewerFormcombiDirection : quint8 { machineToFormcombi, formcombiToMachine };

// What the planner chose; `alternative` is the machine alternative of the item (its time per
// piece), none when the machine was not chosen from the list.
struct TviewerFormcombinationChoice {
    TviewerDataRessource* machine = nullptr;
    const TviewerDataAltRes* alternative = nullptr;
    QString formcombination;
};

struct TviewerChooserRow {
    QStringList texts;
    bool original = false; // the pair the operation had when the window opened
};

class TviewerFormcombinationChooser {
public:
    // The operation's machine and active form combination are chosen at first; without an
    // operation every list is empty. settings: the decimals of the machines' times (not owned).
    TviewerFormcombinationChooser(TviewerData& data, const TviewerDrawingSettings& settings,
                                  TviewerDataAG* operation);

    // "Artikel:": number / short name / name of the item, empty without one.
    QString ItemInfo() const;

    // Fills the machines, then the form combinations.
    void SetDirection(TviewerFormcombiDirection direction);

    // Rows: machines ("Nr.", "Suchwort", "Name", "Bearbeitungszeit (min)"), form combinations
    // ("Formkombination", "primär", "alles verfügbar"), resources of the selected form
    // combination ("Nr.", "verfügbar", "Name").
    const QList<TviewerChooserRow>& MachineRows() const { return machineRows_; }
    const QList<TviewerChooserRow>& FormcombiRows() const { return formcombiRows_; }
    const QList<TviewerChooserRow>& ResourceRows() const { return resourceRows_; }
    // The selected rows, -1 for none.
    int MachineRow() const { return machineRow_; }
    int FormcombiRow() const { return formcombiRow_; }

    // A click on a machine row (ignored for a row whose alternative has no resource).
    void ClickMachine(int row);
    void ClickFormcombination(int row);

    // OK needs a selected row in both lists.
    bool CanConfirm() const { return machineRow_ >= 0 && formcombiRow_ >= 0; }
    TviewerFormcombinationChoice Choice() const;

private:
    void FillMachines();
    void FillFormcombinations();
    void FillFormcombiResources();

    TviewerData& data_;
    const TviewerDrawingSettings& settings_;
    const TviewerDataArtikel* showItem = nullptr;
    TviewerFormcombiDirection direction_ = TviewerFormcombiDirection::machineToFormcombi;
    TviewerDataRessource* origRes = nullptr;
    QString origFormcombi;
    TviewerDataRessource* selectedMachine = nullptr;
    const TviewerDataAltRes* selectedAltRes = nullptr;
    QString selectedFormcombi;
    QList<const TviewerDataAltRes*> machines_; // row data of the machine rows
    QStringList formcombis_;                   // row data of the form-combination rows
    QList<TviewerChooserRow> machineRows_;
    QList<TviewerChooserRow> formcombiRows_;
    QList<TviewerChooserRow> resourceRows_;
    int machineRow_ = -1;
    int formcombiRow_ = -1;
};
