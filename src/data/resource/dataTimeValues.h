#pragma once
// Dated values of a resource: its capacity (count of parallel units) and its volume and
// efficiency over spans of time, kept in start order and edited through the dialog service.

#include "data/base/ownedList.h"
#include "data/dataServices.h"
#include "foundation/dateTime.h"
#include "foundation/defaultedComparison.h"

#include <memory>
#include <optional>

class TviewerDataRessource;
class TviewerDataTimeValueList;

// The value of a dated record as one pair of numbers: the count of a capacity record, or the
// volume and the efficiency of a volume record. Lets the list copy and compare values of
// either kind.
struct TviewerTimeValueFigures {
    double value = 0;
    double ratio = 0; // efficiency in percent; 0 for capacity records

    friend bool operator==(const TviewerTimeValueFigures&,
                           const TviewerTimeValueFigures&) VIEWER_DEFAULTED_COMPARISON;
};

// Whether an edit of a dated record may change its dates.
enum class TviewerTimeValueDates { editable, fixed };

// A value that holds for start <= t < stop.
class TviewerDataTimeValue {
public:
    // Spans the current instant; not added to the list.
    explicit TviewerDataTimeValue(TviewerDataTimeValueList* setOwner);
    TviewerDataTimeValue(const TviewerDataTimeValue&) = delete;
    TviewerDataTimeValue& operator=(const TviewerDataTimeValue&) = delete;
    virtual ~TviewerDataTimeValue() = default;

    // Edits the record in the dated-value dialog. On OK the entry is checked (the value texts
    // convert, the end is not before the start, no other record of the list shares time with
    // the new span); a refusal is shown in an error box, changes nothing and opens the dialog
    // again with the entry as typed. Otherwise the record takes the dates (midnight) and
    // values, is marked manualEdit when anything changed, and the owning list is put back in
    // start order. True when the entry was stored, false when the dialog was cancelled. With
    // fixed dates the dialog shows the span but only the values can change.
    bool Edit(TviewerTimeValueDates dates = TviewerTimeValueDates::editable);

    virtual TviewerTimeValueFigures Figures() const = 0;
    virtual void SetFigures(const TviewerTimeValueFigures& figures) = 0;

    TDateTime start = 0;
    TDateTime stop = 0;
    bool manualEdit = false;
    TviewerDataTimeValueList* owner = nullptr;

protected:
    // Writes the value texts into the dialog and says whether the efficiency is shown.
    virtual void ShowValues(TviewerTimeValueDialogValues& values) const = 0;
    // The dialog's value texts as numbers; empty when one does not convert.
    virtual std::optional<TviewerTimeValueFigures>
    ReadValues(const TviewerTimeValueDialogValues& values) const = 0;

private:
    // Why the dialog's entry cannot be stored; empty when it can.
    QString EntryRefusal(const TviewerTimeValueDialogValues& values) const;
    // Stores an entry that EntryRefusal lets pass.
    void Take(const TviewerTimeValueDialogValues& values);
};

class TviewerDataVolume : public TviewerDataTimeValue {
public:
    using TviewerDataTimeValue::TviewerDataTimeValue;

    TviewerTimeValueFigures Figures() const override { return {volume, leistungsgrad}; }
    void SetFigures(const TviewerTimeValueFigures& figures) override;

    double volume = 0;
    double leistungsgrad = 0; // efficiency in percent

protected:
    void ShowValues(TviewerTimeValueDialogValues& values) const override;
    std::optional<TviewerTimeValueFigures>
    ReadValues(const TviewerTimeValueDialogValues& values) const override;
};

class TviewerDataCapa : public TviewerDataTimeValue {
public:
    using TviewerDataTimeValue::TviewerDataTimeValue;

    TviewerTimeValueFigures Figures() const override { return {static_cast<double>(Anzahl), 0}; }
    void SetFigures(const TviewerTimeValueFigures& figures) override;

    int Anzahl = 0; // capacity units

protected:
    void ShowValues(TviewerTimeValueDialogValues& values) const override;
    std::optional<TviewerTimeValueFigures>
    ReadValues(const TviewerTimeValueDialogValues& values) const override;
};

// Dated values in start order, not overlapping. Searches are halving searches, so that any
// order of queries costs O(log n) each.
class TviewerDataTimeValueList : public TviewerOwnedList<TviewerDataTimeValue> {
public:
    TviewerDataTimeValueList() = default;
    virtual ~TviewerDataTimeValueList() = default;

    // A new record of the list's kind, owned by the list but not added to it.
    virtual std::unique_ptr<TviewerDataTimeValue> CreateElem() = 0;

    // The record with start <= searchDate < stop (to the millisecond); nullptr when none.
    // resultIndex is the index of the record found, else the index at which a record starting
    // at searchDate would be inserted (Count after the last record; -1 for an empty list).
    // O(log n).
    TviewerDataTimeValue* GetElemByDate(TDateTime searchDate, int& resultIndex) const;

    // A new record of the list's kind for the day of ADay (midnight to midnight), with values
    // 0 and manualEdit set, for the caller to fill. The records it overlaps give way: a record
    // around the day is split (both parts marked manualEdit), one that reaches into the day is
    // cut back to it, one inside the day is deleted. O(log n) search plus the insert.
    TviewerDataTimeValue* InsertNewElemForDay(TDateTime ADay);

    // The first record other than except that shares time with spanStart..spanStop (half-open
    // spans, to the millisecond); nullptr when none. O(n).
    TviewerDataTimeValue* FindOverlap(TDateTime spanStart, TDateTime spanStop,
                                      const TviewerDataTimeValue* except) const;

    // Restores start order (records with equal starts keep their order), after importers
    // appended records or an edit moved one. O(n log n).
    void SortByStart();

    // Lets the planner edit the list in the list editor.
    virtual void Edit();
};

class TviewerDataVolumeList : public TviewerDataTimeValueList {
public:
    std::unique_ptr<TviewerDataTimeValue> CreateElem() override;

    // The volume record covering searchDate; nullptr when none. O(log n).
    TviewerDataVolume* GetVolumeByDate(TDateTime searchDate) const;
};

class TviewerDataCapaList : public TviewerDataTimeValueList {
public:
    explicit TviewerDataCapaList(TviewerDataRessource* setOwner) : ownerRes(setOwner) {}

    std::unique_ptr<TviewerDataTimeValue> CreateElem() override;
    // The list editor, then MergeCapas.
    void Edit() override;

    // Tidies the records in one pass: gaps under about an hour are closed and overlaps removed
    // (the later record gives way; one left without time goes), holes of half a day or more
    // between equal counts and of about an hour or more between different counts are filled
    // with a record of the resource's own count, and neighbours of equal count starting less
    // than half a day apart are joined.
    void MergeCapas();
    // Frames a non-empty list with the resource's own count: a record from 0 to the first
    // record (when that starts after 0) and one of 10000 days after the last.
    void CreateBorderCapa();

    TviewerDataRessource* ownerRes = nullptr;

private:
    // A record of the resource's own count for from..till.
    std::unique_ptr<TviewerDataTimeValue> StandardCapa(TDateTime from, TDateTime till);
};
