#pragma once
// The fixture of the import driver's tests: an in-memory reader with the smallest plan (one
// machine, and orders and operations without records), the import of a data file through it,
// and what the tests look at afterwards.

#include "exchange/import/fieldsOf.h"
#include "exchange/import/standard/importStandard.h"
#include "exchange/import/operationFixture.h"
#include "support/exchange/memoryImportReader.h"
#include "support/logLineCapture.h"
#include "support/planBuilder.h"
#include "support/raisedMessage.h"
#include "support/warningCapture.h"

#include <gtest/gtest.h>
#include <memory>

class StdImportFixture : public ::testing::Test {
public:
    static inline const QString dataFile = QStringLiteral("/daten/AGDATEN.20240311061500");

    // The records of a table, each line as in its exchange file.
    static QList<QStringList> Rows(const QStringList& lines) {
        QList<QStringList> rows;
        for (const QString& line : lines)
            rows.append(FieldsOf(line));
        return rows;
    }
    // A machine record: key, number and names from the key, and its department.
    static QString Machine(const QString& key, const QString& department = QString()) {
        return QStringLiteral("%1##%1#%1#Maschine %1#%2#######").arg(key, department);
    }

    // An order record of item I1 with its fixed columns: ten pieces, all open, due 15 April.
    static QString OrderLine(const QString& key) {
        return QStringLiteral("%1#BA##100#20240415120000#20240414000000#20240413000000#"
                              "20240410080000#####I1#10#10#")
            .arg(key);
    }

protected:
    StdImportFixture() {
        // The tests look at what the reading steps make of the records: the end of the import
        // keeps operations without work and orders without operations.
        plan.settings.config.Std30AGDeleteType = TviewerAGDeleteType::vadKeepUnchanged;
        plan.settings.config.Std30DelEmptyOrders = false;
        // The smallest plan: one machine, and files of orders and operations without records.
        Table(TviewerImportQuery::viqMachines, {Machine("M1")});
        Table(TviewerImportQuery::viqOperations, {});
        Table(TviewerImportQuery::viqOrders, {});
    }

    void Table(TviewerImportQuery kind, const QStringList& lines) {
        reader->SetTable(kind, Rows(lines));
    }
    // Operation records of the standard layout (operationFixture.h) followed by the named
    // columns; each record gives the values of those columns after its fixed ones.
    void OperationsWithColumns(const QStringList& names,
                               const QList<std::pair<QStringList, QStringList>>& records) {
        QStringList headlines;
        for (int column = 0; column < StandardFieldCount - 1; ++column)
            headlines.append(QStringLiteral("c%1").arg(column));
        QList<QStringList> rows;
        for (const auto& [fixed, named] : records)
            rows.append(fixed.mid(0, StandardFieldCount - 1) + named + QStringList{QString()});
        reader->SetTable(TviewerImportQuery::viqOperations, rows,
                         headlines + names + QStringList{QString()});
    }
    TviewerImportOutcome Import(const QString& file = dataFile,
                                TviewerAbasImportFormat source = TviewerAbasImportFormat::vaiFile,
                                bool keepStammAGs = false) {
        TviewerStdImport import(plan.data, plan.settings.config,
                                [this](const TConfig&) { return std::move(reader); });
        return import.ImportStandard(source, file, keepStammAGs, false);
    }
    QString ImportFailure(const QString& file = dataFile,
                          TviewerAbasImportFormat source = TviewerAbasImportFormat::vaiFile) {
        return RaisedMessage([&] { Import(file, source); });
    }
    bool Warned(const QString& piece) const {
        for (const TviewerMemLog& entry : warnings.list)
            if (entry.logMessage.contains(piece))
                return true;
        return false;
    }
    TviewerDataRessource& Resource(const QString& key) {
        TviewerDataRessource* resource = plan.data.Ressourcen->GetItemByOrigID(key);
        EXPECT_NE(resource, nullptr) << key.toStdString();
        return *resource;
    }
    bool DataSetEmpty() const {
        const TviewerData& data = plan.data;
        return data.Kunden->IsEmpty() && data.StammAGs->IsEmpty() &&
               data.Betriebskalender->IsEmpty() && data.Abteilungen->IsEmpty() &&
               data.Artikel->IsEmpty() && data.Ressourcen->IsEmpty() && data.Pakete->IsEmpty() &&
               data.Auftragsstati->IsEmpty() && data.Auftraege->IsEmpty() &&
               data.Kundenauftraege->IsEmpty() && data.Bestellungen->IsEmpty() &&
               data.Umlagerungen->IsEmpty() && data.Arbeitsgaenge->IsEmpty();
    }

    PlanFixture plan;
    LogLineCapture log;
    WarningCapture warnings;
    std::unique_ptr<MemoryImportReader> reader =
        std::make_unique<MemoryImportReader>(plan.settings.config);
};
