/*
 * Turns each exchange file that can be opened into a table of TEdpRecordTables and a matching
 * query definition. The file reader delivers the records, and the same loop pass names the
 * columns, fills the definition and hands the table over.
 */
#include "exchangeTables.h"

#include "edpRecordTables.h"
#include "exchange/import/files/importFiles.h"
#include "foundation/erp/configAbas.h"
#include "foundation/settings/config.h"

#include <algorithm>

void ServeExchangeFiles(const QString& aFolder, const QString& aTimestamp, TConfig& aConfig,
                        TEdpRecordTables& aTables) {
    TviewerImportFiles files(aConfig);
    files.InitImport(false, aFolder, aTimestamp);
    TviewerConfigEDP& definitions = *aConfig.abasEDPconfig;
    definitions.ResetAllQueries();
    for (int index = 0; index < definitions.Count(); ++index) {
        TviewerConfigEDPQuery& query = definitions.Items(index);
        if (!files.OpenImport(query.whichQuery))
            continue;
        TEdpRecordTables::TTable table;
        const QStringList headlines = files.Headlines;
        // The widest record sets the number of fields: two headlines and a record of four texts
        // give c0 to c3, the last two with an empty headline.
        qsizetype columns = headlines.size();
        while (files.GetNextLine()) {
            table.rows.append(files.RecordTexts());
            columns = std::max(columns, table.rows.last().size());
        }
        files.CloseImport();
        const QString name = ImportQueryName(query.whichQuery);
        query.SetValues(name, QStringLiteral("0"), QString(), QString(), true, false, false);
        for (qsizetype column = 0; column < columns; ++column) {
            table.fieldNames.append(QStringLiteral("c%1").arg(column));
            query.AddLine(TviewerEDPLineType::velField, headlines.value(column),
                          table.fieldNames.last(), true);
        }
        // The table is moved away here, so this must stay after the loop that reads fieldNames.
        aTables.SetTable(name + QStringLiteral(":0"), std::move(table));
    }
    files.FinishImport();
}
