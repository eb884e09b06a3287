#pragma once
// Alternative-resource records of the standard interface: the combinations of resources that
// may replace an operation's resources, and the alternatives per item operation of the
// STAMMFLALT file.
//
// Combination: 0 owner key  1 resource key (both looked up by the caller)  2 priority
//   difference  3 setup time s  4 processing time s  5 manual only  6 yield  7 second resource
//   key; columns 2 to 7 are optional.
// STAMMFLALT line: 0 (not read)  1 item key  2 master-operation key  3 resource key
//   4 setup time s  5 processing time s  6 optional priority difference

#include "data/data.h"
#include "exchange/import/records/recordFields.h"
#include "foundation/files/folderListing.h"

#include <QHash>
#include <QPair>
#include <QString>

struct TviewerImportSettings;

// Fills the alternative: aNewRes first, then the record's second resource when it names a known
// one; with an owner operation its further resources follow, and its times stand in for the ones
// the record leaves out (without owner -1: keep the operation's own), and an alternative left
// without any time gets a minute of setup when the settings' Std30AGDeleteType says so.
void ReadFromStdArray(TviewerDataAltRes& altRes, const TviewerRecordFields& record,
                      TviewerDataRessource* aNewRes, TviewerDataRessourceList& ResourceList,
                      const TviewerDataAG* aOwnerAG, const TviewerImportSettings& settings);

// Fills a list of alternatives per item operation from STAMMFLALT lines. Entries are appended
// and found through a table while the lines are read, and the list is put in order once at
// the end.
class TviewerItemOperationAltResReader {
public:
    TviewerItemOperationAltResReader(TviewerDataArtikelAGaltResList& list,
                                     TviewerDataStammAGList& aOpList,
                                     TviewerDataArtikelList& aItemList,
                                     TviewerDataRessourceList& aResourceList);

    // One line: skipped without master operation, with an unknown resource, or when the entry
    // cannot be made (unknown master operation or item); a resource that is already an
    // alternative of the entry is not added again.
    void Read(const TviewerRecordFields& record);
    // Puts the list in the order of its searches.
    void Finish();

private:
    TviewerDataArtikelAGaltRes* Entry(const QString& opKey, const QString& itemKey);

    TviewerDataArtikelAGaltResList& list_;
    TviewerDataStammAGList& opList_;
    TviewerDataArtikelList& itemList_;
    TviewerDataRessourceList& resourceList_;
    QHash<QPair<QString, QString>, TviewerDataArtikelAGaltRes*> entries_;
};

// Reads the STAMMFLALT file aFilename of the listed data folder (exact name, else the same name in
// another letter case), UTF-8, lines of "#"-separated fields without head line; false when there is
// no such file. A line holding bytes that are not UTF-8 is read after a warning; a line that cannot
// be read raises EConvertError.
bool ReadFromFile(TviewerDataArtikelAGaltResList& list, const TFolderListing& dataFolder,
                  const QString& aFilename, TviewerDataStammAGList& aOpList,
                  TviewerDataArtikelList& aItemLIst, TviewerDataRessourceList& aResourceList);
