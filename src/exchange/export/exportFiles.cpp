/*
 * Decides which files of an export the settings ask for, builds their paths and writes their
 * lines. One table of name rules feeds both the search masks and the names object, so a changed
 * base name reaches both. The names are settled while the names object is constructed: it builds a
 * full set for a number, tests the enabled files on disk and moves on until none of them is taken.
 * After that it only hands the names out.
 */
#include "exchange/export/exportFiles.h"

#include "data/loadedPlan.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/files/systemHelpers.h"
#include "foundation/helpFunctions.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/settings/config.h"

#include <QFileInfo>
#include <algorithm>

namespace {

// How the name of a file is made.
struct TExportNameRule {
    QString base;
    bool supplement; // ".C." after the base name
    QString extension;
    bool withAddress;
};

// The supplements take their base name from their own settings but the extension of their main
// file. Kinds that have only a name setting borrow the extension of the order file.
TExportNameRule NameRule(TviewerExportFileKind kind, const TConfig& config) {
    const QString& orderExtension = config.exportAU->fileExtension;
    switch (kind) {
        using enum TviewerExportFileKind;
    case operations:
        return {config.exportAG->filename, false, config.exportAG->fileExtension, true};
    case operationSupplement:
        return {config.exportAGC->filename, true, config.exportAG->fileExtension, true};
    case orders:
        return {config.exportAU->filename, false, orderExtension, true};
    case orderSupplement:
        return {config.exportAUC->filename, true, orderExtension, true};
    case dividedOperations:
        return {config.Std30AGSPLITOUTfile, false, orderExtension, false};
    case transfers:
        return {config.exportRelocationFilename, false, orderExtension, false};
    case purchases:
        return {config.exportPurchaseFilename, false, orderExtension, false};
    case material:
        return {config.exportItems->filename, false, config.exportItems->fileExtension, false};
    case customerOrders:
        return {config.exportSales->filename, false, config.exportSales->fileExtension, false};
    case orderOperationMaterial:
        return {config.exportAFLoutName, false, orderExtension, false};
    }
    // Reached only for a value outside the enumeration; the empty base name makes ExportFileMasks
    // skip it.
    return {};
}

// Valid for 0 to exportFileKindCount - 1. The loops rely on the kinds being numbered without gaps
// and on orderOperationMaterial staying last, because the count is derived from it.
constexpr TviewerExportFileKind KindAt(int index) {
    return static_cast<TviewerExportFileKind>(index);
}

} // namespace

bool ExportFileEnabled(TviewerExportFileKind kind, const TConfig& config) {
    const bool table = config.exportTextFormat == TviewerExportTextFormat::vetTable;
    switch (kind) {
        using enum TviewerExportFileKind;
    case operations:
        return config.exportAG->enabled;
    case operationSupplement:
        // A supplement needs the switch of its main file as well as its own, and exists in table
        // form only.
        return config.exportAG->enabled && config.exportAGuseC && table;
    case orders:
        return config.exportAU->enabled;
    case orderSupplement:
        return config.exportAU->enabled && config.exportAUuseC && table;
    case dividedOperations:
        // The answer depends on the loaded plan too, as its settings take part in finding the ERP
        // type.
        return config.resourceAllowSplit && config.exportAG->enabled &&
               ActiveERPType(config, LoadedPlanSettings()) == TviewerERPType::erpAbas;
    case transfers:
    case purchases:
        return config.exportRelocationsAndPurchase;
    case material:
        return config.exportItems->enabled && !config.exportAGincludeItems;
    case customerOrders:
        return config.exportSales->enabled;
    case orderOperationMaterial:
        return config.exportAFLout;
    }
    return false;
}

QStringList ExportFileMasks(const TConfig& config) {
    QStringList masks;
    for (int index = 0; index < exportFileKindCount; ++index) {
        // Binding the reference to a member keeps the whole temporary rule alive until the end of
        // the loop body. Disabled kinds are included, since their switches are not asked here.
        const QString& base = NameRule(KindAt(index), config).base;
        if (!base.isEmpty())
            masks.append(base + QStringLiteral(".*"));
    }
    // Kinds configured with the same base name yield the same mask, which is kept once.
    masks.removeDuplicates();
    return masks;
}

TviewerExportFileNames::TviewerExportFileNames(const QString& folder, const QString& timestamp,
                                               const TConfig& config, const QString& address)
    : config_(config), folder_(PathFromExeFolder(folder)), timestamp_(timestamp), ipText_(address),
      addressPart_(address.isEmpty() ? QString() : address + u'.') {
    // Without numbers nothing is checked on disk: a second export with the same folder, time stamp
    // and address gets the same names.
    if (!config.exportUseSeqNo) {
        MakeNames(0);
        return;
    }
    // O(files * numbers in use): a handful of existence checks per number. A link planted under
    // a name takes it, so that the set goes to the next free number instead of through it.
    for (int seqNo = 1;; ++seqNo) {
        // All kinds share one number: if only the order file with number 1 exists, the whole set
        // moves to 2.
        MakeNames(seqNo);
        if (!AnyEnabledFileExists())
            break;
    }
}

QString TviewerExportFileNames::ShortName(TviewerExportFileKind kind) const {
    return QFileInfo(Name(kind)).fileName();
}

// With time stamp T, address part "10_0_0_5." and number 2, base "ops" and extension "txt" give
// "ops.T.10_0_0_5.2.txt", a supplement "ops.C.T.10_0_0_5.2.txt", and a kind without address
// "ops.T.2.txt".
void TviewerExportFileNames::MakeNames(int seqNo) {
    seqNo_ = seqNo;
    const QString numberPart = seqNo > 0 ? QString::number(seqNo) + u'.' : QString();
    for (int index = 0; index < exportFileKindCount; ++index) {
        const TExportNameRule rule = NameRule(KindAt(index), config_);
        const QString infix = rule.supplement ? QStringLiteral(".C.") : QStringLiteral(".");
        names_[static_cast<std::size_t>(index)] =
            folder_ + u'/' + rule.base + infix + timestamp_ + u'.' +
            (rule.withAddress ? addressPart_ : QString()) + numberPart + rule.extension;
    }
}

bool TviewerExportFileNames::AnyEnabledFileExists() const {
    for (int index = 0; index < exportFileKindCount; ++index) {
        // Names are made for disabled kinds as well, but a leftover file of such a kind does not
        // use up a number.
        if (ExportFileEnabled(KindAt(index), config_) &&
            FileNameTaken(names_[static_cast<std::size_t>(index)]))
            return true;
    }
    return false;
}

TviewerExportFileNames MakeExportFileName(const QString& folder, const QString& middlePart,
                                          const TConfig& config) {
    return TviewerExportFileNames(folder, middlePart, config,
                                  config.exportUseIP ? FirstLocalIPAddress(true) : QString());
}

void SaveExportFile(const QString& fileName, const QStringList& lines, TTextEncoding encoding) {
    // TStringListNoBOM writes through a temporary file that replaces the target when complete.
    TStringListNoBOM(lines).SaveToFile(fileName, encoding, false);
}
