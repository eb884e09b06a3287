#pragma once
// The main file of the control-station set: one tab-separated line per operation, or per part
// of a divided operation, grouped by order. A run of lines with one order key makes an order
// (with its item and customer), consecutive lines with one operation key make a divided
// operation whose parts are those lines. Lines without setup and processing time make no
// operation, and an order left without operations is removed again.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class TConfig;
class TviewerData;
class TviewerDataAG;
class TviewerDataArtikel;
class TviewerDataAuftrag;
class TviewerDataKunde;
class TviewerRecordFields;

class TviewerLeitstandMainFile {
public:
    // The least number of fields of a line; the fields after it are optional.
    static constexpr int minimumFieldCount = 43;

    // Both must outlive the reader.
    TviewerLeitstandMainFile(TviewerData& data, const TConfig& config)
        : data_(data), config_(config) {}

    // Reads the records into the data set (which the caller has emptied); the operations end
    // sorted by key, each order's operations in the order of TConfig.LeitSortOrderAG. Raises
    // EConvertError for a line with fewer than minimumFieldCount fields or a value that does
    // not convert.
    void Read(const QList<QStringList>& records);

private:
    void ReadLine(const TviewerRecordFields& record);

    void StartOrder(const TviewerRecordFields& record);
    void UpdateOrder(const TviewerRecordFields& record) const;
    // Sorts the order's operations and computes its remaining work, or removes it when it has
    // no operations.
    void FinishOrder();
    TviewerDataArtikel* ItemOf(const TviewerRecordFields& record);
    TviewerDataKunde* CustomerOf(const TviewerRecordFields& record);

    // The start of the line, later by a second for each line before it in the order's current
    // run of equal starts.
    double RunShiftedStart(const TviewerRecordFields& record);
    void ReadOperation(TviewerDataAG& operation, const TviewerRecordFields& record,
                       double start) const;
    void ReadOptionalTimes(TviewerDataAG& operation, const TviewerRecordFields& record) const;

    // The previous line's operation becomes divided, with a copy of itself as its first part.
    TviewerDataAG& DivideLastOperation();
    // The divided operation's quantity and processing time become those of its parts.
    void CompleteDivided();

    TviewerData& data_;
    const TConfig& config_;
    TviewerDataAuftrag* order_ = nullptr;
    QSet<QString> orderKeys_; // every order key read so far
    // The items and customers by number: one each, found in O(1) while the lists are appended
    // to unsorted.
    QHash<QString, TviewerDataArtikel*> items_;
    QHash<QString, TviewerDataKunde*> customers_;
    QString lastOperationKey_;
    // The operation of the previous line when it was kept; a further line with its key makes
    // it divided.
    TviewerDataAG* lastKept_ = nullptr;
    bool lastKeptHasPartIndex_ = false;
    TviewerDataAG* divided_ = nullptr; // the divided operation whose parts are being read
    std::optional<double> runStart_;   // the start of the first line of a run of equal starts
    int runLength_ = 0;
};
