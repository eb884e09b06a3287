// A production order in the file exports: whether the order export writes it, whether its
// operations go into the operation export, and a dump of its operations for diagnosis.

#include "data/base/dataSort.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "foundation/clock.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/helpFunctions.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/settings/config.h"
#include "foundation/text/formatSettings.h"

#include <QDir>
#include <algorithm>
#include <cmath>

namespace {

// The day number of an instant: its whole days.
double DayNumber(TDateTime value) {
    return std::trunc(value);
}

// The key as a file name inside a folder: separators, the drive colon, wildcards and control
// characters become "_", and a name that is empty or starts with "." gets a leading "_", so
// that no key leaves the folder or names a hidden file.
QString SafeFileName(const QString& key) {
    static const QString forbidden = QStringLiteral("<>:\"/\\|?*");
    QString name = key;
    for (QChar& c : name) {
        if (c.unicode() < 0x20 || forbidden.contains(c))
            c = u'_';
    }
    if (name.isEmpty() || name.startsWith(u'.'))
        name.prepend(u'_');
    return name;
}

QString NumberText(double value) {
    return FloatToGeneralText(value, FormatSettings().DecimalSeparator);
}

QString DebugLine(const TviewerDataAG& operation) {
    const TviewerDataRessource* resource = operation.RessourceMaschine().value(0);
    return QStringList{operation.originalID,
                       resource ? resource->originalID : QStringLiteral("-"),
                       DateTimeText(operation.StartIst),
                       DateTimeText(operation.StopIst()),
                       DateTimeText(operation.startWait),
                       NumberText(operation.t_r),
                       NumberText(operation.t_e)}
        .join(u'#');
}

} // namespace

bool TviewerDataAuftrag::CheckDoFileExport(bool aSelectionOnly, const TConfig& settings) const {
    if (userRights == TviewerUserRights::vurNone || originalID.isEmpty() || readFromANAGDATEN)
        return false;
    if (settings.exportOpenQuantityGreater0 && offeneMenge <= 0)
        return false;
    if (aSelectionOnly)
        return ExportSelect;
    if (manualEdit)
        return true;
    if (settings.exportAU->exportManualOnly)
        return false;
    if (!settings.exportUseFVrange || istBA)
        return true;
    // Within the release horizon, or moved out of it since the import: the ERP has to learn
    // the new start then.
    const double lastReleaseDay = DayNumber(Now()) + settings.exportFVrange;
    return DayNumber(StartIst) <= lastReleaseDay ||
           DayNumber(StartIstNachEinlesen) <= lastReleaseDay;
}

bool TviewerDataAuftrag::CheckHasAGfileExport(bool aSelectionOnly, const TConfig& settings) const {
    return std::any_of(AGs_.begin(), AGs_.end(), [&](const TviewerDataAG* operation) {
        return operation->CheckDoFileExport(aSelectionOnly, settings);
    });
}

QString TviewerDataAuftrag::DebugFileExport(const QString& aFolder) const {
    QList<TviewerDataAG*> operations = AGs_;
    SortByCompare(operations, CompareAGRunningThenStart);
    QString text = QStringLiteral("ID#Ressource ID#Start#Stop#Start Wartezeit#t_r#t_e\n");
    for (const TviewerDataAG* operation : operations)
        text += DebugLine(*operation) + u'\n';

    const QString fileName =
        QDir(LocalPath(aFolder)).filePath(SafeFileName(originalID) + QStringLiteral(".OrderAG"));
    WriteFileAtomically(fileName, text.toUtf8());
    return fileName;
}
