#pragma once
// "Auftragsbeziehungen löschen": the order links that order chaining proposes to remove, all
// checked at first; the planner unchecks those to keep, may print the list or save it to a text
// file, and confirms. TviewerRemovalWindows lets order chaining ask through the window.

#include "exchange/chaining/removalProposals.h"

#include <QDialog>
#include <functional>
#include <memory>

class QPrinter;
class QTreeWidget;
class TConfig;

class Tviewer_EntfAuftrag : public QDialog {
public:
    // config: the settings the quantities are written by, on screen and printed (not owned).
    explicit Tviewer_EntfAuftrag(const TConfig& config, QWidget* parent = nullptr);

    // `AddEntfListToListBox`: one checked row per entry.
    void AddEntfListToListBox(const TviewerDataEntfAuftragList& delList);
    // "Alles markieren" / "Nichts markieren".
    void CheckAll(bool checked);
    // The entries of the checked rows, in row order.
    QList<TviewerDataEntfAuftrag*> CheckedEntries() const;
    // "Liste in Datei speichern": the file the save dialog gives (none: nothing), then the
    // information or the error with the reason; the window stays open either way.
    void SaveListClick();
    // "Liste drucken": the list on the printer the print dialog gives (none: nothing); a
    // printer that cannot start is reported and the window stays open.
    void PrintListClick();

    QTreeWidget* ListEntfAuftrag = nullptr;
    const TviewerDataEntfAuftragList* UseEntfList = nullptr;
    // The save dialog ("Liste speichern"); a test answers it.
    std::function<QString()> askFileName;
    // The print dialog; a test answers it.
    std::function<std::unique_ptr<QPrinter>()> askPrinter;

private:
    const TConfig& config_;
};

class TviewerRemovalWindows final : public TviewerRemovalChooser {
public:
    explicit TviewerRemovalWindows(const TConfig& config, QWidget* parent = nullptr);
    ~TviewerRemovalWindows() override;
    QList<TviewerDataEntfAuftrag*>
    ChooseRemovals(const TviewerDataEntfAuftragList& proposals) override;
    Tviewer_EntfAuftrag& Window() { return *window_; }

private:
    std::unique_ptr<Tviewer_EntfAuftrag> window_;
};
