#pragma once
// The printer a print goes to: the planner chooses one in the print dialog; with no printer
// installed the program offers to print into a PDF file instead.

#include <QPrinter>
#include <memory>

class QWidget;

// The chosen printer, set up; nullptr when the planner cancels.
std::unique_ptr<QPrinter> ChoosePrinter(QWidget* parent);
