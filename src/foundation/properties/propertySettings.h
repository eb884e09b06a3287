#pragma once
// The property settings (file "vorlixProp.qmf" beside the program): which properties of the
// catalogues the planner wants offered, and how the information window that lists all
// properties of an object colours and groups its rows. Read once after the settings, written
// by the dialog that edits them.

#include "foundation/colors.h"
#include "foundation/properties/propertyCatalogue.h"

#include <QString>

class TviewerConfigProperties {
public:
    TviewerConfigProperties();

    // Reads the file when it exists (a name without a folder lies in the program's folder):
    // key=value lines, unknown keys and unknown property names skipped, keys missing keep their
    // values. A missing file changes nothing; one that cannot be read (no regular file, larger than
    // sideFileMaxBytes) raises EFileError and changes nothing either. A colour that is neither a
    // name nor a number raises EConvertError; the lines before it stay applied.
    void LoadFromFile(const QString& fileName);
    // Writes the ten key=value lines (CR LF) atomically, the hidden properties of each set in
    // ascending ordinal order, each followed by ","; the user-defined values are never written.
    // Raises EFileError when the file cannot be written; the previous file then stays as it was.
    void SaveToFile(const QString& fileName) const;

    bool useColorCombo = true;
    bool useColorAllInfo = false;
    TColor colorOperations = clBlack;
    TColor colorOrders = 0x000075;
    TColor colorRes = clNavy;
    bool useGroupsAllInfo = true;
    TviewerExportPropertyAGSet ignorePropOperations;
    TviewerExportPropertyOrderSet ignorePropOrders;
    TviewerExportPropertyResourceSet ignorePropRes;
    TviewerPropertySet ignorePropFilter;
    QString myFilename = QStringLiteral("vorlixProp.qmf"); // the file read last
};
