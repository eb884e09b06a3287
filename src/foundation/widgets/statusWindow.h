#pragma once
// The status window: the view of the log service. It lists the log lines, shows the progress
// bar, the EDP progress panel and the cancel button of the running job, and keeps the other
// windows of the program disabled while a job runs. The controls carry the object names of
// the program's form ("ListLog", "ProgressLog", "PanelEDPProgress", "ButtonCancel", ...).

#include "foundation/log/log.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

class TviewerStatusWindow : public QWidget {
    Q_OBJECT

public:
    explicit TviewerStatusWindow(Tviewer_log& log, QWidget* parent = nullptr);
    ~TviewerStatusWindow() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The value labels and the bar of one group box of the EDP panel.
    struct TEDPgroup {
        QLabel* count = nullptr;
        QLabel* lastTime = nullptr;
        QLabel* time = nullptr;
        QLabel* expectedTime = nullptr;
        QProgressBar* bar = nullptr;
    };
    // Object names of one group box and its controls.
    struct TEDPgroupNames {
        const char* group;
        const char* count;
        const char* lastTime;
        const char* time;
        const char* expectedTime;
        const char* bar;
    };

    void BuildControls();
    QWidget* BuildEDPpanel();
    QGroupBox* BuildEDPgroup(const QString& caption, const TEDPgroupNames& names, TEDPgroup& group);
    void ConnectLog();

    // Lines arrive one by one and reach the list in batches: at the log's refresh requests,
    // or once the event loop runs again.
    void AppendLine(const QString& line);
    void FlushPendingLines();
    void ClearLines();

    void ShowAlert();
    void StartJob(bool autoClose);
    void EndJob(bool closeWindow);
    void DisableOtherWindows();
    void EnableDisabledWindows();
    void RestoreCursor();

    void ShowProgressPanel(int maximum);
    void ShowEDPpanel(const TviewerEDPprogress& progress);
    void ShowEDPvalues(const TviewerEDPprogress& progress);
    void HideEDPpanel();

    Tviewer_log& log_;
    QListWidget* listLog_ = nullptr;
    QWidget* panelProgress_ = nullptr;
    QProgressBar* progressLog_ = nullptr;
    QWidget* panelEDPProgress_ = nullptr;
    TEDPgroup edpCurrent_;
    TEDPgroup edpAll_;
    QCheckBox* checkAutoClose_ = nullptr;
    QPushButton* buttonCancel_ = nullptr;
    QPushButton* buttonClose_ = nullptr;

    QStringList pendingLines_;
    QTimer flushTimer_;
    QList<QPointer<QWidget>> disableWindowList_; // windows disabled by the running job
    bool waitCursor_ = false;
    int edpPanelHeight_ = 0; // the height the EDP panel added to the window
};
