/*
 * Empties the data set, then logs one line with the reason for the failure.
 */
#include "exchange/import/importFailure.h"

#include "data/data.h"
#include "foundation/exceptions.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/text/translate.h"

void AbandonFailedImport(TviewerData& data, const std::exception& error) {
    data.Clear();
    // Null for an exception of another class, whose what() text is read as UTF-8.
    const auto* viewerError = dynamic_cast<const EViewerError*>(&error);
    viewerLog().AddMessageFail(FormatPlaceholders(
        Translate(QStringLiteral("Beim Daten-Import ist folgender Fehler aufgetreten: %s")),
        {viewerError ? viewerError->Message() : QString::fromUtf8(error.what())}));
}
