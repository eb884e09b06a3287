#pragma once
// The link codes by which the NAV job import finds the production orders and operations of a
// plan.

#include <QList>
#include <QString>

class TviewerDataProzess;

// The keys by which the NAV job import links processes: the routing link code and the
// job-structure number of the order.
struct TviewerProcessLinkCodes {
    QString linkCode;
    QString jobStructureNo;
};

// A production order's own link code and job-structure number; an operation's own link code
// and its order's job-structure number (empty without order). Both empty for any other
// process.
TviewerProcessLinkCodes GetProcessLinkCodes(const TviewerDataProzess& process);

// Production orders and operations by link code, then job-structure number (as
// CompareProcByLinkCode sorts them): a temporary lookup of the NAV job import.
class TviewerDataNAVLinkCodeList : public QList<TviewerDataProzess*> {
public:
    // The first entry with exactly that link code and job-structure number (ordinal texts);
    // nullptr when none. O(log n).
    TviewerDataProzess* GetItemByLinkCode(const QString& aLinkCode,
                                          const QString& aJobStructNo) const;
};
