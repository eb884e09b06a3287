/*
 * Turns a list of column texts into editable lines and back. The control's Show picks an editor by
 * the kind of the place, and that editor parses the texts into elements and fills its lines from
 * them. Reading goes the other way: the lines give elements, which are written into a fresh list
 * and turned into texts. The control compares these texts with a snapshot taken right after
 * filling, to tell an edited list from an untouched one.
 */
#include "settings/columnListEditor.h"

#include "foundation/dialogService.h"
#include "foundation/print/printMBLconfig.h"
#include "foundation/properties/columnSpec.h"
#include "widgets/print/printColumnRows.h"
#include "widgets/propertyLines/exportLines.h"
#include "widgets/propertyLines/simLines.h"
#include "widgets/propertyLines/titleLines.h"

#include <QFrame>
#include <QPointer>
#include <QVBoxLayout>

// An editor of one kind of list: it shows the elements of their texts and gives the texts of
// the elements its lines hold.
class TviewerColumnListEditorControl::TEditor {
public:
    virtual ~TEditor() = default;
    virtual void Show(const QStringList& texts) = 0;
    virtual QStringList Texts() const = 0;
};

namespace {

// The line editors of column specifications, over a list of the place's class.
template <class Editor, class Element, auto readColumns>
class TEditorOf final : public TviewerColumnListEditorControl::TEditor {
public:
    TEditorOf(QWidget* host, const TviewerSettingControlContext& context,
              const TviewerColumnListPlace& place)
        : editor_(host, context.lineSpacing, context.propertyModels), place_(place) {
        // Only the export editors have these two switches, so the branch must be discarded at
        // compile time for the others. They are set here, before Show adds any lines.
        if constexpr (std::is_base_of_v<Tviewer_konfig_Export, Editor>) {
            editor_.useHeadline = place.useHeadline;
            editor_.useWidth = place.useWidth;
        }
    }

    void Show(const QStringList& texts) override {
        const std::unique_ptr<TviewerColumnSpecList> list = place_.newList();
        AssignElementTexts(*list, texts);
        // The cast is unchecked: the list the place creates must really be a TviewerColumnList of
        // this Element, so the kind of a place and its newList have to agree.
        const auto& elements = static_cast<const TviewerColumnList<Element>&>(*list);
        std::vector<const typename Editor::Content*> contents;
        for (int i = 0; i < elements.Count(); ++i)
            contents.push_back(&elements.Items(i));
        // The pointers lead into the local list and are valid only until Show returns.
        editor_.AddLines(contents);
    }

    QStringList Texts() const override {
        const std::unique_ptr<TviewerColumnSpecList> list = place_.newList();
        auto& elements = static_cast<TviewerColumnList<Element>&>(*list);
        // The reader returns its columns by value, so they can be moved into the list from that
        // temporary container.
        for (auto& column : readColumns(editor_, place_))
            elements.Add(std::move(column));
        return ElementTexts(*list);
    }

private:
    Editor editor_;
    // Held by reference, so the place must outlive the editor.
    const TviewerColumnListPlace& place_;
};

// The columns of a print layout, in the rows of the print-profile editor. Only the columns are
// edited here; the layout's other fields have rows of their own on the pages.
class TPrintColumnsEditor final : public TviewerColumnListEditorControl::TEditor {
public:
    explicit TPrintColumnsEditor(QWidget* host) : host_(host) {}
    // The rows are also a child of the host. If Qt has already destroyed them with it, the
    // QPointer is null and the delete does nothing. Otherwise they go here, before the working
    // copy they were given is destroyed.
    ~TPrintColumnsEditor() override { delete rows_; }

    void Show(const QStringList& texts) override {
        TviewerPrintMBL layout;
        AssignElementTexts(layout, texts);
        // The working copy must exist before the rows, which are built on it.
        working_.emplace(layout);
        rows_ = new Tviewer_konfig_PrintMBL(
            *working_, [](const TFontSpec& font) { return DialogService().ChooseFont(font); },
            host_);
        // The host outlives its editors, so a layout made for an earlier editor is still there and
        // is used again.
        if (!host_->layout())
            new QVBoxLayout(host_);
        host_->layout()->setContentsMargins(0, 0, 0, 0);
        host_->layout()->addWidget(rows_);
    }

    QStringList Texts() const override {
        TviewerPrintMBL layout;
        // The texts come from the working copy, not from the rows themselves, and working_ is
        // empty until Show has run.
        working_->ApplyTo(layout);
        return ElementTexts(layout);
    }

private:
    QWidget* host_;
    std::optional<TviewerPrintProfileEdit> working_;
    QPointer<Tviewer_konfig_PrintMBL> rows_;
};

// Takes the place without using it, so that all readers can be called in the same way by
// TEditorOf.
template <class Editor> auto TitlesOf(const Editor& editor, const TviewerColumnListPlace&) {
    return editor.CreateTitles();
}

auto SimColumnsOf(const Tviewer_konfig_SimLineList& editor, const TviewerColumnListPlace&) {
    return editor.CreateSimColumns();
}

auto ExportColumnsOf(const Tviewer_konfig_Export& editor, const TviewerColumnListPlace& place) {
    return editor.CreateExportCols(place.embedInfo);
}

std::unique_ptr<TviewerColumnListEditorControl::TEditor>
NewEditor(const TviewerColumnListPlace& place, QWidget* host,
          const TviewerSettingControlContext& context) {
    switch (place.editor) {
    case TviewerColumnEditorKind::orderTitle:
        return std::make_unique<TEditorOf<Tviewer_konfig_OrderTitleLineList, TOrderTitleConfig,
                                          TitlesOf<Tviewer_konfig_OrderTitleLineList>>>(
            host, context, place);
    case TviewerColumnEditorKind::resourceTitle:
        return std::make_unique<
            TEditorOf<Tviewer_konfig_ResourceTitleLineList, TviewerResourceTitleConfig,
                      TitlesOf<Tviewer_konfig_ResourceTitleLineList>>>(host, context, place);
    case TviewerColumnEditorKind::simulation:
        return std::make_unique<
            TEditorOf<Tviewer_konfig_SimLineList, TviewerSimColumn, SimColumnsOf>>(host, context,
                                                                                   place);
    case TviewerColumnEditorKind::exportAG:
        return std::make_unique<
            TEditorOf<Tviewer_konfig_ExportAG, TviewerExportColFile, ExportColumnsOf>>(
            host, context, place);
    case TviewerColumnEditorKind::exportOrder:
        return std::make_unique<
            TEditorOf<Tviewer_konfig_ExportOrder, TviewerExportColFile, ExportColumnsOf>>(
            host, context, place);
    case TviewerColumnEditorKind::print:
        return std::make_unique<TPrintColumnsEditor>(host);
    }
    return nullptr;
}

} // namespace

TviewerColumnListEditorControl::TviewerColumnListEditorControl(
    const TviewerColumnListPlace& place, const TviewerSettingControlContext& context,
    QWidget* parent)
    : place_(place), context_(context), host_(new QFrame(parent)) {
    host_->setObjectName(place.key.toString());
}

// Defined here because TEditor is incomplete in the header, and the unique_ptr needs the complete
// type to delete it.
TviewerColumnListEditorControl::~TviewerColumnListEditorControl() = default;

QWidget* TviewerColumnListEditorControl::Widget() const {
    return host_;
}

// Parsing and writing back may change the form of a text. If "a" was filled in and the untouched
// lines give "b", the snapshot holds "b" as well, both sides are equal and the original "a" is
// returned.
QVariant TviewerColumnListEditorControl::Value() const {
    const QStringList texts = EditorTexts();
    return texts == shownTexts_ ? filled_ : QVariant(texts);
}

void TviewerColumnListEditorControl::Show(const QVariant& value, const QStringList&) {
    filled_ = value;
    // The old editor is freed first. Assignment alone would build the new one on the host while
    // the old lines were still there.
    editor_.reset();
    editor_ = NewEditor(place_, host_, context_);
    editor_->Show(value.toStringList());
    // Must follow the filling and read by the same path as Value, or an untouched list would count
    // as edited.
    shownTexts_ = EditorTexts();
}

QStringList TviewerColumnListEditorControl::EditorTexts() const {
    // Before the first Show there is no editor. The filled value is still invalid then, both text
    // lists are empty, and Value returns that invalid value.
    return editor_ ? editor_->Texts() : filled_.toStringList();
}
