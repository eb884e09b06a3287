/*
 * Gives the NAV conversation its default behaviour: each request here raises EViewerError with one
 * shared text until an implementation overrides it, while the imports and exports are pure virtual
 * and must be implemented.
 */
#include "session/erpDatabasePaths.h"

#include "foundation/exceptions.h"
#include "foundation/text/translate.h"

QString NavRequestsUnavailableText() {
    return Translate(
        QStringLiteral("Die Anbindung an Dynamics NAV ist in dieser Version nicht verfügbar."));
}

void TviewerERPDatabasePaths::UpdateFromNavQuery(TviewerData&, const TConfig&,
                                                 TviewerDataAuftrag&) {
    throw EViewerError(NavRequestsUnavailableText());
}

TviewerNavNewOrderOutcome
TviewerERPDatabasePaths::CreateNavOrder(TviewerData&, const TConfig&,
                                        const TviewerNavNewOrderRequest&) {
    throw EViewerError(NavRequestsUnavailableText());
}

bool TviewerERPDatabasePaths::ChangeNavOrderQuantity(const TConfig&, const TviewerDataAuftrag&,
                                                     double, QString&) {
    // Thrown rather than returned as false with an error text, so callers must expect the
    // exception; error is left untouched.
    throw EViewerError(NavRequestsUnavailableText());
}

bool TviewerERPDatabasePaths::WaitForNavPlanning(const TConfig&, const std::function<bool()>&) {
    // Refuses at once, without waiting or asking the cancel callback.
    throw EViewerError(NavRequestsUnavailableText());
}

std::optional<QList<TviewerPickEntry>>
TviewerERPDatabasePaths::NavRecordHeads(TviewerData&, const TConfig&, TviewerNavRecordHeadKind) {
    // An empty optional would mean that NAV could not be reached, which is a different outcome.
    throw EViewerError(NavRequestsUnavailableText());
}
