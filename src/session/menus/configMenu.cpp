/*
 * Keeps one entry for each configurable menu command and lays the planner's saved adjustments over
 * it. CreateFromMainMenu has to run first, because LoadFromFile only changes entries that exist
 * and creates none. The entries share one vector that is sorted either by menu position or by
 * name, and order_ remembers which. A lookup by name may therefore reorder the whole list, so code
 * that needs the menu's order calls SortByMenuOrder after loading. ButtonEntries sorts pointers of
 * its own and leaves the list as it is.
 */
#include "session/menus/configMenu.h"

#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/log/log.h"
#include "foundation/text/translate.h"

#include <QFileInfo>
#include <algorithm>

namespace {

struct TButtonPicture {
    const char* name;
    int imageIndex;
};
// Matched by exact, case-sensitive name, so renaming a menu item without changing its row here
// gives it the default picture.
constexpr TButtonPicture buttonPictures[] = {
    {"Importieren1", 6},
    {"MenuItemStandardExport", 7},
    {"MenuItemExportAGFDATEN", 7},
    {"MenuItemHighlightWPfixed", 5},
    {"MenuItemHighlightWPBAFV", 0},
    {"Schlieen1", 8},
    {"Filtersetzen1", 4},
    {"MenuFilterVorlage", 4},
    {"Optionen1", 1},
    {"MenuItemHighlightWPnone", 2},
    {"MenuItemNavCreateOrder", 16},
    {"MenuItemHighlightOrderstatus", 17},
    {"MenuItemHighlightPrimariesInTime", 18},
};
constexpr int defaultImageIndex = 13;

QString BoolText(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// A number of the file; false (and the value kept) when the text is none.
bool ReadNumber(const QString& text, int& value) {
    // toInt returns 0 for a text that is no number, hence the detour through a local: with
    // buttonOrder at 5, the text "abc" leaves 5 in place.
    bool ok = false;
    const int number = text.toInt(&ok);
    if (ok)
        value = number;
    return ok;
}

// Applies one "key=value" line to the entry. Split at the first "=" only, so that a caption
// holding "=" comes back whole. False when the line's number is no number.
bool ApplyLine(TviewerConfigMenu& entry, const QString& line) {
    // Without "=" the position is -1 and left(-1) returns the whole line. A bare "showMenu" is
    // thus a key with an empty value and switches the flag off, while a bare "buttonOrder" is
    // reported as holding no number.
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    const QString key = line.left(equals).trimmed();
    const QString value = equals < 0 ? QString() : line.mid(equals + 1);
    const bool isTrue = value.trimmed() == QLatin1String("1");
    if (key == QLatin1String("showMenu"))
        entry.showMenu = isTrue;
    else if (key == QLatin1String("showButton"))
        entry.showButton = isTrue;
    else if (key == QLatin1String("buttonSeparator"))
        entry.buttonSeparator = isTrue;
    else if (key == QLatin1String("menuShortCut"))
        return ReadNumber(value.trimmed(), entry.menuShortCut);
    else if (key == QLatin1String("buttonOrder"))
        return ReadNumber(value.trimmed(), entry.buttonOrder);
    else if (key == QLatin1String("menuNewCaption")) {
        // Taken untrimmed, so spaces around a caption survive. An empty caption does not reset
        // menuSetNewCaption; it stays as it was.
        entry.menuNewCaption = value;
        if (!value.isEmpty())
            entry.menuSetNewCaption = true;
    }
    // Unknown keys and blank lines end here as well and count as success, so they are passed over
    // without a message.
    return true;
}

} // namespace

int DefaultButtonImageIndex(const QString& name) {
    for (const TButtonPicture& picture : buttonPictures)
        if (name == QLatin1String(picture.name))
            return picture.imageIndex;
    return defaultImageIndex;
}

// True means the command gets no entry. With erpAbas and vaiEDP, for example,
// MenuItemImportAbasEDP stays, while the SQL import and the three Navision commands are left out.
// The last name is left out whatever the ERP system.
bool ExcludedFromMenuConfig(const QString& name, TviewerERPType erp,
                            TviewerAbasImportFormat abasFormat) {
    using Erp = TviewerERPType;
    using Format = TviewerAbasImportFormat;
    if (name == QLatin1String("MenuItemImportNavision") ||
        name == QLatin1String("MenuItemExportNavision") ||
        name == QLatin1String("MenuItemNavCreateOrder"))
        return erp != Erp::erpNavision;
    if (name == QLatin1String("MenuItemImportAbasEDP"))
        return erp != Erp::erpAbas || abasFormat != Format::vaiEDP;
    if (name == QLatin1String("MenuItemImportAbasSQL"))
        return erp != Erp::erpAbas || abasFormat != Format::vaiPostgreSQL;
    return name == QLatin1String("menuItemDebugCustomerExport");
}

void TviewerConfigMenuList::CreateFromMainMenu(const QList<TviewerMenuWalkItem>& walk,
                                               TviewerERPType erp,
                                               TviewerAbasImportFormat abasFormat) {
    // Discards earlier adjustments too, so the saved file has to be loaded again after a rebuild.
    // Pointers into the list become invalid.
    items_.clear();
    for (const TviewerMenuWalkItem& item : walk) {
        if (ExcludedFromMenuConfig(item.name, erp, abasFormat))
            continue;
        TviewerConfigMenu entry;
        entry.origMenuItem = item.name;
        entry.separator = item.separator;
        entry.menuOrigCaption = item.caption;
        entry.menuShortCut = item.shortCut;
        entry.menuOrigVisible = item.visible;
        // Counts only the entries kept so far, so an excluded command leaves no gap: of three
        // commands with the middle one excluded, the others get 0 and 1.
        entry.menuOrder = Count();
        entry.buttonImageIndex = DefaultButtonImageIndex(item.name);
        items_.push_back(std::move(entry));
    }
    // No sort is needed, since the entries were appended with rising menuOrder.
    order_ = TOrder::menu;
}

// GetElemByName searches with this same comparison; changing it in one place only would break the
// binary search.
void TviewerConfigMenuList::SortByName() {
    std::stable_sort(items_.begin(), items_.end(),
                     [](const TviewerConfigMenu& a, const TviewerConfigMenu& b) {
                         return a.origMenuItem < b.origMenuItem;
                     });
    order_ = TOrder::name;
}

void TviewerConfigMenuList::SortByMenuOrder() {
    std::stable_sort(items_.begin(), items_.end(),
                     [](const TviewerConfigMenu& a, const TviewerConfigMenu& b) {
                         return a.menuOrder < b.menuOrder;
                     });
    order_ = TOrder::menu;
}

// Returns null for an unknown name. The pointer refers to a place in the vector, so after a later
// sort it may show another entry, and after a rebuild it is invalid.
TviewerConfigMenu* TviewerConfigMenuList::GetElemByName(const QString& name) {
    if (order_ != TOrder::name)
        SortByName();
    const auto found = std::lower_bound(items_.begin(), items_.end(), name,
                                        [](const TviewerConfigMenu& entry, const QString& key) {
                                            return entry.origMenuItem < key;
                                        });
    return found != items_.end() && found->origMenuItem == name ? &*found : nullptr;
}

void TviewerConfigMenuList::LoadFromFile(const QString& fileName) {
    // Set before the file is looked for, so a file that does not exist yet still becomes the
    // current name and the entries keep their values.
    menuFilename = fileName;
    if (!QFileInfo::exists(fileName))
        return;
    QStringList lines;
    try {
        LoadAnsiTextFile(lines, fileName, unboundedFileSize, TLinkAtName::refuse);
    } catch (const EFileError& error) {
        viewerLog().AddMessageWarn(error.Message(), TviewerLogComponent::vlcRemain);
        return;
    }
    // Stays valid across the lookups below: only the first of them can sort the list, and it does
    // so before a pointer has been handed out.
    TviewerConfigMenu* entry = nullptr;
    for (const QString& line : lines) {
        if (line.size() >= 2 && line.startsWith(QLatin1Char('*'))) {
            const QString name = line.mid(1);
            // For an unknown command this becomes null, which makes the loop skip the lines below
            // that header up to the next one. Lines ahead of the first header are skipped the same
            // way.
            entry = GetElemByName(name);
            if (!entry)
                viewerLog().AddMessageInfo(
                    Translate(QStringLiteral("Menüanpassung: den Befehl \"%1\" gibt es nicht "
                                             "mehr, sein Eintrag in %2 wird übergangen."))
                        .arg(name, fileName));
        } else if (entry && !ApplyLine(*entry, line)) {
            viewerLog().AddMessageInfo(
                Translate(QStringLiteral("Menüanpassung: die Zeile \"%1\" in %2 enthält keine "
                                         "Zahl und wird übergangen."))
                    .arg(line, fileName));
        }
    }
}

// Writes the entries in their present order, which does not matter for reading because each header
// is looked up by name. menuSetNewCaption is not written; loading sets it again from a caption
// that is not empty.
void TviewerConfigMenuList::SaveToFile(const QString& fileName) {
    TStringListNoBOM lines;
    for (const TviewerConfigMenu& entry : items_) {
        lines << QLatin1Char('*') + entry.origMenuItem
              << QStringLiteral("showMenu=") + BoolText(entry.showMenu)
              << QStringLiteral("menuNewCaption=") + entry.menuNewCaption
              << QStringLiteral("menuShortCut=") + QString::number(entry.menuShortCut)
              << QStringLiteral("showButton=") + BoolText(entry.showButton)
              << QStringLiteral("buttonOrder=") + QString::number(entry.buttonOrder)
              << QStringLiteral("buttonSeparator=") + BoolText(entry.buttonSeparator);
    }
    lines.SaveToFile(fileName);
    // Reached only when saving did not throw, so a failed save keeps the former name.
    menuFilename = fileName;
}

// Changes the name only; no file is read, written or moved. A bare name stays in the current
// folder: with "conf/menu.txt" as the current name, "b.txt" gives "conf/b.txt", while "x/b.txt" is
// taken as it stands.
void TviewerConfigMenuList::TakeNewFilename() {
    if (newFilename.isEmpty())
        return;
    const bool hasFolder =
        newFilename.contains(QLatin1Char('/')) || newFilename.contains(QLatin1Char('\\'));
    // Either kind of slash may end the folder, so the later one counts. The result is -1 when the
    // current name has no folder, and the new name is then used alone.
    const qsizetype previousSlash = std::max(menuFilename.lastIndexOf(QLatin1Char('/')),
                                             menuFilename.lastIndexOf(QLatin1Char('\\')));
    menuFilename = !hasFolder && previousSlash >= 0
                       ? menuFilename.left(previousSlash + 1) + newFilename
                       : newFilename;
    newFilename.clear();
}

// The pointers refer to entries of this list and hold only until it is sorted or rebuilt.
// Separator entries are left out even when showButton is set.
std::vector<const TviewerConfigMenu*> TviewerConfigMenuList::ButtonEntries() const {
    std::vector<const TviewerConfigMenu*> buttons;
    for (const TviewerConfigMenu& entry : items_)
        if (entry.showButton && !entry.separator)
            buttons.push_back(&entry);
    // Equal button orders fall back to the menu position, so the result does not depend on how the
    // list is sorted at the moment. Entries with buttonOrder 2, 1, 1 and menuOrder 0, 5, 3 come
    // out with menuOrder 3, 5, 0.
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](const TviewerConfigMenu* a, const TviewerConfigMenu* b) {
                         return a->buttonOrder != b->buttonOrder ? a->buttonOrder < b->buttonOrder
                                                                 : a->menuOrder < b->menuOrder;
                     });
    return buttons;
}
