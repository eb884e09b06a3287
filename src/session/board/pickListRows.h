#pragma once
// The pick list of numbered master records ("Element auswählen"): the rows a filter text leaves,
// numbered from 1, the row a preset number selects, and the status texts of NAV record heads.

#include <QList>
#include <QString>
#include <optional>

// One record the list offers: its number (the ERP key), its name and, where the list shows
// them, its status and unit.
struct TviewerPickEntry {
    QString id;
    QString name;
    int status = -1;
    QString unit;
};

struct TviewerPickRow {
    int number = 0; // running number of the shown rows, from 1
    const TviewerPickEntry* entry = nullptr;
};

// The entries whose number contains the filter text (case-sensitive; an empty filter keeps
// all), in list order.
QList<TviewerPickRow> PickListRows(const QList<TviewerPickEntry>& entries, const QString& filter);
// The last row whose number equals the preset; none without a preset or match.
std::optional<int> PresetPickRow(const QList<TviewerPickRow>& rows, const QString& presetID);
// "Neu", "Zertifiziert", "In Entwicklung", "Abgelaufen" for 0 to 3; none for other values.
std::optional<QString> PickStatusText(int status);
