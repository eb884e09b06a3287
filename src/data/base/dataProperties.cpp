// User-defined properties of operations, orders and resources, the values of properties by
// identifier, and the "%" text variables that templates fill from them.

#include "data/base/dataGeneric.h"
#include "data/data.h"
#include "data/loadedPlan.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/propertyFormat.h"
#include "data/resource/dataResource.h"
#include "foundation/exceptions.h"
#include "foundation/files/systemHelpers.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/properties/propertyText.h"
#include "foundation/settings/config.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"

#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <vector>

// --- Reading stored values ----------------------------------------------------------------
// An import may deliver anything; a value that does not read counts as 0, as the views and
// sorts need a value and must not fail on one bad record.

double NumberOrZero(const QString& text, const TFormatSettings& numberFormat) {
    QString normalized = text.trimmed();
    if (numberFormat.DecimalSeparator != u'.') {
        if (normalized.contains(u'.'))
            return 0;
        normalized.replace(numberFormat.DecimalSeparator, u'.');
    }
    QLocale format = QLocale::c();
    format.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double number = format.toDouble(normalized, &ok);
    return ok && std::isfinite(number) ? number : 0;
}

qint64 IntegerOrZero(const QString& text) {
    QLocale format = QLocale::c();
    format.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const qint64 number = format.toLongLong(text.trimmed(), &ok);
    return ok ? number : 0;
}

TDateTime TimestampOrZero(const QString& text) {
    try {
        return TimestampToDateTime(text);
    } catch (const EConvertError&) {
        return 0;
    }
}

namespace {

QString ValueAt(const QStringList& values, int index) {
    return index >= 0 && index < values.size() ? values[index] : QString();
}

template <class T> int Ascending(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// --- Column headers -------------------------------------------------------------------------

TviewerAdditionalPropertyType TypeOfLetter(QStringView prefix) {
    using enum TviewerAdditionalPropertyType;
    if (prefix.size() != 1)
        return vapString;
    switch (prefix.front().unicode()) {
    case u'R':
        return vapReal;
    case u'I':
        return vapInteger;
    case u'D':
        return vapDuration;
    case u'T':
        return vapTimestamp;
    case u'B':
        return vapBoolean;
    default:
        return vapString;
    }
}

// --- Properties by identifier ---------------------------------------------------------------

// The value of a property of target: rest is what follows the kind prefix of the identifier,
// "_" and a user-defined property name, or the rest of a catalogue identifier.
template <class Column>
QString TargetProperty(const TviewerDataAdditionalProperty* target, const QString& identifier,
                       qsizetype prefixLength, const TviewerPropertyFormat& propertyFormat) {
    if (!target)
        return QString();
    Column column;
    if (identifier.size() > prefixLength && identifier[prefixLength] == u'_') {
        column.userDefinedIndex =
            target->GetAdditionalPropertyIndex(identifier.mid(prefixLength + 1));
        if (column.userDefinedIndex < 0)
            return QString();
        return target->ExportAdditionalProperty(column, propertyFormat);
    }
    if (!column.SetPropertyName(identifier))
        return QString();
    return target->ExportProperty(column, propertyFormat);
}

// The program's regional format with "." and "," as separators, as the fixed-property writers
// expect it for numbers that templates pass on to other programs, and the settings' decimals.
TviewerPropertyFormat IdentifierFormat(const TConfigValues& settings) {
    TFormatSettings numberFormat = FormatSettings();
    numberFormat.DecimalSeparator = u'.';
    numberFormat.ThousandSeparator = u',';
    return TviewerPropertyFormat::FromSettings(settings, numberFormat);
}

// --- Text variables -------------------------------------------------------------------------

constexpr QChar variableMark = u'%';

bool IsVariableChar(QChar ch) {
    return ch.isLetter() || ch.isDigit() || ch == u'_';
}

// The variable after the "%" at position mark: the next character, whatever it is, and every
// letter, digit or "_" after it. Empty for a "%" at the end.
QStringView VariableAt(const QString& text, qsizetype mark) {
    qsizetype end = std::min(mark + 2, text.size());
    while (end < text.size() && IsVariableChar(text[end]))
        ++end;
    return QStringView(text).sliced(mark + 1, end - mark - 1);
}

struct TConfigVariable {
    QStringView name;
    QString (*value)(const TConfigValues& settings);
};

const TConfigVariable configVariables[] = {
    {u"configAbasClient", [](const TConfigValues&) { return LoadedAbasClientCall().mandant; }},
    {u"configAbasDDEserver", [](const TConfigValues&) { return LoadedAbasClientCall().server; }},
    {u"configAbasEDPserver", [](const TConfigValues& settings) { return settings.abasEDPserver; }},
    {u"configAbasEDPclient", [](const TConfigValues& settings) { return settings.abasEDPmandant; }},
    {u"configNAVserver", [](const TConfigValues&) { return LoadedNavConnection().server; }},
    {u"configNAVclient", [](const TConfigValues&) { return LoadedNavConnection().mandant; }},
    {u"configIPaddress", [](const TConfigValues&) { return FirstLocalIPAddress(false); }},
    {u"configComputername", [](const TConfigValues&) { return ComputerNameText(); }},
};

// Replaces the variables of one text for one entity.
//
// The text is scanned from its first "%": every occurrence of that variable is replaced at
// once, and the scan goes on from the same place, so that variables inside inserted values,
// and names that an inserted value completes, are replaced too. The text before the first "%"
// never changes, so the scan never has to start again from the front.
//
// A value may regenerate its own variable, directly or through a chain of other values, which
// would never end. Every "%" therefore remembers which replacement inserted it; a replacement
// chain is a list of (variable, parent replacement). An occurrence whose "%" came out of a
// replacement of the same variable is such a cycle: it is removed, and the first cycle of a
// text is logged. Each chain grows by one variable with every nested insertion and can hold
// every variable once only, so the replacement ends.
class TVariableReplacer {
public:
    TVariableReplacer(const TviewerDataAdditionalProperty& entity, const TConfigValues& settings)
        : entity_(entity), settings_(settings) {}

    QString Replace(const QString& text) {
        text_ = text;
        inserter_.assign(static_cast<std::size_t>(text.size()), noInserter);
        for (qsizetype mark = text_.indexOf(variableMark); mark >= 0;
             mark = text_.indexOf(variableMark, mark))
            ReplaceEvery(VariableAt(text_, mark).toString(), mark);
        return text_;
    }

private:
    static constexpr int noInserter = -1; // the character belongs to the original text

    struct TReplacement {
        QString variable;
        int parent; // the replacement that inserted its "%"
    };

    // Replaces every occurrence of "%" + variable from position from on; an occurrence counts
    // where the variable read at its "%" is exactly this one, not a longer name that begins
    // with it.
    void ReplaceEvery(const QString& variable, qsizetype from) {
        const QString value = ValueOf(variable);
        QString result = text_.first(from);
        std::vector<int> inserter(inserter_.begin(), inserter_.begin() + from);
        qsizetype position = from;
        while (position < text_.size()) {
            if (text_[position] == variableMark && VariableAt(text_, position) == variable) {
                const int parent = inserter_[static_cast<std::size_t>(position)];
                if (Regenerates(parent, variable)) {
                    ReportCycle(variable);
                } else if (!value.isEmpty()) {
                    replacements_.push_back({variable, parent});
                    result += value;
                    inserter.insert(inserter.end(), static_cast<std::size_t>(value.size()),
                                    static_cast<int>(replacements_.size()) - 1);
                }
                position += 1 + variable.size();
            } else {
                result += text_[position];
                inserter.push_back(inserter_[static_cast<std::size_t>(position)]);
                ++position;
            }
        }
        text_ = std::move(result);
        inserter_ = std::move(inserter);
    }

    // Whether a "%" inserted by the replacement chain starting at replacement came out of the
    // variable itself.
    bool Regenerates(int replacement, const QString& variable) const {
        for (; replacement != noInserter; replacement = replacements_[replacement].parent)
            if (replacements_[replacement].variable == variable)
                return true;
        return false;
    }

    void ReportCycle(const QString& variable) {
        if (cycleReported_)
            return;
        cycleReported_ = true;
        viewerLog().AddMessageWarnOf(
            TranslateLater(
                "Die Variable \"%s\" erzeugt sich beim Ersetzen selbst wieder; sie wird entfernt."),
            {variableMark + variable}, TviewerLogComponent::vlcRemain);
    }

    // Values are looked up once per variable and text.
    QString ValueOf(const QString& variable) {
        auto found = values_.find(variable);
        if (found == values_.end())
            found = values_.insert(variable, LookUp(variable));
        return *found;
    }

    QString LookUp(const QString& variable) const {
        if (!variable.startsWith(QLatin1String("config")))
            return entity_.GetProperty(variable, settings_);
        const auto* known =
            std::find_if(std::begin(configVariables), std::end(configVariables),
                         [&](const TConfigVariable& entry) { return entry.name == variable; });
        return known == std::end(configVariables) ? QString() : known->value(settings_);
    }

    const TviewerDataAdditionalProperty& entity_;
    const TConfigValues& settings_;
    QString text_;
    std::vector<int> inserter_; // per character of text_: the replacement that inserted it
    std::vector<TReplacement> replacements_;
    QHash<QString, QString> values_;
    bool cycleReported_ = false;
};

} // namespace

// --- The owning list ------------------------------------------------------------------------

int TviewerDataAdditionalPropertyList::DeclareAdditionalProperty(const QString& header) {
    static const QString typeSeparator = QStringLiteral("__");
    const qsizetype separator = header.indexOf(typeSeparator);
    if (separator < 0) {
        additionalPropertyName.append(header);
        additionalPropertyType.append(TviewerAdditionalPropertyType::vapString);
    } else {
        additionalPropertyName.append(header.mid(separator + typeSeparator.size()));
        additionalPropertyType.append(TypeOfLetter(QStringView(header).first(separator)));
    }
    return static_cast<int>(additionalPropertyName.size()) - 1;
}

int TviewerDataAdditionalPropertyList::GetAdditionalPropertyIndex(const QString& aName) const {
    return static_cast<int>(additionalPropertyName.indexOf(aName));
}

QString TviewerDataAdditionalPropertyList::GetAdditionalPropertyName(int Aindex) const {
    if (Aindex >= 0 && Aindex < additionalPropertyName.size())
        return additionalPropertyName[Aindex];
    return Translate(QStringLiteral("Zusatzeigenschaft")) + QLatin1Char(' ') +
           QString::number(qint64(Aindex) + 1);
}

TviewerAdditionalPropertyType
TviewerDataAdditionalPropertyList::GetAdditionalPropertyType(int aIndex) const {
    if (aIndex >= 0 && aIndex < additionalPropertyType.size())
        return additionalPropertyType[aIndex];
    return TviewerAdditionalPropertyType::vapString;
}

// --- The entity -----------------------------------------------------------------------------

TviewerDataAdditionalPropertyList* TviewerDataAdditionalProperty::PropertyList() const {
    return dynamic_cast<TviewerDataAdditionalPropertyList*>(Owner);
}

void TviewerDataAdditionalProperty::AddAdditionalProperty(const QString& propertyName,
                                                          const QString& propertyValue,
                                                          bool firstRead, int aUseIndex) {
    if (firstRead)
        if (TviewerDataAdditionalPropertyList* list = PropertyList())
            list->DeclareAdditionalProperty(propertyName);
    QStringList& values = EditAdditionalProperty();
    if (aUseIndex < 0 || aUseIndex >= values.size())
        values.append(propertyValue);
    else
        values[aUseIndex] = propertyValue;
}

int TviewerDataAdditionalProperty::GetAdditionalPropertyIndex(const QString& aName) const {
    const TviewerDataAdditionalPropertyList* list = PropertyList();
    return list ? list->GetAdditionalPropertyIndex(aName) : -1;
}

QString TviewerDataAdditionalProperty::GetAdditionalPropertyName(int Aindex) const {
    const TviewerDataAdditionalPropertyList* list = PropertyList();
    return list ? list->GetAdditionalPropertyName(Aindex) : QString();
}

TviewerAdditionalPropertyType
TviewerDataAdditionalProperty::GetAdditionalPropertyType(int aIndex) const {
    const TviewerDataAdditionalPropertyList* list = PropertyList();
    return list ? list->GetAdditionalPropertyType(aIndex)
                : TviewerAdditionalPropertyType::vapString;
}

QString TviewerDataAdditionalProperty::ExportAdditionalProperty(
    const TviewerExportColGeneric& exportSetting,
    const TviewerPropertyFormat& propertyFormat) const {
    const int index = exportSetting.userDefinedIndex;
    const QString value = ValueAt(additionalProperty(), index);
    if (value.isEmpty())
        return QString();
    switch (GetAdditionalPropertyType(index)) {
    case TviewerAdditionalPropertyType::vapReal: {
        // Shown in the user's regional format: fixed notation, no thousands separator.
        const double number = NumberOrZero(value, dataFormatSettings());
        return FixedText(number, propertyFormat.decimalPlacesGeneric, FormatSettings());
    }
    case TviewerAdditionalPropertyType::vapDuration:
        return PropertyDurationText(exportSetting.durationMode, propertyFormat.numberFormat,
                                    NumberOrZero(value, dataFormatSettings()) / SecsPerDay,
                                    propertyFormat.decimalPlacesDuration);
    case TviewerAdditionalPropertyType::vapTimestamp:
        return PropertyTimeText(exportSetting.timeMode, TimestampOrZero(value));
    case TviewerAdditionalPropertyType::vapBoolean:
        return PropertyBooleanText(value == u"1", exportSetting.booleanMode);
    case TviewerAdditionalPropertyType::vapString:
    case TviewerAdditionalPropertyType::vapInteger:
        break;
    }
    return value;
}

QString TviewerDataAdditionalProperty::ExportProperty(const TviewerExportColGeneric&,
                                                      const TviewerPropertyFormat&) const {
    return QString();
}

QString TviewerDataAdditionalProperty::GetProperty(const QString& aPropStr,
                                                   const TConfigValues& settings) const {
    static const QString agPrefix = QStringLiteral("vepAG");
    static const QString orderPrefix = QStringLiteral("vepOrder");
    static const QString resourcePrefix = QStringLiteral("vepRes");

    const TviewerPropertyFormat propertyFormat = IdentifierFormat(settings);
    // The holder may be a resource; only a process has a kind to ask.
    const auto* process = dynamic_cast<const TviewerDataProzess*>(this);
    const TviewerDataAG* operation = process ? process->AsOperation() : nullptr;
    if (aPropStr.startsWith(agPrefix))
        return TargetProperty<TviewerExportColAG>(operation, aPropStr, agPrefix.size(),
                                                  propertyFormat);
    if (aPropStr.startsWith(orderPrefix)) {
        const TviewerDataAdditionalProperty* order = process ? process->AsOrderLike() : nullptr;
        if (operation)
            order = operation->Auftrag();
        return TargetProperty<TviewerExportColOrder>(order, aPropStr, orderPrefix.size(),
                                                     propertyFormat);
    }
    if (aPropStr.startsWith(resourcePrefix)) {
        const TviewerDataAdditionalProperty* resource =
            dynamic_cast<const TviewerDataRessource*>(this);
        if (operation)
            resource = operation->RessourceMaschine().value(0);
        return TargetProperty<TviewerExportColResource>(resource, aPropStr, resourcePrefix.size(),
                                                        propertyFormat);
    }
    return QString();
}

QString
TviewerDataAdditionalProperty::ReplacePropertyVariables(const QString& aStr,
                                                        const TConfigValues& settings) const {
    if (!aStr.contains(variableMark))
        return aStr;
    return TVariableReplacer(*this, settings).Replace(aStr);
}

// --- Sorting by a user-defined property -----------------------------------------------------

int CompareAdditionalProperty(const TviewerDataAdditionalProperty* a,
                              const TviewerDataAdditionalProperty* b, int index,
                              const TFormatSettings& convertSettings) {
    const QString valueA = ValueAt(a->additionalProperty(), index);
    const QString valueB = ValueAt(b->additionalProperty(), index);
    if (!valueA.isEmpty() && !valueB.isEmpty()) {
        switch (a->GetAdditionalPropertyType(index)) {
        case TviewerAdditionalPropertyType::vapInteger:
            return Ascending(IntegerOrZero(valueA), IntegerOrZero(valueB));
        case TviewerAdditionalPropertyType::vapReal:
        case TviewerAdditionalPropertyType::vapDuration:
            return Ascending(NumberOrZero(valueA, convertSettings),
                             NumberOrZero(valueB, convertSettings));
        case TviewerAdditionalPropertyType::vapTimestamp:
            return CompareDateTimeMillisecond(TimestampOrZero(valueA), TimestampOrZero(valueB));
        case TviewerAdditionalPropertyType::vapBoolean:
            // "1" first: true sorts before everything else.
            return Ascending(valueA != u"1", valueB != u"1");
        case TviewerAdditionalPropertyType::vapString:
            break;
        }
    }
    return Ascending(QString::compare(valueA, valueB, Qt::CaseSensitive), 0);
}
