#pragma once
// A schedule in a few lines to keep as a golden file: every order's start and end, every
// resource's operation count and working minutes. When a run's summary differs from the kept
// one, the new summary is written to the build folder for a diff.

#include "sim/simScheduleChecks.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

// Orders: any range of order pointers (the data set's list, a QList).
template <typename Orders>
QString ScheduleSummary(const Orders& orders, const QList<TviewerDataRessource*>& resources) {
    const auto text = [](TDateTime instant) {
        return FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn"), instant);
    };
    const auto workingMinutes = [](const TviewerDataRessource& resource) {
        double days = 0;
        for (const TviewerDataAG* ag : resource.AGs())
            for (int index = 0; index < ag->Positions.Count(); ++index)
                if (const TviewerDataAGPosition& position = *ag->Positions[index]; position.active)
                    days += position.rightTime - position.leftTime;
        return days * 24 * 60;
    };
    QStringList lines;
    for (const TviewerDataAuftrag* order : orders)
        if (!order->AGs().isEmpty())
            lines.append(QStringLiteral("order %1 %2 - %3")
                             .arg(order->originalID, text(order->AGs().first()->StartIst),
                                  text(LastEndOf(*order))));
    for (const TviewerDataRessource* resource : resources)
        lines.append(QStringLiteral("resource %1 %2 operations, %3 min")
                         .arg(resource->originalID)
                         .arg(resource->AGs().size())
                         .arg(qRound(workingMinutes(*resource))));
    return lines.join(u'\n') + u'\n';
}

// Compares the summary with golden/<name>; on a difference the new one goes to the build folder.
inline void ExpectKeptSchedule(const QString& summary, const QString& name) {
    QFile keptFile(QStringLiteral(VIEWER_SIM_GOLDEN_FOLDER "/") + name);
    const QString kept = keptFile.open(QIODevice::ReadOnly | QIODevice::Text)
                             ? QString::fromUtf8(keptFile.readAll())
                             : QString();
    if (summary == kept)
        return;
    QFile actual(QStringLiteral(VIEWER_SIM_ACTUAL_FOLDER "/") + name);
    ASSERT_TRUE(actual.open(QIODevice::WriteOnly | QIODevice::Text));
    actual.write(summary.toUtf8());
    ADD_FAILURE() << "the schedule differs from golden/" << name.toStdString()
                  << "; the new summary is in " << actual.fileName().toStdString();
}
