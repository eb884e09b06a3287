#pragma once
// The steps of the export run that the commands beside the full export share: the folder by
// the settings, the placeholders of a parameter text and the wait for the ERP's answer.

#include <QString>

class TviewerExportRun;

class TviewerExportSteps {
public:
    virtual ~TviewerExportSteps() = default;
    // `ChooseExportDirectory`: false when the choice was cancelled.
    virtual bool ChooseExportDirectory(QString& folder) = 0;
    virtual QString ReplaceExportPlaceholders(const QString& text) const = 0;
    // `WaitForUpdatedAGTimes`: the ERP's answer files are awaited and read back.
    virtual void WaitForUpdatedAGTimes() = 0;
};

// The steps of the session's export run.
class TviewerExportRunSteps final : public TviewerExportSteps {
public:
    explicit TviewerExportRunSteps(TviewerExportRun& run) : run_(run) {}
    bool ChooseExportDirectory(QString& folder) override;
    QString ReplaceExportPlaceholders(const QString& text) const override;
    void WaitForUpdatedAGTimes() override;

private:
    TviewerExportRun& run_;
};
