/*
 * Shows the settings dialog: a tree of captions picks the page shown in a stack beside it, and a
 * page has the same number in the form, in pageItems_, in controls_ and in the stack. Pages start
 * as empty widgets; ShowPage has BuildPage create the controls, attach the registered actions,
 * pickers and labels, show the filled values and hand the page to the rules. Fill loads settings
 * into the form and the working copies and refreshes the pages already built. The order is Fill,
 * RunModal, then CopyBack, which writes form and working copies to the settings it is given.
 */
#include "settings/konfiguration.h"

#include "foundation/dialogService.h"
#include "foundation/text/languages.h"
#include "foundation/text/translate.h"
#include "settings/settingsGroupPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// A page caption wraps at the tree's width, and its row is as high as its lines.
class WrappingCaptionDelegate : public QStyledItemDelegate {
public:
    explicit WrappingCaptionDelegate(QTreeWidget* tree) : QStyledItemDelegate(tree), tree_(tree) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem wrapped = option;
        // Any height: the style wraps only within a valid rectangle.
        wrapped.rect = QRect(0, 0, CaptionWidth(index), 1);
        wrapped.features |= QStyleOptionViewItem::WrapText;
        return QStyledItemDelegate::sizeHint(wrapped, index);
    }

private:
    // The column's width less the indentation of the item's depth; the top level is indented
    // too, for its branch marks.
    int CaptionWidth(const QModelIndex& index) const {
        // Starts at 1, so that a top-level caption gives up one indentation and a page two levels
        // down three: with an indentation of 12 and a column of 210, the latter wraps at 210 - 36
        // = 174.
        int depth = 1;
        for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
            ++depth;
        return tree_->columnWidth(0) - depth * tree_->indentation();
    }

    const QTreeWidget* tree_;
};

} // namespace

// rules_ is set up by its initialiser in the class, between form_ and controls_. Its constructor
// reads the pages of form_, so form_ has to stay declared before it, and it must not ask this
// window for values, as controls_ does not exist yet.
Tviewer_Konfiguration::Tviewer_Konfiguration(std::span<const TviewerSettingsPage> pages,
                                             TTranslateWindowList& translateWindows,
                                             TviewerConfigProperties& propertySettings,
                                             QWidget* parent)
    // A title bar and a frame to resize by, but no close box: the window is left through its
    // two buttons.
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint), form_(pages),
      propertyModels_(propertySettings),
      lineSpacing(fontMetrics().boundingRect(QStringLiteral("AA")).height() + 16),
      controls_(pages.size()), PageConfig(new QTreeWidget(this)),
      pageStack_(new QStackedWidget(this)), ButtonOK(new QPushButton(this)),
      ButtonCancel(new QPushButton(this)) {
    setObjectName(QStringLiteral("viewer_Konfiguration"));
    setSizeGripEnabled(true);
    PageConfig->setObjectName(QStringLiteral("PageConfig"));
    PageConfig->setHeaderHidden(true);
    PageConfig->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PageConfig->setIndentation(12);
    PageConfig->setWordWrap(true);
    PageConfig->setItemDelegate(new WrappingCaptionDelegate(PageConfig));
    BuildPageTree();
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));

    auto* pagesRow = new QHBoxLayout;
    pagesRow->addWidget(PageConfig);
    pagesRow->addWidget(pageStack_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pagesRow, 1);
    layout->addLayout(buttons);

    // ShowPage makes the page's item current, which comes back here and calls ShowPage again; that
    // second call finds the item already current, so no further signal follows. The item is null
    // when the tree is left without a current one.
    connect(PageConfig, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            ShowPage(item->data(0, Qt::UserRole).toInt());
    });
    connect(ButtonOK, &QPushButton::clicked, this, [this] { ConfirmClicked(); });
    // Escape and "Abbrechen" both reject; the window has no close box.
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    TranslateTexts();
    translateWindows.Add(this, [this] { TranslateTexts(); });
    resize(OpeningSize(screen()->availableSize()));
}

QSize Tviewer_Konfiguration::OpeningSize(QSize available) {
    // Every page shows its captions whole at this size, found by laying out every page; a
    // smaller screen gets what it has.
    constexpr QSize wholePages(1270, 720);
    return wholePages.boundedTo(available);
}

Tviewer_Konfiguration::~Tviewer_Konfiguration() = default;

void Tviewer_Konfiguration::BuildPageTree() {
    std::vector<QTreeWidgetItem*> parents; // the last page of each depth
    for (int page = 0; page < int(form_.pages().size()); ++page) {
        const int depth = form_.pages()[std::size_t(page)].depth;
        // Cuts the list back to the ancestors of this page. Depths 0, 1, 1, 0 give a top page, two
        // children of it and a new top page: at the second 1 the list shrinks to the first page,
        // at the last 0 to nothing. A page may lie at most one level deeper than the one before
        // it, or the list would be padded with null parents.
        parents.resize(std::size_t(depth));
        auto* item =
            parents.empty() ? new QTreeWidgetItem(PageConfig) : new QTreeWidgetItem(parents.back());
        item->setData(0, Qt::UserRole, page);
        parents.push_back(item);
        pageItems_.push_back(item);
        pageStack_->addWidget(new QWidget(pageStack_)); // stands in until the page is shown
    }
    PageConfig->expandAll();
    rules_.SetPageItems(pageItems_);
    rules_.SetShowPage([this](int page) { ShowPage(page); });
    rules_.SetBuildPage([this](int page) {
        // The test matters: building a page again would replace its controls and lose what was
        // entered in them.
        if (!PageBuilt(page))
            BuildPage(page);
    });
}

void Tviewer_Konfiguration::TranslateTexts() {
    setWindowTitle(Translate("Konfiguration"));
    ButtonOK->setText(Translate("OK"));
    ButtonCancel->setText(Translate("Abbrechen"));
    for (int page = 0; page < int(form_.pages().size()); ++page) {
        const QString caption = Translate(form_.pages()[std::size_t(page)].caption);
        pageItems_[std::size_t(page)]->setText(0, caption);
        pageItems_[std::size_t(page)]->setToolTip(0, caption);
    }
    // The tree is as wide as its longest caption in this language, up to a width that leaves
    // the pages their room; a longer caption wraps. With room for the scroll bar that a window
    // lower than the tree shows.
    const int textMargin = PageConfig->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
    int widest = 0;
    for (int page = 0; page < int(form_.pages().size()); ++page)
        widest = std::max(widest,
                          (form_.pages()[std::size_t(page)].depth + 1) * PageConfig->indentation() +
                              2 * textMargin +
                              PageConfig->fontMetrics().horizontalAdvance(
                                  pageItems_[std::size_t(page)]->text(0)));
    PageConfig->setColumnWidth(0, std::min(widest, widestTreeColumn));
    PageConfig->doItemsLayout(); // rows as high as their wrapped captions
    PageConfig->setFixedWidth(PageConfig->columnWidth(0) + 2 * PageConfig->frameWidth() +
                              PageConfig->verticalScrollBar()->sizeHint().width());
    // A language switch comes after the window closed and marks it for filling: built pages
    // are built again in the new language when next shown.
    for (int page = 0; page < int(controls_.size()); ++page) {
        if (!PageBuilt(page))
            continue;
        controls_[std::size_t(page)].reset();
        // The rules keep plain pointers to the page's controls and widget, so they are told before
        // another rule can run; the widget itself goes in the next step.
        rules_.PageDropped(page);
        ReplacePageWidget(page, new QWidget(pageStack_));
    }
    // The current page has lost its controls too and is built again at once. In the constructor no
    // item is current yet, so nothing is built there.
    if (PageConfig->currentItem())
        ShowPage(PageConfig->currentItem()->data(0, Qt::UserRole).toInt());
}

void Tviewer_Konfiguration::ShowPage(int page) {
    if (!PageBuilt(page))
        BuildPage(page);
    // Done at each showing, not only after building, since pages may have been hidden in the tree
    // in the meantime.
    if (auto* group = dynamic_cast<TviewerSettingsGroupPage*>(pageStack_->widget(page)))
        group->FollowTree(pageItems_);
    PageConfig->setCurrentItem(pageItems_[std::size_t(page)]);
    pageStack_->setCurrentIndex(page);
}

void Tviewer_Konfiguration::BuildPage(int page) {
    // controls_ keeps its size from the constructor on, so this reference stays good for the
    // rules, which store its address. A group page leaves the set empty but still counts as built,
    // because the optional now holds a value.
    TviewerPageControls& controls = controls_[std::size_t(page)].emplace();
    QWidget* widget =
        IsGroupPage(form_.pages()[std::size_t(page)])
            ? new TviewerSettingsGroupPage(
                  form_.pages(), page, [this](int shown) { ShowPage(shown); }, pageStack_)
            : BuildSettingsPageWidget(form_.pages()[std::size_t(page)], controls,
                                      {propertyModels_, lineSpacing}, pageStack_);
    ReplacePageWidget(page, widget);
    ConnectButtons(widget);
    FillPickers(widget);
    FillLabels(widget);
    ShowFilledValues(page);
    // Last, because this installs the change handlers: the values shown above then set off no
    // rule, and the rules find the controls filled when they set their states.
    rules_.PageBuilt(page, widget, controls);
}

void Tviewer_Konfiguration::SetButtonAction(const QString& name, std::function<void()> action) {
    buttonActions_[name] = std::move(action);
}

void Tviewer_Konfiguration::ConnectButtons(QWidget* page) {
    for (QPushButton* button : page->findChildren<QPushButton*>()) {
        const auto action = buttonActions_.find(button->objectName());
        if (action != buttonActions_.end())
            connect(button, &QPushButton::clicked, this, action->second);
    }
}

void Tviewer_Konfiguration::SetPickerEntries(const QString& name,
                                             std::function<QStringList()> entries) {
    pickerEntries_[name] = std::move(entries);
}

int Tviewer_Konfiguration::PickedEntry(const QString& name) const {
    const auto* picker = findChild<QWidget*>(name);
    return picker ? ::PickedEntry(*picker) : -1;
}

void Tviewer_Konfiguration::FillPickers(QWidget* page) {
    for (QWidget* picker : page->findChildren<QWidget*>()) {
        const auto entries = pickerEntries_.find(picker->objectName());
        if (entries != pickerEntries_.end())
            ::SetPickerEntries(*picker, entries->second());
    }
}

void Tviewer_Konfiguration::SetLabelText(const QString& name, std::function<QString()> text) {
    labelTexts_[name] = std::move(text);
}

void Tviewer_Konfiguration::FillLabels(QWidget* page) {
    for (QLabel* label : page->findChildren<QLabel*>()) {
        const auto text = labelTexts_.find(label->objectName());
        if (text != labelTexts_.end())
            label->setText(text->second());
    }
}

void Tviewer_Konfiguration::ReplacePageWidget(int page, QWidget* widget) {
    QWidget* previous = pageStack_->widget(page);
    // Inserting first puts the new widget at the page's index and moves the old one to the next;
    // removing the old one then brings the following pages back to their numbers. The stack does
    // not delete a widget it gives up, hence the delete.
    pageStack_->insertWidget(page, widget);
    pageStack_->removeWidget(previous);
    delete previous;
}

void Tviewer_Konfiguration::ShowFilledValues(int page) {
    if (!PageBuilt(page))
        return;
    TviewerPageControls& controls = *controls_[std::size_t(page)];
    for (int row = 0; row < int(controls.size()); ++row)
        if (controls[std::size_t(row)])
            controls[std::size_t(row)]->Show(form_.Filled({page, row}), form_.Items({page, row}));
}

void Tviewer_Konfiguration::AddWorkingCopy(std::shared_ptr<TviewerSettingsWorkingCopy> copy) {
    workingCopies_.push_back(std::move(copy));
}

void Tviewer_Konfiguration::Fill(const TConfig& config) {
    form_.Fill(config);
    for (const auto& copy : workingCopies_)
        copy->Reset(config);
    // Showing a value can report a change like a user's entry. The flag holds the handlers still
    // until the built pages are filled, so no rule answers to a mixture of old and new values;
    // Filled follows once for the whole.
    rules_.SetFilling(true);
    for (int page = 0; page < int(controls_.size()); ++page) {
        ShowFilledValues(page);
        if (PageBuilt(page)) {
            FillPickers(pageStack_->widget(page));
            FillLabels(pageStack_->widget(page));
        }
    }
    rules_.SetFilling(false);
    rules_.Filled();
}

bool Tviewer_Konfiguration::RunModal() {
    okPressed = false;
    if (!PageConfig->currentItem() && !form_.pages().empty())
        ShowPage(0);
    rules_.Shown();
    // The page last shown once more, as the tree now stands (a group's page lists what it
    // shows); the first page where the settings now hide it.
    if (const QTreeWidgetItem* shown = PageConfig->currentItem())
        ShowPage(ShownInTree(shown) ? pageStack_->currentIndex() : 0);
    exec();
    return okPressed;
}

void Tviewer_Konfiguration::CopyBack(TConfig& config) {
    form_.CopyBack(config, *this);
    for (const auto& copy : workingCopies_)
        copy->Commit(config);
}

// Nothing is returned for an unbuilt page, where the user cannot have entered anything; a reader
// falls back on the filled value, as the rules do. On a built page the row must have a control.
std::optional<QVariant> Tviewer_Konfiguration::Value(TviewerSettingPlace place) const {
    if (!PageBuilt(place.page))
        return std::nullopt;
    return (*controls_[std::size_t(place.page)])[std::size_t(place.row)]->Value();
}

void Tviewer_Konfiguration::ConfirmClicked() {
    const std::vector<TviewerSettingRefusal> refusals = form_.Refusals(*this);
    if (!refusals.empty()) {
        // One refusal at a time: with several, the next shows up when "OK" is pressed again.
        ShowRefusal(refusals.front());
        return;
    }
    okPressed = true;
    accept();
}

void Tviewer_Konfiguration::ShowRefusal(const TviewerSettingRefusal& refusal) {
    // Builds the page if need be, so that the control below exists. The focus is set before the
    // message opens, so the user is back in the refused field once it closes.
    ShowPage(refusal.place.page);
    QWidget* control =
        (*controls_[std::size_t(refusal.place.page)])[std::size_t(refusal.place.row)]->Widget();
    control->setFocus();
    DialogService().MessageDlg(refusal.message, TMsgDlgType::mtError, TMsgDlgBtn::mbOK,
                               TMsgDlgBtn::mbOK);
}
