#pragma once
// A list of check boxes in two columns: the entries run down the left column, then down the
// right one. An entry is addressed by its position in that order.

#include <QTableWidget>
#include <vector>

class TviewerTwoColumnCheckList : public QTableWidget {
public:
    explicit TviewerTwoColumnCheckList(QWidget* parent = nullptr);

    // One entry per caption; `checked` holds a flag per caption.
    void SetEntries(const QStringList& captions, const std::vector<bool>& checked);
    int Count() const { return count_; }
    QString Caption(int position) const;
    bool IsChecked(int position) const;
    void SetChecked(int position, bool checked);

private:
    QTableWidgetItem* Entry(int position) const;

    int count_ = 0;
};
