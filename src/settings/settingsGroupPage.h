#pragma once
// The page of a group of the page tree ("Anzeige", "Import", ...), which binds no setting of its
// own: it lists what the group holds, its pages at every depth under it, each an entry that
// shows its page when clicked.

#include "settings/form/settingsBinding.h"

#include <QScrollArea>
#include <functional>
#include <span>
#include <vector>

class QToolButton;
class QTreeWidgetItem;

class TviewerSettingsGroupPage : public QScrollArea {
public:
    // `group` indexes `pages`; `showPage` shows a page by its index.
    TviewerSettingsGroupPage(std::span<const TviewerSettingsPage> pages, int group,
                             std::function<void(int page)> showPage, QWidget* parent);

    // Lists the pages the tree shows: a page the settings hide, or one under a hidden page, is
    // left out here as well. `pageItems` holds the tree's item of each page.
    void FollowTree(const std::vector<QTreeWidgetItem*>& pageItems);

private:
    struct TEntry {
        int page;
        QToolButton* button;
    };
    std::vector<TEntry> entries_;
};

// Whether a page binds no setting and so shows what its group holds.
bool IsGroupPage(const TviewerSettingsPage& page);
// Whether the tree shows the item: neither it nor a page above it is hidden.
bool ShownInTree(const QTreeWidgetItem* item);
