#include "foundation/user.h"

#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/helpFunctions.h"
#include "foundation/text/translate.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QtEndian>
#include <algorithm>
#include <iterator>
#include <optional>

TviewerUserList viewerUserList;
const TviewerUser* viewerCurrentUser = nullptr;

namespace {

// Users file line: ID # hash # description # read # write # block-write [# allowSim # allowExport]
constexpr qsizetype minFieldCount = 6;
constexpr qsizetype fieldCountWithPermissions = 8;
const QString fieldSeparator = QStringLiteral("#");

// --- Access-flag lists ----------------------------------------------------------------------
// A list is written as its entries joined by ";"; an entry holding a blank, a control character,
// a ";" or a double quote is written in double quotes with inner quotes doubled. On reading,
// blanks and control characters outside quotes separate entries as ";" does.

bool IsFlagSeparator(QChar c) {
    return c <= u' ' || c == u';';
}

// Reads the double-quoted entry starting at pos, which ends after the closing quote (or at the
// end of an unterminated entry).
QString ReadQuotedFlag(const QString& text, qsizetype& pos) {
    QString flag;
    for (++pos; pos < text.size(); ++pos) {
        if (text[pos] != u'"') {
            flag += text[pos];
        } else if (pos + 1 < text.size() && text[pos + 1] == u'"') {
            flag += u'"';
            ++pos;
        } else {
            ++pos;
            break;
        }
    }
    return flag;
}

QString ReadPlainFlag(const QString& text, qsizetype& pos) {
    const qsizetype start = pos;
    while (pos < text.size() && !IsFlagSeparator(text[pos]))
        ++pos;
    return text.mid(start, pos - start);
}

// Empty entries (from doubled separators) carry no flag and are dropped.
QStringList ParseFlagList(const QString& text) {
    QStringList flags;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const QString flag =
            text[pos] == u'"' ? ReadQuotedFlag(text, pos) : ReadPlainFlag(text, pos);
        if (!flag.isEmpty())
            flags.append(flag);
        while (pos < text.size() && IsFlagSeparator(text[pos]))
            ++pos;
    }
    return flags;
}

QString QuotedFlag(const QString& flag) {
    const bool needsQuotes = std::any_of(flag.cbegin(), flag.cend(),
                                         [](QChar c) { return IsFlagSeparator(c) || c == u'"'; });
    if (!needsQuotes)
        return flag;
    return u'"' + QString(flag).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString FlagListText(const QStringList& flags) {
    QStringList quoted;
    quoted.reserve(flags.size());
    for (const QString& flag : flags)
        quoted.append(QuotedFlag(flag));
    return quoted.join(u';');
}

// --- Users and lines ------------------------------------------------------------------------

std::unique_ptr<TviewerUser> MakeUser(const QString& id, const QString& passwordHash,
                                      const QString& description, const QString& flagsRead,
                                      const QString& flagsWrite, const QString& flagsBlockWrite,
                                      bool allowSim, bool allowExport) {
    auto user = std::make_unique<TviewerUser>();
    user->ID = id;
    user->PasswordHash = passwordHash;
    user->Description = description;
    user->flagsRead = ParseFlagList(flagsRead);
    user->flagsWrite = ParseFlagList(flagsWrite);
    user->flagsBlockWrite = ParseFlagList(flagsBlockWrite);
    user->allowSim = allowSim;
    user->allowExport = allowExport;
    return user;
}

// Null for a line with fewer than six fields (an empty line, say): it holds no user. A line of
// six or seven fields is the older form without permissions, which grants both.
std::unique_ptr<TviewerUser> UserFromLine(const QString& line) {
    const QStringList fields = SplitToArray(line, fieldSeparator);
    if (fields.size() < minFieldCount)
        return nullptr;
    const bool hasPermissions = fields.size() >= fieldCountWithPermissions;
    return MakeUser(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5],
                    !hasPermissions || fields[6] == u"1", !hasPermissions || fields[7] == u"1");
}

QString FileErrorMessage(const QString& germanText, const QString& filename,
                         const QString& reason) {
    return Translate(germanText).replace(QStringLiteral("%s"), filename) + QStringLiteral("\n\n") +
           reason;
}

// The line format has no quoting for "#" and no room for line breaks: such a text would come
// back as other fields or other lines, so it is refused instead of written.
void RequireStorable(const TviewerUser& user, const QStringList& fields) {
    const bool storable = std::none_of(fields.cbegin(), fields.cend(), [](const QString& field) {
        return field.contains(u'#') || field.contains(u'\r') || field.contains(u'\n');
    });
    if (!storable)
        throw EFileError(
            Translate(
                QStringLiteral("Der Benutzer %s enthält das Zeichen # oder einen Zeilenumbruch."))
                .replace(QStringLiteral("%s"), user.ID));
}

QString UserLine(const TviewerUser& user) {
    const auto flag01 = [](bool value) {
        return value ? QStringLiteral("1") : QStringLiteral("0");
    };
    const QStringList fields{user.ID,
                             user.PasswordHash,
                             user.Description,
                             FlagListText(user.flagsRead),
                             FlagListText(user.flagsWrite),
                             FlagListText(user.flagsBlockWrite),
                             flag01(user.allowSim),
                             flag01(user.allowExport)};
    RequireStorable(user, fields);
    return fields.join(fieldSeparator);
}

[[noreturn]] void ThrowUserExists() {
    throw EInvalidOperation(Translate(QStringLiteral("Der Benutzer existiert bereits")));
}

bool CompareUserID(const std::unique_ptr<TviewerUser>& a, const std::unique_ptr<TviewerUser>& b) {
    return a->ID < b->ID;
}

bool SameID(const std::unique_ptr<TviewerUser>& a, const std::unique_ptr<TviewerUser>& b) {
    return a->ID == b->ID;
}

// --- Password hashes ------------------------------------------------------------------------

const QString saltedHashMarker = QStringLiteral("pbkdf2-sha256$");
constexpr qsizetype saltBytes = 16;

// Equal sizes are compared byte by byte to the end, whatever differs first.
bool SameBytes(QByteArrayView a, QByteArrayView b) {
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

struct TSaltedHash {
    int iterations = 0;
    QByteArray salt;
    QByteArray key;
};

QString SaltedHashText(int iterations, const QByteArray& salt, const QByteArray& key) {
    return saltedHashMarker + QString::number(iterations) + u'$' +
           QString::fromLatin1(salt.toBase64()) + u'$' + QString::fromLatin1(key.toBase64());
}

// The salted hash of the text; none for a text of the MD5 form or one that cannot be read.
std::optional<TSaltedHash> ParseSaltedHash(const QString& text) {
    if (!text.startsWith(saltedHashMarker))
        return std::nullopt;
    const QStringList parts = text.sliced(saltedHashMarker.size()).split(u'$');
    if (parts.size() != 3)
        return std::nullopt;
    bool isNumber = false;
    const int iterations = parts[0].toInt(&isNumber);
    const auto decoded = [](const QString& part) {
        return QByteArray::fromBase64Encoding(part.toLatin1(),
                                              QByteArray::AbortOnBase64DecodingErrors);
    };
    const auto salt = decoded(parts[1]);
    const auto key = decoded(parts[2]);
    if (!isNumber || iterations < 1 || iterations > maxPasswordIterations || !salt || !key ||
        (*key).size() != QCryptographicHash::hashLength(QCryptographicHash::Sha256))
        return std::nullopt;
    return TSaltedHash{iterations, *salt, *key};
}

bool SaltedKeyMatches(const TSaltedHash& stored, const QString& password,
                      const TPasswordKeyFunction& deriveKey) {
    return SameBytes(stored.key, deriveKey(password.toUtf8(), stored.salt, stored.iterations));
}

// The older form's check; a hash of the salted form never matches here.
bool Md5Matches(const QString& storedHash, const QString& password) {
    return !storedHash.startsWith(saltedHashMarker) &&
           SameBytes(storedHash.toLatin1(), PasswordHash(password).toLatin1());
}

// --- Rights ---------------------------------------------------------------------------------

// The highest right that one access flag grants the user.
TviewerUserRights FlagRight(const TviewerUser& user, const QString& flag) {
    if (user.flagsWrite.contains(flag, Qt::CaseInsensitive))
        return TviewerUserRights::vurWrite;
    if (user.flagsBlockWrite.contains(flag, Qt::CaseInsensitive))
        return TviewerUserRights::vurBlockWrite;
    if (user.flagsRead.contains(flag, Qt::CaseInsensitive))
        return TviewerUserRights::vurRead;
    return TviewerUserRights::vurNone;
}

} // namespace

// --- TviewerUserList ------------------------------------------------------------------------

void TviewerUserList::LoadFromFile(const QString& filename) {
    QStringList lines;
    try {
        LoadUtf8TextFile(lines, filename, sideFileMaxBytes, TLinkAtName::refuse);
        // IDs and hashes read from a file that is no UTF-8 text would never match.
        RequireDecodedUtf8(lines);
    } catch (const EViewerError& error) {
        throw EFileError(FileErrorMessage(
            QString::fromUtf8(TranslateLater(
                "Die Benutzerdatenbank konnte aus der Datei %s nicht gelesen werden.")),
            filename, error.Message()));
    }
    UserVector loaded;
    for (const QString& line : lines)
        if (auto user = UserFromLine(line))
            loaded.push_back(std::move(user));
    // O(n log n): sort the new users once and merge them in, instead of a sorted insert each.
    std::sort(loaded.begin(), loaded.end(), CompareUserID);
    RequireUnknownIDs(loaded);
    const auto oldCount = static_cast<std::ptrdiff_t>(users_.size());
    users_.insert(users_.end(), std::make_move_iterator(loaded.begin()),
                  std::make_move_iterator(loaded.end()));
    std::inplace_merge(users_.begin(), users_.begin() + oldCount, users_.end(), CompareUserID);
}

void TviewerUserList::SaveToFile(const QString& filename) const {
    try {
        TStringListNoBOM lines;
        for (const auto& user : users_)
            lines.append(UserLine(*user));
        lines.SaveToFile(filename, TTextEncoding::UTF8, true);
    } catch (const EViewerError& error) {
        throw EFileError(
            FileErrorMessage(QString::fromUtf8(TranslateLater(
                                 "Die Benutzerdaten konnten nicht in die Datei %s geschrieben "
                                 "werden. Ggf. haben Sie nicht die nötige Berechtigung, um die "
                                 "Benutzerdaten zu ändern.")),
                             filename, error.Message()));
    }
}

const TviewerUser* TviewerUserList::GetUser(const QString& aID, const QString& aPassword) const {
    const TviewerUser* user = Find(aID);
    const std::optional<TSaltedHash> salted =
        user ? ParseSaltedHash(user->PasswordHash) : std::nullopt;
    if (salted)
        return SaltedKeyMatches(*salted, aPassword, deriveKey_) ? user : nullptr;
    // The salted check every login costs, its answer dropped: a key of zero bytes, which no
    // password gives.
    const QByteArray zeros(QCryptographicHash::hashLength(QCryptographicHash::Sha256), '\0');
    SaltedKeyMatches({passwordIterations_, zeros.first(saltBytes), zeros}, aPassword, deriveKey_);
    return user && Md5Matches(user->PasswordHash, aPassword) ? user : nullptr;
}

void TviewerUserList::AddUser(const QString& aId, const QString& aPassword,
                              const QString& aDescription, const QString& aFlagsRead,
                              const QString& aFlagsWrite, const QString& aFlagsBlockWrite,
                              bool PasswordIsHash, bool aAllowSim, bool aAllowExport) {
    const auto place = LowerBound(aId);
    if (place != users_.end() && (*place)->ID == aId)
        ThrowUserExists();
    users_.insert(
        place,
        MakeUser(aId,
                 PasswordIsHash ? aPassword : SaltedPasswordHash(aPassword, passwordIterations_),
                 aDescription, aFlagsRead, aFlagsWrite, aFlagsBlockWrite, aAllowSim, aAllowExport));
}

bool TviewerUserList::UserExists(const QString& aID, const TviewerUser* ignoreUser) const {
    const TviewerUser* user = Find(aID);
    return user && user != ignoreUser;
}

TviewerUserList::UserVector::const_iterator TviewerUserList::LowerBound(const QString& aID) const {
    return std::lower_bound(users_.cbegin(), users_.cend(), aID,
                            [](const auto& user, const QString& id) { return user->ID < id; });
}

const TviewerUser* TviewerUserList::Find(const QString& aID) const {
    const auto place = LowerBound(aID);
    return place != users_.cend() && (*place)->ID == aID ? place->get() : nullptr;
}

void TviewerUserList::RequireUnknownIDs(const UserVector& sortedNewUsers) const {
    const bool repeated = std::adjacent_find(sortedNewUsers.cbegin(), sortedNewUsers.cend(),
                                             SameID) != sortedNewUsers.cend();
    if (repeated || std::any_of(sortedNewUsers.cbegin(), sortedNewUsers.cend(),
                                [this](const auto& user) { return Find(user->ID) != nullptr; }))
        ThrowUserExists();
}

// --- Hash and rights ------------------------------------------------------------------------

QString PasswordHash(const QString& password) {
    QByteArray utf16le(password.size() * 2, Qt::Uninitialized);
    qToLittleEndian<quint16>(password.utf16(), password.size(), utf16le.data());
    return QString::fromLatin1(QCryptographicHash::hash(utf16le, QCryptographicHash::Md5).toHex());
}

QString SaltedPasswordHash(const QString& password, int iterations) {
    QByteArray salt(saltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return SaltedHashText(iterations, salt, Pbkdf2Sha256(password.toUtf8(), salt, iterations));
}

bool PasswordMatches(const QString& storedHash, const QString& password) {
    const std::optional<TSaltedHash> stored = ParseSaltedHash(storedHash);
    return stored ? SaltedKeyMatches(*stored, password, Pbkdf2Sha256)
                  : Md5Matches(storedHash, password);
}

// U1 = HMAC(password, salt || 1), Ui = HMAC(password, Ui-1), key = U1 xor ... xor Un.
QByteArray Pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations) {
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    mac.addData(salt);
    mac.addData("\0\0\0\1", 4); // the block number, big-endian
    QByteArray block = mac.result();
    QByteArray key = block;
    for (int round = 1; round < iterations; ++round) {
        mac.reset();
        mac.addData(block);
        block = mac.result();
        for (qsizetype i = 0; i < key.size(); ++i)
            key[i] = static_cast<char>(key[i] ^ block[i]);
    }
    return key;
}

// O(entity flags x user flags); both lists hold a handful of names.
TviewerUserRights UserRightsForAccessFlags(const TviewerUser* user,
                                           const QStringList& accessFlags) {
    if (!user || accessFlags.isEmpty())
        return TviewerUserRights::vurWrite;
    TviewerUserRights right = TviewerUserRights::vurNone;
    for (const QString& flag : accessFlags) {
        right = std::max(right, FlagRight(*user, flag));
        if (right == TviewerUserRights::vurWrite)
            break;
    }
    return right;
}

QString UsersFileName() {
    return PathFromExeFolder(QStringLiteral("vorlixUsers.qmf"));
}
