#pragma once
// The settings, data set and in-memory reader of the working-time import tests, and the shift
// plans and amendments they produce as readable texts.

#include "data/data.h"
#include "data/resource/dataResource.h"
#include "exchange/import/fieldsOf.h"
#include "foundation/text/formatSettings.h"
#include "support/exchange/memoryImportReader.h"
#include "support/instantText.h"
#include "support/planBuilder.h"

#include <cmath>
#include <string>
#include <vector>

struct WorkingTimeFixture : PlanFixture {
    // The kind delivers the records, each written as a line of its exchange file.
    void Table(TviewerImportQuery kind, const QStringList& lines) {
        QList<QStringList> records;
        for (const QString& line : lines)
            records.append(FieldsOf(line));
        reader.SetTable(kind, records);
    }

    MemoryImportReader reader{settings.config};
};

// The working intervals of a plan as "day hh:nn-hh:nn", the day of the cycle counted from 0.
inline std::vector<std::string> WorkingIntervals(const TviewerDataPeriode& plan) {
    std::vector<std::string> texts;
    for (const TTimeIntervall* interval : plan.Intervalls)
        if (interval->aktiv)
            texts.push_back(QStringLiteral("%1 %2-%3")
                                .arg(static_cast<int>(std::floor(interval->StartTime)))
                                .arg(FormatDateTime(QStringLiteral("hh:nn"), interval->StartTime),
                                     FormatDateTime(QStringLiteral("hh:nn"), interval->EndTime))
                                .toStdString());
    return texts;
}

// The amendments of the resource in time order as "from - till" and "+" for the active ones,
// "-" for the others.
inline std::vector<std::string> AmendmentTexts(TviewerDataRessource& resource) {
    resource.ZuAbSchlaege.SortByFrom();
    std::vector<std::string> texts;
    for (const TviewerDataZuAbschlag* amendment : resource.ZuAbSchlaege)
        texts.push_back(MinuteText(amendment->from) + " - " + MinuteText(amendment->till) +
                        (amendment->aktiv ? " +" : " -"));
    return texts;
}
