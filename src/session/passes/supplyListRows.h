#pragma once
// The rows of a critical supply list window: the caller's list in the window's sort order, the
// texts of a row, a column click and the list's CSV export with its report. One class per list
// kind behind one interface, so that one window shows either.

#include "session/passes/criticalSupplyRows.h"

#include <QList>
#include <QString>
#include <QStringList>

class TviewerDataBestellung;
class TviewerDataCriticalCustomerSupplyElem;
class TviewerDataKundenAuftrag;

class TviewerSupplyListRows {
public:
    virtual ~TviewerSupplyListRows() = default;
    virtual const QList<TviewerSupplyListColumn>& Columns() const = 0;
    virtual int Count() const = 0;
    // The cells of the row; empty for an index beyond the list.
    virtual QStringList Texts(int row) const = 0;
    // Sorts the rows by the column of that tag; false, with the order kept, when the column
    // cannot be sorted.
    virtual bool ColumnClick(int tag) = 0;
    // The purchase and the customer order of a row; nullptr beyond the list (and for the
    // customer order in the purchase list).
    virtual TviewerDataBestellung* Purchase(int row) const = 0;
    virtual TviewerDataKundenAuftrag* CustomerOrder(int /*row*/) const { return nullptr; }
    // "Liste exportieren...": the rows as CSV in their current order, then the information
    // "Die Daten wurden erfolgreich exportiert." or the error naming the file and the reason.
    void ExportList(const QString& fileName) const;

protected:
    // Writes the CSV; raises the file's failure.
    virtual void WriteCsv(const QString& fileName) const = 0;
};

// "Liste kritischer Bestellungen" over the caller's purchases.
class TviewerSupplyRows final : public TviewerSupplyListRows {
public:
    explicit TviewerSupplyRows(QList<TviewerDataBestellung*>& list) : list_(list) {}
    const QList<TviewerSupplyListColumn>& Columns() const override;
    int Count() const override { return int(list_.size()); }
    QStringList Texts(int row) const override;
    bool ColumnClick(int tag) override;
    TviewerDataBestellung* Purchase(int row) const override { return list_.value(row); }

private:
    void WriteCsv(const QString& fileName) const override;

    QList<TviewerDataBestellung*>& list_;
    TviewerSupplyListSort<TviewerDataBestellung> sort_;
};

// "Liste verspäteter Kundenaufträge mit kritischen Bestellungen" over the caller's pairs. The
// customer orders get their actual dates once when the rows are made, so that painting a row
// changes nothing and the current delay sorts as it shows.
class TviewerCustomerSupplyRows final : public TviewerSupplyListRows {
public:
    explicit TviewerCustomerSupplyRows(QList<TviewerDataCriticalCustomerSupplyElem*>& list);
    const QList<TviewerSupplyListColumn>& Columns() const override;
    int Count() const override { return int(list_.size()); }
    QStringList Texts(int row) const override;
    bool ColumnClick(int tag) override;
    TviewerDataBestellung* Purchase(int row) const override;
    TviewerDataKundenAuftrag* CustomerOrder(int row) const override;

private:
    void WriteCsv(const QString& fileName) const override;

    QList<TviewerDataCriticalCustomerSupplyElem*>& list_;
    TviewerSupplyListSort<TviewerDataCriticalCustomerSupplyElem> sort_;
};
