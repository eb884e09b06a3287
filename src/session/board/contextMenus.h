#pragma once
// The context menus of the planning board, built from registered commands. Each kind of spot a
// right click can hit (a bar, a line title, an empty stretch of a line, in the resource or the
// order view) has a list of command ids; another part of the program adds its command to a menu
// with one call. Building a menu keeps only what the spot's kind lists, hides the commands that
// change the plan from a user who may not change what was clicked, and shows every command
// disabled while work holds the plan.

#include "foundation/user.h"
#include "session/commands.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

enum class TviewerMenuTarget : quint8 {
    resourceBar,
    resourceTitle,
    resourceEmpty,
    orderBar,
    orderTitle,
    orderEmpty,
    customerOrder, // a line of the customer-order chart
    priorityTitle, // a line title of the machine-allocation tab's priority chart
    priorityChart, // the chart area of the priority chart
    // The title menus of single frames, after those of their kind: the order view's, the
    // resource view's, the queues' and the capacity analysis's.
    orderViewTitle,
    resourceViewTitle,
    queueTitle,
    analyseTitle,
};
inline constexpr int menuTargetCount = int(TviewerMenuTarget::analyseTitle) + 1;

// What a command needs of the user's rights on the clicked entity.
enum class TviewerMenuRight : quint8 { read, write };

// Entries of a context menu that show together in a submenu: its caption (a message id), the
// name of its menu item, the command ids it holds in menu order, and whether they are one
// exclusive choice (radio items).
struct TviewerContextSubmenu {
    const char* caption = nullptr;
    QString name;
    QStringList ids;
    bool exclusive = false;
};

class TviewerContextMenus {
public:
    static constexpr const char* separator = "-";

    struct Entry {
        QString commandId;
        TviewerMenuRight right = TviewerMenuRight::read;
    };

    void Add(TviewerMenuTarget target, const QString& commandId,
             TviewerMenuRight right = TviewerMenuRight::read);
    void AddSeparator(TviewerMenuTarget target);
    // A separator, then the commands: the usual way a part of the program adds its commands.
    void AddSection(TviewerMenuTarget target, const QStringList& commandIds,
                    TviewerMenuRight right);
    const QList<Entry>& Entries(TviewerMenuTarget target) const {
        return entries_[std::size_t(target)];
    }
    // Every built menu gathers the submenu's entries it holds at the place of the first.
    void AddSubmenu(TviewerContextSubmenu submenu) { submenus_.append(std::move(submenu)); }
    const QList<TviewerContextSubmenu>& Submenus() const { return submenus_; }

private:
    std::array<QList<Entry>, menuTargetCount> entries_;
    QList<TviewerContextSubmenu> submenus_;
};

// One item of a built menu; a separator has no id.
struct TviewerMenuItem {
    QString commandId;
    QString caption; // translated
    bool enabled = false;
    bool checkable = false;
    bool checked = false;
    bool IsSeparator() const { return commandId.isEmpty(); }
};

// The menu for a spot: commands not registered, hidden by the settings or not allowed by the
// rights are left out, separators stand only between items; each item is enabled as the runner
// says. A caption with "%1" (the commands that open the object in the ERP's client) gets the ERP's
// name there.
QList<TviewerMenuItem> BuildContextMenu(const TviewerContextMenus& menus, TviewerMenuTarget target,
                                        const TviewerCommandRegistry& registry,
                                        const TviewerCommandRunner& runner,
                                        TviewerUserRights rights, const QString& erpName);
