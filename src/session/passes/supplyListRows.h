#pragma once
// The rows of a critical supply list window: the caller's list in the window's sort order, the
// texts of a row, a column click and the list's CSV export with its report. One class per list
// kind behind one interface, so that one window shows either.

#include "foundation/settings/config.h"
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

// The rows of one list kind over the caller's list, sorted in place by the window's sort state.
// Row: a purchase or a pair; the functions give the list kind's columns, texts, comparers and
// CSV file, each written as the settings handed in say.
template <class Row> class TviewerSupplyRowsOf : public TviewerSupplyListRows {
public:
    struct TKind {
        const QList<TviewerSupplyListColumn>& (*columns)();
        QStringList (*texts)(const Row&, int rowIndex, const TConfig&);
        int (*(*comparer)(int tag))(const Row*, const Row*);
        void (*writeCsv)(const QString&, const QList<Row*>&, const TviewerDrawingSettings&);
    };

    TviewerSupplyRowsOf(QList<Row*>& list, const TKind& kind, const TConfig& settings)
        : list_(list), kind_(kind), settings_(settings) {}
    const QList<TviewerSupplyListColumn>& Columns() const override { return kind_.columns(); }
    int Count() const override { return int(list_.size()); }
    QStringList Texts(int row) const override {
        const Row* item = list_.value(row);
        return item ? kind_.texts(*item, row, settings_) : QStringList();
    }
    bool ColumnClick(int tag) override {
        if (!sort_.ColumnClick(tag, kind_.comparer(tag)))
            return false;
        sort_.Sort(list_);
        return true;
    }

protected:
    Row* At(int row) const { return list_.value(row); }

private:
    void WriteCsv(const QString& fileName) const override {
        kind_.writeCsv(fileName, list_, settings_);
    }

    QList<Row*>& list_;
    TKind kind_;
    const TConfig& settings_;
    TviewerSupplyListSort<Row> sort_;
};

// "Liste kritischer Bestellungen" over the caller's purchases.
class TviewerSupplyRows final : public TviewerSupplyRowsOf<TviewerDataBestellung> {
public:
    TviewerSupplyRows(QList<TviewerDataBestellung*>& list, const TConfig& settings);
    TviewerDataBestellung* Purchase(int row) const override;
};

// "Liste verspäteter Kundenaufträge mit kritischen Bestellungen" over the caller's pairs. The
// customer orders get their actual dates once when the rows are made, so that painting a row
// changes nothing and the current delay sorts as it shows; settings decide an actual date
// without suppliers' dates.
class TviewerCustomerSupplyRows final
    : public TviewerSupplyRowsOf<TviewerDataCriticalCustomerSupplyElem> {
public:
    TviewerCustomerSupplyRows(QList<TviewerDataCriticalCustomerSupplyElem*>& list,
                              const TConfig& settings);
    TviewerDataBestellung* Purchase(int row) const override;
    TviewerDataKundenAuftrag* CustomerOrder(int row) const override;
};
