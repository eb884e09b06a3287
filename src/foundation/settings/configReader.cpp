// Reading the settings file: key=value lines in UTF-8, then the side files that the settings
// name, then the migrations of settings written by older program versions.

#include "foundation/erp/SQLconfig.h"
#include "foundation/erp/configAbas.h"
#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/helpFunctions.h"
#include "foundation/print/printMBLconfig.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/settings/config.h"
#include "foundation/settings/configFields.h"
#include "foundation/settings/configRanges.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

namespace {

// A file without a version line was written by this version or an older one.
const QString VersionOfUnversionedFile = QStringLiteral("2.2.0.21");

QString Tr(const char* germanText) {
    return Translate(QString::fromUtf8(germanText));
}

// Applies the lines of one settings file to a settings object fresh from its constructor.
// Values that are not taken are collected for one report.
class TConfigFileReader {
public:
    TConfigFileReader(TConfig& config, QString fileName)
        : config_(config), fileName_(std::move(fileName)) {}

    // The lines of the file without their line ends; a line is cut at its first "=", both
    // parts trimmed, and a line without "=" is passed over.
    void Read(const QStringList& lines) {
        PrepareForFile();
        for (qsizetype index = 0; index < lines.size(); ++index) {
            const QStringList keyAndValue = SplitToArray(lines[index], QStringLiteral("="), true);
            if (keyAndValue.size() == 2)
                ApplyLine(keyAndValue[0], keyAndValue[1], int(index) + 1);
        }
        FinishLists();
        Repair();
    }

    const QString& FileVersion() const { return fileVersion_; }
    // One text per value that was not taken, naming file, line and key.
    const QStringList& Rejected() const { return rejected_; }

private:
    // Values that a file without their keys does not leave at the defaults of a new object,
    // and empty lists, so that the file gives every element.
    void PrepareForFile() {
        for (const TConfigListKey& list : ConfigListKeys())
            list.clear(config_);
        config_.resourceOrderViewUse = false;
        config_.orderResViewUse = false;
        config_.SetScrollChange = true;
        config_.exportItems->enabled = false;
        config_.exportSales->enabled = false;
        config_.vorlixAutoUpdate = true;
    }

    void ApplyLine(const QString& key, const QString& value, int lineNumber) {
        try {
            if (const TConfigKey* configKey = FindConfigKey(key))
                ReadKey(*configKey, value, lineNumber);
            else if (const TConfigListKey* list = FindConfigListKey(key); list && list->add)
                list->add(config_, value);
            else if (key == u"Version")
                fileVersion_ = value;
            else
                ApplyLegacyKey(key, value);
        } catch (const EConvertError& error) {
            rejected_.append(
                Tr("Konfigurationsdatei %1, Zeile %2, Schlüssel %3: %4 Der Wert "
                   "wird nicht übernommen.")
                    .arg(fileName_, QString::number(lineNumber), key, error.Message()));
        }
    }

    // A number outside the key's range gives way to the key's default.
    void ReadKey(const TConfigKey& key, const QString& value, int lineNumber) {
        key.read(config_, value);
        const TConfigRange* range = key.numeric ? FindConfigRange(key.key) : nullptr;
        if (!range || range->Contains(TextToFloat(key.write(config_))))
            return;
        const QString defaultValue = key.write(Defaults());
        key.read(config_, defaultValue);
        rejected_.append(Tr("Konfigurationsdatei %1, Zeile %2, Schlüssel %3: Der Wert %4 liegt "
                            "nicht zwischen %5 und %6; es gilt der Standardwert %7.")
                             .arg(fileName_, QString::number(lineNumber), key.key.toString(), value,
                                  FloatToGeneralText(range->minimum),
                                  FloatToGeneralText(range->maximum), defaultValue));
    }

    // A new settings object, made only when a value needs its default.
    const TConfig& Defaults() {
        if (!defaults_)
            defaults_ = std::make_unique<TConfig>();
        return *defaults_;
    }

    // Keys of older versions, read but never written; other unknown keys are ignored.
    void ApplyLegacyKey(const QString& key, const QString& value) {
        if (key == u"simArrangeUseLatestStampTime")
            config_.simArrangeStart = value == u"1" ? TviewerSimArrangeStart::vsasLatestStampTime
                                                    : TviewerSimArrangeStart::vsasSimStart;
        else if (key == u"navisionDaysCalendarEntry")
            FindConfigKey(u"navisionPastDays")->read(config_, value);
        else if (key == u"simTLpauseWeekend" && value == u"0")
            transportIgnoresWeekendPause_ = true;
    }

    void FinishLists() {
        if (transportIgnoresWeekendPause_ && config_.ERPtype == TviewerERPType::erpAbas)
            config_.Std30TLUseShiftsInsteadOfWorkingDays = true;
        if (!config_.exportAGuseC)
            config_.exportAGC->Clear();
        if (!config_.exportAUuseC)
            config_.exportAUC->Clear();

        SetDefaultColumnsWhereEmpty(config_);
    }

    void Repair() {
        config_.CalcOrderTitleCellSpacing();
        config_.CalcResourceTitleCellSpacing();
        if (config_.calendarPart == 0)
            config_.calendarPart = 1;
        if (config_.AGSubbarColors.isEmpty())
            config_.SetDefaultAGSubbarColors();
        config_.arrangePermanentActive =
            config_.simArrangePermanent != TviewerSimArrangePermanent::vsapNever;
    }

    TConfig& config_;
    const QString fileName_;
    std::unique_ptr<TConfig> defaults_;
    QStringList rejected_;
    QString fileVersion_ = VersionOfUnversionedFile;
    bool transportIgnoresWeekendPause_ = false; // simTLpauseWeekend=0 of older versions
};

// --- Side files -----------------------------------------------------------------------------

// A file of an owned object that the settings name. A missing file gives the object's defaults
// (each reader handles that); a file that cannot be read or converted gives them as well, with
// an alert naming the file: an unattended load must not run other statements than the
// configured ones without a word on its standard error.
struct TSideFileReader {
    bool (*wanted)(const TConfig&);
    QString (*path)(const TConfig&); // the file's local path
    void (*read)(TConfig&, const QString& path);
    void (*fallBack)(TConfig&);
};

bool Always(const TConfig&) {
    return true;
}

const TSideFileReader SideFileReaders[] = {
    {[](const TConfig& config) { return config.navisionUseSQLFile; },
     [](const TConfig& config) { return SideFilePath(config.navisionSQLFile); },
     [](TConfig& config, const QString& path) { config.navisionSQL->ReadFromFile(path); },
     [](TConfig& config) { config.navisionSQL->Init(); }},
    {[](const TConfig& config) { return config.ERPIVSuseSQLfile; },
     [](const TConfig& config) { return SideFilePath(config.ERPIVSSQLfile); },
     [](TConfig& config, const QString& path) { config.ERPIVSSQL->ReadFromFile(path); },
     [](TConfig& config) { config.ERPIVSSQL->Init(); }},
    {Always, [](const TConfig& config) { return PathFromExeFolder(config.IVSSQLfile); },
     [](TConfig& config, const QString& path) { config.IVSSQL->ReadFromFile(path); },
     [](TConfig& config) { config.IVSSQL->Init(); }},
    {Always, [](const TConfig& config) { return PathFromExeFolder(config.DigiZeitfile); },
     [](TConfig& config, const QString& path) { config.DigiZeitSQL->ReadFromFile(path); },
     [](TConfig& config) { config.DigiZeitSQL->Init(); }},
    {Always, [](const TConfig& config) { return SideFilePath(config.printProfilesFilename); },
     [](TConfig& config, const QString& path) { config.printProfiles->LoadFromFile(path); },
     [](TConfig& config) { config.printProfiles->Clear(); }},
    {Always, [](const TConfig& config) { return PathFromExeFolder(config.abasEDPQueryFilename); },
     [](TConfig& config, const QString& path) { config.abasEDPconfig->ReadFromFile(path); },
     [](TConfig& config) { config.abasEDPconfig->InitAbasStandard(); }},
    {Always, [](const TConfig& config) { return PathFromExeFolder(config.abasSQLQueryFilename); },
     [](TConfig& config, const QString& path) { config.abasSQLconfig->ReadFromFile(path); },
     [](TConfig& config) { config.abasSQLconfig->InitAbasStandard(); }},
};

void ReadSideFiles(TConfig& config) {
    for (const TSideFileReader& sideFile : SideFileReaders) {
        if (!sideFile.wanted(config))
            continue;
        const QString path = sideFile.path(config);
        try {
            sideFile.read(config, path);
        } catch (const EViewerError& error) {
            sideFile.fallBack(config);
            viewerLog().AddMessageAlert(SingleLine(
                Translate(QStringLiteral("Die Datei %1 konnte nicht gelesen werden; es gelten "
                                         "ihre Standardeinstellungen. Fehlermeldung: %2"))
                    .arg(path, error.Message())));
        }
    }
}

// --- Migrations -----------------------------------------------------------------------------

// A change of meaning between program versions, applied to files written by the threshold
// version or an older one.
struct TMigration {
    const char* threshold;
    void (*apply)(TConfig&);
};

const TMigration Migrations[] = {
    // The order title shows the compare date where it showed the delivery date.
    {"2.2.0.21",
     [](TConfig& config) {
         for (int i = 0; i < config.orderTitleElems->Count(); ++i) {
             TOrderTitleConfig& element = config.orderTitleElems->Items(i);
             if (element.columnProperty == TviewerExportPropertyOrder::vepOrderDeliveryDate)
                 element.columnProperty = TviewerExportPropertyOrder::vepOrderCompareDate;
         }
     }},
    // New zoom levels: two below level 6, one below level 4.
    {"2.2.0.26",
     [](TConfig& config) {
         if (config.Zoom > 5)
             config.Zoom += 2;
         else if (config.Zoom > 3)
             config.Zoom += 1;
     }},
    {"2.5.1.3",
     [](TConfig& config) {
         if (config.Zoom > 5)
             config.Zoom += 1;
     }},
    // The NAV client pages are reached through the web service.
    {"2.5.0.6",
     [](TConfig& config) {
         if (config.navisionUseRTC)
             config.navisionUseWS = true;
     }},
    {"2.5.1.24", [](TConfig& config) { config.abasUseMandantIni = false; }},
};

// Versions compare part by part, the shorter one padded with zeros.
void Migrate(TConfig& config, const QString& fileVersion) {
    for (const TMigration& migration : Migrations)
        if (CompareVersions(fileVersion, QString::fromLatin1(migration.threshold)) <= 0)
            migration.apply(config);
}

// What shows that a settings file is not what the program wrote: the program writes every
// line, the last one too, with a line end, in UTF-8, each a key and "=", and NUL characters
// only inside the external-program lines. Empty when none of it is found. Told from the lines
// read and how their text ends, never by opening the file again.
QString SettingsFileDamage(const QStringList& lines, TTextEnd end) {
    if (lines.isEmpty())
        return Tr("die Datei ist leer");
    if (end == TTextEnd::noLineBreak)
        return Tr("ihre letzte Zeile ist abgeschnitten");
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString& line = lines[index];
        const QString lineNumber = QString::number(index + 1);
        if (line.contains(QChar::ReplacementCharacter))
            return Tr("Zeile %1 ist kein UTF-8-Text").arg(lineNumber);
        if (!line.trimmed().isEmpty() && !line.contains(u'='))
            return Tr("Zeile %1 ist keine Einstellung").arg(lineNumber);
        if (line.contains(QChar(0)) && !line.startsWith(QLatin1String("ExternalProgram=")))
            return Tr("Zeile %1 enthält Binärdaten").arg(lineNumber);
    }
    return QString();
}

// The name as given when it has a folder part, else in the current folder.
QString FullConfigFileName(const QString& fileName) {
    const bool hasFolder = fileName.contains(u'/') || fileName.contains(u'\\') ||
                           (fileName.size() >= 2 && fileName[1] == u':');
    return hasFolder ? fileName : QDir::currentPath() + u'/' + fileName;
}

} // namespace

void TConfig::LoadFromFile(const QString& fileName) {
    if (QFileInfo::exists(LocalPath(fileName))) {
        QStringList lines; // a byte-order mark is skipped; NUL characters stay
        TTextEnd end = TTextEnd::lineBreak;
        try {
            end = LoadUtf8TextFile(lines, fileName, sideFileMaxBytes, TLinkAtName::refuse);
        } catch (const EFileError&) {
            damagedFile_ = QFileInfo(LocalPath(fileName)).absoluteFilePath();
            configFilename = FullConfigFileName(fileName);
            throw;
        }
        TConfigFileReader reader(*this, fileName);
        reader.Read(lines);
        if (const QString damage = SettingsFileDamage(lines, end); !damage.isEmpty()) {
            damagedFile_ = QFileInfo(LocalPath(fileName)).absoluteFilePath();
            viewerLog().AddMessageAlert(
                Tr("Die Konfigurationsdatei %1 konnte nicht vollständig gelesen werden: %2. "
                   "Fehlende Einstellungen haben ihre Standardwerte; die Datei wird nicht "
                   "überschrieben.")
                    .arg(fileName, damage));
        }
        for (const QString& rejected : reader.Rejected())
            viewerLog().AddMessageAlert(rejected);
        ReadSideFiles(*this);
        Migrate(*this, reader.FileVersion());
        if (abasEDPuseMulticlient)
            SetAbasEDPConfigByPath(ExeFolder());
    }
    if (ERPtype == TviewerERPType::erpAbas && abasUseMandantIni)
        ReadMandantIni();
    configFilename = FullConfigFileName(fileName);
}
