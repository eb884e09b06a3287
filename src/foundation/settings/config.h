#pragma once
// TConfig, the one settings object of the program. Every part reads its fields directly; a
// command that changes a setting writes the field and saves the whole object. The fields, their
// defaults, their keys in the settings file and the place of each key in the written file are
// one table, configFields.def: the class declares its fields from it, and the reader and writer
// convert the keys from it, so that no field is read under one key and written under another.

#include "foundation/clock.h"
#include "foundation/colors.h"
#include "foundation/dateTime.h"
#include "foundation/log/log.h"
#include "foundation/properties/alignment.h"
#include "foundation/properties/propertyCatalogue.h"
#include "foundation/settings/configTypes.h"
#include "foundation/text/languages.h"
#include "foundation/text/translate.h"

#include <QString>
#include <memory>
#include <vector>

class TOrderTitleConfigList;
class TedpConfMultiClientList;
class TviewerAbasSQLs;
class TviewerAllocTableInfoList;
class TviewerConfigEDP;
class TviewerConfigExternalProgram;
class TviewerDigizeitSQLs;
class TviewerEmbedInfoList;
class TviewerFileExport;
class TviewerFileTextfieldExport;
class TviewerIVSERPSQLs;
class TviewerIVSSQLs;
class TviewerNavisionSQLs;
class TviewerOrderAGInfoList;
class TviewerPrintMBL;
class TviewerPrintMBLlist;
class TviewerResourceTitleConfigList;
class TviewerSimColumnList;

// The 27 text properties that the quick filter searches in a new settings object.
TviewerPropertySet DefaultQuickFilterFields();
// The two sub-bar colours of a new settings object: orange and grey.
TColorList DefaultAGSubbarColors();

using TviewerConfigExternalProgramList = std::vector<std::unique_ptr<TviewerConfigExternalProgram>>;

// The values of the settings table, without the owned objects: a plain value that copies. A run
// or a pass takes one copy when it starts and reads only that, so that a
// setting changed while it works (its progress lets window messages run) cannot change its
// result half-way.
struct TConfigValues {
    // Defined in config.cpp: inline, the hundreds of fields would be constructed, copied and
    // destroyed by code of their own in every file that makes or copies a settings value.
    TConfigValues();
    TConfigValues(const TConfigValues&);
    TConfigValues(TConfigValues&&) noexcept;
    TConfigValues& operator=(const TConfigValues&);
    TConfigValues& operator=(TConfigValues&&) noexcept;
    ~TConfigValues();

#define VIEWER_CONFIG_FIELD(Type, name, defaultValue, Conv, group, position)                       \
    Type name = defaultValue;
#define VIEWER_CONFIG_FIELD_KEY(Type, name, defaultValue, Conv, key, group, position)              \
    Type name = defaultValue;
#define VIEWER_CONFIG_MEMBER(Type, name, defaultValue) Type name = defaultValue;
#define VIEWER_CONFIG_KEY(target, Conv, key, group, position)
#include "foundation/settings/configFields.def"
#undef VIEWER_CONFIG_FIELD
#undef VIEWER_CONFIG_FIELD_KEY
#undef VIEWER_CONFIG_MEMBER
#undef VIEWER_CONFIG_KEY
};

// The log service binds this object directly (it is its TviewerLogSettings), so the log
// switches of the settings take effect at once. The settings themselves are the fields of
// TConfigValues.
class TConfig : public TviewerLogSettings, public TConfigValues {
public:
    // Every default of the table, the owned objects with their default contents, and the title
    // cell spacings computed from them.
    TConfig();
    ~TConfig();
    TConfig(const TConfig&) = delete;
    TConfig& operator=(const TConfig&) = delete;

    // --- Settings file ----------------------------------------------------------------------

    // Reads the settings file (a missing file keeps every default), its side files, and
    // migrates settings of older program versions; then, for abas, the client's mandant.ini
    // where configured. A value that does not convert, or lies outside its key's range, keeps
    // the default; each is an alert of the log naming key and line, and reading goes on. A
    // damaged file (empty, cut off, not UTF-8, binary, lines that are no settings) is read as
    // far as it goes, said in an alert, and never overwritten by this object. Raises
    // EFileError when the file exists but cannot be read at all; nothing is applied then.
    void LoadFromFile(const QString& fileName);
    // Writes the whole settings file (replacing the old one only once the new one is complete,
    // readable by the owner only) and the side files of the active connections. Raises
    // EFileError when the settings file cannot be written, or is the damaged file the settings
    // were read from; a side file that fails is reported in a message box and the others are
    // still written.
    void SaveToFileAs(const QString& fileName);
    // Saves to the file the settings were loaded from or last saved to.
    void SaveToFile();
    const QString& getFilename() const { return configFilename; }

    // The NAV variant that the connection detected; storing it saves the settings at once.
    TviewerIsME6SP3 isME6SP3() const { return fIsME6SP3; }
    void SetisME6SP3(TviewerIsME6SP3 value);

    // --- Settings file choice, ERP client -----------------------------------------------------
    // (configFileChoice.cpp, configErpClient.cpp)

    // The settings file the command line names: the last parameter whose first four characters
    // are "/ini" in any case and that cuts at "=" into exactly two parts, its non-empty name
    // resolved by PathFromExeFolder; else vorlix_viewer.ini in the program's folder.
    // `arguments` are the parameters without the program's own name.
    static QString GetParameterFileName(const QStringList& arguments);

    // Takes client, DDE server and EDP connection from the abas client's mandant.ini (empty
    // name: two folders above the program's). A bad value or an unreadable file ends the
    // reading with a warning; the values taken before it stay.
    void ReadMandantIni(const QString& aFilename = QString());
    // Reads the abas client's theme (logo name, logo address, tool-bar colour) into the cache.
    void ReadabasThemeData();
    // The cached theme values; each reads the theme first while its own value is empty.
    QString ReadabasPanelColor();
    QString ReadabasLogoName();
    QString ReadabasLogoURL();
    // Takes the EDP connection of the multi-client entry that belongs to the path, if any.
    void SetAbasEDPConfigByPath(const QString& aFullPath);
    // The EDP login password: the running abas client's one-time password, else the configured
    // one. oDDEsuccess tells whether the client answered (always true when one-time passwords
    // are switched off).
    QString GetAbasEDPPassword(bool& oDDEsuccess) const;
    // The proposed address of the NAV bookmark web service.
    QString GetNavBookmarkServiceURL() const;

    // --- Derived values ---------------------------------------------------------------------

    // The spacing between the title elements of the order and the resource view.
    void CalcOrderTitleCellSpacing();
    void CalcResourceTitleCellSpacing();
    void SetDefaultAGSubbarColors();

    // --- Owned objects ----------------------------------------------------------------------

    TLanguageList Languages;
    TTranslateWindowList TranslateWindows; // refers to its windows, owns none
    std::unique_ptr<TviewerAllocTableInfoList> infoInfos;
    std::unique_ptr<TviewerSimColumnList> simOrderColumns;
    std::unique_ptr<TOrderTitleConfigList> orderTitleElems;
    std::unique_ptr<TviewerOrderAGInfoList> orderAGInfos;
    std::unique_ptr<TviewerResourceTitleConfigList> resourceTitleElems;
    std::unique_ptr<TviewerEmbedInfoList> resourceEmbedAGInfos;
    std::unique_ptr<TviewerAllocTableInfoList> resourceAllocTableInfos;
    std::unique_ptr<TviewerEmbedInfoList> projectsAGinfos;
    std::unique_ptr<TviewerFileExport> exportAG;
    std::unique_ptr<TviewerFileExport> exportAGC;
    std::unique_ptr<TviewerFileExport> exportAU;
    std::unique_ptr<TviewerFileExport> exportAUC;
    std::unique_ptr<TviewerFileExport> exportBA;
    std::unique_ptr<TviewerFileExport> exportSales;
    std::unique_ptr<TviewerFileExport> exportItems;
    std::unique_ptr<TviewerFileTextfieldExport> exportFreeAG;
    std::unique_ptr<TviewerFileTextfieldExport> exportFreeOrder;
    std::unique_ptr<TviewerPrintMBL> printMBL;
    std::unique_ptr<TviewerPrintMBL> printOrder;
    std::unique_ptr<TviewerPrintMBLlist> printProfiles;
    std::unique_ptr<TviewerConfigEDP> abasEDPconfig;
    std::unique_ptr<TedpConfMultiClientList> abasEDPMultiClientList;
    std::unique_ptr<TviewerAbasSQLs> abasSQLconfig;
    std::unique_ptr<TviewerNavisionSQLs> navisionSQL;
    std::unique_ptr<TviewerIVSERPSQLs> ERPIVSSQL;
    std::unique_ptr<TviewerIVSSQLs> IVSSQL;
    std::unique_ptr<TviewerDigizeitSQLs> DigiZeitSQL;
    TviewerConfigExternalProgramList ExternalProgramList;

private:
    // The settings file that could not be read completely; saving never replaces it.
    QString damagedFile_;

    // The key table converts fIsME6SP3 without going through the saving setter.
    friend struct TConfigKeyTable;

    TviewerIsME6SP3 fIsME6SP3 = TviewerIsME6SP3::vmeUnknown;
    // The abas client's theme (panel colour, logo name and address), read on first use and
    // never stored in the settings file.
    QString fabasPanelColor;
    QString fabasLogoName;
    QString fabasLogoUrl;
};

// The process-wide settings object; empty until the main window creates it, which owns it.
extern TConfig* Config;
