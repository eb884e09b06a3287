#pragma once
// The plan of the operation record tests, and their standard record: order A1 and machine M1,
// which works around the clock, so that an operation laid from its start ends after its setup
// and processing time. Times of the records are in the week of Monday, 8 January 2024.

#include "exchange/import/records/readStarts.h"
#include "support/calendarWeek.h"
#include "support/planBuilder.h"

#include <QStringList>
#include <initializer_list>
#include <utility>

inline constexpr double Seconds(double seconds) {
    return seconds / SecsPerDay;
}

using TColumns = std::initializer_list<std::pair<int, QString>>;

// The columns from the key to the free list, and the empty field after the last "#".
inline constexpr int StandardFieldCount = 19;

// A standard record: AG1 of order A1 on M1, ten pieces all open, no times, starting Monday
// 06:00, position 10; the columns a test is about replace these.
inline QStringList StandardRecord(TColumns columns = {}) {
    QStringList fields(StandardFieldCount);
    fields[0] = QStringLiteral("AG1");
    fields[1] = QStringLiteral("S1");
    fields[2] = QStringLiteral("A1");
    fields[3] = QStringLiteral("M1");
    fields[4] = fields[7] = QStringLiteral("0");
    fields[5] = fields[6] = QStringLiteral("10");
    fields[11] = QStringLiteral("20240108060000");
    fields[13] = QStringLiteral("10");
    for (const auto& [column, text] : columns)
        fields[column] = text;
    return fields;
}

struct OperationPlan {
    OperationPlan() {
        TviewerDataPeriode& shifts =
            plan.build.ShiftPlan(QStringLiteral("24h"), At(-7, 0), At(400, 0), &machine, 1);
        plan.build.Shift(shifts, 0, 1);
    }

    PlanFixture plan;
    TConfig& settings = plan.settings.config;
    TviewerDataRessource& machine = plan.build.Resource(QStringLiteral("M1"));
    TviewerDataAuftrag& order = plan.build.Order(QStringLiteral("A1"));
    // Where the readers note the starts of the records, as the import run keeps them.
    TviewerReadStarts readStarts;
};
