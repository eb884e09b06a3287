#pragma once
// "Alle Beleglisten drucken": the range (lines, hours or dates, with a minimum of lines), the
// resources and the groups to print with a profile for each page, and saving the ticks as the
// print selection. OK is taken on a selection page only: the page says whether resources or
// groups are printed.

#include "exchange/print/printRuns.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QListWidget;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TConfig;
class TviewerData;

class Tviewer_printAllMBLoptions : public QDialog {
    Q_OBJECT
public:
    // The range from the built-in profile, the week in which the plan's simulation starts, the
    // resources and groups of the data set ticked by their selection (CreateResList).
    Tviewer_printAllMBLoptions(TviewerData& data, const TConfig& config, TDateTime simulationStart,
                               QWidget* parent = nullptr);

    // What to print: the rows of the chosen page with their ticks, its profile and the range
    // (hours counted from now).
    TviewerPrintAllRequest Request(TDateTime now) const;
    // Copies the ticks of both lists into the resources' selection and saves it to the file;
    // the outcome is told in a message box.
    void SaveSelection(const QString& fileName);

    QTabWidget& Pages() const { return *pages_; }
    QListWidget& ResourceList() const { return *resources_; }
    QListWidget& GroupList() const { return *groups_; }

    // Refused with a message on the range page and for dates whose end lies before their start.
    void accept() override;

private:
    QWidget* CreateRangePage(TDateTime simulationStart);
    QWidget* CreateSelectionPage(const QList<TviewerDataRessource*>& rows, bool groups);
    void CopyTicks(const QListWidget& list) const;

    TviewerData& data_;
    const TConfig& config_;
    QList<TviewerDataRessource*> resourceRows_;
    QList<TviewerDataRessource*> groupRows_;
    QTabWidget* pages_ = nullptr;
    QRadioButton* byLines_ = nullptr;
    QRadioButton* byHours_ = nullptr;
    QRadioButton* byDate_ = nullptr;
    QSpinBox* lines_ = nullptr;
    QSpinBox* hours_ = nullptr;
    QSpinBox* minLines_ = nullptr;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    QListWidget* resources_ = nullptr;
    QListWidget* groups_ = nullptr;
    QComboBox* resourceProfile_ = nullptr;
    QComboBox* groupProfile_ = nullptr;
};
