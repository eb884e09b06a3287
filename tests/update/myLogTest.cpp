#include "update/myLog.h"

#include "support/raisedMessage.h"
#include "support/tempFolder.h"
#include "support/warningCapture.h"
#include "update/questionOnce.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>

namespace {
class ScriptedQuestion final : public TQuestionPrompter {
public:
    explicit ScriptedQuestion(TQuestionAnswer answer) : answer_(answer) {}
    TQuestionAnswer Ask(const QString& question, bool offerRemember) override {
        asked.append(question);
        offeredRemember = offerRemember;
        return answer_;
    }
    QStringList asked;
    bool offeredRemember = false;

private:
    TQuestionAnswer answer_;
};
} // namespace

TEST(MyLog, WritesUtf8WithOneByteOrderMarkAndReadsItBack) {
    TempFolder folder;
    TMyLog log(folder.FilePath("sub/folder/lines.txt"));
    log.addMessage(QStringLiteral("Größe=1"));
    log.addMessageFail(QStringLiteral("kaputt"));
    log.WriteStringList(false);
    log.logMsgs = {QStringLiteral("später")};
    log.WriteStringList(true);
    EXPECT_EQ(folder.ReadFile("sub/folder/lines.txt"),
              utf8Bom + QStringLiteral("Größe=1\r\n!kaputt\r\nspäter\r\n").toUtf8())
        << "folders made, CR LF, and appending adds no second byte-order mark";

    TMyLog read(log.flogfilename);
    ASSERT_TRUE(read.ReadStringList());
    EXPECT_EQ(read.logMsgs, QStringList({"Größe=1", "!kaputt", "später"}));
    EXPECT_FALSE(TMyLog(folder.FilePath("missing.txt")).ReadStringList());
}

// The update's files lie in folders others may write. A link to a file elsewhere or a named pipe
// planted under a file's name is never followed: reading reads nothing and says why in the log,
// each way of writing raises an error naming the file, the file the link points to stays as it
// was, and nothing waits on the pipe.
TEST(MyLog, ALinkOrPipeUnderTheNameIsNeitherReadNorWrittenThrough) {
    TempFolder elsewhere;
    const QByteArray kept = utf8Bom + "Kennwort=geheim\r\n";
    const QString victim = elsewhere.WriteFile("victim.txt", kept);
    struct Case {
        const char* name;
        std::function<QString(const TempFolder&)> plant;
    };
    const Case cases[] = {
        {"a link to a file elsewhere",
         [&](const TempFolder& folder) { return folder.MakeLink("lines.txt", victim); }},
        {"a named pipe", [](const TempFolder& folder) { return folder.MakePipe("lines.txt"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        TMyLog log(c.plant(folder));
        {
            const WarningCapture warnings;
            EXPECT_FALSE(log.ReadStringList());
            EXPECT_TRUE(log.logMsgs.isEmpty());
            EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcRemain,
                                            {log.flogfilename, "keine gewöhnliche Datei"}));
        }
        log.logMsgs = {QStringLiteral("Kennwort=anders")};
        const std::pair<const char*, std::function<void()>> writes[] = {
            {"append", [&] { log.WriteStringList(true); }},
            {"rewrite", [&] { log.WriteStringList(false); }},
            {"line to the file",
             [&] {
                 log.flogtofile = true;
                 log.addMessage(QStringLiteral("Kennwort=anders"));
             }},
        };
        for (const auto& [what, write] : writes) {
            const QString message = RaisedMessage(write);
            EXPECT_TRUE(message.contains(log.flogfilename))
                << what << ": " << message.toStdString();
        }
        EXPECT_EQ(
            QDir(folder.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
            QStringList{"lines.txt"})
            << "no temporary file stays";
    }
    EXPECT_EQ(elsewhere.ReadFile("victim.txt"), kept);
}

TEST(MyLog, GetMessageTakesTheFirstLineBeginningWithTheKeyCutAt255) {
    TMyLog log;
    log.logMsgs = {QStringLiteral("name=x"), QStringLiteral("Name=") + QString(300, u'a'),
                   QStringLiteral("Name=second")};
    EXPECT_EQ(log.getMessage(QStringLiteral("Name=")), QString(255, u'a'));
    EXPECT_EQ(log.getMessage(QStringLiteral("name=")), QStringLiteral("x")) << "case counts";
    EXPECT_EQ(log.getMessage(QStringLiteral("Ort=")), QString());
}

TEST(MyLog, ReplaceMessageReplacesTheRememberedLineOfAQuestion) {
    TMyLog log;
    log.logMsgs = {QStringLiteral("Andere Frage=1"), QStringLiteral("Neu starten?=")};
    log.replaceMessage(QStringLiteral("Neu starten?"), QStringLiteral("Neu starten?=0"));
    log.replaceMessage(QStringLiteral("Neu starten?"), QStringLiteral("Neu starten?=1"));
    log.replaceMessage(QStringLiteral("andere frage=1"), QStringLiteral("Andere Frage=0"));
    log.replaceMessage(QStringLiteral("Dritte?"), QStringLiteral("Dritte?=1"));
    EXPECT_EQ(log.logMsgs, QStringList({"Andere Frage=0", "Neu starten?=1", "Dritte?=1"}));
}

TEST(AskQuestionOnce, RemembersTickedAnswersAndAsksOtherwise) {
    const QString question = QStringLiteral("Update wurde installiert, jetzt neu starten?");
    struct Case {
        const char* name;
        QByteArray fileBefore; // empty: no file
        bool force;
        TQuestionAnswer answer;
        bool asked;
        bool result;
        QByteArray fileAfter; // empty: no file
    };
    const QByteArray line = question.toUtf8();
    const Case cases[] = {
        {"missing file, ticked yes", "", false, {true, true}, true, true, line + "=1\r\n"},
        {"missing file, unticked", "", false, {true, false}, true, true, ""},
        {"remembered yes", line + "=1\r\n", false, {false, false}, false, true, line + "=1\r\n"},
        {"remembered no", line + "=0\r\n", false, {true, false}, false, false, line + "=0\r\n"},
        {"empty answer asks again and is replaced",
         "X=1\r\n" + line + "=\r\n",
         false,
         {false, true},
         true,
         false,
         "X=1\r\n" + line + "=0\r\n"},
        {"force asks and stores nothing",
         line + "=1\r\n",
         true,
         {false, true},
         true,
         false,
         line + "=1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const QString answers = folder.FilePath("vorlix/LästigeFragen.txt");
        if (!c.fileBefore.isEmpty()) {
            QDir().mkpath(folder.FilePath("vorlix"));
            folder.WriteFile("vorlix/LästigeFragen.txt", utf8Bom + c.fileBefore);
        }
        ScriptedQuestion prompter(c.answer);
        EXPECT_EQ(AskQuestionOnce(question, c.force, prompter, answers), c.result);
        EXPECT_EQ(!prompter.asked.isEmpty(), c.asked);
        if (c.asked) {
            EXPECT_EQ(prompter.offeredRemember, !c.force);
        }
        EXPECT_EQ(folder.ReadFile("vorlix/LästigeFragen.txt"),
                  c.fileAfter.isEmpty() ? QByteArray() : utf8Bom + c.fileAfter);
    }
}
