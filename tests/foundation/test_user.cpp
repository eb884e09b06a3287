/*
 * Checks the user list: its two password hash forms, the line format of the users file, logins,
 * and the rights derived from a user's flags. Loading adds the file's users to those in memory and
 * keeps the list ordered by ID; a load or save that fails raises with a message naming the file
 * and leaves list or file as it was. A login finds the user by exact ID and checks the password
 * against the stored hash, which is either an MD5 text or a salted key that carries its own
 * iteration count. The file tests share a fixture with a temporary folder.
 */
#include "foundation/exceptions.h"
#include "foundation/user.h"
#include "support/raisedMessage.h"
#include "support/tempFolder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// One user as a single comparable text: ID|hash|description|[read]|[write]|[block]|sim|export.
std::string DescribedUser(const TviewerUser& user) {
    // Each flag gets its own brackets, so that one flag "a b" and two flags "a" and "b" give
    // different texts.
    const auto list = [](const QStringList& flags) {
        QString text;
        for (const QString& flag : flags)
            text += u'[' + flag + u']';
        return text;
    };
    return QStringList{user.ID,
                       user.PasswordHash,
                       user.Description,
                       list(user.flagsRead),
                       list(user.flagsWrite),
                       list(user.flagsBlockWrite),
                       QString::number(user.allowSim),
                       QString::number(user.allowExport)}
        .join(u'|')
        .toStdString();
}

std::vector<std::string> DescribedAll(const TviewerUserList& users) {
    std::vector<std::string> texts;
    for (int i = 0; i < users.Count(); ++i)
        texts.push_back(DescribedUser(users.Items(i)));
    return texts;
}

// Salted hashes of few iterations: the tests look at the form, not at the cost.
constexpr int fewIterations = 2;

// GoogleTest builds a new fixture for each test, so every test starts with an empty list and its
// own folder. Within a test the list is kept, and a second Load adds to it.
class UserFileTest : public testing::Test {
protected:
    // Loads a users file of these bytes into `users`.
    void Load(const QByteArray& bytes) { users.LoadFromFile(folder.WriteFile(fileName, bytes)); }

    const QString fileName = QStringLiteral("vorlixUsers.qmf");
    TempFolder folder;
    TviewerUserList users{fewIterations};
};

} // namespace

TEST(PasswordHash, Md5OverUtf16LeAsLowerCaseHex) {
    // The expected texts are fixed, not computed: stored MD5 entries are matched as text, so a
    // change of encoding, byte order or letter case would lock out the users who have them.
    EXPECT_EQ(PasswordHash(QString()), u"d47674ac2c7e54972b55dccb0338e717");
    EXPECT_EQ(PasswordHash(QStringLiteral("abc")), u"ce6c67182861bfe1a99d08a44141c2b9");
    EXPECT_EQ(PasswordHash(QStringLiteral("Grüße")), u"d8e419408fc431f9a13db8efd9492eeb");
    // A character outside the BMP hashes as its two UTF-16 code units.
    EXPECT_EQ(PasswordHash(QStringLiteral("😀")), u"715f2925291757a7434cf5597a5b0cf9");
}

// RFC 7914's test vector of PBKDF2-HMAC-SHA256, and the UTF-8 bytes of a password beyond ASCII.
TEST(SaltedPasswordHash, MatchesTheKeyOfPbkdf2HmacSha256) {
    // The stored form has four parts separated by "$": the scheme, the iteration count, the salt
    // and the key, the last two in Base64. All that a check needs besides the password is in this
    // text.
    const QString vector =
        "pbkdf2-sha256$4096$c2FsdA==$xeR41ZKIyEGqUw22hFxMjZYok6ABzk4RpJY4c6qYE0o=";
    EXPECT_TRUE(PasswordMatches(vector, "password"));
    EXPECT_FALSE(PasswordMatches(vector, "Password"));
    EXPECT_TRUE(
        PasswordMatches("pbkdf2-sha256$2$c2FsdA==$go1Y3vlmNk5h96vij2OPhgAnmvc0RdijRJrS4Q4B7S4=",
                        QStringLiteral("Grüße")));
}

TEST(SaltedPasswordHash, AStoredHashThatCannotBeReadNeverMatches) {
    // With 2 iterations this salt and key do match the password, as the test above shows, so a
    // refusal here comes from the altered part alone. The count 2147483647 has to be refused
    // before any key is derived, or the check would run for a very long time.
    const QString key = "$c2FsdA==$go1Y3vlmNk5h96vij2OPhgAnmvc0RdijRJrS4Q4B7S4=";
    for (const QString& stored :
         {"pbkdf2-sha256$0" + key, "pbkdf2-sha256$x" + key, "pbkdf2-sha256$2147483647" + key,
          QStringLiteral("pbkdf2-sha256$2$c2FsdA==$go1Y3vlm"),
          QStringLiteral("pbkdf2-sha256$2$c2F*dA==$go1Y3vlmNk5h96vij2OPhgAnm"
                         "vc0RdijRJrS4Q4B7S4="),
          QStringLiteral("pbkdf2-sha256$2$c2FsdA=="), QString()})
        EXPECT_FALSE(PasswordMatches(stored, QStringLiteral("Grüße"))) << stored.toStdString();
}

TEST_F(UserFileTest, NewPasswordsAreStoredSaltedAndLogInAfterSavingAndLoading) {
    // The seventh argument tells whether the second is already a hash. With false it is a plain
    // password, which the list salts and hashes before storing it.
    users.AddUser("anna", "geheim", "", "", "", "", false, true, true);
    users.AddUser("bert", "geheim", "", "", "", "", false, true, true);
    const QString annasHash = users.Items(0).PasswordHash;
    EXPECT_TRUE(annasHash.startsWith("pbkdf2-sha256$2$"));
    EXPECT_NE(annasHash, users.Items(1).PasswordHash) << "salted: equal passwords, other hashes";
    users.SaveToFile(folder.FilePath(fileName));

    // This list has the default iteration count and not the fixture's 2; the login still works
    // because the count is read from the stored hash.
    TviewerUserList loaded;
    loaded.LoadFromFile(folder.FilePath(fileName));
    EXPECT_EQ(loaded.Items(0).PasswordHash, annasHash);
    EXPECT_NE(loaded.GetUser("anna", "geheim"), nullptr);
    EXPECT_EQ(loaded.GetUser("anna", "Geheim"), nullptr);
}

TEST(PasswordHash, UpperCaseStoredHashNeverMatches) {
    TviewerUserList users;
    // Passed as a finished hash, so it is stored unchanged. The MD5 of a login is lower case and
    // is compared as exact text, hence no match.
    users.AddUser("anna", PasswordHash("abc").toUpper(), "", "", "", "", true, true, true);
    users.AddUser("bert", PasswordHash("abc"), "", "", "", "", true, true, true);
    EXPECT_EQ(users.GetUser("anna", "abc"), nullptr);
    EXPECT_NE(users.GetUser("bert", "abc"), nullptr);
}

TEST_F(UserFileTest, ParsesEachLineForm) {
    struct Case {
        const char* what;
        const char* line;
        std::string expected;
    };
    // The number of fields decides the form. Only from eight fields on are the seventh and eighth
    // read, as simulating and exporting; with six or seven both are granted, even if the seventh
    // is "0".
    const Case cases[] = {
        {"old six-field form grants both permissions", "anna#h1#Planerin#r1;r2#w1#b1",
         "anna|h1|Planerin|[r1][r2]|[w1]|[b1]|1|1"},
        {"seven fields are still the old form", "anna#h1#d#r#w#b#0", "anna|h1|d|[r]|[w]|[b]|1|1"},
        {"0 in field 7 forbids simulating", "anna#h1#d###b#0#1", "anna|h1|d|||[b]|0|1"},
        {"only \"1\" allows, fields after the eighth are ignored", "anna#h1#d####true#1#0",
         "anna|h1|d||||0|1"},
        {"fields are trimmed, the stored hash is kept as written",
         "  anna \t# ABC # Halle 2 #r#w#b", "anna|ABC|Halle 2|[r]|[w]|[b]|1|1"},
        {"blanks separate flags as \";\" does, empty entries vanish", "anna#h#d#a b;;c\t d; #w#b",
         "anna|h|d|[a][b][c][d]|[w]|[b]|1|1"},
        {"quoted flags keep blanks and doubled quotes", R"(anna#h#d#"Halle 1";"sagt ""ja""" x#w#b)",
         R"(anna|h|d|[Halle 1][sagt "ja"][x]|[w]|[b]|1|1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new list for each case: loading adds to the list, and the ID "anna" of one case would
        // clash with that of the next.
        TviewerUserList fresh;
        fresh.LoadFromFile(folder.WriteFile(fileName, c.line));
        ASSERT_EQ(fresh.Count(), 1);
        EXPECT_EQ(DescribedUser(fresh.Items(0)), c.expected);
    }
}

TEST_F(UserFileTest, AcceptsBomAndLineEndsSkipsShortLinesAndSorts) {
    // Blank lines and lines with fewer than six fields are dropped without an error. IDs sort by
    // character code, which puts "Anna" before "anna".
    Load(utf8Bom + "zoe#h#d#r#w#b\r\n\r\nonly#three#fields\r\nAnna#h#d#r#w#b\nanna#h#d#r#w#b\r\n");
    EXPECT_EQ(DescribedAll(users),
              (std::vector<std::string>{"Anna|h|d|[r]|[w]|[b]|1|1", "anna|h|d|[r]|[w]|[b]|1|1",
                                        "zoe|h|d|[r]|[w]|[b]|1|1"}));
}

TEST_F(UserFileTest, EmptyFileGivesNoUserAndNoLogin) {
    Load("");
    EXPECT_EQ(users.Count(), 0);
    EXPECT_EQ(users.GetUser("", ""), nullptr);
}

TEST_F(UserFileTest, DuplicateIDRaisesAndLeavesTheListUnchanged) {
    users.AddUser("bert", "h", "", "", "", "", true, true, true);
    // The repeated ID comes last in one file and clashes with the list in the other. In both cases
    // users read before it must not stay behind: "carl" and "anna" are gone after the error.
    const QByteArray twiceInFile = "carl#h#d#r#w#b\r\nanna#h#d#r#w#b\r\ncarl#x#d#r#w#b\r\n";
    const QByteArray alreadyInList = "anna#h#d#r#w#b\r\nbert#h#d#r#w#b\r\n";
    for (const QByteArray& bytes : {twiceInFile, alreadyInList}) {
        EXPECT_EQ(RaisedMessage([&] { Load(bytes); }), u"Der Benutzer existiert bereits");
        EXPECT_EQ(DescribedAll(users), std::vector<std::string>{"bert|h|||||1|1"});
    }
}

// A named pipe or a device in place of the users file is refused at once as well: the login
// neither waits for a writer nor reads without end.
// Whoever may write the program's folder must not make the login read users from elsewhere: a
// link under the name is refused as an unreadable file is, whatever it points to.
TEST_F(UserFileTest, UnreadableFileRaisesWithFileNameAndReason) {
    // The link's target is a valid users file in another folder, so only the link itself can be
    // the reason for the refusal.
    TempFolder elsewhere;
    // Each file fails for its own reason: one is missing, one holds bytes that are not valid
    // UTF-8, one is a link.
    QStringList paths{
        folder.FilePath("missing.qmf"), folder.WriteFile("ansi.qmf", "Gr\xFC\xDF#h#d#r#w#b\r\n"),
        folder.MakeLink("linked.qmf", elsewhere.WriteFile("users.qmf", "anna#h#d#r#w#b\r\n"))};
    for (const TEndlessInput kind : endlessInputs)
        paths << folder.MakeEndlessInput(QStringLiteral("endless%1.qmf").arg(int(kind)), kind);
    users.AddUser("bert", "h", "", "", "", "", true, true, true);
    for (const QString& path : paths) {
        const QString message = RaisedMessage([&] { users.LoadFromFile(path); });
        const QString expectedStart =
            "Die Benutzerdatenbank konnte aus der Datei " + path + " nicht gelesen werden.\n\n";
        EXPECT_TRUE(message.startsWith(expectedStart)) << message.toStdString();
        EXPECT_GT(message.size(), expectedStart.size()) << "the reason follows the blank line";
        // The user added before is still there after each failed load.
        EXPECT_EQ(users.Count(), 1);
    }
}

// The build lays out one user beside the program; the program writes the salted form, and so
// does the file it is shipped with.
TEST(ShippedUsersFile, HoldsTheSampleUserInTheSaltedForm) {
    TviewerUserList users;
    users.LoadFromFile(QStringLiteral(VIEWER_USERS_FILE));
    // Stops the test here if the count is wrong, since the next line reads the first user.
    ASSERT_EQ(users.Count(), 1);
    EXPECT_TRUE(users.Items(0).PasswordHash.startsWith("pbkdf2-sha256$"))
        << users.Items(0).PasswordHash.toStdString();
    EXPECT_NE(users.GetUser("planer", "vorlix"), nullptr);
}

TEST_F(UserFileTest, LoadAddsToTheUsersAlreadyInTheListInSortedOrder) {
    users.AddUser("mia", "h", "", "", "", "", true, true, true);
    Load("zoe#h#d###\r\nanna#h#d###\r\n");
    EXPECT_EQ(DescribedAll(users),
              (std::vector<std::string>{"anna|h|d||||1|1", "mia|h|||||1|1", "zoe|h|d||||1|1"}));
}

TEST_F(UserFileTest, GetUserNeedsExactIDAndPassword) {
    // Builds a line in the older form with an MD5 hash, so this test mixes such users with the
    // salted ones added below.
    const auto line = [](const char* id, const char* password) {
        return QByteArray(id) + '#' + PasswordHash(password).toLatin1() + "#d#r#w#b\r\n";
    };
    Load(line("mia", "m1") + line("anna", "a1") + line("Anna", "A1") + line("zoe", "z1") +
         line("bert", "b1"));
    // By character code "aaron" falls between "Anna" and "anna", "max" between "bert" and "mia",
    // and "zz" at the end, so the lookups also cover IDs inserted into a loaded list.
    users.AddUser("aaron", "aa", "", "", "", "", false, true, true);
    users.AddUser("max", "mx", "", "", "", "", false, true, true);
    users.AddUser("zz", "zz", "", "", "", "", false, true, true);

    const std::pair<const char*, const char*> logins[] = {
        {"mia", "m1"},  {"anna", "a1"},  {"Anna", "A1"}, {"zoe", "z1"},
        {"bert", "b1"}, {"aaron", "aa"}, {"max", "mx"},  {"zz", "zz"}};
    for (const auto& [id, password] : logins) {
        const TviewerUser* user = users.GetUser(id, password);
        ASSERT_NE(user, nullptr) << id;
        EXPECT_EQ(user->ID, QString(id));
    }
    EXPECT_EQ(users.GetUser("ANNA", "a1"), nullptr);
    // "A1" is the password of "Anna": the right password of an ID that differs only in case must
    // not open this one.
    EXPECT_EQ(users.GetUser("anna", "A1"), nullptr);
    EXPECT_EQ(users.GetUser("anna", ""), nullptr);
    EXPECT_EQ(users.GetUser("nobody", "a1"), nullptr);
}

// A login must take as long for an unknown ID as for a known one, whatever the users file
// holds: every login derives exactly one salted key, of the list's iterations unless it is a
// salted user's own, also where the unknown ID's neighbours in ID order or the user itself are
// stored in the older MD5 form, and in an empty list. Counted, not timed: the list derives its
// keys through a function that counts them.
TEST_F(UserFileTest, EveryLoginCostsExactlyOneSaltedCheck) {
    // The two counts differ so that the recorded number shows whose was used, the list's or that
    // of the stored hash.
    constexpr int listIterations = 3;
    constexpr int fileIterations = 5;
    // Declared before the list because the list keeps a function that refers to it.
    std::vector<int> derived; // the iterations of each key derived
    const TPasswordKeyFunction counting = [&derived](const QByteArray& password,
                                                     const QByteArray& salt, int iterations) {
        derived.push_back(iterations);
        // The real key is still derived, so correct passwords log in and the counting changes
        // nothing in the outcome.
        return Pbkdf2Sha256(password, salt, iterations);
    };
    TviewerUserList list{listIterations, counting};
    const auto line = [](const char* id, const QString& hash) {
        return QByteArray(id) + '#' + hash.toLatin1() + "#d#r#w#b\r\n";
    };
    list.LoadFromFile(folder.WriteFile(
        fileName,
        line("bert", PasswordHash("b1")) + line("dora", SaltedPasswordHash("d1", fileIterations)) +
            line("emil", "pbkdf2-sha256$x$unreadable") + line("paul", PasswordHash("p1"))));
    const TviewerUserList empty{listIterations, counting};
    const struct {
        const TviewerUserList& users;
        const char* id;
        const char* password;
        bool logsIn;
        int iterations;
    } logins[] = {
        {list, "aaron", "b1", false, listIterations}, // before an MD5 user
        {list, "carl", "d1", false, listIterations},  // between an MD5 and a salted user
        {list, "dan", "d1", false, listIterations},   // just before a salted user
        {list, "zora", "p1", false, listIterations},  // after an MD5 user
        {list, "bert", "b1", true, listIterations},   {list, "bert", "x", false, listIterations},
        {list, "dora", "d1", true, fileIterations},   {list, "dora", "x", false, fileIterations},
        {list, "emil", "x", false, listIterations},   {empty, "anna", "a1", false, listIterations},
    };
    for (const auto& login : logins) {
        // Cleared before each login, so that comparing with a vector of one element checks both
        // that one key was derived and with how many iterations.
        derived.clear();
        const TviewerUser* user = login.users.GetUser(login.id, login.password);
        EXPECT_EQ(user != nullptr, login.logsIn) << login.id;
        EXPECT_EQ(derived, std::vector<int>{login.iterations}) << login.id;
    }
}

TEST_F(UserFileTest, AddUserRefusesExistingIDAndUserExistsIgnoresOneUser) {
    users.AddUser("anna", "a1", "", "", "", "", false, true, true);
    EXPECT_THROW(users.AddUser("anna", "x", "", "", "", "", false, true, true), EInvalidOperation);
    EXPECT_EQ(users.Count(), 1);
    users.AddUser("Anna", "x", "", "", "", "", false, true, true);
    users.AddUser("bert", "b1", "", "", "", "", false, true, true);
    EXPECT_EQ(users.Count(), 3) << "IDs compare case-sensitively";

    const TviewerUser* anna = users.GetUser("anna", "a1");
    const TviewerUser* bert = users.GetUser("bert", "b1");
    ASSERT_NE(anna, nullptr);
    // The second argument is a user to leave out of the search, which lets an edited user keep the
    // ID he has. With null nobody is left out.
    EXPECT_TRUE(users.UserExists("anna", nullptr));
    EXPECT_TRUE(users.UserExists("anna", bert));
    EXPECT_FALSE(users.UserExists("anna", anna)) << "an edited user keeps its own ID";
    EXPECT_FALSE(users.UserExists("ANNA", nullptr));
    EXPECT_FALSE(users.UserExists("", nullptr));
}

TEST_F(UserFileTest, SaveWritesBomAndCrLfAndLoadsBackTheSameUsers) {
    // The flags text is taken apart when the user is added: the quoted "Halle 1" is one flag, the
    // quotes inside say"hi" belong to the flag, and the blank in "a b" separates two.
    users.AddUser("zoe", "z1", "Leitung", R"("Halle 1";say"hi";a b)", "w;x", "", false, false,
                  true);
    users.AddUser("anna", "a1", "Grüße", "", "", "b", false, true, false);
    const QString path = folder.FilePath(fileName);
    users.SaveToFile(path);

    const QByteArray bytes = folder.ReadFile(fileName);
    // The salts differ from run to run, so the hashes are taken from the list; "anna" is first
    // there although added second. On writing, only flags that need quotes get them, with inner
    // quotes doubled. The literal is broken before the "e" because that is a hex digit and would
    // extend the escape \x9F.
    EXPECT_EQ(bytes, utf8Bom + "anna#" + users.Items(0).PasswordHash.toLatin1() +
                         "#Gr\xC3\xBC\xC3\x9F"
                         "e###b#1#0\r\n"
                         "zoe#" +
                         users.Items(1).PasswordHash.toLatin1() +
                         "#Leitung#\"Halle 1\";\"say\"\"hi\"\"\";a;b#w;x##0#1\r\n");
    TviewerUserList reloaded;
    reloaded.LoadFromFile(path);
    EXPECT_EQ(DescribedAll(reloaded), DescribedAll(users));
}

TEST_F(UserFileTest, FailedSaveRaisesAndKeepsTheOldFile) {
    const QByteArray oldBytes = "anna#h#d#r#w#b\r\n";
    const QString path = folder.WriteFile(fileName, oldBytes);
    // A plain file stands where the path needs a folder, so the target below cannot be created,
    // whatever rights the test runs with.
    const QString notAFolder = folder.WriteFile("plain.txt", "x");
    const auto expectedStart = [](const QString& target) {
        return "Die Benutzerdaten konnten nicht in die Datei " + target +
               " geschrieben werden. Ggf. haben Sie nicht die nötige Berechtigung, um die "
               "Benutzerdaten zu ändern.\n\n";
    };

    users.AddUser("anna", "a1", "", "", "", "", false, true, true);
    const QString unwritable = notAFolder + "/vorlixUsers.qmf";
    const QString message = RaisedMessage([&] { users.SaveToFile(unwritable); });
    EXPECT_TRUE(message.startsWith(expectedStart(unwritable))) << message.toStdString();

    // "#" and line breaks have no quoting in the line format; writing them would shift fields.
    for (const char* description : {"Halle #2", "zwei\nZeilen"}) {
        // Here the path itself is writable and only the description prevents saving. The refusal
        // must come before the old file is touched, which the comparison of its bytes confirms.
        TviewerUserList unstorable{fewIterations};
        unstorable.AddUser("bert", "b1", description, "", "", "", false, true, true);
        const QString refusal = RaisedMessage([&] { unstorable.SaveToFile(path); });
        EXPECT_TRUE(refusal.startsWith(expectedStart(path))) << refusal.toStdString();
        EXPECT_EQ(folder.ReadFile(fileName), oldBytes);
    }
}

TEST(UserRights, HighestRightAnyFlagGrants) {
    TviewerUser user;
    user.flagsRead = {"lesen", "beides"};
    user.flagsWrite = {"schreiben"};
    user.flagsBlockWrite = {"block", "beides"};
    struct Case {
        QStringList accessFlags;
        TviewerUserRights expected;
    };
    // An empty list of access flags means no restriction and gives write. Otherwise the highest
    // right wins, in the order write, block write, read, none, regardless of the order of the
    // flags. Upper and lower case are equal, unknown flags count for nothing, and "beides", listed
    // under read and block write, gives block write.
    const Case cases[] = {
        {{}, TviewerUserRights::vurWrite},
        {{"schreiben"}, TviewerUserRights::vurWrite},
        {{"lesen", "fremd", "SCHREIBEN"}, TviewerUserRights::vurWrite},
        {{"block"}, TviewerUserRights::vurBlockWrite},
        {{"block", "lesen"}, TviewerUserRights::vurBlockWrite},
        {{"lesen", "Block"}, TviewerUserRights::vurBlockWrite},
        {{"beides"}, TviewerUserRights::vurBlockWrite},
        {{"fremd", "Lesen"}, TviewerUserRights::vurRead},
        {{"fremd", "andere"}, TviewerUserRights::vurNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accessFlags.join(u',').toStdString());
        EXPECT_EQ(UserRightsForAccessFlags(&user, c.accessFlags), c.expected);
    }
    EXPECT_EQ(UserRightsForAccessFlags(nullptr, {"fremd"}), TviewerUserRights::vurWrite)
        << "without a logged-in user every right is granted";
}
