// The sound file for new operating data goes to the first sound player found on the search
// path, as one argument of a process start; what keeps it from playing is said.
#include "session/shopfloor/soundFilePlayer.h"

#include "support/programFolderScope.h"
#include "support/recordingProcessStarter.h"
#include "support/tempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(SoundFilePlayer, PlaysThroughTheFirstPlayerFoundOrSaysWhyNot) {
    TempFolder folder;
    const ProgramFolderScope programFolder(folder.Path());
    // Blanks and shell characters stay in the one argument.
    const QString sound = folder.FilePath("neue Meldung; rm -rf ~.wav");
    {
        QFile file(sound);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("RIFF");
    }
    struct Case {
        const char* name;
        QStringList installed;
        QString file;
        bool startFails;
        QString program; // started; empty: nothing started
        QString failure;
    } cases[] = {
        {"PulseAudio", {"paplay", "aplay"}, sound, false, "/usr/bin/paplay", ""},
        {"ALSA only", {"aplay"}, sound, false, "/usr/bin/aplay", ""},
        // As the settings write it: in the program's folder.
        {"relative name", {"paplay"}, "neue Meldung; rm -rf ~.wav", false, "/usr/bin/paplay", ""},
        {"no player",
         {},
         sound,
         false,
         "",
         "Kein Programm zum Abspielen von Tondateien gefunden (paplay, aplay)."},
        {"no file",
         {"paplay"},
         folder.FilePath("fehlt.wav"),
         false,
         "",
         "Die Datei " + folder.FilePath("fehlt.wav") + " wurde nicht gefunden."},
        {"start refused",
         {"paplay"},
         sound,
         true,
         "/usr/bin/paplay",
         "Das Programm /usr/bin/paplay konnte nicht gestartet werden: execv: No such file or "
         "directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingStarter processes;
        processes.failStarts = c.startFails;
        TviewerExternalSoundPlayer player(processes, [&](const QString& name) {
            return c.installed.contains(name) ? "/usr/bin/" + name : QString();
        });
        EXPECT_EQ(player.Play(c.file), c.failure);
        if (c.program.isEmpty()) {
            EXPECT_TRUE(processes.starts.empty());
            continue;
        }
        ASSERT_EQ(processes.starts.size(), 1u);
        EXPECT_EQ(processes.starts[0].program, c.program);
        EXPECT_EQ(processes.starts[0].arguments, QStringList{sound});
    }
}

} // namespace
