#pragma once
// The columns of a list window: translated captions and widths in pixels.

#include <initializer_list>

class QTreeWidget;

struct TviewerListColumn {
    const char* caption; // a message id, marked with TranslateLater
    int width;
};

void SetListColumns(QTreeWidget& list, std::initializer_list<TviewerListColumn> columns);
