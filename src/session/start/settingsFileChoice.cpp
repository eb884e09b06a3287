/*
 * Settles which settings file applies and sees to it that one exists. ChooseSettingsFile collects
 * bad parameters without logging them, so the warnings can be given later; LoadOrCreateSettings
 * may return another file than it was given, and the caller has to go on with that one.
 */
#include "session/start/settingsFileChoice.h"

#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

#include <QDir>
#include <QFileInfo>

TviewerSettingsFileChoice ChooseSettingsFile(const QStringList& arguments) {
    TviewerSettingsFileChoice choice{TConfig::GetParameterFileName(arguments), {}};
    for (const QString& argument : arguments) {
        if (argument.left(4).toLower() != u"/ini")
            continue;
        const QStringList parts = SplitToArray(argument, QStringLiteral("="));
        // "/ini=a.ini" is usable; "/ini", "/ini=" and "/ini=a=b" are listed.
        if (parts.size() != 2 || parts[1].isEmpty())
            choice.unusableParameters << argument;
    }
    return choice;
}

QString LoadOrCreateSettings(TConfig& config, const QString& fileName) {
    if (QFileInfo::exists(fileName)) {
        config.LoadFromFile(fileName);
        return fileName;
    }
    const QString folder = QFileInfo(fileName).absolutePath();
    const bool writable = QFileInfo(folder).isWritable();
    const QString target =
        writable ? fileName : LocalAppDataFolder() + QFileInfo(fileName).fileName();
    // An earlier start may have written this file already; without the check the defaults would
    // overwrite the user's settings.
    if (!writable && QFileInfo::exists(target)) {
        config.LoadFromFile(target);
        return target;
    }
    QDir().mkpath(QFileInfo(target).absolutePath());
    config.SaveToFileAs(target);
    return target;
}

void WarnAboutUnusableSettingsFiles(const TviewerSettingsFileChoice& choice) {
    for (const QString& unusable : choice.unusableParameters)
        viewerLog().AddMessageWarn(
            QStringLiteral("%1: %2").arg(
                Translate(QStringLiteral("Ungültige Angabe der Konfigurationsdatei")), unusable),
            TviewerLogComponent::vlcRemain);
}
