#include "data/resource/dataTimeValues.h"

#include "data/base/dataHalvingBounds.h"
#include "data/base/dataSort.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "foundation/clock.h"
#include "foundation/dialogService.h"
#include "foundation/helpFunctions.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"

#include <algorithm>
#include <cmath>

namespace {

// Decimals offered for volumes and efficiencies in the dialog: as many as the number carries,
// so that confirming an unchanged entry stores the same value.
constexpr int FullDecimals = 15;

// Capacity gaps up to about an hour are closed; shorter neighbours of equal count are joined.
constexpr double SmallCapaGap = 0.0417;
constexpr double HalfDay = 0.5;
// The span of the capacity record after the last one.
constexpr double BorderCapaDays = 10000;

// Negative when the instant lies before the record, positive when at or after its stop.
int CompareWithSpan(TDateTime instant, const TviewerDataTimeValue& record) {
    if (BeforeMillisecond(instant, record.start))
        return -1;
    return BeforeMillisecond(instant, record.stop) ? 0 : 1;
}

// A number typed in the user's format; empty when the text is none.
std::optional<double> UserNumber(const QString& text) {
    const QChar separator = FormatSettings().DecimalSeparator;
    QString plain = text.trimmed();
    if (separator != u'.' && plain.contains(u'.'))
        return std::nullopt;
    plain.replace(separator, u'.');
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString UserNumberText(double value) {
    return FloatToTextTrimmed(value, FullDecimals);
}

QString DateText(TDateTime value) {
    return FormatDateTime(FormatSettings().ShortDateFormat, value);
}

// The refusals of the dated-value dialog.
void ShowEditError(const QString& text) {
    DialogService().MessageDlg(text, TMsgDlgType::mtError, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
}

} // namespace

// --- Dated values -------------------------------------------------------------------------

TviewerDataTimeValue::TviewerDataTimeValue(TviewerDataTimeValueList* setOwner)
    : start(Now()), stop(start), owner(setOwner) {}

bool TviewerDataTimeValue::Edit(TviewerTimeValueDates dates) {
    TviewerTimeValueDialogValues values;
    values.DateStart = DateOf(start);
    values.DateStop = DateOf(stop);
    values.datesFixed = dates == TviewerTimeValueDates::fixed;
    ShowValues(values);
    // A refused entry is said and offered again as the planner typed it, so nothing is lost.
    while (DataDialogs().EditTimeValue(values)) {
        const QString refusal = EntryRefusal(values);
        if (refusal.isEmpty()) {
            Take(values);
            return true;
        }
        ShowEditError(refusal);
    }
    return false;
}

QString TviewerDataTimeValue::EntryRefusal(const TviewerTimeValueDialogValues& values) const {
    if (!ReadValues(values))
        return Translate(QStringLiteral(
            "Bitte geben Sie zulässige Werte an. Die Änderungen wurden nicht gespeichert."));
    const TDateTime newStart = DateOf(values.DateStart);
    const TDateTime newStop = DateOf(values.DateStop);
    if (newStop < newStart)
        return FormatPlaceholders(
            Translate(QStringLiteral("Das Ende liegt vor dem Start am %s. Die Änderungen wurden "
                                     "daher nicht gespeichert.")),
            {DateText(newStart)});
    // Any shared time counts, not only a neighbour's end inside the new span: a record lying
    // within or around the new span would leave the list overlapping.
    if (const TviewerDataTimeValue* other =
            owner ? owner->FindOverlap(newStart, newStop, this) : nullptr)
        return FormatPlaceholders(
            Translate(QStringLiteral("Der geänderte Eintrag überschneidet sich mit dem Eintrag vom "
                                     "%s bis zum %s. Die Änderungen werden daher nicht "
                                     "gespeichert.")),
            {DateText(other->start), DateText(other->stop)});
    return {};
}

void TviewerDataTimeValue::Take(const TviewerTimeValueDialogValues& values) {
    const TviewerTimeValueFigures figures = *ReadValues(values);
    const TDateTime newStart = DateOf(values.DateStart);
    const TDateTime newStop = DateOf(values.DateStop);
    const bool datesChanged =
        !SameDateTimeMillisecond(start, newStart) || !SameDateTimeMillisecond(stop, newStop);
    if (datesChanged || figures != Figures())
        manualEdit = true;
    start = newStart;
    stop = newStop;
    SetFigures(figures);
    // A record moved past its neighbours without touching them would break the start order
    // that the searches rely on.
    if (datesChanged && owner)
        owner->SortByStart();
}

void TviewerDataVolume::SetFigures(const TviewerTimeValueFigures& figures) {
    volume = figures.value;
    leistungsgrad = figures.ratio;
}

void TviewerDataVolume::ShowValues(TviewerTimeValueDialogValues& values) const {
    values.EditValue = UserNumberText(volume);
    values.EditRatio = UserNumberText(leistungsgrad);
    values.showRatio = true;
}

std::optional<TviewerTimeValueFigures>
TviewerDataVolume::ReadValues(const TviewerTimeValueDialogValues& values) const {
    const std::optional<double> newVolume = UserNumber(values.EditValue);
    const std::optional<double> newRatio = UserNumber(values.EditRatio);
    if (!newVolume || !newRatio || *newVolume < 0)
        return std::nullopt;
    return TviewerTimeValueFigures{*newVolume, *newRatio};
}

void TviewerDataCapa::SetFigures(const TviewerTimeValueFigures& figures) {
    Anzahl = static_cast<int>(std::nearbyint(figures.value));
}

void TviewerDataCapa::ShowValues(TviewerTimeValueDialogValues& values) const {
    values.EditValue = QString::number(Anzahl);
    values.showRatio = false;
}

std::optional<TviewerTimeValueFigures>
TviewerDataCapa::ReadValues(const TviewerTimeValueDialogValues& values) const {
    bool ok = false;
    const int count = values.EditValue.trimmed().toInt(&ok);
    if (!ok || count < 0)
        return std::nullopt;
    return TviewerTimeValueFigures{static_cast<double>(count), 0};
}

// --- Lists of dated values ----------------------------------------------------------------

TviewerDataTimeValue* TviewerDataTimeValueList::GetElemByDate(TDateTime searchDate,
                                                              int& resultIndex) const {
    bool exists = false;
    resultIndex = HalvingSearch(
        Count(), [&](int probe) { return CompareWithSpan(searchDate, *(*this)[probe]); }, exists);
    return exists ? (*this)[resultIndex] : nullptr;
}

TviewerDataTimeValue* TviewerDataTimeValueList::InsertNewElemForDay(TDateTime ADay) {
    const TDateTime dayStart = DateOf(ADay);
    const TDateTime dayStop = dayStart + 1;
    std::unique_ptr<TviewerDataTimeValue> newElem = CreateElem();
    newElem->start = dayStart;
    newElem->stop = dayStop;
    newElem->manualEdit = true;

    int index = 0;
    TviewerDataTimeValue* around = GetElemByDate(dayStart, index);
    index = std::max(index, 0);
    // A record that began before the day keeps its part before the day; when it also reaches
    // past the day, its part after the day becomes a record of its own.
    if (around && BeforeMillisecond(around->start, dayStart)) {
        if (BeforeMillisecond(dayStop, around->stop)) {
            std::unique_ptr<TviewerDataTimeValue> tail = CreateElem();
            tail->SetFigures(around->Figures());
            tail->start = dayStop;
            tail->stop = around->stop;
            tail->manualEdit = true;
            around->stop = dayStart;
            around->manualEdit = true;
            Insert(index + 1, std::move(tail));
            return Insert(index + 1, std::move(newElem));
        }
        around->stop = dayStart;
        ++index;
    }
    // The records from here that begin within the day: the one reaching past the day now
    // begins after it, the others lie within the day and go.
    while (index < Count() && BeforeMillisecond((*this)[index]->start, dayStop)) {
        TviewerDataTimeValue* later = (*this)[index];
        if (BeforeMillisecond(dayStop, later->stop)) {
            later->start = dayStop;
            break;
        }
        Delete(index);
    }
    return Insert(index, std::move(newElem));
}

TviewerDataTimeValue*
TviewerDataTimeValueList::FindOverlap(TDateTime spanStart, TDateTime spanStop,
                                      const TviewerDataTimeValue* except) const {
    for (TviewerDataTimeValue* other : *this)
        if (other != except && BeforeMillisecond(other->start, spanStop) &&
            BeforeMillisecond(spanStart, other->stop))
            return other;
    return nullptr;
}

void TviewerDataTimeValueList::SortByStart() {
    Sort(CompareTimeValueByStart);
}

void TviewerDataTimeValueList::Edit() {
    DataDialogs().EditTimeValueList(*this);
}

std::unique_ptr<TviewerDataTimeValue> TviewerDataVolumeList::CreateElem() {
    return std::make_unique<TviewerDataVolume>(this);
}

TviewerDataVolume* TviewerDataVolumeList::GetVolumeByDate(TDateTime searchDate) const {
    int index = 0;
    return static_cast<TviewerDataVolume*>(GetElemByDate(searchDate, index));
}

std::unique_ptr<TviewerDataTimeValue> TviewerDataCapaList::CreateElem() {
    return std::make_unique<TviewerDataCapa>(this);
}

void TviewerDataCapaList::Edit() {
    TviewerDataTimeValueList::Edit();
    MergeCapas();
}

std::unique_ptr<TviewerDataTimeValue> TviewerDataCapaList::StandardCapa(TDateTime from,
                                                                        TDateTime till) {
    auto capa = std::make_unique<TviewerDataCapa>(this);
    capa->start = from;
    capa->stop = till;
    capa->Anzahl = ownerRes->Anzahl;
    return capa;
}

void TviewerDataCapaList::MergeCapas() {
    int index = 0;
    while (index + 1 < Count()) {
        auto& first = static_cast<TviewerDataCapa&>(*(*this)[index]);
        auto* second = static_cast<TviewerDataCapa*>((*this)[index + 1]);
        if (first.stop + SmallCapaGap >= second->start) {
            second->start = first.stop;
            // A record lying wholly within the earlier one has no time left.
            if (second->stop <= second->start) {
                Delete(index + 1);
                continue;
            }
        } else if (first.Anzahl != second->Anzahl || first.stop + HalfDay <= second->start) {
            second = static_cast<TviewerDataCapa*>(
                Insert(index + 1, StandardCapa(first.stop, second->start)));
        }
        if (first.Anzahl == second->Anzahl && first.start + HalfDay > second->start) {
            first.stop = second->stop;
            Delete(index + 1);
        } else {
            ++index;
        }
    }
}

void TviewerDataCapaList::CreateBorderCapa() {
    if (IsEmpty())
        return;
    const TDateTime firstStart = (*this)[0]->start;
    const TDateTime lastStop = (*this)[Count() - 1]->stop;
    // A border ending at or before 0 would cover nothing and break the start order.
    if (firstStart > 0)
        Insert(0, StandardCapa(0, firstStart));
    Add(StandardCapa(lastStop, lastStop + BorderCapaDays));
}
