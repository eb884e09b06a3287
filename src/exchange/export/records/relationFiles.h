#pragma once
// The relation files: the links between orders, customer-order lines and purchases that the
// order chaining from stock computed, written as "#"-separated records in the 8-bit code page
// for the ERP and for a later import. Each raises EFileError when its file cannot be written.

#include <QString>

class TviewerData;

// Upper order, lower order, optional upper operation and covered quantity per covered
// requirement.
void ExportAUFTRBEZ(const TviewerData& data, const QString& fileName);
// Customer-order line, supplying production order, line quantity and the order's open quantity.
void ExportKDAUFTRBEZ(const TviewerData& data, const QString& fileName);
// Production order and each purchase below it.
void ExportBestellBez(const TviewerData& data, const QString& fileName);
