/*
 * Builds the main menu bar as a tree of nodes and flattens such a tree into a depth-first list.
 * Small factory functions make one node per kind, one function per top menu nests them in the
 * order shown, and MainMenuTree collects the six menus. Separators start without a name and get
 * one in a last pass, once each menu is complete. WalkMenuTree copies nothing: it hands out
 * pointers into the caller's tree, so that tree must stay alive and unchanged while the list is in
 * use.
 */
#include "session/menus/mainMenuTree.h"

#include "foundation/text/translate.h"
#include "session/external/externalCommands.h"

namespace {

using Node = TviewerMenuNode;
using Kind = TviewerMenuNode::Kind;

// Name and children are taken by value and moved into the node. The caption is kept as a bare
// pointer, so its text must outlive every copy of the node; the captions in this file come from
// string literals.
Node MakeNode(Kind kind, QString name, const char* caption = nullptr,
              std::vector<Node> children = {}, bool filledAtRunTime = false) {
    Node node;
    node.kind = kind;
    node.name = std::move(name);
    node.caption = caption;
    node.filledAtRunTime = filledAtRunTime;
    node.children = std::move(children);
    return node;
}

// A command node carries only its id; its caption stays nullptr, since the tree holds captions for
// submenus alone. The id is read as Latin-1, so ids must be spelled exactly as registered.
Node Cmd(const char* id) {
    return MakeNode(Kind::command, QString::fromLatin1(id));
}

// The empty name is a placeholder: the name depends on the menu the separator ends up in, which is
// not known here. NameSeparators fills it in.
Node Sep() {
    return MakeNode(Kind::separator, QString());
}

// The caption is a message id, still in German; it is stored untranslated, so whoever shows the
// menu has to translate it.
Node Sub(const char* name, const char* caption, std::vector<Node> children) {
    return MakeNode(Kind::submenu, QString::fromLatin1(name), caption, std::move(children));
}

// The flag tells a submenu that is empty on purpose from one whose id list happened to be empty,
// as both have no children.
Node RunTimeSub(const char* name, const char* caption) {
    return MakeNode(Kind::submenu, QString::fromLatin1(name), caption, {}, true);
}

// Keeps the order of the ids. An empty list gives no nodes, and so a submenu or choice without
// items.
std::vector<Node> Commands(const QStringList& ids) {
    std::vector<Node> nodes;
    for (const QString& id : ids)
        nodes.push_back(MakeNode(Kind::command, id));
    return nodes;
}

// The choice node has no name or caption of its own, only the commands that exclude one another.
// It is still a node, so a walk over the tree lists it ahead of its commands and callers must
// expect the empty name.
Node Choice(const QStringList& ids) {
    return MakeNode(Kind::choice, QString(), nullptr, Commands(ids));
}

// Separators are named after their menu and their place in it, so that the customisation
// file can name them.
void NameSeparators(Node& menu) {
    // The count restarts for each menu and is raised before use, so numbering begins at 1: the
    // three separators directly in Datei1 become Datei1N1, Datei1N2 and Datei1N3, while those in
    // its submenu MenuItemSelectionExport count separately. A separator inserted ahead of others
    // shifts the names after it, and a saved customisation file then applies to different
    // separators.
    int separators = 0;
    for (Node& child : menu.children) {
        // Choice nodes are not entered, so a separator placed inside one would keep its empty
        // name.
        if (child.kind == Kind::separator)
            child.name = menu.name + QStringLiteral("N") + QString::number(++separators);
        else if (child.kind == Kind::submenu)
            NameSeparators(child);
    }
}

// Items for one ERP only, such as MenuItemImportNavision, are listed regardless of the settings;
// menuRules.cpp decides whether they show.
Node File() {
    return Sub(
        "Datei1", TranslateLater("Datei"),
        {Cmd("Importieren1"), Cmd("MenuItemImportNavision"), Cmd("Schlieen1"),
         Cmd("MenuItemStandardExport"), Cmd("MenuItemExportNavision"),
         Sub("MenuItemSelectionExport", TranslateLater("Auswahl exportieren"),
             {Cmd("MenuItemExportSelect"), Sep(), Cmd("MenuItemExportSelectAll"),
              Cmd("MenuItemExportUnselectAll"), Sep(), Cmd("MenuItemExportAddFilter"),
              Cmd("MenuItemExportRemFilter"), Cmd("MenuItemExportAddNetFilter")}),
         RunTimeSub("MenuExportScheme", TranslateLater("Export-Vorlagen")),
         Sub("MenuItemFurtherExports", TranslateLater("Weitere Exporte"),
             {Cmd("ExportVorlagenverwalten1"), Sep(), Cmd("MenuItemExportAGFDATEN"),
              Cmd("MenuItemExportIVS"), Cmd("MenuItemExportAllStd30"),
              Cmd("Volumenangebotexportieren1"), Sep(), Cmd("MenuItemZipFile"), Sep(),
              Cmd("menuItemDebugCustomerExport")}),
         Sep(),
         Sub("Drucken1", TranslateLater("Drucken"),
             {Cmd("MenuItemPrintAllocList"), Cmd("AusgewhlteAuftrge1"), Cmd("PrintUnselectAll1")}),
         Sub("Maschinenbelegliste1", TranslateLater("Maschinenbelegliste"),
             {Cmd("MenuItemMBLall"), Cmd("MenuItemMBLallSingle"), Cmd("ButtonOpenMBL")}),
         Sep(), Cmd("MenuItemShowExplorer"), Cmd("MenuItemChangeUser"), Sep(),
         Cmd("Programmbeenden1")});
}

// Takes the id lists because several of its submenus offer commands generated elsewhere. Lists
// wrapped in Choice are exclusive, while the two project lists go in as plain commands. In
// Fertigungsmittel1 the last command stands outside the choice, so picking a display mode does not
// affect it.
Node View(const TviewerMenuIdLists& lists) {
    return Sub(
        "Ansicht1", TranslateLater("Ansicht"),
        {Cmd("MenuItemUseResSplit"),
         Cmd("MenuItemUseOrderSplit"),
         Sub("MenuItemShowWorkCenter", TranslateLater("Ressourcen mit Unter-Ressourcen anzeigen"),
             {Choice({"MenuItemShowWorkCenterHide", "MenuItemShowWorkCenterFlat",
                      "MenuItemShowWorkCenterHierarchy"})}),
         Sub("Farben1", TranslateLater("Farben der Arbeitsgänge im Normalfall"),
             {Choice(lists.colorBases)}),
         Sub("MenuItemHighlight", TranslateLater("Bestimmte Arbeitsgänge hervorheben"),
             {Choice(lists.highlights)}),
         Sep(),
         Cmd("RessourcenohneKapazittsbegrenzunghervorheben1"),
         Cmd("VolumenbasierteRessourcenhervorheben1"),
         Cmd("AusgeblendeteRessoucenwiederanzeigen1"),
         Cmd("MenuItemExpandAllRes"),
         Sub("Fertigungsmittel1", TranslateLater("Fertigungsmittel"),
             {Choice(lists.toolDisplays), Sep(), Cmd("MenuItemShowFMlastClickedAGonly")}),
         Sub("MenuItemResShowMilestones",
             TranslateLater("Projekte / Meilensteine für alle Ressourcen anzeigen"),
             Commands(lists.resourceProjects)),
         Sub("MenuItemOrderShowMilestones",
             TranslateLater("Projekte / Meilensteine für alle Aufträge anzeigen"),
             Commands(lists.orderProjects)),
         Sep(),
         Cmd("MenuItemMarkOrderExport"),
         Cmd("MenuItemOrderStarted"),
         Cmd("MenuItemMarkCustomerWithout"),
         Cmd("MenuItemShowCustomerWithout"),
         Cmd("MenuItemShowOrderProposal"),
         Cmd("MenuItemCriticalSupplyOnly"),
         Cmd("MenuItemShowPurchaseBufferTime"),
         Cmd("MenuMainIntegrate"),
         Sep(),
         Sub("SortOrderAuswahl", TranslateLater("Aufträge sortieren nach"),
             {Choice(lists.orderSorts)}),
         Sub("SortResRes", TranslateLater("Ressourcen sortieren nach"),
             {Choice(lists.resourceSorts)}),
         Sep(),
         Cmd("MenuItemUseLiveViewer")});
}

Node Filter() {
    return Sub(
        "Filter1", TranslateLater("Filter"),
        {Cmd("Filtersetzen1"), RunTimeSub("MenuFilterVorlage", TranslateLater("Filter-Vorlagen")),
         Cmd("Filterverwalten1"), Sep(), Cmd("AlleFilteraufheben1"), Cmd("MenuItemSetOrderFilter"),
         Cmd("MenuItemSetResFilter"), Cmd("MenuItemResClearAGFilter")});
}

// The menu's own name, MenuItemData, has a rule in menuRules.cpp, so renaming it here alone would
// detach it from that rule. Its seven separators become MenuItemDataN1 to MenuItemDataN7.
Node Data() {
    return Sub("MenuItemData", TranslateLater("Daten"),
               {Cmd("MenuItemRunBackSched"),
                Cmd("MenuItemRunForwardSched"),
                Cmd("MenuItemArrangePermanent"),
                Sep(),
                Cmd("AlleFixierungenaufheben1"),
                Cmd("AlleweichenFixierungenaufheben1"),
                Sep(),
                Cmd("MenuItemBackwardCalcLatest"),
                Sep(),
                Cmd("MenuItemCheckConflict"),
                Cmd("MenuItemDataCheckCriticalSupply"),
                Cmd("MenuItemListCriticalSupplies"),
                Cmd("MenuItemListCustOrderCriticalSupply"),
                Cmd("MenuItemResetConflict"),
                Sep(),
                Cmd("MenuItemUsePurchaseBuffertime"),
                Cmd("MenuItemMainCheckReqOnStock"),
                Sep(),
                Cmd("MenuItemSimorders"),
                Sep(),
                Cmd("MenuItemAllResourcesUnlimited"),
                Sep(),
                Cmd("MenuItemNavCreateOrder")});
}

// The ERP commands act on the object under the last context menu of a view.
Node Erp() {
    // Each submenu takes its ids from the external commands of one popup kind, so a command added
    // to that kind appears here without a change to the tree.
    return Sub("ERP1", TranslateLater("ERP"),
               {Sub("ERPResource1", TranslateLater("Ressource"),
                    Commands(ExternalCommandIds(TviewerPopupKind::resource))),
                Sub("ERPOrder1", TranslateLater("Auftrag"),
                    Commands(ExternalCommandIds(TviewerPopupKind::order))),
                Sub("ERPOperation1", TranslateLater("Arbeitsgang"),
                    Commands(ExternalCommandIds(TviewerPopupKind::operation)))});
}

// The update and support commands come with the update client.
Node Extras() {
    return Sub("Extras1", TranslateLater("Extras"),
               {Cmd("MenuItemStartTeamviewer"), Cmd("MenuItemShowManual"),
                Cmd("MenuItemCheckUpdate"), Sep(), Cmd("Optionen1"), Sep(), Cmd("Info1")});
}

// Appends a node before its children, so a submenu precedes its items and the next sibling follows
// the whole subtree. Recursion ends at nodes without children.
void Walk(const std::vector<Node>& nodes, std::vector<const Node*>& walked) {
    for (const Node& node : nodes) {
        walked.push_back(&node);
        Walk(node.children, walked);
    }
}

} // namespace

// The order in this list is the order of the menu bar.
std::vector<TviewerMenuNode> MainMenuTree(const TviewerMenuIdLists& lists) {
    std::vector<Node> menus{File(), View(lists), Filter(), Data(), Erp(), Extras()};
    // Naming has to wait until here, because a separator's name is made from the finished menu's
    // name and the separator's place in it. The pass descends into submenus by itself, so one call
    // per top menu is enough.
    for (Node& menu : menus)
        NameSeparators(menu);
    return menus;
}

// Passing a temporary tree would leave every returned pointer dangling; keep the result of
// MainMenuTree in a variable first.
std::vector<const TviewerMenuNode*> WalkMenuTree(const std::vector<TviewerMenuNode>& menus) {
    std::vector<const Node*> walked;
    Walk(menus, walked);
    return walked;
}
