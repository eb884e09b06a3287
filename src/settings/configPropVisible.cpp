/*
 * Lets the user choose in a modal dialog which properties the lists offer and how property kinds
 * are coloured and grouped. EditConfigProperties drives it: Fill loads the settings into the
 * widgets, the dialog runs, and only after acceptance does CopyBack write them to the settings,
 * which are then saved to their file. The check lists show what is offered while the settings
 * store what is hidden, so two templates invert the state in each direction and rely on an entry's
 * position being the value's ordinal.
 */
#include "settings/configPropVisible.h"

#include "foundation/dialogService.h"
#include "foundation/exceptions.h"
#include "foundation/properties/propertySettings.h"
#include "foundation/text/translate.h"
#include "foundation/widgets/dialogButtons.h"
#include "settings/twoColumnCheckList.h"
#include "widgets/propertyLines/colorBox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// An entry per catalogue value in ordinal order, checked when the value is offered. The
// user-defined value, the last of each catalogue, is always offered and has no entry.
template <class E, std::size_t N>
void ShowOffered(TviewerTwoColumnCheckList& list, const TEnumSet<E, N>& hidden) {
    QStringList captions;
    std::vector<bool> offered;
    // With N = 5 this makes entries for the ordinals 0 to 3 and leaves out 4. No ordinal may be
    // skipped in between, because TakeHidden turns positions straight back into values.
    for (std::size_t ordinal = 0; ordinal + 1 < N; ++ordinal) {
        const E value = static_cast<E>(ordinal);
        captions.append(PropertyCaption(EnumName(value), false));
        offered.push_back(!hidden.Contains(value));
    }
    list.SetEntries(captions, offered);
}

// The entry at a position stands for the value of that ordinal.
template <class E, std::size_t N>
void TakeHidden(const TviewerTwoColumnCheckList& list, TEnumSet<E, N>& hidden) {
    // Starts from an empty set, so values hidden earlier but checked now drop out. With only
    // positions 1 and 3 unchecked, the set holds exactly the ordinals 1 and 3. The last value has
    // no entry and therefore can never get in.
    hidden = {};
    for (int position = 0; position < list.Count(); ++position)
        if (!list.IsChecked(position))
            hidden.Include(static_cast<E>(position));
}

TviewerColorBox* ColorPicker(const char* name, QWidget* parent) {
    auto* box = new TviewerColorBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}

// The caption arrives untranslated and is translated here, which is why callers only mark it with
// TranslateLater.
QCheckBox* CheckBox(const char* name, const char* caption, QWidget* parent) {
    auto* box = new QCheckBox(Translate(caption), parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

// CustomizeWindowHint switches off the default title bar hints, so the window gets only those
// named here. The tab widget is created in the initializer list because the page builders below
// use it as their parent.
Tviewer_configPropVisible::Tviewer_configPropVisible(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      PageControl(new QTabWidget(this)) {
    setObjectName(QStringLiteral("viewer_configPropVisible"));
    setWindowTitle(Translate("Verwaltung der Eigenschaftslisten"));
    setFixedSize(653, 340);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // The tabs appear in the order of these calls.
    PageControl->addTab(BuildGeneralPage(), Translate("Allgemeines"));
    ChecklistOperations =
        AddListPage(TranslateLater("Arbeitsgänge"), QStringLiteral("ChecklistOperations"));
    ChecklistOrders = AddListPage(TranslateLater("Aufträge"), QStringLiteral("ChecklistOrders"));
    ChecklistRes = AddListPage(TranslateLater("Ressourcen"), QStringLiteral("ChecklistRes"));
    ChecklistFilter = AddListPage(TranslateLater("Filter"), QStringLiteral("ChecklistFilter"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl, 1);
    layout->addWidget(OkCancelButtons(*this));
}

Tviewer_configPropVisible::~Tviewer_configPropVisible() = default;

// Creates the widgets that Fill and CopyBack access, so it must run before either. The raw
// pointers need no delete, as each widget has a parent that Qt destroys with the dialog.
QWidget* Tviewer_configPropVisible::BuildGeneralPage() {
    auto* page = new QWidget(PageControl);
    CheckUsePropColorsCombo = CheckBox(
        "CheckUsePropColorsCombo",
        TranslateLater("In Auswahllisten die Eigenschaften nach ihrer Art einfärben"), page);
    CheckUsePropColorsAllInfo = CheckBox(
        "CheckUsePropColorsAllInfo",
        TranslateLater(
            "Bei \"Alle Informationen anzeigen...\" die Eigenschaften nach ihrer Art einfärben"),
        page);
    CheckUseGroupsAllInfos = CheckBox("CheckUseGroupsAllInfos",
                                      TranslateLater("Bei \"Alle Informationen anzeigen...\" die "
                                                     "Eigenschaften nach ihrer Art in Gruppen "
                                                     "einteilen"),
                                      page);

    auto* colors = new QGroupBox(Translate("Farben für die Eigenschafts-Arten"), page);
    ColorOperations = ColorPicker("ColorOperations", colors);
    ColorOrders = ColorPicker("ColorOrders", colors);
    ColorRes = ColorPicker("ColorRes", colors);
    auto* colorRows = new QFormLayout(colors);
    // Keeps the colour boxes at their own width, which follows their contents, instead of
    // stretching them across the group.
    colorRows->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    colorRows->addRow(Translate("Farbe für Eigenschaften von Arbeitsgängen:"), ColorOperations);
    colorRows->addRow(Translate("Farbe für Eigenschaften von Aufträgen:"), ColorOrders);
    colorRows->addRow(Translate("Farbe für Eigenschaften von Ressourcen:"), ColorRes);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(CheckUsePropColorsCombo);
    layout->addWidget(CheckUsePropColorsAllInfo);
    layout->addWidget(colors);
    layout->addWidget(CheckUseGroupsAllInfos);
    layout->addStretch();
    return page;
}

// The check list itself is the tab page, without a widget around it. It gets no entries here; Fill
// sets them.
TviewerTwoColumnCheckList* Tviewer_configPropVisible::AddListPage(const char* caption,
                                                                  const QString& name) {
    auto* list = new TviewerTwoColumnCheckList(PageControl);
    list->setObjectName(name);
    PageControl->addTab(list, Translate(caption));
    return list;
}

// Must stay the mirror image of CopyBack: a setting handled in only one of the two would be shown
// but not kept, or overwritten with a widget's initial state.
void Tviewer_configPropVisible::Fill(const TviewerConfigProperties& properties) {
    CheckUsePropColorsCombo->setChecked(properties.useColorCombo);
    CheckUsePropColorsAllInfo->setChecked(properties.useColorAllInfo);
    CheckUseGroupsAllInfos->setChecked(properties.useGroupsAllInfo);
    ColorOperations->SetColor(properties.colorOperations);
    ColorOrders->SetColor(properties.colorOrders);
    ColorRes->SetColor(properties.colorRes);
    ShowOffered(*ChecklistOperations, properties.ignorePropOperations);
    ShowOffered(*ChecklistOrders, properties.ignorePropOrders);
    ShowOffered(*ChecklistRes, properties.ignorePropRes);
    ShowOffered(*ChecklistFilter, properties.ignorePropFilter);
}

// Writes only the settings that have a widget here; other fields, such as myFilename, keep their
// values.
void Tviewer_configPropVisible::CopyBack(TviewerConfigProperties& properties) const {
    properties.useColorCombo = CheckUsePropColorsCombo->isChecked();
    properties.useColorAllInfo = CheckUsePropColorsAllInfo->isChecked();
    properties.useGroupsAllInfo = CheckUseGroupsAllInfos->isChecked();
    properties.colorOperations = ColorOperations->Color();
    properties.colorOrders = ColorOrders->Color();
    properties.colorRes = ColorRes->Color();
    TakeHidden(*ChecklistOperations, properties.ignorePropOperations);
    TakeHidden(*ChecklistOrders, properties.ignorePropOrders);
    TakeHidden(*ChecklistRes, properties.ignorePropRes);
    TakeHidden(*ChecklistFilter, properties.ignorePropFilter);
}

// Returns whether the dialog was accepted, not whether saving worked. After a failed save the user
// sees the message, the changed settings stay in memory and the result is still true.
bool EditConfigProperties(TviewerConfigProperties& properties, QWidget* parent) {
    Tviewer_configPropVisible dialog(parent);
    dialog.Fill(properties);
    // Until this point only the widgets have changed, so leaving here needs no undo of the
    // settings.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.CopyBack(properties);
    try {
        properties.SaveToFile(properties.myFilename);
    } catch (const EViewerError& error) {
        ShowErrorMessage(error.Message());
    }
    return true;
}
