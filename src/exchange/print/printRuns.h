#pragma once
// The print runs over many lists: the allocation lists of the resources or groups the planner
// ticked ("Beleglisten für alle Ressourcen") and the operations of the orders marked for
// printing ("Ausgewählte Aufträge"). They choose operations, profiles and headings and hand
// each list to the data model's allocation-list print (PrintAGListService).

#include "exchange/print/printSelection.h"

#include <QList>
#include <optional>

class TConfig;
class TviewerData;
class TviewerPrintMBL;

// The file of the stored print selection: the settings' name, in the program's folder unless
// it names a folder.
QString PrintSelectionFileName(const TConfig& config);

// One row of the print-all dialog and its tick.
struct TviewerPrintAllRow {
    TviewerDataRessource* resource = nullptr;
    bool ticked = false;
};

struct TviewerPrintAllRequest {
    QList<TviewerPrintAllRow> rows{};
    bool groupRows = false; // rows of the group page: their members and alternatives print too
    // The chosen profile; nullptr for the built-in allocation-list profile.
    const TviewerPrintMBL* profile = nullptr;
    TviewerPrintRange range{};
};

// One list of a print-all run as the print service takes it.
struct TviewerPlannedPrintList {
    QList<TviewerDataAG*> operations{};
    QString titleString{};
    bool printAllRes = false;
    TviewerPrintSepRes sepResType = TviewerPrintSepRes::vsrNone;
};

// The lists of a print-all run and the profile and range type they print with.
struct TviewerPrintAllRun {
    const TviewerPrintMBL* profile = nullptr;
    TviewerRangeType rangeType = TviewerRangeType::vrtLines;
    QList<TviewerPlannedPrintList> lists{};
};

// Marks each row's resource selectedForPrinting by its tick and plans the lists of the ticked
// rows: with the built-in profile's separation vsrNewPage one list per row with operations,
// headed by the profile's heading for its resource; otherwise one list of all rows, headed by
// the built-in profile's print-all heading (by the chosen profile's heading for a user profile)
// with date and time filled in, or by "Beleglisten für alle Ressourcen" when that is empty.
// Each heading ends with the time the range covers, so that a printed sheet says which
// resource and which days it shows. No list when no ticked row has an operation in the range.
TviewerPrintAllRun PlanAllocationLists(const TConfig& config,
                                       const TviewerPrintAllRequest& request);

// Hands the run's lists to the print service in order; returns their number.
int PrintAllocationLists(const TviewerPrintAllRun& run);

// The range of one allocation list ("Maschinenbelegung drucken"): lines, pages or days.
struct TviewerPrintMBLOptions {
    TviewerRangeType rangeType = TviewerRangeType::vrtLines;
    int lines = 10;
    int pages = 1;
    TDateTime days = 3;
    int greyDays = 0;
};

// The days of the range as the planner typed them ("," or "." as decimal separator); none for
// a text that is no number of days from 0 on.
std::optional<TDateTime> PrintDaysFromText(const QString& text);

// Prints the allocation list of the chosen resource, or with groupMembers that of every member
// of the chosen group, with the profile given; a list without operations is not printed and
// the planner is told so. Returns the number of lists printed.
int PrintChosenAllocation(TviewerDataRessource& chosen, bool groupMembers,
                          const TviewerPrintMBL& profile, const TviewerPrintMBLOptions& options);

// The profile a profile combo entry stands for: entry 0 (or none) the built-in allocation-list
// profile, entry 1 the built-in order-list profile, others the entry's own profile.
const TviewerPrintMBL& ProfileOfComboEntry(const TConfig& config, int index,
                                           const TviewerPrintMBL* entryProfile);

// Prints the operations of the orders marked for printing (PrintSelect) that have operations,
// clearing the marks when the settings say so: one list per order with the order-list
// profile's separation vsrNewPage, headed by the order's heading; otherwise one list of all
// with date and time filled into the heading. Returns whether a mark was cleared.
bool PrintOrderLists(const TConfig& config, TviewerData& data);
