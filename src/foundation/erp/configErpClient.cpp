// Settings taken from the abas client installation two folders above the program's folder
// (mandant.ini, wineks.ini, abasgui.cfg, the running client's one-time password, the
// multi-client list), and the address of the NAV bookmark web service.

#include "foundation/erp/SQLconfig.h"
#include "foundation/erp/configAbas.h"
#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/files/systemHelpers.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"
#include "foundation/settings/iniFile.h"

#include <QFileInfo>
#include <optional>
#include <utility>

namespace {

bool ClientFileExists(const QString& fileName) {
    return QFileInfo::exists(LocalPath(fileName));
}

// A file of the abas client installation, two folders above the program's folder.
QString AbasClientFile(const QString& name) {
    return PathFromExeFolder(QStringLiteral("..\\..\\") + name);
}

// The universal (UNC) form of a path on a mapped network drive, else the path itself.
QString NetworkForm(const QString& path) {
    const QString networkPath = UncPathName(path);
    return networkPath.isEmpty() ? path : networkPath;
}

// The text keys of mandant.ini; "edpport" is read apart because it must be an integer.
QString* MandantIniTextField(TConfig& config, const QString& key) {
    static const std::pair<QStringView, QString TConfig::*> fields[]{
        {u"mandant", &TConfig::abasRunguiMandant},
        {u"ddeservername", &TConfig::abasRunguiServer},
        {u"edphost", &TConfig::abasEDPserver},
        {u"mname", &TConfig::abasEDPmandant},
    };
    for (const auto& [name, field] : fields)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return &(config.*field);
    return nullptr;
}

// The client's files are optional helpers of the settings: their problems are warnings.
void WarnClientFile(const QString& message) {
    viewerLog().AddMessageWarn(message, TviewerLogComponent::vlcRemain);
}

// The theme values of the server section whose Windows folder lies in the program's path.
struct TServerTheme {
    QString theme;
    QString logoName;
    QString logoUrl;
};

// The last server of wineks.ini's list whose Windows folder occurs in the program's path; the
// client writes that folder the Windows way, so it is compared as a local path.
std::optional<TServerTheme> MatchingServerTheme(const TIniFile& wineks) {
    const QString programPath = NetworkForm(ExeFolder()).toUpper();
    std::optional<TServerTheme> match;
    const QStringList servers =
        wineks.ReadString(QStringLiteral("wineks"), QStringLiteral("server"))
            .split(u' ', Qt::SkipEmptyParts);
    for (const QString& server : servers) {
        const QString windir =
            LocalPath(wineks.ReadString(server, QStringLiteral("server_windir"))).toUpper();
        if (windir.isEmpty() || !programPath.contains(windir))
            continue;
        match = TServerTheme{wineks.ReadString(server, QStringLiteral("theme")),
                             wineks.ReadString(server, QStringLiteral("logoName")),
                             wineks.ReadString(server, QStringLiteral("logoURL"))};
    }
    return match;
}

// The INI file, or nothing with a warning when it exists but cannot be read: the theme only
// decorates the main window and must not stop it.
std::optional<TIniFile> ReadThemeFile(const QString& fileName) {
    try {
        return TIniFile::FromFile(fileName);
    } catch (const EFileError& error) {
        WarnClientFile(
            Translate(QStringLiteral("Die Datei %1 konnte nicht gelesen werden. Fehlermeldung: %2"))
                .arg(fileName, error.Message()));
        return std::nullopt;
    }
}

// A cached theme value (a field of the object), read with the whole theme while it is empty.
QString CachedThemeValue(TConfig& config, const QString& cached) {
    if (cached.isEmpty())
        config.ReadabasThemeData();
    return cached;
}

} // namespace

void TConfig::ReadMandantIni(const QString& aFilename) {
    const QString fileName =
        aFilename.isEmpty() ? AbasClientFile(QStringLiteral("mandant.ini")) : aFilename;
    if (!ClientFileExists(fileName))
        return;
    QStringList lines;
    try {
        LoadAnsiTextFile(lines, fileName, sideFileMaxBytes, TLinkAtName::refuse);
    } catch (const EFileError& error) {
        WarnClientFile(
            Translate(QStringLiteral("Die Datei %1 konnte nicht gelesen werden. Fehlermeldung: %2"))
                .arg(fileName, error.Message()));
        return;
    }
    for (const QString& line : lines) {
        const QStringList parts = SplitToArray(line, QStringLiteral("="), true);
        if (parts.size() < 2)
            continue;
        const QString& key = parts[0];
        const QString& value = parts[1];
        if (QString* field = MandantIniTextField(*this, key)) {
            *field = value;
        } else if (key.compare(u"edpport", Qt::CaseInsensitive) == 0) {
            bool isInteger = false;
            const int port = value.toInt(&isInteger);
            // The client's file is read as far as it is sound; the rest keeps the settings.
            if (!isInteger) {
                WarnClientFile(Translate(QStringLiteral("Datei %1: Der Wert \"%2\" des Schlüssels "
                                                        "edpport ist keine ganze Zahl. Die "
                                                        "folgenden Zeilen werden nicht gelesen."))
                                   .arg(fileName, value));
                return;
            }
            abasEDPport = port;
        }
    }
}

void TConfig::ReadabasThemeData() {
    const QString wineksName = NetworkForm(AbasClientFile(QStringLiteral("wineks.ini")));
    const QString abasguiName = NetworkForm(AbasClientFile(QStringLiteral("abasgui.cfg")));
    if (!ClientFileExists(wineksName))
        return;
    const std::optional<TIniFile> wineks = ReadThemeFile(wineksName);
    if (!wineks)
        return;
    QString theme;
    if (const std::optional<TServerTheme> server = MatchingServerTheme(*wineks)) {
        theme = server->theme;
        fabasLogoName = server->logoName;
        fabasLogoUrl = server->logoUrl;
    }
    if (!ClientFileExists(abasguiName))
        return;
    const std::optional<TIniFile> abasgui = ReadThemeFile(abasguiName);
    if (!abasgui)
        return;
    if (theme.isEmpty())
        theme = abasgui->ReadString(QStringLiteral("themes"), QStringLiteral("default"));
    if (!theme.isEmpty())
        fabasPanelColor =
            abasgui->ReadString(QStringLiteral("theme.") + theme, QStringLiteral("colorToolBar1"));
}

QString TConfig::ReadabasPanelColor() {
    return CachedThemeValue(*this, fabasPanelColor);
}

QString TConfig::ReadabasLogoName() {
    return CachedThemeValue(*this, fabasLogoName);
}

QString TConfig::ReadabasLogoURL() {
    return CachedThemeValue(*this, fabasLogoUrl);
}

void TConfig::SetAbasEDPConfigByPath(const QString& aFullPath) {
    const TedpConfMultiClient* client = abasEDPMultiClientList->GetByPath(aFullPath);
    if (!client)
        return;
    abasEDPserver = client->Server;
    abasEDPport = client->Port;
    abasEDPmandant = client->Client;
    abasEDPpassword = client->Password;
    abasRunguiMandant = client->runguiClient;
    abasRunguiServer = client->runguiDDE;
}

QString TConfig::GetAbasEDPPassword(bool& oDDEsuccess) const {
    if (abasEDPNeverUseOnetimePassword) {
        oDDEsuccess = true;
        return abasEDPpassword;
    }
    QString oneTimePassword;
    AbasDdeOneTimePassword(abasRunguiServer, oDDEsuccess, oneTimePassword);
    return oneTimePassword.isEmpty() ? abasEDPpassword : oneTimePassword;
}

QString TConfig::GetNavBookmarkServiceURL() const {
    return QStringLiteral("http://") + navisionSQL->ServerName +
           QStringLiteral(":7047/DynamicsNAV/WS/") + UrlEncode(navisionSQL->MandantName) +
           QStringLiteral("/Codeunit/Bookmark");
}
