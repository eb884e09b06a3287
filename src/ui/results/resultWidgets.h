#pragma once
// Building blocks of the result and analysis pages: flat report lists with translated column
// captions whose rows are plain texts, and a group of two exclusive choices.

#include <QList>
#include <QStringList>

class QBoxLayout;
class QRadioButton;
class QTreeWidget;
class QWidget;

// A list without tree decoration, one column per caption (translated).
QTreeWidget* NewReportList(const QString& objectName, const QStringList& captions);
// Replaces the list's rows.
void FillReportList(QTreeWidget& list, const QList<QStringList>& rows);

// Adds a group box with two exclusive choices (translated), the first checked, and an optional
// widget beside the second; returns the second choice.
QRadioButton* AddChoiceGroup(QBoxLayout& layout, const char* caption, const char* first,
                             const char* second, QWidget* besideSecond = nullptr);
