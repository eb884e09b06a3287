#pragma once
// The charts' side of dividing and uniting operations as the views would do it: it only records
// what the data model asks of it, naming bars and charts by the names the test gave them.

#include "data/dataServices.h"
#include "data/operation/dataOperation.h"
#include "support/recordingChart.h"
#include "support/serviceBinding.h"

#include <QString>
#include <QStringList>
#include <utility>

// A resource or allocation chart, known by its name.
class RecordingChart final : public TviewerChartLink {
public:
    explicit RecordingChart(QString aName) : name(std::move(aName)) {}
    QString name;
};

// Bound while it lives; every call becomes one line of `calls`.
class RecordingChartDivision final : public TviewerChartDivision {
public:
    RecordingChartDivision() = default;
    RecordingChartDivision(const RecordingChartDivision&) = delete;
    RecordingChartDivision& operator=(const RecordingChartDivision&) = delete;

    void DivideAG(TviewerChartAGLink& bar, const QList<TviewerDataAG*>& parts) override {
        QStringList subIDs;
        for (const TviewerDataAG* part : parts)
            subIDs.append(QString::number(part->subID()));
        calls.append(QStringLiteral("divide %1 into %2").arg(Name(bar), subIDs.join(',')));
    }
    void UniteAG(TviewerChartLink& chart, const QList<TviewerChartAGLink*>& bars) override {
        calls.append(QStringLiteral("unite %1: %2")
                         .arg(static_cast<RecordingChart&>(chart).name, Names(bars)));
    }
    void UniteOrderLineAG(TviewerChartProcLineLink& /*line*/,
                          const QList<TviewerChartAGLink*>& bars) override {
        calls.append(QStringLiteral("unite order line: ") + Names(bars));
    }
    void RemoveFromLine(TviewerChartAGLink& bar) override {
        calls.append(QStringLiteral("remove ") + Name(bar));
    }

    QStringList calls;

private:
    // The test's bars are all recording bars.
    static QString Name(TviewerChartAGLink& bar) { return static_cast<RecordingBar&>(bar).name; }
    static QString Names(const QList<TviewerChartAGLink*>& bars) {
        QStringList names;
        for (TviewerChartAGLink* bar : bars)
            names.append(Name(*bar));
        return names.join(' ');
    }

    ServiceBinding<TviewerChartDivision, BindChartDivision> binding_{this};
};
