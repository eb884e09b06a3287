#pragma once
// A program folder of its own for the main window's tests (its settings file is written
// there), a shop-floor worker double that records when it is stopped and whether the data set
// was still alive then, and the sample plan copied into a folder of the test.

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "session/shopFloorWorker.h"
#include "support/exchange/samplePlanImport.h"
#include "support/programFolderScope.h"
#include "support/tempFolder.h"

#include <QStringList>

class TestProgramFolder {
public:
    QString SettingsFile() const { return folder.FilePath(QStringLiteral("vorlix_viewer.ini")); }

    TempFolder folder;

private:
    ProgramFolderScope scope_{folder.Path()};
};

// Appends "<name> <event>" to a shared journal; at Stop and ClearMessages it notes how many
// operations the process-wide data set holds, or "no data" when it is gone.
class RecordingWorker final : public TviewerShopFloorWorker {
public:
    RecordingWorker(QString name, QStringList& journal, bool running = true)
        : name_(std::move(name)), journal_(journal), running_(running) {}

    bool Running() const override { return running_; }
    void Start() override {
        running_ = true;
        journal_ << name_ + QStringLiteral(" start");
    }
    void Stop() override {
        running_ = false;
        journal_ << name_ + QStringLiteral(" stop ") + DataState();
    }
    void ClearMessages() override { journal_ << name_ + QStringLiteral(" clear ") + DataState(); }

private:
    static QString DataState() {
        return viewerData ? QString::number(viewerData->Arbeitsgaenge->Count())
                          : QStringLiteral("no data");
    }

    QString name_;
    QStringList& journal_;
    bool running_;
};
