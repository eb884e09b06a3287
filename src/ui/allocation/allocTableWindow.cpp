/*
 * Shows the allocation lists of resources as tabs, one frame per page of the table model. The form
 * asks the model to open pages and then adds the tabs still lacking, so a tab and its page share
 * the same index. Each frame keeps a reference to its page and passes user actions on to the page,
 * the form or the host. Frames are therefore deleted before the model closes or sets aside its
 * pages, both on closing and around a reload of the data.
 */
#include "ui/allocation/allocTableWindow.h"

#include "data/data.h"
#include "foundation/text/translate.h"
#include "ui/opList/listAGsFrame.h"

#include <QDragMoveEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

Tviewer_frame_allocTable::Tviewer_frame_allocTable(TviewerAllocTableModel& page,
                                                   Tviewer_formAllocTable& form,
                                                   TviewerAllocTableHost& host)
    : EditFilter(new QLineEdit(this)), frameListAGs(new Tviewer_frame_ListAGs(page.List(), this)),
      SpinFrozenHours(new QSpinBox(this)),
      ButtonExportList(new QPushButton(Translate(QStringLiteral("Liste exportieren")), this)),
      ButtonOpenGroup(new QPushButton(Translate(QStringLiteral("Gesamte Gruppe anzeigen")), this)),
      page_(page) {
    EditFilter->setClearButtonEnabled(true);
    frameListAGs->ListAGs->horizontalHeader()->setStretchLastSection(true);
    TviewerAGListModel& list = page_.List();
    list.procAGListChangeRes = host.ChangeResourceOfAGList();
    list.procReExpandLine = [&host](TviewerDataRessource& resource) {
        host.ReExpandResourceLine(resource);
    };
    list.procStartShow = [&host] { host.RedrawResourceView(); };
    // The page's list model keeps this callback, which points at the frame, so it must not be
    // called once the frame is deleted.
    list.procContextPopup = [this, &host] { host.AllocListClicked(*frameListAGs); };
    frameListAGs->rowChosen = [this, &host](TviewerDataAG* operation) {
        host.AllocListClicked(*frameListAGs);
        host.AllocListRowChosen(operation);
    };
    frameListAGs->fillContextMenu = [&host](QMenu& menu) { host.FillListMenu(menu); };
    frameListAGs->rowHovered = [&host](TviewerDataAG* operation) {
        host.AllocListMouseMove(operation);
    };
    SpinFrozenHours->setRange(0, 24 * 365);
    // Range and value are set before valueChanged is connected, so filling the box does not write
    // back to the page. The range ends at 8760 hours, and a larger stored value would be shown as
    // 8760.
    SpinFrozenHours->setValue(page_.FrozenHours());
    ButtonOpenGroup->setEnabled(page_.Resource().upperRes() != nullptr);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(
        Translate(QStringLiteral("Dauer der Frozen Zone für diese Ressource (Stunden):")), this));
    bottom->addWidget(SpinFrozenHours);
    bottom->addStretch();
    bottom->addWidget(ButtonOpenGroup);
    bottom->addWidget(ButtonExportList);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(EditFilter);
    layout->addWidget(frameListAGs);
    layout->addLayout(bottom);

    connect(EditFilter, &QLineEdit::textChanged, this,
            [this](const QString& text) { page_.SetFilterText(text); });
    connect(SpinFrozenHours, &QSpinBox::valueChanged, this,
            [this](int hours) { page_.SetFrozenHours(hours); });
    connect(ButtonExportList, &QPushButton::clicked, this,
            [this, &form] { form.ExportList(page_); });
    connect(ButtonOpenGroup, &QPushButton::clicked, this,
            [this, &form] { form.OpenAllocTableGroup(page_.Resource()); });
}

Tviewer_formAllocTable::Tviewer_formAllocTable(const TConfig& settings, TviewerAllocTableHost& host,
                                               QWidget* parent)
    : QWidget(parent), PageResources(new QTabWidget(this)), host_(host), table_(settings) {
    setWindowTitle(Translate(QStringLiteral("Belegungstabelle")));
    QPushButton* start = new QPushButton(Translate(QStringLiteral("Simulation starten")), this);
    QPushButton* hide = new QPushButton(Translate(QStringLiteral("Verbergen")), this);
    QPushButton* close = new QPushButton(Translate(QStringLiteral("Schließen")), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(start);
    buttons->addStretch();
    buttons->addWidget(hide);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageResources);
    layout->addLayout(buttons);
    PageResources->tabBar()->setAcceptDrops(true);
    // The tab bar handles its own drag events, so the form has to watch them through eventFilter.
    PageResources->tabBar()->installEventFilter(this);

    connect(start, &QPushButton::clicked, this, [this] { host_.StartSimulation(); });
    // Hiding keeps the tabs and pages for the next show, whereas closing discards them.
    connect(hide, &QPushButton::clicked, this, &QWidget::hide);
    connect(close, &QPushButton::clicked, this, [this] { CloseAllocTable(); });
}

// The model decides the index first, and the tab for it must exist before it can be made current
// or its frame fetched.
void Tviewer_formAllocTable::OpenForResource(TviewerDataRessource& resource) {
    const int index = table_.OpenForResource(resource);
    AddMissingTabs();
    PageResources->setCurrentIndex(index);
    show();
    raise();
    Frame(index).frameListAGs->ListAGs->setFocus();
}

void Tviewer_formAllocTable::OpenAllocTableGroup(const TviewerDataRessource& resource) {
    table_.OpenAllocTableGroup(resource);
    AddMissingTabs();
}

void Tviewer_formAllocTable::BuildAllAGlists() {
    table_.BuildAllAGlists(host_.GlobalFilterActive());
}

// removeTab only detaches the frame, so it is deleted here by hand. The remaining tabs move down,
// which is why index 0 is taken each time.
void Tviewer_formAllocTable::RemoveTabs() {
    while (PageResources->count() > 0) {
        QWidget* frame = PageResources->widget(0);
        PageResources->removeTab(0);
        delete frame;
    }
}

void Tviewer_formAllocTable::CloseAllocTable() {
    RemoveTabs();
    table_.Close();
    hide();
}

void Tviewer_formAllocTable::PrepareReload() {
    // Read before the tabs go, since an empty tab widget reports -1.
    const int active = PageResources->currentIndex();
    RemoveTabs();
    keep_ = table_.KeepForReload(active);
}

// Counterpart of PrepareReload, using what that call stored in keep_. After a failed load there is
// nothing to reopen the pages on, so the table closes.
void Tviewer_formAllocTable::AfterReload(TviewerDataRessourceList& resources, bool loaded) {
    if (!loaded) {
        CloseAllocTable();
        return;
    }
    const int active = table_.ReopenAfterLoad(keep_, resources);
    AddMissingTabs();
    PageResources->setCurrentIndex(active);
}

void Tviewer_formAllocTable::ExportList(const TviewerAllocTableModel& page) {
    const QString fileName = host_.AskExportFileName();
    if (!fileName.isEmpty())
        ExportAllocList(page, fileName);
}

// The unchecked cast holds because AddMissingTabs is the one place that adds tabs, and it adds
// only this frame type. The index must belong to an existing tab.
Tviewer_frame_allocTable& Tviewer_formAllocTable::Frame(int index) const {
    return *static_cast<Tviewer_frame_allocTable*>(PageResources->widget(index));
}

// Appends only: with 2 tabs and 4 pages it creates those for pages 2 and 3 and leaves the others
// untouched. Each page's list is built before its frame is created.
void Tviewer_formAllocTable::AddMissingTabs() {
    for (int index = PageResources->count(); index < table_.PageCount(); ++index) {
        TviewerAllocTableModel& page = table_.Page(index);
        page.BuildAGList(host_.GlobalFilterActive());
        PageResources->addTab(new Tviewer_frame_allocTable(page, *this, host_), page.PageCaption());
    }
}

bool Tviewer_formAllocTable::eventFilter(QObject* watched, QEvent* event) {
    if (watched != PageResources->tabBar())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        // QDragEnterEvent derives from QDragMoveEvent, so the cast fits both event types.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // Drags from elsewhere, including other applications, whose source is nullptr, go on to
        // the tab bar unchanged.
        if (!dynamic_cast<TviewerListAGsView*>(drag->source()))
            return false;
        const int page = PageResources->tabBar()->tabAt(drag->position().toPoint());
        // Hovering over a tab brings its page to the front, so the drag can continue into that
        // page's list. Beside the tabs tabAt returns -1 and the page stays.
        if (page >= 0)
            PageResources->setCurrentIndex(page);
        drag->acceptProposedAction();
        return true;
    }
    if (event->type() == QEvent::Drop) {
        // Tabs only switch pages during a drag and take no drop themselves. Returning true keeps
        // the tab bar from handling the ignored event.
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
