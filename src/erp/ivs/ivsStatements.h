#pragma once
// What the IVS import and export share: a statement's text and the steps they log.

#include <QString>
#include <QStringList>

class TviewerIVSERPSQL;

// The statement's text with the set's placeholders filled in.
QString StatementText(const TviewerIVSERPSQL& statement);

// Logs a step of the import or export as information, its "%s" filled with the values.
void LogIVSStep(const char* messageId, const QStringList& values = {});
