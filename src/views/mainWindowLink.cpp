/*
 * Keeps display state that charts share for the whole program: whether painting is on, which
 * calendar head is used, how purchases are shown and which main window link is bound. The state
 * lives in plain variables of this file without locking and is reached through the functions
 * below. The scale calculations and the highlight menu do not depend on it.
 */
#include "views/mainWindowLink.h"

#include "foundation/helpFunctions.h"
#include "foundation/text/translate.h"
#include "views/chart/chartStyle.h"

#include <algorithm>
#include <optional>

namespace {
bool paintingEnabled = true;
std::optional<bool> switchedToShiftBasedHead; // none: as the settings say
bool purchasesAsBuffer = false;

TviewerMainWindowLink& DefaultLink() {
    static TviewerMainWindowLink link;
    return link;
}
// Not owned; nullptr means that the default link answers.
TviewerMainWindowLink* boundLink = nullptr;
} // namespace

// If ZoomLevelDays gives 8, a width of 1024 yields (1024 - 224) / 8 = 100.
double ChartScaleForWidth(int formWidth, int zoomLevel, double calendarPart) {
    // A frame narrower than its title column still gets a positive scale: at zero or below,
    // time to pixel and back would divide by zero.
    return std::max(formWidth - 224, 1) / ZoomLevelDays(zoomLevel, calendarPart);
}

double AnalyseChartScale(int analyseColumnWidth, int analyseColumnSpace) {
    // Dividing by 7.0 keeps the fraction: 60 + 12 gives about 10.29, not 10.
    return (analyseColumnWidth + analyseColumnSpace) / 7.0;
}

bool chartPaintingEnabled() {
    return paintingEnabled;
}

// Remembers the state found before switching painting off, which lets suspensions nest: an inner
// one finds false and restores false, and only the outermost brings back true. They must therefore
// end in the reverse order of their creation.
TChartPaintingSuspended::TChartPaintingSuspended() : previous_(paintingEnabled) {
    paintingEnabled = false;
}

TChartPaintingSuspended::~TChartPaintingSuspended() {
    paintingEnabled = previous_;
}

bool ShiftBasedCalendarHead(const TviewerChartStyle& style) {
    // Until the first switch the setting is read anew at each call, so a change of calendarMode
    // shows at once.
    return switchedToShiftBasedHead.value_or(style->calendarMode ==
                                             TviewerCalendarMode::vcmShiftBased);
}

void SwitchCalendarHead(const TviewerChartStyle& style) {
    // Stores the opposite of what is in effect now; from then on the stored choice overrides
    // calendarMode.
    switchedToShiftBasedHead = !ShiftBasedCalendarHead(style);
}

bool PurchasesShownAsBuffer() {
    return purchasesAsBuffer;
}

void ShowPurchasesAsBuffer(bool asBuffer) {
    // Only stores the choice; it triggers no repaint.
    purchasesAsBuffer = asBuffer;
}

// The list is built at the first call and lives until the program ends, so the reference may be
// kept. An entry's number is not its position: the numbers skip 3 and 4, so entry 5 stands at
// index 3.
const std::vector<THighlightMenuEntry>& HighlightMenuEntries() {
    // The captions are message ids: their spelling, typos included, stays as it is.
    static const std::vector<THighlightMenuEntry> entries{
        {0, TranslateLater("keine Hervorhebungen")},
        {1, TranslateLater("BA/FV unterschiedlich färben")},
        {2, TranslateLater("Zuletzt angeklickten Arbeitsgang weiterhin markieren")},
        {5, TranslateLater("Fixierungen hervorheben")},
        {6, TranslateLater("Nicht-simulierte Arbeitsgänge hervorheben")},
        {7, TranslateLater("Angefangene Arbeitsgänge hervorheben")},
        {8, TranslateLater("Arbeitsgänge mit Paket / Rüstgruppe hervorheben")},
        {9,
         TranslateLater("Arbeitsgänge, die in Simulation in \"Frozen Zone\" waren, hervorheben")},
        {10, TranslateLater("Arbeitsgänge mit Haltepunkt")},
        {11, TranslateLater("Arbeitsgänge mit Ressourcen-Reihenfolge")},
        {12, TranslateLater("Liefertermin der Primäraufträge wird erreicht")},
        {13, TranslateLater("Arbeitsgänge auf kritischem Pfad nach Rückwärtsterminierung")},
        {14, TranslateLater("Auftragsstatus der Arbeitsgänge")},
        {15, TranslateLater("Alle AG, die ursprünglich dauergetaktet sind, hervorheben")},
        {16, TranslateLater(
                 "AG, die zu lang waren, um komplett in aktiver Zeit abgeschlossen zu werden")},
        {17,
         TranslateLater(
             "AGs, die zu einem Auftrag mit alternativer Fertigungsliste gehören, hervorheben")},
        {18, TranslateLater("Weiche Fixierungen hervorheben")},
        {19, TranslateLater("AG, deren Fretigungsmittel überlastet ist, hervorheben")},
        {20, TranslateLater("Mannlose Schicht hervorheben")},
        {21, TranslateLater("Materialverfügbarkeit ab Lager hervorheben")},
    };
    return entries;
}

// There is a link to call even before one is bound; the default one is created at first use.
TviewerMainWindowLink& MainWindowLink() {
    return boundLink ? *boundLink : DefaultLink();
}

// Returns the link bound before, so that a temporary binding can be undone by passing it back;
// nullptr restores the default. A bound link must stay alive until it is replaced.
TviewerMainWindowLink* BindMainWindowLink(TviewerMainWindowLink* link) {
    TviewerMainWindowLink* previous = boundLink;
    boundLink = link;
    return previous;
}
