#pragma once
// ERP paths that import and export nothing: a base for test doubles that answer only the calls
// their test is about.

#include "session/erpDatabasePaths.h"

class TviewerNoERPDatabasePaths : public TviewerERPDatabasePaths {
public:
    bool ImportIVS(TviewerData&, const TConfig&, int, const QString&) override { return false; }
    void ImportNavision(TviewerData&, const TConfig&, const TviewerNavImportRequest&) override {}
    TviewerERPExportResult ExportIVS(TviewerData&, const TConfig&) override { return {}; }
    TviewerERPExportResult ExportNavision(TviewerData&, const TConfig&,
                                          const TviewerNavExportRequest&) override {
        return {};
    }
};
