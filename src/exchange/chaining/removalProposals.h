#pragma once
// Links that order chaining proposes to remove again: a further production order that covers
// only a small remainder of an upper production order's issue. The planner chooses which go
// (TviewerRemovalChooser); unattended runs remove them only when the settings say so.

#include "data/base/ownedList.h"

#include <QList>
#include <QString>

class TviewerDataAuftrag;
class TviewerDataConnection;

class TviewerDataEntfAuftrag {
public:
    // Unlinks the lower order from the upper order (from its first operation when it has
    // operations) and frees the connection made for the link.
    void RemoveConnection();

    TviewerDataAuftrag* OberAuftrag = nullptr;
    TviewerDataAuftrag* UnterAuftrag = nullptr;
    double Restmenge = 0;   // the remainder of the issue that the lower order covers
    double Gesamtmenge = 0; // the issue's open quantity
    TviewerDataConnection* connectElem = nullptr;
};

class TviewerDataEntfAuftragList : public TviewerOwnedList<TviewerDataEntfAuftrag> {
public:
    // One line per entry, "#"-joined under a head line: upper order number, delivery date, item
    // and open quantity, the same of the lower order, then Gesamtmenge and Restmenge; dates and
    // numbers in the process-wide format. UTF-8; raises EFileError when it cannot be written.
    void WriteToFile(const QString& filename) const;
};

// The planner's choice among the proposals (the removal dialog of the main window).
class TviewerRemovalChooser {
public:
    virtual ~TviewerRemovalChooser() = default;
    // The entries to remove; none when the planner cancels.
    virtual QList<TviewerDataEntfAuftrag*>
    ChooseRemovals(const TviewerDataEntfAuftragList& proposals) = 0;
};

// The chooser order chaining asks; nullptr when nobody can be asked (the default, and what an
// unattended run keeps). Binding returns the chooser bound before.
TviewerRemovalChooser* RemovalChooser();
TviewerRemovalChooser* BindRemovalChooser(TviewerRemovalChooser* chooser);
