#pragma once
// The planners who may use the board, their password hashes and their rights. The users live in
// the users file beside the program; the logged-in user's access-flag lists decide, resource by
// resource, what the planner may change. Without a logged-in user there is no user management
// and every right is granted.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

// What a user may do with a resource, an operation or an order, in ascending order of what it
// allows, so that rights compare with < and combine with std::max.
enum class TviewerUserRights : quint8 { vurNone, vurRead, vurBlockWrite, vurWrite };

class TviewerUser {
public:
    QString ID;
    // The salted form of SaltedPasswordHash, or the older MD5 form of ::PasswordHash (32
    // lower-case hex digits), which users files written before still hold.
    QString PasswordHash;
    QString Description;
    // Access-flag names that grant read, write and block-write access to resources carrying them.
    QStringList flagsRead;
    QStringList flagsWrite;
    QStringList flagsBlockWrite;
    bool allowSim = true;
    bool allowExport = true;
};

// The iterations of the salted password hash (SaltedPasswordHash): about a tenth of a second
// per login on the program's machines; a stored hash asking for more than the maximum is
// refused rather than computed for minutes.
inline constexpr int defaultPasswordIterations = 100'000;
inline constexpr int maxPasswordIterations = 10'000'000;

// PBKDF2-HMAC-SHA256 (RFC 8018) with one block of output: the 32-byte key of the salted hash
// from the password's bytes, the salt and the iterations.
QByteArray Pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations);
// How a user list derives the key of a salted hash: Pbkdf2Sha256, or a stand-in of a test that
// counts what a login costs.
using TPasswordKeyFunction =
    std::function<QByteArray(const QByteArray& password, const QByteArray& salt, int iterations)>;

// The users, owned and kept sorted by ID (ordinal, case-sensitive) so that a look-up is a binary
// search. Pointers to users stay valid while the list lives: loading and adding never move users.
class TviewerUserList {
public:
    // New passwords are stored in the salted form with that many iterations; tests take few.
    explicit TviewerUserList(int passwordIterations = defaultPasswordIterations,
                             TPasswordKeyFunction deriveKey = Pbkdf2Sha256)
        : passwordIterations_(passwordIterations), deriveKey_(std::move(deriveKey)) {}

    // Adds one user per line of the users file (UTF-8, a byte-order mark is accepted); a line of
    // fewer than six fields holds no user and is skipped. Raises EFileError when the file cannot
    // be read and EInvalidOperation when an ID occurs twice (in the file or already in the
    // list); in both cases the list stays as it was.
    void LoadFromFile(const QString& filename);
    // Writes every user as one line, UTF-8 with byte-order mark. Raises EFileError when the file
    // cannot be written or a user's text cannot be stored in the line format; the previous file
    // is then kept.
    void SaveToFile(const QString& filename) const;

    // The user with exactly this ID whose stored hash matches aPassword (PasswordMatches), else
    // none. O(log n) and exactly one derivation of a salted key, whatever the ID names: a
    // salted user's own; for an unknown ID, a user of the older MD5 form or a stored hash that
    // cannot be read, one of the list's iterations against a key no password gives. So the
    // time a login takes tells neither whether the ID exists nor how its hash is stored.
    const TviewerUser* GetUser(const QString& aID, const QString& aPassword) const;
    // Adds a user at its sorted place; the flag texts are ";"-separated lists (see the file
    // format). aPassword is stored as it is when PasswordIsHash, else its salted hash. Raises
    // EInvalidOperation "Der Benutzer existiert bereits" for an ID already in the list.
    void AddUser(const QString& aId, const QString& aPassword, const QString& aDescription,
                 const QString& aFlagsRead, const QString& aFlagsWrite,
                 const QString& aFlagsBlockWrite, bool PasswordIsHash, bool aAllowSim,
                 bool aAllowExport);
    // Whether a user other than ignoreUser (may be null) has exactly this ID (case-sensitive),
    // so that an edited user keeps its own ID. O(log n).
    bool UserExists(const QString& aID, const TviewerUser* ignoreUser) const;

    int Count() const { return static_cast<int>(users_.size()); }
    const TviewerUser& Items(int index) const { return *users_.at(index); }

private:
    using UserVector = std::vector<std::unique_ptr<TviewerUser>>;

    UserVector::const_iterator LowerBound(const QString& aID) const;
    const TviewerUser* Find(const QString& aID) const;
    void RequireUnknownIDs(const UserVector& sortedNewUsers) const;

    int passwordIterations_;
    TPasswordKeyFunction deriveKey_;
    UserVector users_;
};

// The older password hash of the users file: MD5 over the password's UTF-16LE code units, as 32
// lower-case hex digits. Unsalted and fast, so that a table of common passwords reverses it; it
// is only read, so that existing users files keep working.
QString PasswordHash(const QString& password);

// The salted password hash written for every new or changed password:
// "pbkdf2-sha256$<iterations>$<salt>$<key>", salt (16 random bytes) and key (32 bytes) in
// Base64, the key PBKDF2-HMAC-SHA256 (RFC 8018) over the password's UTF-8 bytes. The marker
// tells it from the MD5 form; it holds no "#", so the users file's line format keeps it.
QString SaltedPasswordHash(const QString& password, int iterations);
// Whether the password gives the stored hash, in either form. The hashes are compared in
// constant time, so that the time taken tells nothing of how much of a guess was right. A
// salted hash that cannot be read, or asks for more than maxPasswordIterations, never matches.
bool PasswordMatches(const QString& storedHash, const QString& password);

// The right that user has on an entity carrying these access flags: write without a user or
// without flags, else the highest right any flag grants (a flag in flagsWrite grants write, in
// flagsBlockWrite block-write, in flagsRead read; flags compare regardless of letter case), none
// when no flag matches.
TviewerUserRights UserRightsForAccessFlags(const TviewerUser* user, const QStringList& accessFlags);

// Full name of the users file in the program's folder.
QString UsersFileName();

// The program's users, loaded at start-up before the login.
extern TviewerUserList viewerUserList;
// The logged-in user, an element of viewerUserList; null means no user management.
extern const TviewerUser* viewerCurrentUser;
