#include "exchange/import/files/importFiles.h"
#include "exchange/import/records/recordLoop.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "support/exchange/exchangeFolder.h"
#include "support/exchange/memoryImportReader.h"
#include "support/fileOpenCount.h"
#include "support/logLineCapture.h"
#include "support/raisedMessage.h"
#include "support/uiLanguageScope.h"
#include "support/warningCapture.h"

#include <QFile>
#include <QObject>
#include <gtest/gtest.h>

namespace {

using enum TviewerImportQuery;

// A file that exists but cannot be read, even by root: reading the process's memory at
// address 0 fails.
const QString unreadableTarget = QStringLiteral("/proc/self/mem");

class ImportFiles : public testing::Test {
protected:
    QString Stamped(const QString& baseName) const { return baseName + u'.' + folder.Timestamp(); }
    void WriteInit(const QString& version) const { folder.WriteStamped("INIT", {{version}}); }
    void MakeUnreadable(const QString& name) const {
        ASSERT_TRUE(QFile::link(unreadableTarget, folder.FilePath(name)));
    }
    bool Init(bool debugMode = false) {
        return reader.InitImport(debugMode, folder.Path(), folder.Timestamp());
    }
    // Every record of the kind; none when it does not open.
    QList<QStringList> ReadAll(TviewerImportQuery kind) {
        QList<QStringList> records;
        if (!reader.OpenImport(kind))
            return records;
        while (reader.GetNextLine())
            records.append(reader.RecordTexts());
        reader.CloseImport();
        return records;
    }

    LogLineCapture log;
    WarningCapture warnings;
    ExchangeFolder folder;
    TConfig config;
    TviewerImportFiles reader{config};
};

TEST_F(ImportFiles, HeadLinesFollowTheInterfaceVersionAndTheDebugMode) {
    struct Case {
        const char* init; // null: no INIT file
        bool debugMode;
        TviewerImportQuery kind;
        bool headline;
    };
    const QList<Case> cases{
        {nullptr, false, viqOrders, false},         {nullptr, true, viqOrders, true},
        {nullptr, true, viqResourceGroups, true},   {"AP3.5", false, viqOrders, true},
        {"AP3.5", false, viqResourceGroups, false}, {"AP3.5", true, viqResourceGroups, true},
        {"3.5", false, viqOrders, false},           {"3.5", true, viqOrders, false},
    };
    const QList<QStringList> rows{{"ID", "NAME"}, {"1", "Welle"}};
    for (const Case& c : cases) {
        ExchangeFolder caseFolder;
        if (c.init)
            caseFolder.WriteStamped("INIT", {{c.init}});
        const QString debugSuffix = c.debugMode ? ".abasexport" : "";
        caseFolder.Write(reader.GetFileName(c.kind) + u'.' + caseFolder.Timestamp() + debugSuffix,
                         rows);
        reader.InitImport(c.debugMode, caseFolder.Path(), caseFolder.Timestamp());
        const QString what = QStringLiteral("%1 debug %2 %3")
                                 .arg(c.init ? c.init : "no INIT")
                                 .arg(c.debugMode)
                                 .arg(ImportQueryName(c.kind));
        ASSERT_TRUE(reader.OpenImport(c.kind)) << what.toStdString();
        ASSERT_TRUE(reader.GetNextLine());
        if (c.headline) {
            EXPECT_EQ(reader.Headlines, QStringList({"ID", "NAME", ""})) << what.toStdString();
            EXPECT_EQ(reader.RecordTexts(), QStringList({"1", "Welle", ""})) << what.toStdString();
        } else {
            EXPECT_EQ(reader.Headlines, QStringList({"", "", ""})) << what.toStdString();
            EXPECT_EQ(reader.RecordTexts(), QStringList({"ID", "NAME", ""})) << what.toStdString();
        }
        reader.CloseImport();
    }
}

TEST_F(ImportFiles, ProgressCountsRecordsNotLines) {
    WriteInit("AP3.5");
    folder.WriteStamped("AUDATEN", {{"ID", "NAME"}, {"1", "a"}, {"2", "b"}});
    QStringList calls;
    reader.procStatusBegin = [&](int total, int time) {
        calls << QString("begin %1 %2").arg(total).arg(time);
    };
    reader.procStatusUpdate = [&](int done) { calls << QString("update %1").arg(done); };
    reader.procStatusClose = [&](int done) { calls << QString("close %1").arg(done); };
    Init();
    EXPECT_EQ(ReadAll(viqOrders).size(), 2);
    EXPECT_EQ(calls, QStringList({"begin 2 0", "update 1", "update 2", "close 2"}));
    EXPECT_TRUE(log.HasLine({"Schnittstellen-Version AP 3.5"}));
    EXPECT_TRUE(log.HasLine({"Importiere: Fertigungsaufträge aus", Stamped("AUDATEN")}));
}

TEST_F(ImportFiles, AFileWithOnlyItsHeadLineOrNothingDeliversNoRecord) {
    WriteInit("AP3.5");
    folder.WriteStamped("KDAUFTRAEGE", {{"ID", "NAME"}});
    folder.WriteBytes(Stamped("AUFTRBEZ"), "");
    QList<int> totals;
    reader.procStatusBegin = [&](int total, int) { totals << total; };
    Init();
    EXPECT_TRUE(ReadAll(viqSalesOrders).isEmpty());
    EXPECT_EQ(reader.Headlines, QStringList({"ID", "NAME", ""}));
    EXPECT_TRUE(ReadAll(viqOrderAssignments).isEmpty());
    EXPECT_TRUE(reader.Headlines.isEmpty());
    EXPECT_EQ(totals, QList<int>({0, 0}));
}

TEST_F(ImportFiles, SupplementaryColumnsJoinTheirMainRecords) {
    WriteInit("AP3.5");
    folder.WriteStamped("KDSTAMM",
                        {{"ID", "NAME"}, {"K2", "Zeta"}, {"K1", "Alpha"}, {"K3", "Beta"}});
    folder.WriteStamped("KDSTAMM.C",
                        {{"ID", "FARBE", "GEBIET"}, {"K1", "rot", "Nord"}, {"K2", "blau", "Süd"}});
    Init();
    EXPECT_EQ(ReadAll(viqCustomers), (QList<QStringList>{{"K1", "Alpha", "rot", "Nord", ""},
                                                         {"K2", "Zeta", "blau", "Süd", ""},
                                                         {"K3", "Beta", "", "", ""}}));
    EXPECT_EQ(reader.Headlines, QStringList({"ID", "NAME", "FARBE", "GEBIET", ""}));
}

TEST_F(ImportFiles, SupplementaryColumnsOfAMainFileWithoutHeadLineHaveNamesOnlyThemselves) {
    folder.WriteStamped("AUDATEN", {{"4711", "a", "b"}});
    folder.WriteStamped("AUDATEN.C", {{"ID", "X", "Y"}, {"4711", "x", "y"}});
    Init();
    EXPECT_EQ(ReadAll(viqOrders), (QList<QStringList>{{"4711", "a", "b", "x", "y", ""}}));
    EXPECT_EQ(reader.Headlines, QStringList({"", "", "", "X", "Y", ""}));
}

TEST_F(ImportFiles, AnUnreadableSupplementaryFileIsAWarningAndTheMainRecordsStay) {
    WriteInit("AP3.5");
    folder.WriteStamped("AUDATEN", {{"ID", "NAME"}, {"1", "a"}});
    MakeUnreadable(Stamped("AUDATEN.C"));
    Init();
    EXPECT_EQ(ReadAll(viqOrders), (QList<QStringList>{{"1", "a", ""}}));
    EXPECT_EQ(reader.Headlines, QStringList({"ID", "NAME", ""}));
    EXPECT_TRUE(reader.LastError().isEmpty());
    EXPECT_TRUE(warnings.OneWarning(
        TviewerLogComponent::vlcImport,
        {"Die Zusatzdatei", Stamped("AUDATEN.C"),
         "für Fertigungsaufträge konnte nicht geöffnet werden. Fehlermeldung:"}));
}

// Its records would be missing from the plan without a word: the file is named, with why.
TEST_F(ImportFiles, AFileThatCannotBeReadWholeEndsTheImportNamingIt) {
    struct Case {
        const char* name;
        QByteArray bytes; // empty: a file that cannot be read at all
        const char* why;
    };
    const QByteArray record("1#a#\r\n");
    const Case cases[] = {
        {"unreadable", {}, ""},
        {"UTF-16",
         QByteArray("\xFF\xFE"
                    "A\0001\0#\0",
                    8),
         "sie ist in der Kodierung UTF-16LE gespeichert, gelesen wird nur UTF-8."},
        {"endless line", record + QByteArray(MaxTextLineLength + 1, 'x'), "Zeile 2 ist länger als"},
        {"cut in a field", record + "2#b", "sie endet mitten im Datensatz der Zeile 2."},
        {"cut after a separator", record + "2#", "sie endet mitten im Datensatz der Zeile 2."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExchangeFolder caseFolder;
        const QString file = caseFolder.FilePath(Stamped("AUDATEN"));
        if (c.bytes.isEmpty())
            ASSERT_TRUE(QFile::link(unreadableTarget, file));
        else
            caseFolder.WriteBytes(Stamped("AUDATEN"), c.bytes);
        reader.InitImport(false, caseFolder.Path(), caseFolder.Timestamp());
        const QString message = RaisedMessage([&] { reader.OpenImport(viqOrders); });
        EXPECT_TRUE(message.contains("Die Datei \"" + file + "\"")) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.why))) << message.toStdString();
        EXPECT_EQ(reader.LastError(), message);
        EXPECT_FALSE(reader.GetNextLine());
    }
}

// Whoever may write the exchange folder can plant a link under a file's name to any file the
// planner may read, the settings with their passwords among them. Exchange files are read only
// as regular files: a link under a kind's or a header file's name, dangling or not, ends the
// import naming it, as does one under a supplementary file whose head line is to be moved; a
// supplementary file read as it stands is left out with a warning naming it. Not a byte behind
// a link reaches a record, a warning or a log line.
TEST_F(ImportFiles, ALinkUnderAnExchangeFilesNameIsRefusedNamingItAndNothingBehindItIsRead) {
    TempFolder elsewhere;
    const QString settings = elsewhere.WriteFile(QStringLiteral("vorlix_viewer.ini"),
                                                 "abasEDPpassword=geheim\r\nAGHeight=20\r\n");
    const QString missing = elsewhere.FilePath(QStringLiteral("fehlt"));
    struct Case {
        const char* link;
        const QString& target;
        TviewerImportQuery kind;
        const char* init; // null: no INIT file
        bool endsImport;
    };
    const Case cases[] = {
        {"KDAUFTRBEZ.C", settings, viqSalesOrderAssignments, nullptr, true},
        {"ZPMGRDATEN.VLX3", settings, viqCapacityAmendment, "AP3.5", true},
        {"AUDATEN", missing, viqOrders, nullptr, true},
        {"INIT", settings, viqOrders, nullptr, true},
        {"AUDATEN.C", settings, viqOrders, nullptr, true},
        {"AUDATEN.C", settings, viqOrders, "AP3.5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.link) + (c.init ? " with INIT" : ""));
        ExchangeFolder caseFolder;
        if (QString::fromLatin1(c.link) != u"AUDATEN")
            caseFolder.WriteStamped("AUDATEN", {{"ID", "NAME"}, {"1", "a"}});
        if (c.init)
            caseFolder.WriteStamped("INIT", {{QString::fromLatin1(c.init)}});
        const QString link = caseFolder.MakeLink(Stamped(c.link), c.target);
        warnings.list.Clear();
        log.lines.clear();
        QList<QStringList> records;
        const QString message = RaisedMessage([&] {
            reader.InitImport(false, caseFolder.Path(), caseFolder.Timestamp());
            records = ReadAll(c.kind);
        });
        EXPECT_EQ(message.isEmpty(), !c.endsImport) << message.toStdString();
        if (!c.endsImport) {
            EXPECT_EQ(records, (QList<QStringList>{{"1", "a", ""}}));
        }
        const QString named = c.endsImport            ? message
                              : warnings.list.Count() ? warnings.list[0].logMessage
                                                      : QString();
        EXPECT_TRUE(named.contains(link)) << named.toStdString();
        EXPECT_TRUE(named.contains(QStringLiteral("symbolischer Verweis"))) << named.toStdString();
        for (const TviewerMemLog& warning : warnings.list)
            EXPECT_FALSE(warning.logMessage.contains(QStringLiteral("geheim")));
        EXPECT_FALSE(log.lines.join(u'\n').contains(QStringLiteral("geheim")));
    }
}

// What an entry that is no file is called in the messages.
QString NoFileEntryText(TNoFileEntry kind) {
    switch (kind) {
    case TNoFileEntry::pipe:
        return QStringLiteral("eine benannte Pipe (FIFO)");
    case TNoFileEntry::folder:
        return QStringLiteral("ein Ordner");
    case TNoFileEntry::socket:
        break;
    }
    return QStringLiteral("ein Socket");
}

// A named pipe, a folder or a socket under the name of an optional exchange file is not read
// (a pipe would hold the load), and its data would be missing from the plan without a word: a
// warning names the file and what lies there. The INIT file decides how every other file is
// read, and ends the import naming itself.
TEST_F(ImportFiles, AnEntryThatIsNoFileIsNotReadAndNamedWithWhatItIs) {
    struct Case {
        const char* name; // with the time stamp appended, unless it is the current data's
        TviewerImportQuery kind;
        bool stamped;
    };
    const Case cases[] = {
        {"KDAUFTRBEZ.C", viqSalesOrderAssignments, true},
        {"BESTELLBEZ.C", viqPurchaseOrderAssignments, true},
        {"AGDATEN.C", viqOperations, true},
        {"AUDATEN.AKTUELL", viqOrdersAKTUELL, false},
        {"SADDATEN", viqOperations, true},
    };
    config.Std30UseSAD = TviewerABSIMETusage::vauAlways;
    for (const TNoFileEntry entry : noFileEntries) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " as " + NoFileEntryName(entry));
            ExchangeFolder caseFolder;
            caseFolder.WriteStamped("AGDATEN", {{"10", "Sägen"}});
            const QString name = QString::fromLatin1(c.name);
            const QString planted =
                caseFolder.MakeNoFileEntry(c.stamped ? Stamped(name) : name, entry);
            warnings.list.Clear();
            reader.InitImport(false, caseFolder.Path(), caseFolder.Timestamp());
            const QList<QStringList> records = ReadAll(c.kind);
            EXPECT_EQ(records.isEmpty(), c.kind != viqOperations);
            EXPECT_FALSE(reader.HeaderSettings().simAdministration);
            EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcImport,
                                            {planted, NoFileEntryText(entry)}))
                << (warnings.list.Count() ? warnings.list[0].logMessage.toStdString() : "none");
        }
        SCOPED_TRACE(std::string("INIT as ") + NoFileEntryName(entry));
        ExchangeFolder caseFolder;
        const QString init = caseFolder.MakeNoFileEntry(Stamped("INIT"), entry);
        const QString message = RaisedMessage(
            [&] { reader.InitImport(false, caseFolder.Path(), caseFolder.Timestamp()); });
        EXPECT_TRUE(message.contains("Die Datei \"" + init + "\"")) << message.toStdString();
        EXPECT_TRUE(message.contains(NoFileEntryText(entry))) << message.toStdString();
    }
}

// Each exchange file is opened once: what the import checks of a file, how its text ends
// among the rest, it checks in what it read. A second look by name might find another file
// there by then, or a named pipe renamed over it that would hold the load for good. The folder
// is listed once, for all the names the reader looks for, most of them missing.
TEST_F(ImportFiles, EachFileIsOpenedOnce) {
    WriteInit("AP3.5");
    folder.WriteStamped("KDSTAMM", {{"ID", "NAME"}, {"K1", "Alpha"}});
    folder.WriteStamped("KDSTAMM.C", {{"ID", "FARBE"}, {"K1", "rot"}});
    folder.WriteBytes(Stamped("KDAUFTRBEZ.C"), "1#a#\r\n2#b#");
    const QString resultFile = folder.WriteBytes(Stamped("AGOUT"), "1#a#\r\n2#");
    FileOpenCount opens(folder.Path());
    Init();
    EXPECT_EQ(ReadAll(viqCustomers).size(), 1);
    EXPECT_EQ(ReadAll(viqSalesOrderAssignments).size(), 2);
    int results = 0;
    ForEachFileRecord(resultFile, [&results](const TviewerRecordFields&) { ++results; });
    EXPECT_EQ(results, 1) << "the cut record is left out";
    const QHash<QString, int> once{{Stamped("INIT"), 1},      {Stamped("KDSTAMM"), 1},
                                   {Stamped("KDSTAMM.C"), 1}, {Stamped("KDAUFTRBEZ.C"), 1},
                                   {Stamped("AGOUT"), 1},     {QString(), 1}};
    EXPECT_EQ(opens.Opens(), once);
}

TEST_F(ImportFiles, ALastRecordThatOnlyLacksItsLineBreakIsWhole) {
    folder.WriteBytes(Stamped("AUDATEN"), "1#a#\r\n2#b#");
    Init();
    EXPECT_EQ(ReadAll(viqOrders), (QList<QStringList>{{"1", "a", ""}, {"2", "b", ""}}));
}

// A supplementary file cut short is left out as an unreadable one is.
TEST_F(ImportFiles, ACutSupplementaryFileIsAWarningAndTheMainRecordsStay) {
    folder.WriteStamped("AUDATEN", {{"1", "a"}});
    folder.WriteBytes(Stamped("AUDATEN.C"), "ID#X#\r\n1#x");
    Init();
    EXPECT_EQ(ReadAll(viqOrders), (QList<QStringList>{{"1", "a", ""}}));
    EXPECT_TRUE(warnings.OneWarning(
        TviewerLogComponent::vlcImport,
        {"Die Zusatzdatei", Stamped("AUDATEN.C"), "sie endet mitten im Datensatz der Zeile 2."}));
}

// Orders, operations and machines make the plan: without a record of one of them it would load
// short. Other kinds may well have none.
TEST_F(ImportFiles, ACoreFileWithoutRecordsEndsTheImport) {
    WriteInit("AP3.5");
    struct Case {
        const char* base;
        TviewerImportQuery kind;
        QByteArray bytes;
        bool fails;
    };
    const Case cases[] = {
        {"AUDATEN", viqOrders, "", true},
        {"AUDATEN", viqOrders, "ID#NAME#\r\n", true},
        {"AGDATEN", viqOperations, "", true},
        {"RSDATEN", viqMachines, "ID#NAME#\r\n", true},
        {"KDAUFTRAEGE", viqSalesOrders, "ID#NAME#\r\n", false},
        {"AUFTRBEZ", viqOrderAssignments, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        const QString file = folder.WriteBytes(Stamped(c.base), c.bytes);
        Init();
        EXPECT_EQ(RaisedMessage([&] { ReadAll(c.kind); }),
                  c.fails ? "Die Datei \"" + file + "\" enthält keine Datensätze." : QString());
    }
}

TEST_F(ImportFiles, BrokenTextNeverCrashes) {
    // Windows code page instead of UTF-8, a line cut in a UTF-8 sequence, a line without any
    // separator, an empty line, and a supplementary file as broken.
    folder.WriteBytes(Stamped("AUDATEN"), "1#M\xFCller#\r\n2#Stra\xC3\r\n3\r\n\r\n#\n");
    folder.WriteBytes(Stamped("AUDATEN.C"), "ID\xFF#X#\r\n1#\xC3\r\n\xC3#y#\r\n");
    Init();
    const QList<QStringList> records = ReadAll(viqOrders);
    // Records without key come first, in file order; the others in key order.
    ASSERT_EQ(records.size(), 5);
    EXPECT_EQ(records[0], QStringList({"3", ""}));
    EXPECT_EQ(records[3],
              QStringList({"1", QStringLiteral(u"M\uFFFDller"), QStringLiteral(u"\uFFFD")}));
    EXPECT_EQ(records[4], QStringList({"2", QStringLiteral(u"Stra\uFFFD"), ""}));
    EXPECT_EQ(reader.Headlines, QStringList({"", "", "X", ""}));
}

TEST_F(ImportFiles, CancelStopsEveryKindUntilTheNextInit) {
    folder.WriteStamped("AUDATEN", {{"1"}, {"2"}, {"3"}});
    Init();
    ASSERT_TRUE(reader.OpenImport(viqOrders));
    ASSERT_TRUE(reader.GetNextLine());
    reader.CancelImport();
    EXPECT_TRUE(reader.isCancelled());
    EXPECT_FALSE(reader.GetNextLine());
    reader.CloseImport();
    EXPECT_FALSE(reader.WantImport(viqOrders));
    EXPECT_FALSE(reader.OpenImport(viqOrders));
    Init();
    EXPECT_EQ(ReadAll(viqOrders).size(), 3);
}

TEST_F(ImportFiles, InitTellsWhetherTheCoreFilesExist) {
    struct Case {
        QStringList files;
        bool debugMode;
        bool complete;
    };
    const QList<Case> cases{
        {{"AGDATEN", "AUDATEN", "RSDATEN"}, false, true},
        {{"AFLDATEN", "AUDATEN", "RSDATEN"}, false, true},
        {{"AGDATEN", "AUDATEN"}, false, false},
        {{"AGDATEN", "RSDATEN"}, false, false},
        {{"AUDATEN", "RSDATEN"}, false, false},
        {{"AGDATEN", "AUDATEN", "RSDATEN"}, true, false},
    };
    for (const Case& c : cases) {
        ExchangeFolder caseFolder;
        for (const QString& file : c.files)
            caseFolder.WriteStamped(file, {{"1"}});
        EXPECT_EQ(reader.InitImport(c.debugMode, caseFolder.Path(), caseFolder.Timestamp()),
                  c.complete)
            << c.files.join(' ').toStdString() << " debug " << c.debugMode;
        EXPECT_EQ(reader.LastError().isEmpty(), c.complete);
    }
}

TEST_F(ImportFiles, HeadLinesAtTheEndOfAbasSupplementaryFilesMoveToTheTop) {
    const QList<QStringList> headLast{{"K1", "rot"}, {"ID", "FARBE"}};
    folder.WriteStamped("kdstamm.c", headLast);
    folder.WriteStamped("AGDATEN.C", headLast);
    Init();
    EXPECT_TRUE(log.HasLine({"Überschriften in den C-Dateien werden an den Dateianfang gesetzt"}));
    EXPECT_EQ(folder.Read(Stamped("kdstamm.c")), "ID#FARBE#\r\nK1#rot#\r\n");
    EXPECT_EQ(folder.Read(Stamped("AGDATEN.C")), "ID#FARBE#\r\nK1#rot#\r\n");

    ExchangeFolder apFolder;
    apFolder.WriteStamped("INIT", {{"AP3.5"}});
    apFolder.WriteStamped("KDSTAMM.C", headLast);
    reader.InitImport(false, apFolder.Path(), apFolder.Timestamp());
    EXPECT_EQ(apFolder.Read(Stamped("KDSTAMM.C")), "K1#rot#\r\nID#FARBE#\r\n") << "version AP";
}

// The INIT file's installation stays with the plan; the language it names is the user's for
// the session, switched once, while the settings keep theirs.
TEST_F(ImportFiles, TheInitFileBringsTheInstallationAndSwitchesTheLanguageOnce) {
    const UiLanguageScope language(folder.Path());
    int translations = 0;
    QObject window;
    config.TranslateWindows.Add(&window, [&translations] { ++translations; });
    folder.WriteStamped("INIT", {{"AP3.12", "4711", "Werk", "DDE", "/abas/bin/", "", "", "en"}});
    ASSERT_TRUE(Init() || !reader.LastError().isEmpty());
    const auto& installation = reader.HeaderSettings().abasInstallation;
    ASSERT_TRUE(installation);
    EXPECT_EQ(installation->mandant, "Werk");
    EXPECT_EQ(translations, 1);
    EXPECT_EQ(TranslationLanguage(), "en");
    Init();
    EXPECT_EQ(translations, 1);
    EXPECT_EQ(config.LanguageCode, "default");
    EXPECT_EQ(config.abasRunguiMandant, TConfig().abasRunguiMandant);
}

// Without its version every head line of the plan would be read as a record.
TEST_F(ImportFiles, AnInitFileThatIsThereButCannotBeReadEndsTheImportNamingIt) {
    const QString file = folder.FilePath(Stamped("INIT"));
    for (const QByteArray& bytes : {QByteArray(), QByteArray("\r\nAP3.12#"),
                                    QByteArray("\xFF\xFE"
                                               "A\0P\0",
                                               6),
                                    QByteArray(32, '\0')}) {
        folder.WriteBytes(Stamped("INIT"), bytes);
        const QString message = RaisedMessage([this] { Init(); });
        EXPECT_TRUE(message.startsWith("Die Datei \"" + file + "\" kann nicht gelesen werden"))
            << message.toStdString();
    }
    QFile::remove(file);
    MakeUnreadable(Stamped("INIT"));
    EXPECT_TRUE(RaisedMessage([this] { Init(); }).contains(file));
}

TEST_F(ImportFiles, TheSimulationAdministrationFileIsReadWhenTheSettingsAskForIt) {
    struct Case {
        TviewerABSIMETusage usage;
        bool simOnlyMode;
        bool read;
    };
    const QList<Case> cases{
        {TviewerABSIMETusage::vauAlways, false, true},
        {TviewerABSIMETusage::vauSimOnly, true, true},
        {TviewerABSIMETusage::vauSimOnly, false, false},
        {TviewerABSIMETusage::vauNever, true, false},
    };
    // Field 2 is the simulation start.
    folder.WriteStamped("SADDATEN", {{"0", "0", "20240311060000"}});
    for (const Case& c : cases) {
        TConfig caseConfig;
        caseConfig.Std30UseSAD = c.usage;
        TviewerImportFiles caseReader{caseConfig, c.simOnlyMode};
        caseReader.InitImport(false, folder.Path(), folder.Timestamp());
        EXPECT_EQ(caseReader.HeaderSettings().simAdministration.has_value(), c.read)
            << static_cast<int>(c.usage) << " sim only " << c.simOnlyMode;
    }
}

TEST_F(ImportFiles, DebugCopiesOfTheErpReadersReadBackAsTheirQueries) {
    const QList<QStringList> records{{"10", "Sägen"}, {"20", "Fräsen"}};
    MemoryImportReader erp{config};
    erp.SetTable(viqOperations, records, {"ID", "NAME"});
    erp.SetTable(viqResourceGroups, {{"G1", "M1"}});
    erp.InitImport(true, folder.Path(), folder.Timestamp());
    for (const TviewerImportQuery kind : {viqOperations, viqResourceGroups}) {
        ASSERT_TRUE(erp.OpenImport(kind));
        while (erp.GetNextLine()) {
        }
        erp.CloseImport();
    }
    EXPECT_EQ(folder.Read(Stamped("AGDATEN") + ".abasexport.DIS"),
              "ID#NAME#\r\n10#Sägen#\r\n20#Fräsen#\r\n");

    Init(true);
    EXPECT_EQ(ReadAll(viqOperations),
              (QList<QStringList>{{"10", "Sägen", ""}, {"20", "Fräsen", ""}}));
    EXPECT_EQ(reader.Headlines, QStringList({"ID", "NAME", ""}));
    EXPECT_EQ(ReadAll(viqResourceGroups), (QList<QStringList>{{"G1", "M1", ""}}));
    EXPECT_EQ(reader.Headlines, QStringList({"", "", ""}));
}

} // namespace
