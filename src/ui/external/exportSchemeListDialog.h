#pragma once
// "Export-Vorlagen verwalten...": the list of export schemes, where schemes are made, edited,
// given new names and deleted. Every change is saved to the scheme file at once.

class QWidget;
class TviewerExportSchemeList;

// Shows the list modally.
void EditExportSchemeList(TviewerExportSchemeList& schemes, QWidget* parent);
