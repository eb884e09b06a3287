/*
 * Turns the resources of a plan into line-based interchange files. Each writer walks the resource
 * list, fills a record buffer in memory and saves it after the loop, so an error while records are
 * being built leaves no partly written file. ExportStandard3x chooses the file names and calls the
 * writers one after another; the writer for capacity exceptions stands apart from that run. Shift
 * plans are split over two files, validity per resource and plan, shifts once per plan, which a
 * reader joins by the plan's key.
 */
#include "exchange/export/records/masterDataExport.h"

#include "data/base/dataGeneric.h"
#include "data/data.h"
#include "data/resource/dataResource.h"
#include "exchange/export/exportFormat.h"
#include "exchange/export/records/recordFile.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace {

// Efficiencies and volumes: two decimals, "." whatever the locale.
QString TwoDecimals(double value) {
    // 87.456 becomes "87.46" and 100 becomes "100.00".
    return QString::number(value, 'f', 2);
}

// A type outside the three cases gives an empty string, so the record keeps its field count and
// only the code is blank.
QString ResourceTypeCode(TviewerResourceType type) {
    switch (type) {
    case TviewerResourceType::vrtMachine:
        return QStringLiteral("MGR");
    case TviewerResourceType::vrtTool:
        return QStringLiteral("FM");
    case TviewerResourceType::vrtWorkCenter:
        return QStringLiteral("WCE");
    }
    return {};
}

// The German text is looked up for translation with its %s still in place and filled in
// afterwards; text with the values already inserted would be a different lookup text for every
// file name.
void LogMasterDataStep(const char* germanText, const QStringList& values) {
    viewerLog().AddMessageInfo(
        FormatPlaceholders(Translate(QString::fromUtf8(germanText)), values));
}

// The efficiency a plan's validity record carries: its first interval's own, else the
// resource's.
double PlanEfficiency(const TviewerDataPeriode& plan, const TviewerDataRessource& resource) {
    // The emptiness test has to come first, because element 0 is read right after it. Later
    // intervals are not consulted, even if they carry an efficiency of their own.
    if (plan.Intervalls.IsEmpty() || !plan.Intervalls[0]->leistungsgradSet)
        return resource.Leistungsgrad;
    return plan.Intervalls[0]->leistungsgrad;
}

// Writes one record of six fields for a pair of resource and plan. The capacity is the resource's
// quantity at the moment the plan becomes valid; a change later in the validity does not show in
// the record.
void AddValidityRecord(TviewerRecordFile& file, TviewerDataRessource& resource,
                       const TviewerDataPeriode& plan) {
    file.BeginRecord(resource.originalID);
    file.AddField(resource.originalID);
    file.AddField(plan.originalID);
    file.AddField(DateTimeToTimestamp(plan.validFrom));
    file.AddField(DateTimeToTimestamp(plan.validTill));
    file.AddField(TwoDecimals(PlanEfficiency(plan, resource)));
    file.AddField(QString::number(resource.GetQuantityForTime(plan.validFrom)));
    file.EndRecord();
}

// The last interval of the shift that begins at interval `first`: a shift with breaks is kept
// as work, break, work, ..., so it reaches over every break that follows and the work after
// it. A list ending with a break ends the shift at that break rather than past the list.
int LastIntervalOfShift(const TTimeIntervallList& intervals, int first) {
    // For work, break, work, break, work the index goes 0, 2, 4 and the whole list is one shift.
    // For work, break it would step from 0 to 2, past the end, and is held at 1, the break itself.
    const int last = intervals.Count() - 1;
    int j = first;
    while (j < last && intervals[j + 1]->PauseType == TviewerPauseType::vptMiddle)
        j = std::min(j + 2, last);
    return j;
}

// The shift records of one plan: one per active shift, with its day of the cycle (counted
// from 1, moved by the plan's weekday offset), start, end and the pairs of its breaks.
void AddShiftRecords(TviewerRecordFile& file, const TviewerDataPeriode& plan) {
    const TTimeIntervallList& intervals = plan.Intervalls;
    // The index is advanced at the end of the body, by a whole shift at a time, so that the work
    // after a break does not start a shift of its own. An empty interval list writes nothing.
    for (int i = 0; i < intervals.Count();) {
        const int j = LastIntervalOfShift(intervals, i);
        const TTimeIntervall& first = *intervals[i];
        // The first interval speaks for the whole shift: its flag decides whether the shift is
        // written, and its name is the one exported.
        if (first.aktiv) {
            file.BeginRecord(plan.originalID);
            file.AddField(plan.originalID);
            file.AddField(first.name);
            // StartTime counts in days, with the time of day as fraction. A start of 2.25 with an
            // offset of 1 gives 4.25, cut to day 4; a start of 0.25 without offset gives day 1.
            file.AddField(QString::number(
                static_cast<qint64>(std::trunc(first.StartTime + 1 + plan.offsetDays))));
            file.AddField(TimeToHhnnss(first.StartTime));
            file.AddField(TimeToHhnnss(intervals[j]->EndTime));
            // Adds two fields per break after the five fixed ones, so the record length varies
            // with the number of breaks. The range includes j, which also catches a break that
            // closes the list.
            for (int k = i; k <= j; ++k) {
                if (intervals[k]->PauseType != TviewerPauseType::vptMiddle)
                    continue;
                file.AddField(TimeToHhnnss(intervals[k]->StartTime));
                file.AddField(TimeToHhnnss(intervals[k]->EndTime));
            }
            file.EndRecord();
        }
        i = j + 1;
    }
}

} // namespace

// The writers run in a fixed order and each raises on failure, so an error ends the export there
// while the files written before it stay. Each file name is logged before its write, which makes
// the last logged name the one that failed.
void ExportStandard3x(TviewerData& data, const TConfig& config, const QString& fileDir) {
    LogMasterDataStep("Export der Daten im Format Standard-Schnittstelle 3.x ins Verzeichnis %s...",
                      {fileDir});
    const QString folder = WithTrailingBackslash(fileDir);
    // With a base name RES and a data time stamp T the resource file is RES.T and its supplement
    // RES.C.T; the two shift plan files get .VLX before the stamp.
    const QString suffix = u'.' + data.dataTimestamp;
    // Holds the folder by reference, so it must not outlive this function.
    const auto path = [&folder](const QString& name) { return PathFromExeFolder(folder + name); };
    TviewerDataRessourceList& resources = *data.Ressourcen;

    const QString resourceFile = config.Std30ResFile + suffix;
    LogMasterDataStep("Schreibe Ressourcendaten nach %s...", {resourceFile});
    ExportRessourcen(resources, path(resourceFile),
                     path(config.Std30ResFile + QStringLiteral(".C") + suffix));

    const QString groupFile = config.Std30ResGroupFile + suffix;
    LogMasterDataStep("Schreibe Ressourcengruppen nach %s...", {groupFile});
    ExportResourceGroups(resources, path(groupFile));

    const QString volumeFile = config.Std30ResVolumeFile + suffix;
    LogMasterDataStep("Schreibe Volumendaten nach %s...", {volumeFile});
    ExportVolume(resources, path(volumeFile));

    const QString shiftFile = config.Std30ZPFile + QStringLiteral(".VLX") + suffix;
    const QString validityFile = config.Std30RZPGUELTFile + QStringLiteral(".VLX") + suffix;
    LogMasterDataStep("Schreibe Schichtplan nach %s und %s...", {shiftFile, validityFile});
    // The validity file comes first here, although the log line above names the shift file first.
    // Both are plain strings, so the compiler would not notice a swap.
    ExportPeriods(resources, path(validityFile), path(shiftFile));
}

void ExportRessourcen(const TviewerDataRessourceList& resources, const QString& fileName,
                      const QString& supplementFileName) {
    TviewerRecordFile file;
    TviewerRecordFile supplement;
    // The supplement opens with a heading line; the resource file itself has none.
    supplement.AddLine(QStringLiteral("ID#Verplanungsart#"));
    for (const TviewerDataRessource* resource : resources) {
        file.BeginRecord(resource->originalID);
        file.AddField(resource->originalID);
        file.AddField(ResourceTypeCode(resource->ResType));
        // Left empty on purpose of position: this third field and the tenth below keep the later
        // fields in their places.
        file.AddField(QString());
        file.AddField(resource->kurzname, TTextEncoding::UTF8);
        file.AddField(resource->name, TTextEncoding::UTF8);
        // A resource without a department gets an empty field instead of a null access.
        file.AddField(resource->Department ? resource->Department->originalID : QString());
        file.AddField(QString::number(resource->Anzahl));
        file.AddField(TwoDecimals(resource->Leistungsgrad));
        file.AddField(QString::number(resource->SchichtAnzahl));
        file.AddField(QString());
        // Tells limited capacity from every other kind only; the exact kind goes into the
        // supplement.
        file.AddField(OneOrZero(resource->capaType == TRessourceCapacityType::rctLimitedCapacity));
        file.AddField(QString::number(resource->DisplayLine));
        file.EndRecord();

        supplement.BeginRecord(resource->originalID);
        supplement.AddField(resource->originalID);
        // The enumerator's number itself is written, so reordering TRessourceCapacityType would
        // change what the file says.
        supplement.AddField(QString::number(static_cast<int>(resource->capaType)));
        supplement.EndRecord();
    }
    // If this save raises, the supplement is not written either.
    file.SaveToFile(fileName);
    supplement.SaveToFile(supplementFileName);
}

void ExportResourceGroups(const TviewerDataRessourceList& resources, const QString& fileName) {
    TviewerRecordFile file;
    for (const TviewerDataRessource* resource : resources) {
        if (resource->ResType != TviewerResourceType::vrtWorkCenter)
            continue;
        file.BeginRecord(resource->originalID);
        file.AddField(resource->originalID);
        // Written in the code page, unlike the same name in ExportRessourcen, which goes out in
        // UTF-8.
        file.AddField(resource->name);
        // One field per member, so the record length varies; a work centre without members still
        // gets its record with key and name.
        for (const TviewerDataRessource* member : resource->lowerResList())
            file.AddField(member->originalID);
        file.EndRecord();
    }
    file.SaveToFile(fileName);
}

void ExportVolume(const TviewerDataRessourceList& resources, const QString& fileName) {
    TviewerRecordFile file;
    for (const TviewerDataRessource* resource : resources) {
        // Volume entries held by a resource of another capacity kind are left out.
        if (resource->capaType != TRessourceCapacityType::rctVolumeBased)
            continue;
        // The list creates only volume records.
        for (const TviewerDataTimeValue* record : resource->Volumen) {
            const auto& volume = static_cast<const TviewerDataVolume&>(*record);
            file.BeginRecord(resource->originalID);
            file.AddField(resource->originalID);
            file.AddField(DateTimeToTimestamp(volume.start));
            file.AddField(DateTimeToTimestamp(volume.stop));
            file.AddField(TwoDecimals(volume.volume));
            file.AddField(resource->VolumenEinheit);
            file.AddField(TwoDecimals(volume.leistungsgrad));
            file.AddField(OneOrZero(volume.manualEdit));
            file.EndRecord();
        }
    }
    file.SaveToFile(fileName);
}

void ExportPeriods(TviewerDataRessourceList& resources, const QString& filenameRZPGUELT,
                   const QString& filenameZPDATEN) {
    TviewerRecordFile validity;
    TviewerRecordFile shifts;
    // Resources share plans by key, each holding a copy: the shifts are written once.
    QSet<QString> plansWritten;
    for (TviewerDataRessource* resource : resources) {
        for (const TviewerDataPeriode* plan : resource->Perioden) {
            // Must stay ahead of the duplicate test: two resources sharing plan P give two
            // validity records but one set of shifts.
            AddValidityRecord(validity, *resource, *plan);
            if (plansWritten.contains(plan->originalID))
                continue;
            // The first copy met supplies the shifts; later copies with the same key are not
            // compared with it.
            plansWritten.insert(plan->originalID);
            AddShiftRecords(shifts, *plan);
        }
    }
    validity.SaveToFile(filenameRZPGUELT);
    shifts.SaveToFile(filenameZPDATEN);
}

void ExportZuAschlaege(const TviewerDataRessourceList& resources, const QString& fileName,
                       int exportFormat, bool changedOnly) {
    TviewerRecordFile file;
    for (const TviewerDataRessource* resource : resources) {
        for (const TviewerDataZuAbschlag* exception : resource->ZuAbSchlaege) {
            if (changedOnly && !exception->manuelEdit)
                continue;
            // The filter above applies to this branch too, so with changedOnly the number of empty
            // lines equals the number of exceptions edited by hand.
            if (exportFormat != 1) {
                file.AddLine(QString());
                continue;
            }
            file.AddSpacedRecord(resource->originalID,
                                 {resource->originalID, DateTimeToTimestamp(exception->from),
                                  DateTimeToTimestamp(exception->till),
                                  OneOrZero(exception->aktiv)});
        }
    }
    file.SaveToFile(fileName);
}
