#pragma once
// The tabs of the main window's page control: the resource allocation with its divided lower
// view, the simulation and the warnings list. The tabs of charts that do not exist yet (orders,
// queues, customer orders, capacity analysis, machine allocation) are not shown.

#include "foundation/log.h"

#include <QList>
#include <QString>
#include <QTabWidget>

class QComboBox;
class QListWidget;
class QSplitter;
class QTreeWidget;
class TConfig;
class TviewerData;

// The height of a divided view's lower part (0: not shown) and the height a re-enable restores.
struct TviewerSplitHeights {
    int curr = 0;
    int old = 0;

    // At creation: shown with the configured height when the view is to be used, and the
    // configured height to restore in any case, so that switching it on shows it.
    static TviewerSplitHeights FromConfig(bool use, int configuredHeight) {
        return {use ? configuredHeight : 0, configuredHeight};
    }
};

// The menu command that switches a divided view on or off; returns whether it is now on.
// With no height configured it asks (question) whether to configure one: on Yes the
// configured height becomes 80, the settings file is saved and the view shows.
bool ToggleSplitView(TviewerSplitHeights& heights, int& configuredHeight, bool wasOn,
                     int presentHeight, TConfig& config, const char* question);

// One row of the warnings list.
struct TviewerWarnRow {
    int number = 0; // running number of the shown rows, from 1
    TDateTime time = 0;
    TviewerLogComponent component = TviewerLogComponent::vlcRemain;
    QString message;
};

// The warnings of a component (vlcAll: of every component), in list order.
QList<TviewerWarnRow> WarnLogRows(const TviewerMemLogList& list, TviewerLogComponent component);

class TviewerViewTabs : public QTabWidget {
public:
    TviewerViewTabs(TConfig& config, TviewerMemLogList& memLog, QWidget* parent = nullptr);

    // Fills the views from the data set again; the first tab is shown unless the active tab
    // is to stay (showActiveTab) or positions are kept.
    void RebuildViews(const TviewerData& data, bool keepPositions, bool showActiveTab);

    // The divided resource view; `MenuItemUseResSplitClick` asks the settings.
    bool resourceSplitShown() const { return resSplit_.curr > 0; }
    void UseResourceSplit(bool on);
    void LayoutResourceSplit();

    // `ShowWarnLog` and `TabWarnlogShow`.
    void ShowWarnLog(TviewerLogComponent component);
    void RefreshWarnLog();

private:
    QWidget* CreateResourceTab();
    QWidget* CreateWarningsTab();

    TConfig& config_;
    TviewerMemLogList& memLog_;
    TviewerSplitHeights resSplit_;
    QSplitter* resourceSplitter_ = nullptr;
    QListWidget* resourceFrame_ = nullptr; // stands in for the resource chart until it exists
    QWidget* resOrdersFrame_ = nullptr;
    QComboBox* comboLogType_ = nullptr;
    QTreeWidget* listMemLog_ = nullptr;
    int oldWarnCount_ = -1;
};
