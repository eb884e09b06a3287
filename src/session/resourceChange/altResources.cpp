/*
 * Turns an operation's alternative resource combinations into table texts and copies the times of
 * a chosen one to the operation. The column lists and the row builders depend on each other by
 * position: a cell's place in a row decides its caption. Nothing is kept between calls, so the
 * rows have to be built again after the operation's resources change.
 */
#include "session/resourceChange/altResources.h"

#include "data/operation/dataOperation.h"
#include "data/resource/dataResource.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"

#include <algorithm>

namespace {

// Number and name of the resource at the position, empty texts without one.
QStringList NumberAndName(const QList<TviewerDataRessource*>& resources, qsizetype position) {
    // Gives two cells in either case, so that a combination with a single resource still fills
    // both cells of the second one and later texts stay under their captions.
    if (position >= resources.size())
        return {QString(), QString()};
    return {resources[position]->Nummer, resources[position]->name};
}

} // namespace

// Ten columns, in the order in which AltResRows appends its ten texts; a change here needs the
// same change there.
QList<TviewerResourceListColumn> AltResColumns() {
    return {{TranslateLater("lfd. Nr."), 0, false},
            {TranslateLater("1. Ress. Nr."), 75, false},
            {TranslateLater("1. Ress. Name"), 120, false},
            {TranslateLater("2. Ress. Nr."), 75, false},
            {TranslateLater("2. Ress. Name"), 120, false},
            {TranslateLater("weitere Ress.?"), 90, false},
            {TranslateLater("Rüstzeit (Min)"), 90, true},
            {TranslateLater("Bearbeitungszeit (Min)"), 130, true},
            {TranslateLater("Prio."), 0, true},
            {TranslateLater("nur manuell"), 68, false}};
}

QList<TviewerResourceListColumn> AltResResourceColumns() {
    return {{TranslateLater("lfd. Nr."), 0, false},
            {TranslateLater("Ress.-Nr."), 150, false},
            {TranslateLater("Ress.-Name"), 400, false}};
}

bool IsCurrentCombination(const QList<TviewerDataRessource*>& combination,
                          const QList<TviewerDataRessource*>& present) {
    // The size test is needed: without it {A} would match the combination {A, B}, as A is
    // contained in it. {B, A} matches {A, B}.
    return combination.size() == present.size() &&
           std::all_of(present.begin(), present.end(),
                       [&combination](TviewerDataRessource* r) { return combination.contains(r); });
}

QList<TviewerAltResRow> AltResRows(const TviewerDataAltResList& alternatives,
                                   const QList<TviewerDataRessource*>& present) {
    QList<TviewerAltResRow> rows;
    int number = 0;
    for (const TviewerDataAltRes* alternative : alternatives) {
        const QList<TviewerDataRessource*>& resources = alternative->Resources;
        QStringList texts{QString::number(++number)};
        // The first two resources have their own cells, so "weitere Ress.?" is yes from the third
        // on. Times are kept in days and shown in minutes: 0.0625 * 1440 gives 90 with two
        // decimals.
        texts << NumberAndName(resources, 0) << NumberAndName(resources, 1)
              << YesNoText(resources.size() >= 3)
              << FixedText(alternative->t_r * 1440, 2, DisplayFormatSettings())
              << FixedText(alternative->t_e * 1440, 2, DisplayFormatSettings())
              << FixedText(alternative->prioDiff, 2, DisplayFormatSettings())
              << YesNoText(alternative->manualOnly);
        rows.append({alternative, texts, IsCurrentCombination(resources, present)});
    }
    return rows;
}

QList<QStringList> CombinationResourceRows(const TviewerDataAltRes& alternative) {
    QList<QStringList> rows;
    for (const TviewerDataRessource* resource : alternative.Resources)
        rows.append({QString::number(rows.size() + 1), resource->Nummer, resource->name});
    return rows;
}

void TakeAlternativeTimes(TviewerDataAG& operation, const TviewerDataAltRes& alternative) {
    alternative.SetAltTimesToAG(operation, true);
    // Has to follow SetAltTimesToAG, because it copies the setup time that call left in the
    // operation.
    operation.t_r_original = operation.t_r;
}
