#include "exchange/export/records/agfDaten.h"

#include "data/base/dataColumnFormat.h"
#include "data/base/dataGeneric.h"
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/resource/dataResource.h"
#include "exchange/export/exportFormat.h"
#include "foundation/clock.h"
#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <vector>

namespace {

// Field positions of a record; every field is followed by "#".
enum TAgfField {
    afStart = 3,
    afFixed = 5,
    afResource = 7,
    afAmount = 8,
    afFixChange = 9,
    afMblChange = 10,
    afSubID = 11,
    afShiftChange = 12,
};

const QString changeOn = QStringLiteral("1");
const QString changeOff = QStringLiteral("-1");
const QString noChange = QStringLiteral("0");

QString ChangeCode(bool changed, bool state) {
    if (!changed)
        return noChange;
    return state ? changeOn : changeOff;
}

// The format of the file's numbers and dates: "." as decimal separator, the German date and
// time forms, whatever the user's regional settings are.
const TFormatSettings& AgfFormat() {
    static const TFormatSettings format;
    return format;
}

// Date and time are written in one fixed form, "dd.mm.yyyy hh:nn:ss" with the time left out at
// midnight: a file written under one locale must read back under any other.
QString AgfDateTimeText(TDateTime value) {
    const bool midnight = DecodeTime(value) == TTimeParts{};
    return FormatDateTime(midnight ? QStringLiteral("dd.mm.yyyy")
                                   : QStringLiteral("dd.mm.yyyy hh:nn:ss"),
                          value, AgfFormat());
}

// Reads the fixed form, and also the short forms older files hold: one-digit day, month or
// hour and a time without seconds.
TDateTime AgfDateTimeFromText(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral(R"(^(\d{1,2})\.(\d{1,2})\.(\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        throw EConvertError(FormatPlaceholders(
            Translate(QStringLiteral("'%s' ist kein gültiges Datum mit Uhrzeit.")), {text}));
    const auto part = [&match](int index) { return match.captured(index).toInt(); };
    return EncodeDate(part(3), part(2), part(1)) + EncodeTime(part(4), part(5), part(6));
}

// An allocation-list change is exported only for operations starting within the horizon of
// the settings.
bool WithinMblHorizon(const TviewerDataAG& operation, const TviewerErpSettings& settings) {
    return settings.abasExportMBLmode == TviewerExportMBLmode::vemExportAll ||
           operation.StartIst <= Now() + settings.abasExportMBLdays;
}

bool HasChange(const TviewerDataAG& operation, const TConfigValues& settings) {
    if (operation.agfChangeFix || operation.agfChangeStart || operation.agfChangeShift ||
        operation.agfIsDivided || operation.Seldom().agfOldPartCount > 0)
        return true;
    return operation.agfChangeMBL && WithinMblHorizon(operation, settings);
}

void ClearChangeMarks(TviewerDataAG& operation) {
    operation.agfChangeFix = false;
    operation.agfChangeMBL = false;
    operation.agfChangeShift = false;
    operation.agfChangeStart = false;
}

bool HasParts(const TviewerDataAG& operation) {
    return operation.SubAGlist() && operation.SubAGlist()->Count() > 0;
}

// The change marks of the operations an export has written, kept so that a file that cannot
// be written leaves them as they were: the changes are then exported the next time instead of
// being lost.
class TAgfMarkSnapshot {
public:
    void Keep(TviewerDataAG& operation) {
        marks_.push_back({&operation, operation.agfChangeFix, operation.agfChangeMBL,
                          operation.agfChangeShift, operation.agfChangeStart,
                          operation.agfIsDivided, operation.Seldom().agfOldPartCount});
    }
    void Restore() const {
        for (const TMarks& kept : marks_) {
            TviewerDataAG& operation = *kept.operation;
            operation.agfChangeFix = kept.fix;
            operation.agfChangeMBL = kept.mbl;
            operation.agfChangeShift = kept.shift;
            operation.agfChangeStart = kept.start;
            operation.agfIsDivided = kept.isDivided;
            operation.SetSeldom(&TviewerDataAGSeldom::agfOldPartCount, kept.oldPartCount);
        }
    }

private:
    struct TMarks {
        TviewerDataAG* operation;
        bool fix, mbl, shift, start, isDivided;
        int oldPartCount;
    };
    std::vector<TMarks> marks_;
};

// The records of one changed operation, its change marks cleared.
void AppendRecords(TviewerDataAG& operation, QStringList& lines, TAgfMarkSnapshot& snapshot,
                   const TConfigValues& settings) {
    snapshot.Keep(operation);
    if (HasParts(operation)) {
        if (operation.agfIsDivided) {
            lines.append(BuildAGFDATENLine(operation, 0, settings));
            operation.agfIsDivided = false;
        }
        for (TviewerDataAG* part : *operation.SubAGlist()) {
            snapshot.Keep(*part);
            lines.append(BuildAGFDATENLine(*part, -1, settings));
            ClearChangeMarks(*part);
        }
    } else {
        // The operation was united again: the records of its former parts come first.
        for (int partIndex = 0; partIndex < operation.Seldom().agfOldPartCount; ++partIndex)
            lines.append(BuildAGFDATENLine(operation, partIndex, settings));
        operation.SetSeldom(&TviewerDataAGSeldom::agfOldPartCount, 0);
        lines.append(BuildAGFDATENLine(operation, -1, settings));
    }
    ClearChangeMarks(operation);
}

// AGFname.<data time stamp>.<n> in LeitstandDBdir, n the first free number from 2 on (the files
// of the control station itself carry no number or 1); a local path.
QString NextFileName(const TviewerData& data, const QString& baseName) {
    const QString base =
        QDir(LocalPath(data.LeitstandDBdir)).filePath(baseName + u'.' + data.dataTimestamp + u'.');
    int number = 2;
    while (FileNameTaken(base + QString::number(number)))
        ++number;
    return base + QString::number(number);
}

// The fields a reader needs: the quantity is read from every record.
constexpr int minimumFieldCount = afAmount + 1;

} // namespace

QString BuildAGFDATENLine(TviewerDataAG& operation, int partIndex,
                          const TviewerErpSettings& settings) {
    const bool plain = partIndex < 0;
    const bool inHorizon = WithinMblHorizon(operation, settings);
    if (plain && settings.abasFixMBL && operation.isInMBL && operation.agfChangeMBL && inHorizon) {
        operation.Fixiert = true;
        operation.agfChangeFix = true;
    }
    const TviewerDataRessource* resource = operation.MainResource();
    QStringList fields{operation.originalID,
                       QStringLiteral("MGR"),
                       operation.Seldom().originalMaschineID,
                       AgfDateTimeText(operation.StartIst),
                       AgfDateTimeText(operation.resultEndTime),
                       OneOrZero(operation.Fixiert),
                       QStringLiteral("MGR"),
                       resource ? resource->originalID : QString(),
                       FloatToGeneralText(operation.menge)};
    if (plain) {
        fields << ChangeCode(operation.agfChangeFix, operation.Fixiert)
               << ChangeCode(operation.agfChangeMBL && inHorizon, operation.isInMBL)
               << QString::number(operation.subID());
        operation.agfChangeFix = false;
        operation.agfChangeMBL = false;
        operation.agfChangeStart = false;
        fields << ChangeCode(operation.agfChangeShift, operation.ignoreShifts);
    } else {
        fields << changeOff << changeOff << QString::number(partIndex) << changeOff;
    }
    return fields.join(u'#') + u'#';
}

QString ExportToAGFDATEN(TviewerData& data, const TConfigValues& settings) {
    QStringList lines;
    TAgfMarkSnapshot snapshot;
    for (TviewerDataAG* operation : *data.Arbeitsgaenge) {
        if (HasChange(*operation, settings))
            AppendRecords(*operation, lines, snapshot, settings);
    }
    if (lines.isEmpty())
        return QString();

    const QString fileName = NextFileName(data, settings.AGFname);
    viewerLog().AddMessageInfo(FormatPlaceholders(
        Translate(QStringLiteral("Exportiere in Fixierungs- und MBL-Daten %s...")), {fileName}));
    try {
        TStringListNoBOM(lines).SaveToFile(fileName, TTextEncoding::Ansi);
    } catch (const EFileError&) {
        snapshot.Restore();
        throw;
    }
    return fileName;
}

void ReadAGFDATENRecord(TviewerDataAG& operation, const QStringList& fields, int fileNo,
                        const TConfigValues& settings) {
    const qsizetype count = fields.size();
    if (count < minimumFieldCount)
        throw EConvertError(FormatPlaceholders(
            Translate(QStringLiteral("Der AGFDATEN-Satz von %s hat zu wenige Felder.")),
            {operation.originalID}));
    const bool extended = count > afMblChange;
    const bool takeStart = extended && (fileNo > 1 || settings.LeitFixIgnoreSimResult);
    // Every conversion first, so that a record that does not convert changes nothing.
    const double amount = NumberFromText(fields[afAmount], AgfFormat());
    const TDateTime start = takeStart ? AgfDateTimeFromText(fields[afStart]) : 0;
    bool subIDok = true;
    const bool hasSubID = count > afSubID && !fields[afSubID].isEmpty();
    const int subID = hasSubID ? fields[afSubID].toInt(&subIDok) : 0;
    if (!subIDok)
        throw EConvertError(FormatPlaceholders(
            Translate(QStringLiteral("'%s' ist kein gültiger ganzzahliger Wert.")),
            {fields[afSubID]}));

    // The flag as the change code leaves it: on, off, or as it is.
    const auto changed = [](const QString& code, bool flag) {
        return code == changeOn || (flag && code != changeOff);
    };
    if (extended) {
        operation.Fixiert = changed(fields[afFixChange], operation.Fixiert);
        operation.isInMBL = changed(fields[afMblChange], operation.isInMBL);
        if (count > afShiftChange)
            operation.ignoreShifts = changed(fields[afShiftChange], operation.ignoreShifts);
    } else {
        operation.Fixiert = fields[afFixed] == changeOn;
    }
    operation.SetSeldom(&TviewerDataAGSeldom::agfReadAmount, amount);
    // A fixed operation whose record only changes its allocation list keeps where it lies.
    const bool onlyListChange = extended && operation.Fixiert && fields[afFixChange] == noChange &&
                                fields[afMblChange] != noChange;
    if (extended && !onlyListChange) {
        operation.SetSeldom(&TviewerDataAGSeldom::originalMaschineID, fields[afResource]);
        if (takeStart)
            operation.StartIst = start;
    }
    if (hasSubID)
        operation.SetSubID(subID);
}
