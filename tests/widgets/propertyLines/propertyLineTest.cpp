// The line framework offscreen, with the smallest editor: lines that offer order properties.
// Adding and deleting keep the lines in place and the buttons right; the lines share one model.

#include "widgets/propertyLines/propertyLine.h"

#include "foundation/properties/propertySettings.h"
#include "support/userPropertyHooks.h"
#include "widgets/propertyLines/propertyModels.h"

#include <QComboBox>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A line supplies no more than its entries: the base calls AddElemsToCombo while building the
// property box, and here it offers orders alone.
class OrderLine : public TviewerGenericPropertyLine {
public:
    void AddElemsToCombo() override { FillComboProperty(offerOrders); }
};

class OrderLines : public TviewerPropertyLineListOf<TviewerComboProp> {
public:
    using TviewerPropertyLineListOf::TviewerPropertyLineListOf;
    // The index names the line after which the new one goes, with -1 for the top. Null content
    // stands for an empty line and becomes a default property.
    void AddLine(int index, const TviewerComboProp* setContent) override {
        MakeRoom(index);
        auto line = std::make_unique<OrderLine>();
        line->CreateElems(LineTop(index + 1), PanelParent,
                          setContent ? *setContent : TviewerComboProp{}, *this);
        // The list takes over the line; the 3 is the number of lines at which the plus buttons go
        // off.
        InsertLine(index, std::move(line), 3);
    }
    // Records which line reported a change, so that a test can check both the index and the number
    // of calls.
    void EvaluePropChangeForLine(int index) override { evaluated.push_back(index); }
    std::vector<int> evaluated;
};

class PropertyLineTest : public ::testing::Test {
protected:
    std::vector<int> Tops() const {
        std::vector<int> tops;
        for (int i = 0; i < lines.Count(); ++i)
            tops.push_back(lines.Line(i).ComboProperty->y());
        return tops;
    }
    // Takes a pointer to the button member, so one helper reads the state of either the plus or
    // the minus buttons in line order.
    std::vector<bool> Enabled(QPushButton* TviewerGenericPropertyLine::*button) const {
        std::vector<bool> enabled;
        for (int i = 0; i < lines.Count(); ++i)
            enabled.push_back((lines.Line(i).*button)->isEnabled());
        return enabled;
    }

    UserPropertyHooks hooks;
    TviewerConfigProperties properties;
    TviewerPropertyModels models{properties};
    QWidget owner;
    // Declared last because it is built from the owner and the models; it is also destroyed first,
    // while both still exist.
    OrderLines lines{&owner, 30, models};
};

TEST_F(PropertyLineTest, AddingAndDeletingKeepLinesInPlaceAndButtonsRight) {
    // No contents still gives one empty line, which is why its minus button is off: the last line
    // cannot be removed.
    lines.AddLines({});
    ASSERT_EQ(lines.Count(), 1);
    EXPECT_EQ(lines.Line(0).ComboProperty->currentIndex(), 0);
    EXPECT_EQ(Enabled(&TviewerGenericPropertyLine::ButtonMinus), std::vector<bool>{false});
    EXPECT_EQ(lines.Line(0).ButtonPlus->x(), TviewerPropertyLineList::defaultPanelWidth - 40);

    // Entry 4 marks this line, so the checks below can follow it as others are added around it.
    lines.Line(0).ComboProperty->setCurrentIndex(4);
    lines.Line(0).ButtonPlus->click(); // a new line below the first
    ASSERT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines.Line(0).ComboProperty->currentIndex(), 4);
    EXPECT_EQ(Tops(), (std::vector<int>{0, 30}));
    EXPECT_EQ(Enabled(&TviewerGenericPropertyLine::ButtonMinus), (std::vector<bool>{true, true}));

    lines.AddLine(-1, nullptr); // at the top: the others move down; the limit of 3 is reached
    EXPECT_EQ(Tops(), (std::vector<int>{0, 30, 60}));
    EXPECT_EQ(lines.Line(1).ComboProperty->currentIndex(), 4);
    EXPECT_EQ(Enabled(&TviewerGenericPropertyLine::ButtonPlus),
              (std::vector<bool>{false, false, false}));

    // The first click removes the line added at the top, the second the marked one, which has
    // moved up to index 0. The remaining line must move up to 0 as well.
    lines.Line(0).ButtonMinus->click();
    lines.Line(0).ButtonMinus->click();
    EXPECT_EQ(Tops(), std::vector<int>{0});
    EXPECT_EQ(Enabled(&TviewerGenericPropertyLine::ButtonPlus), std::vector<bool>{true});
    EXPECT_EQ(Enabled(&TviewerGenericPropertyLine::ButtonMinus), std::vector<bool>{false});
    EXPECT_GE(lines.PanelParent->height(), 30);

    // Earlier changes of selection were recorded too, so the record is emptied to show that one
    // change leads to exactly one call.
    lines.evaluated.clear();
    lines.Line(0).ComboProperty->setCurrentIndex(2);
    EXPECT_EQ(lines.evaluated, std::vector<int>{0});
    lines.ButtonMinusClick(&owner); // a sender of no line does nothing
    EXPECT_EQ(lines.Count(), 1);
}

TEST_F(PropertyLineTest, LinesShareOneModelAndALineForAHiddenPropertyUnhidesIt) {
    const TviewerComboProp autoPrio{int(TviewerExportPropertyOrder::vepOrderAutoPrio),
                                    TviewerPropType::ptOrder};
    const TviewerComboProp orderNr{int(TviewerExportPropertyOrder::vepOrderNr),
                                   TviewerPropType::ptOrder};
    const TviewerComboProp* contents[] = {&orderNr, &orderNr};
    lines.AddLines(contents);
    EXPECT_EQ(lines.Line(0).ComboProperty->model(), lines.Line(1).ComboProperty->model());
    EXPECT_EQ(lines.Line(1).SelectedProp(), orderNr);

    // Showing a hidden property takes it off the list of ignored ones, as the line could not
    // select it otherwise. That changes the offer, so this line gets a new model while the
    // existing lines keep theirs.
    lines.AddLine(1, &autoPrio);
    EXPECT_EQ(lines.Line(2).SelectedProp(), autoPrio);
    EXPECT_FALSE(
        properties.ignorePropOrders.Contains(TviewerExportPropertyOrder::vepOrderAutoPrio));
    EXPECT_NE(lines.Line(2).ComboProperty->model(), lines.Line(0).ComboProperty->model());
    lines.Line(2).ButtonMinus->click();
    // The line that unhid the property is gone, but the setting remains, so a new empty line
    // offers one entry more than the first line with its older model.
    lines.AddLine(1, nullptr); // later lines offer it
    EXPECT_EQ(lines.Line(2).ComboProperty->count(), lines.Line(0).ComboProperty->count() + 1);
}

TEST_F(PropertyLineTest, EntriesAreColouredByCatalogueOnlyWithTheColourSwitch) {
    properties.colorOrders = clRed;
    const auto coloured = models.Model(offerOrders);
    // Without user interface colours in between, the entry carries the order colour from the
    // settings as its foreground.
    EXPECT_EQ(coloured->index(0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    // The switch changes what the entries look like, so the next request must give a new model,
    // this time without a foreground. With the settings unchanged after that, the same model is
    // returned again and not rebuilt.
    properties.useColorCombo = false;
    const auto plain = models.Model(offerOrders);
    EXPECT_FALSE(plain->index(0).data(Qt::ForegroundRole).isValid());
    EXPECT_EQ(models.Model(offerOrders), plain);
}

} // namespace
