#include "settings/columnListEditor.h"

#include "foundation/properties/columnSpec.h"
#include "ui/propertyLines/exportLines.h"
#include "ui/propertyLines/simLines.h"
#include "ui/propertyLines/titleLines.h"

#include <QFrame>

// An editor over a settings list of its element class.
class TviewerColumnListEditorControl::TEditor {
public:
    virtual ~TEditor() = default;
    virtual void Show(const TviewerColumnSpecList& list) = 0;
    // Appends the lines' elements to the empty `list`.
    virtual void Read(TviewerColumnSpecList& list) const = 0;
};

namespace {

template <class Editor, class Element, auto readColumns>
class TEditorOf final : public TviewerColumnListEditorControl::TEditor {
public:
    TEditorOf(QWidget* host, const TviewerSettingControlContext& context,
              const TviewerColumnListPlace& place)
        : editor_(host, context.lineSpacing, context.propertyModels), place_(place) {
        if constexpr (std::is_base_of_v<Tviewer_konfig_Export, Editor>) {
            editor_.useHeadline = place.useHeadline;
            editor_.useWidth = place.useWidth;
        }
    }

    void Show(const TviewerColumnSpecList& list) override {
        const auto& elements = static_cast<const TviewerColumnList<Element>&>(list);
        std::vector<const typename Editor::Content*> contents;
        for (int i = 0; i < elements.Count(); ++i)
            contents.push_back(&elements.Items(i));
        editor_.AddLines(contents);
    }

    void Read(TviewerColumnSpecList& list) const override {
        auto& elements = static_cast<TviewerColumnList<Element>&>(list);
        for (auto& column : readColumns(editor_, place_))
            elements.Add(std::move(column));
    }

private:
    Editor editor_;
    const TviewerColumnListPlace& place_;
};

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

TviewerColumnListEditorControl::~TviewerColumnListEditorControl() = default;

QWidget* TviewerColumnListEditorControl::Widget() const {
    return host_;
}

QVariant TviewerColumnListEditorControl::Value() const {
    const QStringList texts = EditorTexts();
    return texts == shownTexts_ ? filled_ : QVariant(texts);
}

void TviewerColumnListEditorControl::Show(const QVariant& value, const QStringList&) {
    filled_ = value;
    editor_.reset();
    editor_ = NewEditor(place_, host_, context_);
    const std::unique_ptr<TviewerColumnSpecList> list = place_.newList();
    for (const QString& text : value.toStringList())
        list->AddFromString(text);
    editor_->Show(*list);
    shownTexts_ = EditorTexts();
}

QStringList TviewerColumnListEditorControl::EditorTexts() const {
    if (!editor_)
        return filled_.toStringList();
    const std::unique_ptr<TviewerColumnSpecList> list = place_.newList();
    editor_->Read(*list);
    QStringList texts;
    for (int i = 0; i < list->Count(); ++i)
        texts << list->WriteToString(i);
    return texts;
}
