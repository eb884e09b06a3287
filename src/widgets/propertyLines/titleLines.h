#pragma once
// Editors of the title lines of the order and resource views: per line the property, its width,
// text colour and alignment; at most 20 lines.

#include "foundation/properties/columnSpec.h"
#include "widgets/propertyLines/propertyLine.h"

class QComboBox;
class QLabel;
class TviewerColorBox;
class TviewerWidthSpin;

class Tviewer_konfig_OrderTitleLine : public TviewerGenericPropertyLine {
public:
    void CreateElems(int YPos, QWidget* setOwner, const TviewerComboProp& prop,
                     TviewerPropertyLineList& ownerList) override;
    void AddElemsToCombo() override;

    // Width, colour and alignment of the element.
    template <class Title> void ShowTitle(const Title& title) {
        ShowFields(title.width, title.color, title.alignment);
    }
    // An element of the line's property, width, colour and alignment.
    template <class Title> std::unique_ptr<Title> CreateTitle() const;
    void SetColorEnabled(bool enabled);

    QLabel* LabelWidth = nullptr;
    TviewerWidthSpin* SpinWidth = nullptr;
    QLabel* LabelColor = nullptr;
    TviewerColorBox* ColorText = nullptr;
    QLabel* LabelAlignment = nullptr;
    QComboBox* ComboAlignment = nullptr;

private:
    void ShowFields(int width, TColor color, TAlignment alignment);
};

class Tviewer_konfig_ResourceTitleLine : public Tviewer_konfig_OrderTitleLine {
public:
    void AddElemsToCombo() override;
};

// The lists of title lines differ in their element class, their line class and the properties
// that draw in a colour of their own (so the line's colour does not apply).
template <class Title, class Line>
class TviewerTitleLineList : public TviewerPropertyLineListOf<Title> {
public:
    static constexpr int maxLines = 20;

    using TviewerPropertyLineListOf<Title>::TviewerPropertyLineListOf;

    void AddLine(int index, const Title* setContent) override;
    void EvaluePropChangeForLine(int index) override;
    // One element per line, in line order.
    std::vector<std::unique_ptr<Title>> CreateTitles() const;

protected:
    int LineTop(int position) const override { return position * this->lineSpacing + 8; }
    virtual bool OwnColor(int propOrd) const = 0;

private:
    Line& TitleLine(int index) const { return static_cast<Line&>(this->Line(index)); }
};

class Tviewer_konfig_OrderTitleLineList
    : public TviewerTitleLineList<TOrderTitleConfig, Tviewer_konfig_OrderTitleLine> {
public:
    using TviewerTitleLineList::TviewerTitleLineList;

protected:
    bool OwnColor(int propOrd) const override;
};

class Tviewer_konfig_ResourceTitleLineList
    : public TviewerTitleLineList<TviewerResourceTitleConfig, Tviewer_konfig_ResourceTitleLine> {
public:
    using TviewerTitleLineList::TviewerTitleLineList;

protected:
    bool OwnColor(int propOrd) const override;
};
