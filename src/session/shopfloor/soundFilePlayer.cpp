/*
 * Plays a sound file by handing it to an external player program. Play resolves the name, checks
 * that the file exists, then starts the first player the lookup finds, detached, so the caller
 * does not wait for the sound to end.
 */
#include "session/shopfloor/soundFilePlayer.h"

#include "data/base/dataGeneric.h"
#include "foundation/files/processStarter.h"
#include "foundation/helpFunctions.h"
#include "foundation/text/translate.h"

#include <QFileInfo>
#include <QStandardPaths>

TviewerExternalSoundPlayer::TviewerExternalSoundPlayer(TviewerProcessStarter& processes,
                                                       TFindProgram findProgram)
    : processes_(processes), findProgram_(std::move(findProgram)) {
    // Calling an empty std::function would throw, so the system's own lookup stands in for
    // nullptr.
    if (!findProgram_)
        findProgram_ = [](const QString& name) { return QStandardPaths::findExecutable(name); };
}

const QStringList& TviewerExternalSoundPlayer::PlayerNames() {
    static const QStringList names{QStringLiteral("paplay"), QStringLiteral("aplay")};
    return names;
}

QString TviewerExternalSoundPlayer::Play(const QString& fileName) {
    const QFileInfo file(PathFromExeFolder(fileName));
    if (!file.isFile())
        return FormatPlaceholders(Translate("Die Datei %s wurde nicht gefunden."), {fileName});
    for (const QString& name : PlayerNames()) {
        const QString program = findProgram_(name);
        if (program.isEmpty())
            continue;
        const TviewerStartOutcome outcome =
            processes_.StartDetached(program, {file.absoluteFilePath()}, QString());
        // The first player found decides the result: when paplay is found but does not start, its
        // failure text is returned and aplay is not tried.
        return outcome ? QString() : StartFailureText(program, outcome);
    }
    return FormatPlaceholders(
        Translate("Kein Programm zum Abspielen von Tondateien gefunden (%s)."),
        {PlayerNames().join(QStringLiteral(", "))});
}
