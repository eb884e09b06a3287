// The check of a downloaded program before it takes the program's place: only an executable of
// this machine that starts and reports the announced version passes; every other file is refused
// with the reason, and a trial start that does not end is stopped.

#include "update/programCheck.h"

#include "erp/soap/httpCall.h"
#include "probeProgram.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The probe with one byte of its ELF head changed.
QByteArray ProbeWith(qsizetype at, char byte) {
    QByteArray bytes = ProbeProgram();
    bytes[at] = byte;
    return bytes;
}

const char* const notExecutable = "Sie ist kein ausführbares Programm für diesen Rechner.";

} // namespace

TEST(ProgramCheck, OnlyAnExecutableOfThisMachineReportingTheAnnouncedVersionPasses) {
    ASSERT_FALSE(ProbeProgram().isEmpty());
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* version;
        const char* reason; // empty: passes
    };
    const Case cases[] = {
        {"the announced version", ProbeProgram(), "7.0.0.0", ""},
        {"another version", ProbeProgram(), "7.0.0.1",
         "Sie meldet die Version „7.0.0.0“ statt „7.0.0.1“."},
        {"a web page", "<html><body>503 Service Unavailable</body></html>", "7.0.0.0",
         notExecutable},
        {"a script", "#!/bin/sh\necho 7.0.0.0\n", "7.0.0.0", notExecutable},
        {"a zip archive", QByteArray("PK\x03\x04\x14\x00\x00\x00", 8) + QByteArray(100, 'z'),
         "7.0.0.0", notExecutable},
        {"an ELF file of another machine", ProbeWith(18, char(183)), "7.0.0.0", notExecutable},
        {"an ELF file of 32 bits", ProbeWith(4, 1), "7.0.0.0", notExecutable},
        {"an ELF object file", ProbeWith(16, 1), "7.0.0.0", notExecutable},
        {"an empty file", "", "7.0.0.0", notExecutable},
        {"a cut program", ProbeProgram().left(4096), "7.0.0.0", "wird nicht installiert"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const QString file = WriteRunnable(folder, QStringLiteral("vorlix_viewer.update"), c.bytes);
        const QString reason = CheckNewProgram(
            {.file = file, .written = IdentityOf(file), .version = QString::fromUtf8(c.version)});
        if (!*c.reason) {
            EXPECT_EQ(reason, QString());
            continue;
        }
        EXPECT_TRUE(reason.startsWith(
            QStringLiteral("Updateservice:Die heruntergeladene Datei wird nicht installiert: ")))
            << reason.toStdString();
        EXPECT_TRUE(reason.contains(QString::fromUtf8(c.reason))) << reason.toStdString();
    }
}

// A trial start that does not end is stopped at its time, or at once when the run is cancelled.
TEST(ProgramCheck, AProgramThatDoesNotEndIsStopped) {
    TempFolder folder;
    const QString hangs = WriteRunnable(folder, QStringLiteral("hangs.update"), ProbeProgram());
    EXPECT_TRUE(
        CheckNewProgram(
            {.file = hangs, .written = IdentityOf(hangs), .version = "7.0.0.0", .timeoutMs = 300})
            .endsWith(QStringLiteral("Sie hat sich nicht beendet.")));
    TviewerCallCancel cancel;
    cancel.Cancel();
    EXPECT_TRUE(
        CheckNewProgram(
            {.file = hangs, .written = IdentityOf(hangs), .version = "7.0.0.0", .cancel = &cancel})
            .endsWith(QStringLiteral("Die Prüfung wurde abgebrochen.")));
}

// The trial's output is read only to its first line (or a small bound), which may also end
// without a line break; then the program is stopped: one that floods its output ends the check
// with what that line says, at once and not at the time limit, holding only a small part of it.
TEST(ProgramCheck, TheOutputIsReadOnlyToItsFirstLine) {
    const struct {
        const char* name;
        const char* reason; // empty: passes
    } cases[] = {
        {"floods.update", ""},
        {"no-line-break.update", ""},
        {"floods-at-once.update",
         "Sie meldet die Version „xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx … [gekürzt, 1024 "
         "Zeichen]“ statt „7.0.0.0“."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const QString file = WriteRunnable(folder, QString::fromLatin1(c.name), ProbeProgram());
        const QString reason =
            CheckNewProgram({.file = file, .written = IdentityOf(file), .version = "7.0.0.0"});
        if (*c.reason)
            EXPECT_TRUE(reason.endsWith(QString::fromUtf8(c.reason))) << reason.toStdString();
        else
            EXPECT_EQ(reason, QString());
    }
}

// The check reads and starts the download by name: a program or a link renamed over the name
// before the check is neither read nor started, and a named pipe there never holds the check up.
// Each is refused naming the file.
TEST(ProgramCheck, WhatWasRenamedOverTheDownloadBeforeTheCheckIsNeitherReadNorStarted) {
    struct Case {
        const char* name;
        std::function<QString(const TempFolder&, const QString& written)> plant;
        const char* reason;
    };
    const Case cases[] = {
        {"a link to the program written",
         [](const TempFolder& folder, const QString& written) {
             const QString kept = folder.FilePath(QStringLiteral("kept"));
             EXPECT_TRUE(QFile::rename(written, kept));
             return folder.MakeLink(QStringLiteral("planted"), kept);
         },
         "sie ist ein symbolischer Verweis und keine gewöhnliche Datei."},
        {"another program",
         [](const TempFolder& folder, const QString&) {
             return WriteRunnable(folder, QStringLiteral("planted"), ProbeProgram());
         },
         "Unter diesem Namen liegt inzwischen eine andere Datei."},
        {"a named pipe",
         [](const TempFolder& folder, const QString&) {
             return folder.MakePipe(QStringLiteral("planted"));
         },
         "sie ist keine gewöhnliche Datei."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const QString file =
            WriteRunnable(folder, QStringLiteral("vorlix_viewer.update"), ProbeProgram());
        const TFileIdentity written = IdentityOf(file);
        RenameOver(c.plant(folder, file), file);
        const QString reason =
            CheckNewProgram({.file = file, .written = written, .version = "7.0.0.0"});
        EXPECT_TRUE(reason.startsWith(
            QStringLiteral(
                "Updateservice:Die heruntergeladene Datei wird nicht installiert: Die Datei \"") +
            file + u'"'))
            << reason.toStdString();
        EXPECT_TRUE(reason.endsWith(QString::fromUtf8(c.reason))) << reason.toStdString();
    }
}
