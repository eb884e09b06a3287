#include "session/start/login.h"

#include "foundation/user.h"
#include "support/scriptedDialogs.h"
#include "support/scriptedLoginPrompt.h"
#include "support/tempFolder.h"

#include <gtest/gtest.h>

namespace {

// A users file with two users.
struct UsersFixture {
    // Saves through a separate list, so the fixture's own users list stays empty until a login at
    // start reads the file. Both folder and file are ready here, because members are initialised
    // before the constructor body runs.
    UsersFixture() {
        TviewerUserList source{2}; // few iterations of the salted hash: logins stay fast
        source.AddUser("anna", "a1", "", "", "", "", false, true, true);
        source.AddUser("ben", "b2", "", "", "", "", false, false, true);
        source.SaveToFile(file);
    }

    TviewerLoginResult Login(const TviewerCredentials& given, bool atStart,
                             const TviewerUser* previous = nullptr) {
        return LoginUser(users, file, prompt, given, atStart, previous);
    }

    // Must stay above file: members are initialised in the order of declaration, and file takes
    // its path from folder.
    TempFolder folder;
    QString file = folder.FilePath("vorlixUsers.qmf");
    TviewerUserList users;
    ScriptedLoginPrompt prompt;
    ScriptedDialogs dialogs;
};

const QString wrongAtStart = "Sie haben einen falschen Benutzer oder ein falsches Passwort "
                             "angegeben. Der vorlix viewer wird jetzt beendet.";
const QString wrongLater = "Sie haben einen falschen Benutzer oder ein falsches Passwort "
                           "angegeben. Der bisherige Benutzer bleibt weiterhin aktiv.";
} // namespace

TEST(Login, DialogAtStartFindsTheUserOrEndsAfterThreeTries) {
    UsersFixture right;
    // The wrong first answer is followed by a second prompt and not by a message, which the empty
    // Questions() below confirms.
    right.prompt.answers = {TviewerCredentials{"anna", "wrong"}, TviewerCredentials{"anna", "a1"}};
    const TviewerLoginResult found = right.Login({}, true);
    ASSERT_NE(found.user, nullptr);
    EXPECT_EQ(found.user->ID, "anna");
    EXPECT_FALSE(found.closeProgram);
    EXPECT_TRUE(right.dialogs.Questions().empty());

    UsersFixture wrong;
    // A wrong password, an unknown user and another user's password use up the three tries. The
    // fourth pair is correct and would log in, so a null user together with shown == 3 proves the
    // limit.
    wrong.prompt.answers = {TviewerCredentials{"anna", "x"}, TviewerCredentials{"carl", "a1"},
                            TviewerCredentials{"ben", "a1"}, TviewerCredentials{"anna", "a1"}};
    wrong.dialogs.AnswerMessageDlg(TModalResult::mrOk);
    const TviewerLoginResult failed = wrong.Login({}, true);
    EXPECT_EQ(failed.user, nullptr);
    EXPECT_TRUE(failed.closeProgram);
    EXPECT_EQ(wrong.prompt.shown, 3);
    ASSERT_EQ(wrong.dialogs.Questions().size(), 1u);
    EXPECT_EQ(wrong.dialogs.Questions()[0].text, wrongAtStart);
}

TEST(Login, CommandLineValuesAreLookedUpOnceWithoutDialog) {
    UsersFixture right;
    const TviewerUser* ben = right.Login({"ben", "b2"}, true).user;
    ASSERT_NE(ben, nullptr);
    EXPECT_EQ(ben->ID, "ben");
    EXPECT_FALSE(ben->allowSim) << "the user's own rights";

    UsersFixture fixture;
    fixture.dialogs.AnswerMessageDlg(TModalResult::mrOk);
    const TviewerLoginResult failed = fixture.Login({"ben", "a1"}, true);
    EXPECT_TRUE(failed.closeProgram);
    EXPECT_EQ(fixture.prompt.shown, 0);
    EXPECT_EQ(fixture.dialogs.Questions().back().text, wrongAtStart);
    // The returned failure text adds the path of the users file to what the message box shows, as
    // a batch run has only this text to go by.
    EXPECT_EQ(failed.failure, wrongAtStart + " (Benutzerdatei " + fixture.file + ")")
        << "what a batch run's standard error says";
}

TEST(Login, CancelOrMissingUsersFileAtStartEndTheProgram) {
    UsersFixture cancelled;
    // No prompt answers are queued, which stands for a cancelled dialog. It ends after one prompt
    // and has its own message, unlike wrong credentials.
    cancelled.dialogs.AnswerMessageDlg(TModalResult::mrOk);
    EXPECT_TRUE(cancelled.Login({}, true).closeProgram);
    EXPECT_EQ(cancelled.prompt.shown, 1);
    ASSERT_EQ(cancelled.dialogs.Questions().size(), 1u);
    EXPECT_TRUE(cancelled.dialogs.Questions()[0].text.startsWith(
        "Sie müssen einen Benutzernamen und ein Passwort eingeben"));

    UsersFixture missing;
    // The constructor has already written the file, so it has to go before Login. The credentials
    // are correct, which leaves the missing file as the reason for the failure.
    QFile::remove(missing.file);
    missing.dialogs.AnswerMessageDlg(TModalResult::mrOk);
    const TviewerLoginResult unread = missing.Login({"anna", "a1"}, true);
    EXPECT_TRUE(unread.closeProgram);
    ASSERT_EQ(missing.dialogs.Questions().size(), 1u);
    EXPECT_TRUE(missing.dialogs.Questions()[0].text.contains(missing.file));
    EXPECT_TRUE(missing.dialogs.Questions()[0].text.endsWith(
        "\n\r\n\rDer vorlix viewer wird jetzt beendet."));
    EXPECT_EQ(unread.failure, missing.dialogs.Questions()[0].text) << "it names the file";
}

TEST(Login, AFailedChangeOfUserKeepsThePreviousOne) {
    UsersFixture fixture;
    // This login at start fills the users list that the later logins of this fixture search.
    const TviewerUser* anna = fixture.Login({"anna", "a1"}, true).user;

    fixture.dialogs.AnswerMessageDlg(TModalResult::mrOk);
    // Cancelling a later change of user gives the same text as a wrong password, while at start
    // the two texts differ.
    const TviewerLoginResult cancelled = fixture.Login({}, false, anna);
    EXPECT_EQ(cancelled.user, anna);
    EXPECT_FALSE(cancelled.closeProgram);
    EXPECT_EQ(fixture.dialogs.Questions().back().text, wrongLater);

    // A wrong password says so at once, without showing the dialog again.
    fixture.prompt.shown = 0;
    fixture.dialogs.AnswerMessageDlg(TModalResult::mrOk);
    // The second pair is correct, so a repeated prompt would return ben. Getting anna back after
    // one prompt shows that a later change has a single try.
    fixture.prompt.answers = {TviewerCredentials{"ben", "falsch"}, TviewerCredentials{"ben", "b2"}};
    EXPECT_EQ(fixture.Login({}, false, anna).user, anna);
    EXPECT_EQ(fixture.prompt.shown, 1);
    EXPECT_EQ(fixture.dialogs.Questions().back().text, wrongLater);

    fixture.prompt.answers = {TviewerCredentials{"ben", "b2"}};
    EXPECT_EQ(fixture.Login({}, false, anna).user->ID, "ben");
    EXPECT_EQ(fixture.users.Count(), 2) << "the users file is read at start only";
}
