#pragma once
// A small plan for the tests of the file export: the settings, a data set, a target folder and
// the run state of one export, with column lists written as the settings file writes them.

#include "data/data.h"
#include "exchange/export/exportFormat.h"
#include "foundation/properties/columnSpec.h"
#include "support/dateTimeAt.h"
#include "support/planBuilder.h"
#include "support/tempFolder.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <string>

class ExportFixture {
public:
    ExportFixture() {
        plan.data.dataTimestamp = QStringLiteral("20250303060000");
        plan.data.versionMajor = 3;
        plan.data.versionMinor = 21;
    }

    TConfig& Config() { return plan.settings.config; }

    // Replaces the columns of the list by "columnProperty:<identifier>;headline:<name>" texts
    // with further "key:value" fields, one per column.
    static void SetColumns(TviewerFileExport& list, std::initializer_list<const char*> columns) {
        list.Clear();
        for (const char* column : columns)
            list.AddFromString(QString::fromUtf8(column));
    }

    // The lines of a file of the folder, without the CR LF that ends each.
    QStringList Lines(const QString& name) const {
        QString text = QString::fromUtf8(folder.ReadFile(name));
        if (text.endsWith(QStringLiteral("\r\n")))
            text.chop(2);
        return text.isEmpty() ? QStringList() : text.split(QStringLiteral("\r\n"));
    }

    PlanFixture plan;
    TempFolder folder;
};

// Lines as one text, one per line, for readable failures.
inline std::string Joined(const QStringList& lines) {
    return lines.join(u'\n').toStdString();
}

// Day of the fixtures: Monday, 3 March 2025.
inline TDateTime MondayAt(int hour, int minute = 0) {
    return DateTimeAt(2025, 3, 3, hour, minute);
}
