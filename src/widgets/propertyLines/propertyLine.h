#pragma once
// Editors of a list of properties as a column of lines. Each line starts with a property
// selection list and ends with a "+" button (a new line below) and a "-" button (delete this
// line); the kind of editor puts its own controls between them. The lines lie at fixed pixel
// positions on a panel that fills its owner and grows and shrinks with the lines.
//
// Calling order of every owner: create the list on its owner with a line spacing, add one line
// per element (AddLines), let the planner work, read the lines back in order, free the list.

#include "foundation/properties/propertyEntries.h"

#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QComboBox;
class QPushButton;
class QWidget;
class TviewerPropertyEntryModel;
class TviewerPropertyLineList;
class TviewerPropertyModels;

class TviewerGenericPropertyLine {
public:
    TviewerGenericPropertyLine() = default;
    virtual ~TviewerGenericPropertyLine();
    TviewerGenericPropertyLine(const TviewerGenericPropertyLine&) = delete;
    TviewerGenericPropertyLine& operator=(const TviewerGenericPropertyLine&) = delete;

    // Creates the selection list (left 8, `PropertyComboWidth` wide, wider where an entry needs
    // it) and the two buttons at `YPos` on `setOwner` and selects the entry of `prop` (the first
    // one for an ordinal below 0). Descendants call this first and then add their own controls.
    virtual void CreateElems(int YPos, QWidget* setOwner, const TviewerComboProp& prop,
                             TviewerPropertyLineList& ownerList);
    // Fills the selection list; the editors of columns through FillComboProperty.
    virtual void AddElemsToCombo() = 0;

    // Deletes every control of the line.
    void FreeElems();
    // The position of the entry for the property, -1 when there is none, 0 for an ordinal
    // below 0. A hidden property is unhidden first (in memory only) and the list refilled.
    int GetComboIndex(const TviewerComboProp& prop);
    // Moves every control to the new top; labels sit 3 pixels lower, check boxes 2.
    void ReSetYPos(int newYPos);

    // The property of the selected entry; none when the list is empty.
    std::optional<TviewerComboProp> SelectedProp() const;

    // The right edge of the line's rightmost control.
    int Right() const;
    // Widens the line's `control` to `needed` where it is narrower, and with it its column of
    // the design; the controls right of it move right by the difference, and so do those added
    // later right of it.
    void WidenControl(QWidget* control, int needed);
    // Widens the column of the design from `left` to `right` to `width` where it is narrower,
    // whether the line shows a control there or not, so that the line keeps in step with the
    // lines that do.
    void WidenColumn(int left, int right, int width);
    // Where the "+" button goes: its place of the design, or right after the line's last other
    // control where that reaches further.
    int ButtonsPlace() const;
    // The "+" and "-" buttons with the "+" at `left`.
    void PlaceButtons(int left);

    QComboBox* ComboProperty = nullptr;
    QPushButton* ButtonPlus = nullptr;
    QPushButton* ButtonMinus = nullptr;
    // A control of the line and where the line's design puts it, before any control left of it
    // was widened to show its text.
    struct TPlacedControl {
        QPointer<QWidget> control;
        int left;
        int right;
    };
    // Every control of the line, in creation order.
    std::vector<TPlacedControl> ControlList;
    // Lines of the filter editor: their properties are filter properties.
    bool isFilter = false;

protected:
    // Shows the shared model of the offered catalogues.
    void FillComboProperty(TviewerPropertyOffer offer);
    // Shows entries the line made itself (the filter editor's).
    void ShowEntries(std::shared_ptr<TviewerPropertyEntryModel> model);
    // The designed width of the selection list.
    virtual int PropertyComboWidth() const { return 129; }
    // Where the line's design puts the "+" button; the controls before it end there. Where
    // widened controls reach further, the buttons follow them.
    int ButtonsLeft() const;
    // Places a control of the line at `left` with `width` of the line's design and adds it to
    // ControlList; it moves right by what the controls left of it were widened by.
    void AddControl(QWidget* control, int left, int width);
    // The same for a control whose text must show whole (a label, a list of entries): it takes
    // at least the width its text needs.
    void AddFittedControl(QWidget* control, int left, int width);
    // Removes a control from the line and deletes it; its column keeps its width.
    void RemoveControl(QWidget* control);
    QWidget* owner() const { return owner_; }

private:
    // A column of the design, which ends at `right`, and what it was widened by.
    struct TWidenedColumn {
        int right;
        int growth;
    };

    static int TopOffset(const QWidget* control);
    void PlaceButtons() { PlaceButtons(ButtonsPlace()); }
    // What the columns ending at or before `left` of the design were widened by.
    int ShiftAt(int left) const;
    // What the column beginning at `left` of the design was widened by.
    int GrowthAt(int left) const;
    // The width at which `control` shows its text whole.
    int WidthShowingText(const QWidget& control) const;

    TviewerPropertyLineList* ownerList_ = nullptr;
    QWidget* owner_ = nullptr;
    std::shared_ptr<TviewerPropertyEntryModel> model_;
    int yPos_ = 0;
    std::map<int, TWidenedColumn> widened_; // by the column's left in the design
};

class TviewerPropertyLineList {
public:
    // The panel is made on `setPanelOwner` and fills it; the lines are `setLineSpacing` apart.
    // The selection lists show the shared models of `models`.
    TviewerPropertyLineList(QWidget* setPanelOwner, int setLineSpacing,
                            TviewerPropertyModels& models, int panelWidth = defaultPanelWidth);
    virtual ~TviewerPropertyLineList();
    TviewerPropertyLineList(const TviewerPropertyLineList&) = delete;
    TviewerPropertyLineList& operator=(const TviewerPropertyLineList&) = delete;

    static constexpr int defaultPanelWidth = 640;

    // An empty line after position `index` (-1: at the top), as the "+" button adds it.
    virtual void AddEmptyLine(int index) = 0;
    // Removes the line at `index`, never the only one; the lines below move up, every "+" is
    // enabled, and a single line left cannot be deleted.
    virtual void DeleteLine(int index);
    // Adapts the line to its newly selected property.
    virtual void EvaluePropChangeForLine(int index) = 0;

    // The handlers every line's controls are bound to; a sender of no line does nothing.
    void ButtonPlusClick(const QObject* sender);
    void ButtonMinusClick(const QObject* sender);
    void ComboPropertyChange(const QObject* sender);
    void SetButtonPlusEnabled(bool setStatus);

    int Count() const { return int(lines_.size()); }
    // The panel's width of the lines' design; lines with widened controls make the panel wider.
    int DesignedPanelWidth() const { return panelWidth_; }
    TviewerGenericPropertyLine& Line(int index) const { return *lines_[std::size_t(index)]; }
    TviewerPropertyModels& models() const { return models_; }

    QPointer<QWidget> PanelParent;
    int lineSpacing;
    // Called after the panel took the height of its lines, a line added or deleted.
    std::function<void()> onHeightChanged;

protected:
    // The top of the line at `position`.
    virtual int LineTop(int position) const { return position * lineSpacing; }
    // Lines after `index` move one place down, so that a new line fits at `index` + 1.
    void MakeRoom(int index);
    // Takes the created line to position `index` + 1; only one line cannot be deleted, and at
    // `maxLines` lines (0: no limit) no line can be added.
    void InsertLine(int index, std::unique_ptr<TviewerGenericPropertyLine> line, int maxLines);

private:
    template <class Control>
    int IndexOf(const QObject* sender, Control* TviewerGenericPropertyLine::*control) const;
    // The controls that the design puts at the same place in every line make a column: each
    // takes the width of the widest, so that the columns line up after some were widened.
    void AlignColumns();
    // The panel is as high as its lines and as wide as the widest of them.
    void FitPanel();

    int panelWidth_;
    TviewerPropertyModels& models_;
    std::vector<std::unique_ptr<TviewerGenericPropertyLine>> lines_;
};

// A list whose lines show elements of one class.
template <class ContentClass> class TviewerPropertyLineListOf : public TviewerPropertyLineList {
public:
    using Content = ContentClass;
    using TviewerPropertyLineList::TviewerPropertyLineList;

    // A line after position `index` showing `setContent`, or an empty line for nullptr.
    virtual void AddLine(int index, const Content* setContent) = 0;
    void AddEmptyLine(int index) final { AddLine(index, nullptr); }

    // One line per element, each below the one before; one empty line for none.
    void AddLines(std::span<const Content* const> contents) {
        if (contents.empty())
            AddLine(-1, nullptr);
        for (int i = 0; i < int(contents.size()); ++i)
            AddLine(i - 1, contents[std::size_t(i)]);
    }
};
