#include "views/mainWindowLink.h"

#include "foundation/helpFunctions.h"

namespace {
bool paintingEnabled = true;

TviewerMainWindowLink& DefaultLink() {
    static TviewerMainWindowLink link;
    return link;
}
TviewerMainWindowLink* boundLink = nullptr;
} // namespace

double ChartScaleForWidth(int formWidth, int zoomLevel, double calendarPart) {
    return (formWidth - 224) / ZoomLevelDays(zoomLevel, calendarPart);
}

double AnalyseChartScale(int analyseColumnWidth, int analyseColumnSpace) {
    return (analyseColumnWidth + analyseColumnSpace) / 7.0;
}

bool chartPaintingEnabled() {
    return paintingEnabled;
}

TChartPaintingSuspended::TChartPaintingSuspended() : previous_(paintingEnabled) {
    paintingEnabled = false;
}

TChartPaintingSuspended::~TChartPaintingSuspended() {
    paintingEnabled = previous_;
}

const std::vector<THighlightMenuEntry>& HighlightMenuEntries() {
    // The captions are message ids: their spelling, typos included, must stay as it is.
    static const std::vector<THighlightMenuEntry> entries{
        {0, "keine Hervorhebungen"},
        {1, "BA/FV unterschiedlich färben"},
        {2, "Zuletzt angeklickten Arbeitsgang weiterhin markieren"},
        {5, "Fixierungen hervorheben"},
        {6, "Nicht-simulierte Arbeitsgänge hervorheben"},
        {7, "Angefangene Arbeitsgänge hervorheben"},
        {8, "Arbeitsgänge mit Paket / Rüstgruppe hervorheben"},
        {9, "Arbeitsgänge, die in Simulation in \"Frozen Zone\" waren, hervorheben"},
        {10, "Arbeitsgänge mit Haltepunkt"},
        {11, "Arbeitsgänge mit Ressourcen-Reihenfolge"},
        {12, "Liefertermin der Primäraufträge wird erreicht"},
        {13, "Arbeitsgänge auf kritischem Pfad nach Rückwärtsterminierung"},
        {14, "Auftragsstatus der Arbeitsgänge"},
        {15, "Alle AG, die ursprünglich dauergetaktet sind, hervorheben"},
        {16, "AG, die zu lang waren, um komplett in aktiver Zeit abgeschlossen zu werden"},
        {17, "AGs, die zu einem Auftrag mit alternativer Fertigungsliste gehören, hervorheben"},
        {18, "Weiche Fixierungen hervorheben"},
        {19, "AG, deren Fretigungsmittel überlastet ist, hervorheben"},
        {20, "Mannlose Schicht hervorheben"},
        {21, "Materialverfügbarkeit ab Lager hervorheben"},
    };
    return entries;
}

TviewerMainWindowLink& MainWindowLink() {
    return boundLink ? *boundLink : DefaultLink();
}

TviewerMainWindowLink* BindMainWindowLink(TviewerMainWindowLink* link) {
    TviewerMainWindowLink* previous = boundLink;
    boundLink = link;
    return previous;
}
