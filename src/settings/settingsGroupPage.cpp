/*
 * Shows the contents of a group as a heading and a column of flat buttons, indented by depth. The
 * constructor reads the group's pages out of the flat page list and keeps each page's index with
 * its button. A click passes that index to the `showPage` callback, and `FollowTree` uses it to
 * find the tree item that decides whether the button is visible.
 */
#include "settings/settingsGroupPage.h"

#include "foundation/text/translate.h"

#include <QLabel>
#include <QToolButton>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

namespace {

// Each depth below the group moves its entries this far to the right.
constexpr int indentPerDepth = 20;

QLabel* GroupHeading(const char* caption, QWidget* parent) {
    auto* heading = new QLabel(Translate(caption), parent);
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    return heading;
}

} // namespace

// `isHidden` tells only of the item's own flag, so an entry under a hidden parent is found by
// walking up to the root. A null item counts as shown.
bool ShownInTree(const QTreeWidgetItem* item) {
    for (; item; item = item->parent())
        if (item->isHidden())
            return false;
    return true;
}

bool IsGroupPage(const TviewerSettingsPage& page) {
    return page.bindings.empty();
}

TviewerSettingsGroupPage::TviewerSettingsGroupPage(std::span<const TviewerSettingsPage> pages,
                                                   int group,
                                                   std::function<void(int page)> showPage,
                                                   QWidget* parent)
    : QScrollArea(parent) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 4, 0);
    const TviewerSettingsPage& groupPage = pages[std::size_t(group)];
    layout->addWidget(GroupHeading(groupPage.caption, content));
    // The pages after the group down to the next one at its depth or above are its own.
    for (int page = group + 1;
         page < int(pages.size()) && pages[std::size_t(page)].depth > groupPage.depth; ++page) {
        auto* button = new QToolButton(content);
        button->setText(Translate(pages[std::size_t(page)].caption));
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        // `page` is captured by value, since the loop variable moves on before a click comes.
        connect(button, &QToolButton::clicked, this, [showPage, page] { showPage(page); });
        // A direct child of the group gets 0 and so no indent; a page two levels below the group
        // gets 1, which is 20 pixels.
        const int depth = pages[std::size_t(page)].depth - groupPage.depth - 1;
        auto* row = new QHBoxLayout;
        row->setContentsMargins(depth * indentPerDepth, 0, 0, 0);
        row->addWidget(button);
        row->addStretch();
        layout->addLayout(row);
        entries_.push_back({page, button});
    }
    // Takes up the spare height, so that the entries stay together at the top.
    layout->addStretch();
    setWidget(content);
}

// `pageItems` has to be in the order of the constructor's `pages` and cover each listed index, as
// the lookup is not checked.
void TviewerSettingsGroupPage::FollowTree(const std::vector<QTreeWidgetItem*>& pageItems) {
    for (const TEntry& entry : entries_)
        entry.button->setVisible(ShownInTree(pageItems[std::size_t(entry.page)]));
}
