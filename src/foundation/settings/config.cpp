/*
 * Brings a new settings object into its starting state and holds the values computed from it. The
 * plain fields get their defaults from the initialisers in the class; the constructor adds what
 * needs code: the owned objects, the names of the exports, the default contents of empty lists and
 * the connection defaults. The title spacings come last, because they are computed from lists
 * filled just before. The filling of empty lists is a free function on a finished object, so it
 * can run again after a file has been read. The remaining methods store one value or pass on to
 * the full save.
 */
#include "foundation/settings/config.h"

#include "foundation/erp/SQLconfig.h"
#include "foundation/erp/configAbas.h"
#include "foundation/print/printMBLconfig.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/settings/configFields.h"
#include "foundation/settings/externalProgram.h"

#include <algorithm>
#include <cmath>

// Neither the constructor nor the destructor of TConfig touches this pointer, so whoever creates
// or destroys the object has to set or clear it.
TConfig* Config = nullptr;

TviewerPropertySet DefaultQuickFilterFields() {
    using enum TviewerFilterProperty;
    // The result is a set, so the order of this list has no effect; the header states the number
    // of members and has to follow a change here.
    return {vfpCustomerName,      vfpOrderCustomerShortName,
            vfpCustomerNr,        vfpOrderDescription,
            vfpOrderNr,           vfpLotName,
            vfpPrimaryOrderNr,    vfpOrderProjectNo,
            vfpJobStructureNo,    vfpOrderOriginalID,
            vfpArticleNr,         vfpArticleName,
            vfpArticleShortName,  vfpArticleDepName,
            vfpOrderDisponent,    vfpOrderStatusShortName,
            vfpResourceNr,        vfpResourceName,
            vfpResourceShortName, vfpResourceOriginalID,
            vfpRessourceGroupID,  vfpRessourceGroupName,
            vfpResourceBusUnit,   vfpResDepID,
            vfpDepartment,        vfpAGoriginalID,
            vfpAGsetupGroup};
}

TColorList DefaultAGSubbarColors() {
    // The lowest byte is red: 0x000080FF is red 255, green 128, blue 0, hence orange.
    return {0x000080FF, 0x00808080};
}

namespace {

// An export file of the settings: its name, extension, "#" between the columns, all rows.
void NameFileExport(TviewerFileExport& fileExport, const QString& filename,
                    const QString& extension) {
    fileExport.filename = filename;
    fileExport.fileExtension = extension;
    fileExport.columnSeparator = QStringLiteral("#");
    fileExport.exportManualOnly = false;
}

// The spacing that spreads the elements over the title width less a margin:
// Round((titleWidth - sum of widths - margin) / (count - 1)), at least 3. Fewer than two
// elements have no spacing, and the current one stays.
template <class List>
int TitleCellSpacing(const List& elements, int titleWidth, int margin, int current) {
    const int count = elements.Count();
    if (count < 2)
        return current;
    // 64 bits wide, so that neither the sum nor the subtraction below can overflow an int.
    qint64 widths = 0;
    for (int i = 0; i < count; ++i)
        widths += elements.Items(i).width;
    // Three elements of width 50 in a title of 400 with margin 17 give (400 - 150 - 17) / 2 =
    // 116.5, and nearbyint rounds the half to the even 116 in the default rounding mode. Elements
    // wider than the title make the value negative, which ends at 3.
    const double spacing = std::nearbyint(double(titleWidth - widths - margin) / (count - 1));
    return spacing < 3 ? 3 : static_cast<int>(spacing);
}

// Class is deduced apart from List because a pointer to an inherited method has the type of the
// base class, which would not match List.
template <class List, class Class> void DefaultWhenEmpty(List& list, void (Class::*setDefault)()) {
    if (list.Count() == 0)
        (list.*setDefault)();
}

} // namespace

TConfigValues::TConfigValues() = default;
TConfigValues::TConfigValues(const TConfigValues&) = default;
TConfigValues::TConfigValues(TConfigValues&&) noexcept = default;
TConfigValues& TConfigValues::operator=(const TConfigValues&) = default;
TConfigValues& TConfigValues::operator=(TConfigValues&&) noexcept = default;
TConfigValues::~TConfigValues() = default;

TConfig::TConfig()
    : infoInfos(std::make_unique<TviewerAllocTableInfoList>()),
      simOrderColumns(std::make_unique<TviewerSimColumnList>()),
      orderTitleElems(std::make_unique<TOrderTitleConfigList>()),
      orderAGInfos(std::make_unique<TviewerOrderAGInfoList>()),
      resourceTitleElems(std::make_unique<TviewerResourceTitleConfigList>()),
      resourceEmbedAGInfos(std::make_unique<TviewerEmbedInfoList>()),
      resourceAllocTableInfos(std::make_unique<TviewerAllocTableInfoList>()),
      projectsAGinfos(std::make_unique<TviewerEmbedInfoList>()),
      exportAG(std::make_unique<TviewerFileExport>()),
      exportAGC(std::make_unique<TviewerFileExport>()),
      exportAU(std::make_unique<TviewerFileExport>()),
      exportAUC(std::make_unique<TviewerFileExport>()),
      exportBA(std::make_unique<TviewerFileExport>()),
      exportSales(std::make_unique<TviewerFileExport>()),
      exportItems(std::make_unique<TviewerFileExport>()),
      exportFreeAG(std::make_unique<TviewerFileTextfieldExport>()),
      exportFreeOrder(std::make_unique<TviewerFileTextfieldExport>()),
      printMBL(std::make_unique<TviewerPrintMBL>()),
      printOrder(std::make_unique<TviewerPrintMBL>()),
      printProfiles(std::make_unique<TviewerPrintMBLlist>()),
      abasEDPconfig(std::make_unique<TviewerConfigEDP>()),
      abasEDPMultiClientList(std::make_unique<TedpConfMultiClientList>()),
      abasSQLconfig(std::make_unique<TviewerAbasSQLs>()),
      navisionSQL(std::make_unique<TviewerNavisionSQLs>()),
      ERPIVSSQL(std::make_unique<TviewerIVSERPSQLs>()), IVSSQL(std::make_unique<TviewerIVSSQLs>()),
      DigiZeitSQL(std::make_unique<TviewerDigizeitSQLs>()) {
    Languages.AddAll();
    NameFileExport(*exportAG, QStringLiteral("AGOUT"), QStringLiteral("MAN"));
    NameFileExport(*exportAGC, QStringLiteral("AGOUT"), QStringLiteral("MAN"));
    NameFileExport(*exportAU, QStringLiteral("AUOUT"), QStringLiteral("MAN"));
    NameFileExport(*exportAUC, QStringLiteral("AUOUT"), QStringLiteral("MAN"));
    // Only the separator and the row choice are set here; file name and extension stay as the
    // export's own constructor leaves them.
    exportBA->columnSeparator = QStringLiteral("#");
    exportBA->exportManualOnly = false;
    NameFileExport(*exportSales, QStringLiteral("KDOUT"), QStringLiteral("MAN"));
    exportSales->enabled = true;
    NameFileExport(*exportItems, QStringLiteral("MATOUT"), QStringLiteral("MAN"));
    exportItems->enabled = true;
    // Has to come before the spacings are computed: with fewer than two title elements they would
    // just keep their initial values.
    SetDefaultColumnsWhereEmpty(*this);

    abasEDPconfig->InitAbasStandard();
    navisionSQL->Init();
    ERPIVSSQL->Init();
    IVSSQL->Init();
    DigiZeitSQL->Init();

    CalcOrderTitleCellSpacing();
    CalcResourceTitleCellSpacing();
}

// Defined here, where the included headers make the owned classes complete; a unique_ptr cannot
// delete a class that is only forward-declared, as in the header.
TConfig::~TConfig() = default;

// The same sets for a new object and for the lists that a settings file leaves empty, so that
// saving a new object and reading the file back changes nothing.
void SetDefaultColumnsWhereEmpty(TConfig& config) {
    // The method passed selects the contents, since one class serves several lists. A list with
    // even one entry is left alone, while one emptied on purpose is filled again by the next call.
    // exportAGC, exportAUC and exportBA are not handled here and stay as they are.
    DefaultWhenEmpty(*config.exportAG, &TviewerFileExport::SetDefaultAG);
    DefaultWhenEmpty(*config.exportAU, &TviewerFileExport::SetDefaultOrder);
    DefaultWhenEmpty(*config.exportSales, &TviewerFileExport::SetDefaultSalesOrder);
    DefaultWhenEmpty(*config.exportItems, &TviewerFileExport::SetDefaultItems);
    DefaultWhenEmpty(*config.exportFreeAG, &TviewerFileTextfieldExport::SetDefaultAG);
    DefaultWhenEmpty(*config.exportFreeOrder, &TviewerFileTextfieldExport::SetDefaultOrder);
    DefaultWhenEmpty(*config.orderTitleElems, &TOrderTitleConfigList::SetDefault);
    DefaultWhenEmpty(*config.orderAGInfos, &TviewerOrderAGInfoList::SetDefault);
    DefaultWhenEmpty(*config.resourceTitleElems, &TviewerResourceTitleConfigList::SetDefault);
    DefaultWhenEmpty(*config.resourceEmbedAGInfos, &TviewerEmbedInfoList::SetDefault);
    DefaultWhenEmpty(*config.resourceAllocTableInfos, &TviewerAllocTableInfoList::SetDefault);
    DefaultWhenEmpty(*config.infoInfos, &TviewerAllocTableInfoList::SetDefaultInfo);
    DefaultWhenEmpty(*config.projectsAGinfos, &TviewerEmbedInfoList::SetDefault);
    DefaultWhenEmpty(*config.printMBL, &TviewerPrintMBL::SetDefault);
    DefaultWhenEmpty(*config.printOrder, &TviewerPrintMBL::SetDefault);
    DefaultWhenEmpty(*config.simOrderColumns, &TviewerSimColumnList::SetDefault);
}

void TConfig::SaveToFile() {
    SaveToFileAs(configFilename);
}

void TConfig::SetisME6SP3(TviewerIsME6SP3 value) {
    // Assigned before saving, so that the written file already holds it. There is no comparison
    // with the old value: each call writes the file, and if saving raises, the new value stays in
    // memory.
    fIsME6SP3 = value;
    SaveToFile();
}

void TConfig::CalcOrderTitleCellSpacing() {
    // The result is stored, not computed on reading, so a change to the elements or the title
    // width needs another call. The current spacing is passed in as the value to keep for fewer
    // than two elements.
    orderCellSpacing = TitleCellSpacing(*orderTitleElems, orderTitleWidth, 17, orderCellSpacing);
}

void TConfig::CalcResourceTitleCellSpacing() {
    resourceCellSpacing =
        TitleCellSpacing(*resourceTitleElems, resourceTitleWidth, 10, resourceCellSpacing);
}

void TConfig::SetDefaultAGSubbarColors() {
    // Replaces the whole list, so colours added or changed before are dropped; nothing is saved
    // here.
    AGSubbarColors = DefaultAGSubbarColors();
}
