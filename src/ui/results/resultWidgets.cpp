/*
 * Builds the plain lists and choice groups that pages put into their layouts. Lists are created
 * once with their captions and then refilled as a whole from rows of text, whose cells must follow
 * the caption order.
 */
#include "ui/results/resultWidgets.h"

#include "foundation/text/translate.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

QTreeWidget* NewReportList(const QString& objectName, const QStringList& captions) {
    // Created without a parent, so the caller must place it in a layout or delete it.
    auto* list = new QTreeWidget;
    list->setObjectName(objectName);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    QStringList translated;
    for (const QString& caption : captions)
        translated << Translate(caption);
    list->setHeaderLabels(translated);
    return list;
}

void FillReportList(QTreeWidget& list, const QList<QStringList>& rows) {
    // Deletes the old items, so pointers to them must not be kept across a refill.
    list.clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const QStringList& row : rows)
        items.append(new QTreeWidgetItem(row));
    list.addTopLevelItems(items);
}

// The radio buttons exclude each other because both end up as children of the group box. Returning
// the second is enough: when it is unchecked, the first is chosen.
QRadioButton* AddChoiceGroup(QBoxLayout& layout, const char* caption, const char* first,
                             const char* second, QWidget* besideSecond) {
    auto* group = new QGroupBox(Translate(QString::fromUtf8(caption)));
    auto* groupLayout = new QVBoxLayout(group);
    auto* firstRadio = new QRadioButton(Translate(QString::fromUtf8(first)));
    firstRadio->setChecked(true);
    groupLayout->addWidget(firstRadio);
    auto* secondRadio = new QRadioButton(Translate(QString::fromUtf8(second)));
    auto* secondLine = new QHBoxLayout;
    secondLine->addWidget(secondRadio);
    if (besideSecond)
        secondLine->addWidget(besideSecond);
    groupLayout->addLayout(secondLine);
    layout.addWidget(group);
    return secondRadio;
}
