/*
 * Turns finished analysis figures into the texts of list rows and puts the all-resources analysis
 * in order. The row builders walk an analysis in its current order and leave it unchanged; the two
 * resource lists end in the same seven load texts. Sorting rearranges the analysis itself, so its
 * rows must be built again afterwards to show the new order. The column numbers used for sorting
 * follow the cell order of the all-resources rows, so the two must change together.
 */
#include "ui/results/resultAnalyses.h"

#include "data/resource/dataResource.h"
#include "foundation/dateTime.h"
#include "foundation/properties/propertyText.h"
#include "foundation/text/formatSettings.h"
#include "sim/analyses/analyse.h"
#include "ui/results/threeWay.h"

#include <QLocale>
#include <array>

namespace {
constexpr double markTolerance = 0.00001;

// The seven load values: busy hours, setup hours and share, available hours and load, total
// hours and load; one decimal each.
QStringList LoadTexts(const TviewerAnalyseResource& entry) {
    // Times are multiplied from days to hours, so a BusyTime of 0.5 reads as 12 hours; percentages
    // pass through unscaled. The order must match columns 4 to 10 in ColumnValue.
    const std::array values{entry.BusyTime * HoursPerDay,
                            entry.SetupTime * HoursPerDay,
                            entry.SetupPercent,
                            entry.AvailTime * HoursPerDay,
                            entry.loadAvail,
                            entry.TotalTime * HoursPerDay,
                            entry.loadTotal};
    QStringList texts;
    for (double value : values)
        texts << FixedText(value, 1, DisplayFormatSettings());
    return texts;
}

QString DateText(double value) {
    return PropertyTimeText(TviewerExportTimeMode::vetmDateOnly, value, DisplayFormatSettings());
}

int CompareTextsIgnoringCase(const QString& a, const QString& b) {
    return ThreeWay(QString::compare(a, b, Qt::CaseInsensitive), 0);
}

// A text of the entry's resource; empty without one.
template <class Field>
const QString& ResourceText(const TviewerAnalyseResource& entry, Field field) {
    // Static because a reference is returned: a local string would be gone before the caller reads
    // it.
    static const QString none;
    return entry.origResource ? entry.origResource->*field : none;
}

const QString& Key(const TviewerAnalyseResource& entry) {
    return ResourceText(entry, &TviewerDataRessource::originalID);
}

// The value of one of the numeric columns 3 to 10.
double ColumnValue(const TviewerAnalyseResource& entry, int column) {
    switch (column) {
    case 3:
        // An entry without a resource counts as 0 here, as its name and key count as empty text.
        return entry.origResource ? entry.origResource->Anzahl : 0;
    case 4:
        return entry.BusyTime;
    case 5:
        return entry.SetupTime;
    case 6:
        return entry.SetupPercent;
    case 7:
        return entry.AvailTime;
    case 8:
        return entry.loadAvail;
    case 9:
        return entry.TotalTime;
    // Stands for column 10. Columns 1 and 2 are compared as texts before this is reached, and
    // SortAllResourcesAnalysis turns away numbers outside 1 to 10.
    default:
        return entry.loadTotal;
    }
}

int CompareByColumn(const TviewerAnalyseResource& a, const TviewerAnalyseResource& b, int column) {
    if (column == 1)
        return CompareTextsIgnoringCase(ResourceText(a, &TviewerDataRessource::name),
                                        ResourceText(b, &TviewerDataRessource::name));
    if (column == 2)
        return CompareTextsIgnoringCase(Key(a), Key(b));
    // Compares the unrounded values, so two rows that show the same decimal can still be ordered
    // by a smaller difference. Times stay in days, which sorts the same as the displayed hours.
    return ThreeWay(ColumnValue(a, column), ColumnValue(b, column));
}
} // namespace

QString GroupedNumberText(double value, int decimals) {
    QLocale grouped(QLocale::C);
    // The C locale leaves out group separators by default; resetting the options brings them back,
    // so 1234.5 with two decimals gives "1,234.50".
    grouped.setNumberOptions(QLocale::DefaultNumberOptions);
    QString text = grouped.toString(value, 'f', decimals);
    // C groups with "," and separates decimals with "."; the planner reads German numbers.
    const TFormatSettings& settings = DisplayFormatSettings();
    // Each character is exchanged once in a single pass. Two replacements over the whole text
    // would collide: "1,234.50" would become "1.234.50" and then "1,234,50".
    for (QChar& c : text) {
        if (c == u',')
            c = settings.ThousandSeparator;
        else if (c == u'.')
            c = settings.DecimalSeparator;
    }
    return text;
}

bool TviewerLoadMarks::Highlights(double load) const {
    // With marks 100 and 50, a load of 100.000005 stays plain, while 100.1 and 49.9 are
    // highlighted.
    return load > upper + markTolerance || load < lower - markTolerance;
}

QStringList OrderKeyFigureTexts(const TviewerAnalyseOrders& figures) {
    // The fourth count is what remains: 10 orders with 2 early and 3 late leave 5 in time.
    QStringList texts{QString::number(figures.countTotal), QString::number(figures.countEarly),
                      QString::number(figures.countLate),
                      QString::number(figures.countTotal - figures.countEarly - figures.countLate)};
    for (double value : {figures.avgDifference, figures.minDifference, figures.maxDifference,
                         figures.avgDelay, figures.avgDelayTotal, figures.avgLeadTime,
                         figures.avgEarly, figures.avgEarlyTotal, figures.avgWaitTime})
        texts << FixedText(value, 1, DisplayFormatSettings());
    texts << FixedText(figures.sumCosts, 2, DisplayFormatSettings());
    return texts;
}

QList<QStringList> OrderMonthRows(const TviewerAnalyseOrderList& months) {
    QList<QStringList> rows;
    // The size is read before the row is appended, so the first row gets number 0.
    for (const TviewerAnalyseOrders* month : months)
        rows.append(QStringList{
            QString::number(rows.size()),
            PropertyTimeText(TviewerExportTimeMode::vetmMonthAndYear, month->from),
            QString::number(month->countTotal), QString::number(month->countLate),
            GroupedNumberText(month->avgDifference, 1), GroupedNumberText(month->sumCosts, 2),
            GroupedNumberText(month->cumCosts, 2)});
    return rows;
}

QList<QStringList> ResourceTimeViewRows(const TviewerAnalyseResourceList& periods) {
    QList<QStringList> rows;
    for (const TviewerAnalyseResource* period : periods)
        rows.append(QStringList{QString::number(rows.size()), DateText(period->from),
                                DateText(period->till)} +
                    LoadTexts(*period));
    return rows;
}

QList<TviewerAllResourcesRow> AllResourcesRows(const TviewerAnalyseResourceList& resources) {
    QList<TviewerAllResourcesRow> rows;
    int position = 0;
    for (const TviewerAnalyseResource* entry : resources) {
        // Counted before the filter, so skipped entries leave gaps: if the second of three is
        // skipped, the captions are 1 and 3.
        ++position;
        const TviewerDataRessource* resource = entry->origResource;
        if (!resource || resource->DisplayLine <= 0)
            continue;
        // The row points to the entry instead of copying it, so it can be used only while that
        // entry exists.
        rows.append({QStringList{QString::number(position), resource->name, resource->originalID,
                                 QString::number(resource->Anzahl)} +
                         LoadTexts(*entry),
                     entry});
    }
    return rows;
}

void SortAllResourcesAnalysis(TviewerAnalyseResourceList& resources, int column) {
    if (column < 1 || column > 10)
        return;
    resources.Sort([column](const TviewerAnalyseResource* a, const TviewerAnalyseResource* b) {
        const int byColumn = CompareByColumn(*a, *b, column);
        // The key decides ties: of two resources at load 80 with keys "M2" and "m1", "m1" comes
        // first.
        return byColumn != 0 ? byColumn : CompareTextsIgnoringCase(Key(*a), Key(*b));
    });
}
