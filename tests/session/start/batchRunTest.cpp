// The program itself, run unattended as a scheduler starts it, without a display: the sample plan
// is loaded, simulated and exported, and the program ends with an exit code that tells how it went.
// Each run gets a program folder of its own (the program linked into it, the users file beside it
// and settings that fix the simulation's start to the plan's time stamp), a data folder and an
// export folder. After an intended change of the export, the written files are in the build
// folder's batchActual; copy them over golden/batch.
#include "exchange/import/abasedp/edpServerScripts.h"
#include "exchange/import/abassql/scratchServer.h"
#include "foundation/erp/SQLconfig.h"
#include "foundation/erp/configAbas.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"
#include "foundation/user.h"
#include "session/start/startStep.h"
#include "support/closedPort.h"
#include "support/exchange/goldenFiles.h"
#include "support/exchange/samplePlanImport.h"
#include "support/fileOpenCount.h"
#include "support/fullFileSystem.h"
#include "support/tempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringEncoder>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {
const QStringList login = {QStringLiteral("/login=planer"), QStringLiteral("/password=vorlix")};

struct BatchRun {
    int exitCode = -1;
    QString standardError;
};

class BatchProgram {
public:
    BatchProgram() {
        // A hard link keeps the program's folder apart without copying the program.
        const QString program = folder_.FilePath(QStringLiteral("vorlix_viewer"));
        std::error_code error;
        std::filesystem::create_hard_link(VIEWER_PROGRAM, program.toStdString(), error);
        if (error) {
            EXPECT_TRUE(QFile::copy(QStringLiteral(VIEWER_PROGRAM), program));
        }
        EXPECT_TRUE(QFile::copy(QStringLiteral(VIEWER_USERS_FILE), UsersFile()));
        settings.exportDirMode = 1;
        settings.exportDirName = exportFolder.Path();
        settings.simStart = 1; // the configured day and time, not now
        settings.simUseSpecificDate = true;
        settings.simStartDate = TimestampToDateTime(sampleTimestamp);
    }

    BatchRun Run(const QStringList& arguments) {
        settings.SaveToFileAs(folder_.FilePath(QStringLiteral("vorlix_viewer.ini")));
        QProcess process;
        // A scheduler's batch run has no display and no platform plugin: a window, or only the
        // application object of one, would end the run before it starts.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* display : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(QString::fromLatin1(display));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder_.Path());
        process.start(folder_.FilePath(QStringLiteral("vorlix_viewer")), arguments);
        // A run that waits for a person never ends: the time limit catches it.
        if (!process.waitForFinished(180000)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "the run did not end by itself";
        }
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromLocal8Bit(process.readAllStandardError())};
    }

    // A further user in the program's users file.
    void AddUser(const QString& id, const QString& password, bool allowSim) {
        TviewerUserList users{2}; // few iterations of the salted hash: the login stays fast
        users.LoadFromFile(UsersFile());
        users.AddUser(id, password, QString(), QString(), QString(), QString(), false, allowSim,
                      true);
        users.SaveToFile(UsersFile());
    }

    QStringList ExportedFiles() const { return QDir(exportFolder.Path()).entryList(QDir::Files); }
    // The run's message log beside the program.
    QString Log() const {
        QFile log(folder_.FilePath(QStringLiteral("message.log")));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    TConfig settings;
    TempFolder exportFolder;
    TempFolder dataFolder;

private:
    QString UsersFile() const { return folder_.FilePath(QStringLiteral("vorlixUsers.qmf")); }

    TempFolder folder_;
};

int Code(TviewerExitCode code) {
    return static_cast<int>(code);
}

// The one line of a run whose export failed that says so, with the file and the reason.
QString ExportFailureLine(const BatchRun& run) {
    EXPECT_EQ(run.exitCode, Code(TviewerExitCode::exportFailed)) << run.standardError.toStdString();
    const QStringList lines =
        run.standardError.split(u'\n').filter("Der Export ist fehlgeschlagen.");
    EXPECT_EQ(lines.size(), 1) << run.standardError.toStdString();
    return lines.value(0);
}
} // namespace

TEST(BatchRun, SamplePlanIsLoadedSimulatedAndExported) {
    BatchProgram program;
    const BatchRun run = program.Run(QStringList{"/simonly"} + login +
                                     QStringList{CopySamplePlan(program.dataFolder)});
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    ExpectSameFiles(program.exportFolder.Path(), QStringLiteral(VIEWER_BATCH_GOLDEN_FOLDER),
                    QStringLiteral(VIEWER_BATCH_ACTUAL_FOLDER));
}

TEST(BatchRun, FailuresEndWithTheirOwnCodeALineOnStandardErrorAndNoFile) {
    using Arguments = QStringList&;
    struct Case {
        const char* what;
        void (*arrange)(BatchProgram&, Arguments);
        TviewerExitCode code;
        const char* line;
    };
    const Case cases[] = {
        {"wrong password", [](BatchProgram&, Arguments a) { a[2] = "/password=Irrtum9"; },
         TviewerExitCode::loginFailed,
         "Die Anmeldung ist fehlgeschlagen. Sie haben einen falschen Benutzer oder ein falsches "
         "Passwort angegeben. Der vorlix viewer wird jetzt beendet. (Benutzerdatei "},
        {"missing data folder",
         [](BatchProgram& p, Arguments a) {
             a.last() = "/lastfromdir=" + p.dataFolder.FilePath("missing");
         },
         TviewerExitCode::noData, "es konnten jedoch keine Daten"},
        {"corrupt plan",
         [](BatchProgram& p, Arguments) {
             p.dataFolder.WriteFile("RSDATEN." + sampleTimestamp, QByteArray("\x00\xff#\n#", 5));
         },
         TviewerExitCode::loadFailed, "konnten nicht gelesen werden"},
        {"user without the right to simulate",
         [](BatchProgram& p, Arguments a) {
             p.AddUser("gast", "gast", false);
             a[1] = "/login=gast";
             a[2] = "/password=gast";
         },
         TviewerExitCode::simulationFailed, "Simulation"},
        {"unwritable export folder",
         [](BatchProgram& p, Arguments) {
             // A file where the folder should be: not even root can write into it.
             p.settings.exportDirName = p.exportFolder.WriteFile("export", "not a folder");
         },
         TviewerExitCode::exportFailed, "Der Export ist fehlgeschlagen. Das Exportverzeichnis "},
    };
    for (const Case& c : cases) {
        BatchProgram program;
        QStringList arguments =
            QStringList{"/simonly"} + login + QStringList{CopySamplePlan(program.dataFolder)};
        c.arrange(program, arguments);
        const BatchRun run = program.Run(arguments);
        EXPECT_EQ(run.exitCode, Code(c.code)) << c.what << ": " << run.standardError.toStdString();
        EXPECT_TRUE(run.standardError.contains(QString::fromUtf8(c.line)))
            << c.what << ": " << run.standardError.toStdString();
        EXPECT_FALSE(run.standardError.contains("Irrtum9")) << "the password is never shown";
        const QStringList left = program.ExportedFiles();
        EXPECT_TRUE(left.isEmpty() || left == QStringList{"export"})
            << c.what << ": " << left.join(' ').toStdString();
    }
}

// Anyone who may write into a shared export folder can plant links in it. A link is never
// written through, dangling or not: under the next free set name it sends the set to the next
// number; under a fixed name or the result summary's name the export fails with its exit code,
// naming the file. The file a link points to stays as it was, or stays missing.
TEST(BatchRun, LinksPlantedInTheExportFolderAreNeverWrittenThrough) {
    struct Case {
        const char* what;
        const char* link;
        bool dangling;
        bool sequenceNumbers;
        TviewerExitCode code;
    };
    const Case cases[] = {
        {"dangling link under the next set's name", "AGOUT.20250303060000.1.MAN", true, true,
         TviewerExitCode::success},
        {"link under the next set's name", "AUOUT.C.20250303060000.1.MAN", false, true,
         TviewerExitCode::success},
        {"link under a fixed name", "AUOUT.20250303060000.MAN", false, false,
         TviewerExitCode::exportFailed},
        {"dangling link under a fixed name", "KDOUT.20250303060000.MAN", true, false,
         TviewerExitCode::exportFailed},
        {"link under the result summary's name", "RESULT.20250303060000", false, true,
         TviewerExitCode::exportFailed},
    };
    for (const Case& c : cases) {
        BatchProgram program;
        TempFolder elsewhere;
        const QString target = c.dangling ? elsewhere.FilePath(QStringLiteral("created"))
                                          : elsewhere.WriteFile(QStringLiteral("victim"), "keep");
        const QString link = program.exportFolder.MakeLink(QString::fromLatin1(c.link), target);
        program.settings.exportUseSeqNo = c.sequenceNumbers;
        const BatchRun run = program.Run(QStringList{"/simonly"} + login +
                                         QStringList{CopySamplePlan(program.dataFolder)});
        EXPECT_EQ(run.exitCode, Code(c.code)) << c.what << ": " << run.standardError.toStdString();
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), target) << c.what;
        if (c.dangling)
            EXPECT_FALSE(QFileInfo::exists(target)) << c.what;
        else
            EXPECT_EQ(elsewhere.ReadFile(QStringLiteral("victim")), "keep") << c.what;
        if (c.code == TviewerExitCode::success) {
            EXPECT_TRUE(program.ExportedFiles().contains("AGOUT.20250303060000.2.MAN"))
                << c.what << ": " << program.ExportedFiles().join(' ').toStdString();
        } else {
            EXPECT_TRUE(program.Log().contains(link))
                << c.what << ": " << program.Log().toStdString();
        }
    }
}

// A file that may not be written is not replaced behind its owner's back: under a fixed name the
// export fails, and the run's standard error names the file and why, on one line.
TEST(BatchRun, AWriteProtectedFileUnderAFixedNameEndsTheExportNamingIt) {
    BatchProgram program;
    program.settings.exportUseSeqNo = false;
    const QString kept = program.exportFolder.WriteFile("KDOUT.20250303060000.MAN", "alt");
    ASSERT_TRUE(QFile::setPermissions(kept, QFileDevice::ReadOwner | QFileDevice::ReadOther));
    const QString line = ExportFailureLine(program.Run(
        QStringList{"/simonly"} + login + QStringList{CopySamplePlan(program.dataFolder)}));
    EXPECT_TRUE(line.contains(kept) && line.contains("schreibgeschützt")) << line.toStdString();
    EXPECT_EQ(program.exportFolder.ReadFile("KDOUT.20250303060000.MAN"), "alt");
}

class BatchRunOnAFullDisk : public FullFileSystemTest {};

// An export folder on a disk with a little room left: the first file takes what fits and the
// disk refuses the rest, for which Qt tells no reason. The run ends with the export's exit code,
// and its standard error says that no room is left, naming the folder.
TEST_F(BatchRunOnAFullDisk, AnExportThatFindsNoRoomSaysSoNamingTheFolder) {
    BatchProgram program;
    program.settings.exportDirName = Path();
    Fill(4096);
    const QString line = ExportFailureLine(program.Run(
        QStringList{"/simonly"} + login + QStringList{CopySamplePlan(program.dataFolder)}));
    EXPECT_TRUE(
        line.contains("Auf dem Datenträger des Ordners " + Path() + " ist kein Platz mehr frei."))
        << line.toStdString();
}

// Whoever may write the exchange folder can plant a link under a data file's name to any file
// the planner may read, the settings with their passwords say. The run refuses it, naming it on
// its standard error, ends as a load of unreadable data, and not a line of the file behind the
// link reaches a log, the warning log beside the data included.
TEST(BatchRun, ALinkUnderADataFilesNameIsRefusedAndNothingBehindItIsLogged) {
    for (const char* base : {"KDAUFTRBEZ.C", "ZPMGRDATEN.VLX3"}) {
        BatchProgram program;
        TempFolder elsewhere;
        const QString secret =
            elsewhere.WriteFile("vorlix_viewer.ini", "abasEDPpassword=geheim\r\nAGHeight=20\r\n");
        program.settings.exportLog = TviewerABSIMETusage::vauAlways;
        const QStringList arguments =
            QStringList{"/simonly"} + login + QStringList{CopySamplePlan(program.dataFolder)};
        const QString file = QString::fromLatin1(base) + u'.' + sampleTimestamp;
        ASSERT_TRUE(QFile::remove(program.dataFolder.FilePath(file)));
        const QString link = program.dataFolder.MakeLink(file, secret);
        const BatchRun run = program.Run(arguments);
        EXPECT_EQ(run.exitCode, Code(TviewerExitCode::loadFailed))
            << base << ": " << run.standardError.toStdString();
        EXPECT_TRUE(run.standardError.contains(link)) << run.standardError.toStdString();
        const QString warnlog =
            QString::fromUtf8(program.dataFolder.ReadFile("WARNLOG." + sampleTimestamp));
        for (const QString& log : {program.Log(), warnlog, run.standardError})
            EXPECT_FALSE(log.contains("geheim")) << base;
    }
}

// The run opens each file of the plan once: a second look by name, to see how a file ends say,
// might find a named pipe renamed over it meanwhile, which would hold the run for good.
TEST(BatchRun, EachFileOfThePlanIsOpenedOnce) {
    BatchProgram program;
    const QStringList arguments =
        QStringList{"/simonly"} + login + QStringList{CopySamplePlan(program.dataFolder)};
    FileOpenCount opens(program.dataFolder.Path());
    const BatchRun run = program.Run(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    QStringList openedAgain;
    const QHash<QString, int> counted = opens.Opens();
    for (const QString& name : SampleFileNames()) {
        if (counted.value(name) > 1)
            openedAgain << name + u' ' + QString::number(counted.value(name));
    }
    EXPECT_TRUE(openedAgain.isEmpty()) << openedAgain.join(u',').toStdString();
    EXPECT_EQ(counted.value("KDAUFTRBEZ.C." + sampleTimestamp), 1);
}

// An exchange folder crowded with the files of old data sets is listed once by the run, for all
// the names its load looks for, most of them missing: a listing per name made a run in a folder
// of 100,000 other files ten times as long. The names found in the listing are still opened as
// the files they are: the run's export is the sample's.
TEST(BatchRun, ACrowdedDataFolderIsListedOnce) {
    BatchProgram program;
    const QStringList arguments =
        QStringList{"/simonly"} + login + QStringList{CopySamplePlan(program.dataFolder)};
    // Old data sets of other time stamps, each file of the sample under its name.
    for (int set = 1; set <= 200; ++set) {
        const QString stamp = QStringLiteral("2024%1").arg(set, 10, 10, QLatin1Char('0'));
        for (const QString& name : SampleFileNames().filter(sampleTimestamp))
            program.dataFolder.WriteFile(QString(name).replace(sampleTimestamp, stamp), "");
    }
    FileOpenCount opens(program.dataFolder.Path());
    const BatchRun run = program.Run(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_EQ(opens.Opens().value(QString()), 1) << "listings of the folder";
    ExpectSameFiles(program.exportFolder.Path(), QStringLiteral(VIEWER_BATCH_GOLDEN_FOLDER),
                    QStringLiteral(VIEWER_BATCH_ACTUAL_FOLDER));
}

// A plan that loads short must not be exported as if it were whole: a data file that is there
// but refused, cut in a record or without records ends the run as a file that cannot be read,
// and the log names it.
TEST(BatchRun, ADamagedDataFileEndsTheRunAsUnreadableNamingTheFile) {
    const auto stamped = [](const char* name) {
        return QString::fromLatin1(name) + u'.' + sampleTimestamp;
    };
    struct Case {
        const char* file;
        QByteArray (*damage)(const QByteArray& bytes);
    };
    const Case cases[] = {
        {"AGDATEN", [](const QByteArray& bytes) { return bytes.first(bytes.size() * 2 / 3); }},
        {"AUDATEN", [](const QByteArray&) { return QByteArray(); }},
        {"AUDATEN",
         [](const QByteArray& bytes) {
             QStringEncoder utf16(QStringConverter::Utf16LE, QStringEncoder::Flag::WriteBom);
             return QByteArray(utf16.encode(QString::fromUtf8(bytes)));
         }},
        {"AUDATEN",
         [](const QByteArray& bytes) { return bytes + QByteArray(MaxTextLineLength + 1, 'x'); }},
        {"INIT", [](const QByteArray&) { return QByteArray(); }},
        // As a writer that never filled the file leaves it: without the refusal the load would
        // read the plan's head lines as records and fail naming the orders' file.
        {"INIT", [](const QByteArray& bytes) { return QByteArray(bytes.size(), '\0'); }},
    };
    for (const Case& c : cases) {
        BatchProgram program;
        const QStringList arguments =
            QStringList{"/simonly"} + login + QStringList{CopySamplePlan(program.dataFolder)};
        const QString file = stamped(c.file);
        program.dataFolder.WriteFile(file, c.damage(SampleFileBytes(file)));
        const BatchRun run = program.Run(arguments);
        EXPECT_EQ(run.exitCode, Code(TviewerExitCode::loadFailed))
            << c.file << ": " << run.standardError.toStdString();
        EXPECT_TRUE(run.standardError.contains("konnten nicht gelesen werden"));
        EXPECT_TRUE(run.standardError.contains(program.dataFolder.FilePath(file)))
            << c.file << ": " << run.standardError.toStdString();
        EXPECT_TRUE(program.Log().contains(program.dataFolder.FilePath(file)))
            << c.file << ": " << program.Log().toStdString();
        EXPECT_TRUE(program.ExportedFiles().isEmpty()) << c.file;
    }
}

// A time stamp that names no instant (31 February, month 13, hour 25) in an order or operation
// record ends the run as unreadable, and one line on the standard error and in the log says
// where: the file, the line as an editor counts it (the head line is line 1), the column and
// the value.
TEST(BatchRun, ABadDateEndsTheRunNamingFileLineColumnAndValue) {
    const struct {
        const char* file;
        const char* goodDate;
        const char* badDate;
        const char* column;
    } cases[] = {
        {"AUDATEN", "#20250327160000#20250327160000#", "20250231160000", "Spalte 5"},
        {"AUDATEN", "#20250327160000#20250327160000#", "20251327160000", "Spalte 5"},
        {"AUDATEN", "#20250327160000#20250327160000#", "20250327250000", "Spalte 5"},
        {"AGDATEN", "#20250326164500#", "20250231164500", "Spalte 12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.badDate);
        BatchProgram program;
        const QStringList arguments =
            QStringList{"/simonly"} + login + QStringList{CopySamplePlan(program.dataFolder)};
        const QString file = QString::fromLatin1(c.file) + u'.' + sampleTimestamp;
        QList<QByteArray> lines = SampleFileBytes(file).split('\n');
        const qsizetype at = lines[1].indexOf(c.goodDate);
        ASSERT_GE(at, 0);
        lines[1].replace(at + 1, 14, c.badDate);
        program.dataFolder.WriteFile(file, lines.join('\n'));

        const BatchRun run = program.Run(arguments);
        EXPECT_EQ(run.exitCode, Code(TviewerExitCode::loadFailed))
            << run.standardError.toStdString();
        const QString where = program.dataFolder.FilePath(file) + QStringLiteral(", Zeile 2, ") +
                              QString::fromLatin1(c.column) + QStringLiteral(": Der Wert \"") +
                              QString::fromLatin1(c.badDate) + u'"';
        EXPECT_EQ(run.standardError.split(u'\n').filter(where).size(), 1)
            << run.standardError.toStdString();
        EXPECT_TRUE(program.Log().contains(where)) << program.Log().toStdString();
        EXPECT_TRUE(program.ExportedFiles().isEmpty());
    }
}

// The simulation start of the simulation-administration file: a start before the program's
// first date would silently give way to the configured one, and is warned of, as one that names
// no date is; a start outside every shift plan of the plan (31.12.9999) would plan nothing and
// export the old dates as planned ones, and ends the run as unreadable, naming the file and the
// start.
TEST(BatchRun, ASimulationStartOutsideThePlanIsWarnedOfOrRefused) {
    const struct {
        const char* start;
        TviewerExitCode code;
        const char* said;
    } cases[] = {
        {"00010101000000", TviewerExitCode::success, "liegt vor dem 30.12.1899"},
        {"20250231060000", TviewerExitCode::success, "ist kein gültiger Zeitstempel"},
        {"99991231000000", TviewerExitCode::loadFailed,
         "liegt außerhalb der Schichtpläne des Plans, die vom 30.12.2024 bis zum 28.12.2025 "
         "gelten."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        BatchProgram program;
        program.settings.exportLog = TviewerABSIMETusage::vauAlways;
        const QStringList arguments =
            QStringList{"/simonly"} + login + QStringList{CopySamplePlan(program.dataFolder)};
        const QString file = QStringLiteral("SADDATEN.") + sampleTimestamp;
        program.dataFolder.WriteFile(file, "##" + QByteArray(c.start) + "#####1#\r\n");

        const BatchRun run = program.Run(arguments);
        EXPECT_EQ(run.exitCode, Code(c.code)) << run.standardError.toStdString();
        const QString said = c.code == TviewerExitCode::success
                                 ? QString::fromUtf8(program.dataFolder.ReadFile(
                                       QStringLiteral("WARNLOG.") + sampleTimestamp))
                                 : run.standardError;
        for (const QString& piece : {program.dataFolder.FilePath(file),
                                     QString::fromLatin1(c.start), QString::fromUtf8(c.said)})
            EXPECT_TRUE(said.contains(piece)) << piece.toStdString() << "\n" << said.toStdString();
    }
}

// A start the simulation-administration file does not give gives way to the configured one,
// which must lie within the plan's shift plans as the file's own must, whatever the reason the
// file gave none: no start or no valid time stamp in it, no file under its name (nothing, a named
// pipe, a folder, a socket), or settings that do not read it. A run from a start where the plan
// has no calendar would export old dates as planned ones with exit code 0.
TEST(BatchRun, TheStartInPlaceOfAMissingSimulationStartMustLieWithinThePlan) {
    const QString file = QStringLiteral("SADDATEN.") + sampleTimestamp;
    const QString outsideThePlan = QStringLiteral(
        "liegt außerhalb der Schichtpläne des Plans, die vom 30.12.2024 bis zum 28.12.2025 "
        "gelten.");
    struct Case {
        const char* what;
        std::function<void(BatchProgram&)> arrange;
        const char* why; // what the line says of the file
    };
    const auto sadLine = [&file](const char* start) {
        return [&file, start](BatchProgram& program) {
            program.dataFolder.WriteFile(file, "##" + QByteArray(start) + "#####1#\r\n");
        };
    };
    const auto noFile = [&file](std::optional<TNoFileEntry> entry) {
        return [&file, entry](BatchProgram& program) {
            ASSERT_TRUE(QFile::remove(program.dataFolder.FilePath(file)));
            if (entry)
                program.dataFolder.MakeNoFileEntry(file, *entry);
        };
    };
    const Case cases[] = {
        {"no start", sadLine(""), "nennt keinen gültigen Simulationsstart"},
        {"an invalid start", sadLine("20250231060000"), "nennt keinen gültigen Simulationsstart"},
        {"no file", noFile(std::nullopt), "ist nicht vorhanden"},
        {"a named pipe", noFile(TNoFileEntry::pipe), "ist nicht vorhanden"},
        {"a folder", noFile(TNoFileEntry::folder), "ist nicht vorhanden"},
        {"a socket", noFile(TNoFileEntry::socket), "ist nicht vorhanden"},
        {"settings that do not read it",
         [](BatchProgram& program) {
             program.settings.Std30UseSAD = TviewerABSIMETusage::vauNever;
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BatchProgram program;
        program.settings.simStartDate = TimestampToDateTime(QStringLiteral("20300101000000"));
        program.settings.Std30UseSAD = TviewerABSIMETusage::vauAlways;
        const QStringList arguments =
            QStringList{"/simonly"} + login + QStringList{CopySamplePlan(program.dataFolder)};
        c.arrange(program);

        const BatchRun run = program.Run(arguments);
        EXPECT_EQ(run.exitCode, Code(TviewerExitCode::loadFailed))
            << run.standardError.toStdString();
        const QString named = *c.why ? "Die Datei " + program.dataFolder.FilePath(file) + u' ' +
                                           QString::fromUtf8(c.why)
                                     : QStringLiteral("den die Einstellungen vorgeben");
        for (const QString& piece : {named, QStringLiteral("01.01.2030 06:00"), outsideThePlan})
            EXPECT_TRUE(run.standardError.contains(piece)) << piece.toStdString() << "\n"
                                                           << run.standardError.toStdString();
        EXPECT_TRUE(program.ExportedFiles().isEmpty());
    }
}

// An abas EDP server that misbehaves holds no batch run: each fault ends the run within the
// bounds of the settings (small here), with the load's exit code, the server and the reason
// named on the standard error and the reason in the run's log.
TEST(BatchRun, AMisbehavingEdpServerEndsTheRunWithItsReason) {
    QStringList records;
    for (int i = 1; i <= 100; ++i)
        records.append("D|1|" + QString::number(i) + "|");
    const QStringList block = QStringList{"BOD|1|"} + records.mid(0, 10) + QStringList{"EOD|1|"};
    const TEdpServerReply silence = {.lines = {}, .action = TEdpServerReply::TAction::silence};
    struct Case {
        const char* what;
        QList<EdpRule> rules;
        const char* reason;
        int querySeconds = 30;
        int waitSeconds = 30;
        int importSeconds = 3600;
    };
    const Case cases[] = {
        {"endless blocks",
         {{"EXQ", Lines(block)}, {"GNR", Lines(block)}},
         "Die EDP-Abfrage hat mehr als 50 Datensätze geliefert."},
        {"a record now and then",
         {{"EXQ", {.lines = QStringList{"BOD|1|"} + records, .pauseMs = 100}}},
         "Die EDP-Abfrage hat länger als 1 Sekunden gedauert.",
         1},
        {"endless line",
         {{"EXQ", {.lines = {"BOD|1|"}, .tail = "D|1|" + QByteArray(5 << 20, 'x')}}},
         "Eine Antwortzeile des EDP-Servers ist länger als 1048576 Zeichen."},
        {"silent query",
         {{"EXQ", silence}},
         "Der EDP-Server hat nicht rechtzeitig geantwortet. Gewartet wurde 1",
         30,
         1},
        {"silent login",
         {{"LGN", silence}},
         "Der EDP-Server hat die Anmeldung nicht beantwortet. Gewartet wurde 1",
         30,
         1},
        {"end during the query",
         {{"EXQ", Lines({"BOD|1|", "D|1|1|", "END|1|"})}},
         "Der EDP-Server hat die Sitzung während der Abfrage beendet."},
        // Every query ends well within its bounds, but an import asks many.
        {"a slow server",
         {{"EXQ", {.lines = {"BOD|1|", "D|1|1|", "EOD|1|"}, .pauseMs = 400}}},
         "Der EDP-Import hat länger als 2 Sekunden gedauert.",
         30,
         30,
         2},
    };
    for (const Case& c : cases) {
        BatchProgram program;
        TLoopbackEdpServer server(Script(c.rules));
        TConfig& settings = program.settings;
        settings.abasEDPserver = QStringLiteral("127.0.0.1");
        settings.abasEDPport = server.Port();
        settings.abasEDPNeverUseOnetimePassword = true;
        settings.abasEDPlogfile = program.dataFolder.FilePath(QStringLiteral("edp.log"));
        settings.importDirName = program.dataFolder.Path();
        settings.MessageLogName = program.dataFolder.FilePath(QStringLiteral("message.log"));
        settings.abasEDPmaxRecords = 50;
        settings.abasEDPmaxQuerySeconds = c.querySeconds;
        settings.abasEDPbatchMaxWaitSeconds = c.waitSeconds;
        settings.abasEDPbatchMaxImportSeconds = c.importSeconds;
        const BatchRun run = program.Run(QStringList{"/simonly"} + login + QStringList{"/edp"});
        EXPECT_EQ(run.exitCode, Code(TviewerExitCode::loadFailed))
            << c.what << ": " << run.standardError.toStdString();
        EXPECT_TRUE(run.standardError.contains(
            QStringLiteral(
                "Die Daten aus dem EDP-Server 127.0.0.1:%1 konnten nicht gelesen werden.")
                .arg(server.Port())))
            << c.what << ": " << run.standardError.toStdString();
        EXPECT_TRUE(run.standardError.contains(QString::fromUtf8(c.reason)))
            << c.what << ": " << run.standardError.toStdString();
        const QString log = QString::fromUtf8(program.dataFolder.ReadFile("message.log"));
        EXPECT_TRUE(log.contains(QString::fromUtf8(c.reason)))
            << c.what << ": " << log.right(2000).toStdString();
        EXPECT_TRUE(program.ExportedFiles().isEmpty()) << c.what;
    }
}

// A database the run cannot read ends it as unreadable, with the source and the reason on
// standard error: the abas database, whose table another session holds locked past the import's
// bound, and a NAV server that is not there.
TEST(BatchRun, ADatabaseThatCannotBeReadEndsTheRunWithItsSourceAndReason) {
    ASSERT_TRUE(ScratchServer());
    const TAbasSqlLogin abas = ScratchServer()->Login();
    const std::unique_ptr<TPgDatabase> locker = ConnectToScratchServer();
    for (const char* statement :
         {"CREATE SCHEMA batchrun", "CREATE TABLE batchrun.kunden (nummer text)", "BEGIN",
          "LOCK TABLE batchrun.kunden IN ACCESS EXCLUSIVE MODE"})
        locker->Query(QString::fromLatin1(statement), {}, {});
    const ClosedPort closed;
    const QString navServer = QStringLiteral("127.0.0.1,%1").arg(closed.port);
    struct Case {
        const char* what;
        QStringList arguments;
        QString source;
        QString reason;
    };
    const Case cases[] = {
        {"abas table locked",
         {"/abassql"},
         QStringLiteral("Die Daten aus der Datenbank %1 auf %2:%3 konnten nicht gelesen werden.")
             .arg(abas.database, abas.server)
             .arg(abas.port),
         "Der Import aus der Datenbank hat länger als 1 Sekunden gedauert."},
        {"NAV server missing",
         {"/navision", "/navserver=" + navServer, "/navdb=NAV"},
         "Die Daten aus der Datenbank NAV auf " + navServer + " konnten nicht gelesen werden.",
         "Verbindung konnte nicht hergestellt werden. Fehler:"},
    };
    for (const Case& c : cases) {
        BatchProgram program;
        TConfig& settings = program.settings;
        settings.MessageLogName = program.dataFolder.FilePath(QStringLiteral("message.log"));
        settings.importDirName = program.dataFolder.Path();
        settings.abasImportFormat = TviewerAbasImportFormat::vaiPostgreSQL;
        settings.abasSQLQueryFilename = program.dataFolder.FilePath(QStringLiteral("abas.qmf"));
        SetLogin(settings, abas);
        settings.abasSQLbatchMaxImportSeconds = 1;
        TviewerAbasSQL& customers =
            *settings.abasSQLconfig->GetQuery(TviewerImportQuery::viqCustomers);
        customers.SetLines({QStringLiteral("SELECT nummer FROM batchrun.kunden")});
        customers.enabled = true;
        const BatchRun run = program.Run(QStringList{"/simonly"} + login + c.arguments);
        EXPECT_EQ(run.exitCode, Code(TviewerExitCode::loadFailed))
            << c.what << ": " << run.standardError.toStdString();
        EXPECT_TRUE(run.standardError.contains(c.source))
            << c.what << ": " << run.standardError.toStdString();
        EXPECT_TRUE(run.standardError.contains(c.reason))
            << c.what << ": " << run.standardError.toStdString();
        EXPECT_TRUE(program.ExportedFiles().isEmpty()) << c.what;
    }
}
