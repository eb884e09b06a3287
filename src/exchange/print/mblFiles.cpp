/*
 * Saves the allocation lists of resources as text and loads them back into a plan. For saving, the
 * chosen resources go to WriteMBLFile, together or one by one. For loading, the keys before the
 * separator line first empty the lists of their resources, then each line after it puts one
 * operation back through TMBLLoader, which finds the operation, decides between allocating,
 * reassigning and passing over, and takes the start if the rules allow it. The lists must all be
 * emptied before the first line is applied. A number that cannot be read ends the load by an
 * exception, which OpenMBLFile turns into a message and a false result.
 */
#include "exchange/print/mblFiles.h"

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/resource/dataResource.h"
#include "exchange/print/printSelection.h"
#include "foundation/dialogService.h"
#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/text/translate.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace {

// Saving and loading share this text. The loader compares it with whole lines, so a line with
// further characters, even blanks, does not end the head.
const QString mblSeparator = QStringLiteral("**##**");

// The most parts an operation is divided into by a list file: far more than a planner makes,
// and a guard against a damaged count dividing an operation into hundreds of thousands.
constexpr int maxFileParts = 999;

// Two passes over the resources, because the head with all keys has to stand before the first
// operation line: the loader empties the lists by the head before it refills them.
void WriteMBLFile(const QString& fileName, const QList<TviewerDataRessource*>& resources) {
    TStringListNoBOM lines;
    for (const TviewerDataRessource* resource : resources)
        lines.append(resource->originalID);
    lines.append(mblSeparator);
    for (const TviewerDataRessource* resource : resources)
        resource->AddMBLtoStringList(lines);
    lines.SaveToFile(fileName, TTextEncoding::Ansi);
}

QList<TviewerDataRessource*> AllResources(const TviewerData& data) {
    QList<TviewerDataRessource*> resources;
    for (int r = 0; r < data.Ressourcen->Count(); ++r)
        resources.append((*data.Ressourcen)[r]);
    return resources;
}

} // namespace

void SaveMBLtoFile(const TviewerData& data, const QString& fileName, bool AutoName,
                   const QList<TviewerDataRessource*>* ResList) {
    // An empty list is not the same as null: it saves no resource. Without AutoName the file then
    // holds nothing but the separator line; with AutoName no file is written.
    const QList<TviewerDataRessource*> saved = ResList ? *ResList : AllResources(data);
    if (!AutoName) {
        // Any suffix counts as an extension: "plan" becomes "plan.mbl", while "plan.txt" and
        // "plan.v2" stay as they are.
        const QString name =
            QFileInfo(fileName).suffix().isEmpty() ? fileName + QStringLiteral(".mbl") : fileName;
        viewerLog().AddMessageInfo(
            Translate(QStringLiteral("Schreibe Maschinenbelegliste %1")).arg(name));
        WriteMBLFile(name, saved);
        return;
    }
    // With AutoName just the folder of fileName matters; its name part is not used.
    const QDir folder = QFileInfo(fileName).dir();
    for (TviewerDataRessource* resource : saved) {
        viewerLog().AddMessageInfo(Translate(QStringLiteral("Schreibe Maschinenbelegliste %1"))
                                       .arg(resource->originalID + QStringLiteral(".mbl")));
        WriteMBLFile(folder.filePath(MBLFileName(resource->originalID, data.dataTimestamp)),
                     {resource});
    }
    viewerLog().AddMessageInfo(Translate(QStringLiteral("Export beendet.")));
}

namespace {

// The whole text has to be a number: an empty text or "12a" raises EConvertError.
int ConvertedInteger(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throw EConvertError(
            Translate(QStringLiteral("'%1' ist kein gültiger Integerwert.")).arg(text));
    return value;
}

// A start as the file writes it: a serial number with "," as decimal separator.
TDateTime ConvertedStart(const QString& text) {
    bool ok = false;
    const double value = QString(text).replace(u',', u'.').toDouble(&ok);
    if (!ok || text.contains(u'.') || !std::isfinite(value))
        throw EConvertError(
            Translate(QStringLiteral("'%1' ist kein gültiger Gleitkommawert")).arg(text));
    return value;
}

// A warning of the message id (marked with TranslateLater), its "%1", "%2"... filled with the
// values; the message id is its kind.
template <class... Values> void Warn(const char* messageId, const Values&... values) {
    // All values go into one arg call, so a key that itself contains "%2" is not filled in again
    // by the next value.
    viewerLog().AddMessageWarn(Translate(messageId).arg(values...), TviewerLogComponent::vlcMBL,
                               messageId);
}

// Applies the parts of one file to the data set. It keeps references to the data, rules and
// settings, which must outlive it, and nothing of its own between lines: what one line changes,
// the next one sees in the data set.
class TMBLLoader {
public:
    TMBLLoader(TviewerData& data, const TviewerMBLLoadRules& rules, const TConfigValues& settings)
        : data_(data), rules_(rules), settings_(settings) {}

    void ClearListOf(const QString& key) {
        TviewerDataRessource* resource = data_.Ressourcen->GetItemByOrigID(key);
        if (!resource) {
            Warn(TranslateLater("Es existiert eine Maschinenbelegung für die nicht vorhandene "
                                "Ressource %1"),
                 key);
            return;
        }
        viewerLog().AddMessageInfo(
            Translate(QStringLiteral("Maschinenbelegung für Ressource %1")).arg(key));
        // A copy, because the operations leave the resource's list while the loop runs.
        const QList<TviewerDataAG*> listed = resource->AllocatedAGs();
        for (TviewerDataAG* operation : listed) {
            // Operations the file does not name keep both flags cleared; ApplyLine sets isInMBL
            // again for those it places.
            operation->isInMBL = false;
            operation->agfChangeMBL = false;
            operation->LeaveAllocationList(*resource);
        }
    }

    void ApplyLine(const QString& line) {
        // "4711$2$3#M1#45292,5#M2" gives the operation field, the resource M1, the start and the
        // further resource M2. The split yields at least one field, so fields[0] exists; value()
        // gives an empty text for missing ones, and a missing start then raises EConvertError.
        QStringList fields = line.split(u'#');
        for (QString& field : fields)
            field = field.trimmed();
        // Comes before the resource check, so the operation may be divided or united even if the
        // line is then passed over for its resource.
        TviewerDataAG* operation = FindOperation(fields[0]);
        if (!operation) {
            Warn(TranslateLater("Beim Import der Maschinenbelegliste wurde der Arbeitsgang mit "
                                "der ID %1 nicht gefunden"),
                 fields[0]);
            return;
        }
        TviewerDataRessource* resource = data_.Ressourcen->GetItemByOrigID(fields.value(1));
        if (!resource) {
            Warn(TranslateLater("Beim Import der Maschinenbelegliste wurde die Ressource mit "
                                "der ID %1 nicht gefunden"),
                 fields.value(1));
            return;
        }
        operation->isInMBL = true;
        // Converted before any resource is changed, so an unreadable start leaves the operation's
        // allocation as it was.
        const TDateTime start = ConvertedStart(fields.value(2));
        const QStringList further = fields.mid(3);
        if (Fits(*operation, *resource, further))
            Allocate(*operation, *resource);
        else if (MayOverwrite(start))
            Reassign(*operation, *resource, further);
        else
            PassOver(*operation, *resource);
        // An operation passed over keeps its start as well: PassOver is reached when MayOverwrite
        // refuses this start, and TakeStart asks the same question.
        TakeStart(*operation, start);
        // Judges the start the operation has now, whether it came from the file or was kept.
        if (operation->StartIst < rules_.now)
            Warn(TranslateLater("Der AG %1 beginnt in der Vergangenheit."), operation->originalID);
    }

private:
    // The operation of field 0: by key and sub ID, divided or united as the file has it.
    TviewerDataAG* FindOperation(const QString& field) {
        const QStringList parts = field.split(u'$');
        if (parts.size() < 2 || parts[1].isEmpty())
            return data_.Arbeitsgaenge->GetItemByOrigID(field);
        const int subID = ConvertedInteger(parts[1]);
        TviewerDataAG* operation = data_.Arbeitsgaenge->GetItemByOrigID(parts[0], subID);
        if (!operation || parts.size() < 3)
            return operation;
        // A whole operation with a count above 0 is divided, a part with count 0 is united with
        // its siblings. In the other cases the operation is taken as found; a part is not checked
        // against the number of parts in the file.
        const int pieces = ConvertedInteger(parts[2]);
        // Checked before Divide is reached: 999 parts pass, 1000 end the load.
        if (pieces > maxFileParts)
            throw EConvertError(
                Translate(QStringLiteral("%1 Teile sind zu viele für den Arbeitsgang %2 "
                                         "(höchstens %3)."))
                    .arg(pieces)
                    .arg(parts[0])
                    .arg(maxFileParts));
        if (!operation->upperAG() && pieces > 0)
            return DividedPart(*operation, pieces, subID);
        if (operation->upperAG() && pieces == 0) {
            // Fetched before uniting, since the part is not to be used afterwards; the line then
            // goes on with the upper operation.
            TviewerDataAG* upper = operation->upperAG();
            upper->Unite(true, nullptr, nullptr, settings_);
            return upper;
        }
        return operation;
    }

    TviewerDataAG* DividedPart(TviewerDataAG& operation, int pieces, int subID) const {
        // Divides just when there are no parts yet, so an existing division stays even if its
        // count differs. For "4711$2$3" an undivided operation gets 3 parts and the one with sub
        // ID 2 is returned. If none has that ID, the null result makes ApplyLine warn that the
        // operation was not found.
        if (!operation.SubAGlist() || operation.SubAGlist()->Count() == 0)
            operation.Divide(pieces, true, 0, settings_);
        if (!operation.SubAGlist())
            return nullptr;
        for (int p = 0; p < operation.SubAGlist()->Count(); ++p)
            if ((*operation.SubAGlist())[p]->subID() == subID)
                return (*operation.SubAGlist())[p];
        return nullptr;
    }

    // The line fits when the operation has no resource or uses this one, and every further
    // resource named is one of the operation's. (The lists of an operation's further resources
    // are saved too, so they must load back as well as its main resource's list.)
    bool Fits(const TviewerDataAG& operation, TviewerDataRessource& resource,
              const QStringList& further) const {
        if (operation.RessourceMaschine().isEmpty())
            return true;
        if (!operation.RessourceMaschine().contains(&resource))
            return false;
        // With a single resource the further keys of the line are not looked at. With several,
        // each key must name one of them: an operation on M1 and M2 does not fit a line for M1
        // with the further resource M3. Resources the line leaves out do not matter.
        if (operation.RessourceMaschine().size() < 2)
            return true;
        for (const QString& key : further) {
            TviewerDataRessource* other = data_.Ressourcen->GetItemByOrigID(key);
            if (!other || !operation.RessourceMaschine().contains(other))
                return false;
        }
        return true;
    }

    // Goes by the start in the file, not the operation's own. With now at 100 and 2 overwriteDays,
    // 102 still passes and 102.5 does not; starts in the past pass too. Under aomKeep the answer
    // is false for every start.
    bool MayOverwrite(TDateTime start) const {
        return rules_.mode == TviewerAllocOverwriteMode::aomOverwrite ||
               (rules_.mode == TviewerAllocOverwriteMode::aomOverwriteZone &&
                start <= rules_.now + rules_.overwriteDays);
    }

    void Allocate(TviewerDataAG& operation, TviewerDataRessource& resource) {
        if (operation.RessourceMaschine().isEmpty())
            operation.AddResource(resource);
        operation.JoinAllocationList(resource);
    }

    // The operation leaves its resources for the line's resource and the further ones named.
    void Reassign(TviewerDataAG& operation, TviewerDataRessource& resource,
                  const QStringList& further) {
        // A copy, because leaving a resource changes the operation's own list. All are left before
        // Allocate is called, which then finds no resource and adds the line's one.
        const auto former = operation.RessourceMaschine();
        for (TviewerDataRessource* old : former)
            operation.LeaveResource(*old);
        Allocate(operation, resource);
        for (const QString& key : further)
            if (TviewerDataRessource* other = data_.Ressourcen->GetItemByOrigID(key);
                other && !operation.RessourceMaschine().contains(other))
                Allocate(operation, *other);
    }

    // Needs an operation with a main resource. That holds here, as Fits accepts any operation
    // without resources. The flag ApplyLine set beforehand is taken back, and the operation joins
    // no list.
    static void PassOver(TviewerDataAG& operation, const TviewerDataRessource& resource) {
        Warn(TranslateLater("Der AG %1 steht in der Belegliste der Ressource %2, ist aber jetzt "
                            "der Ressource %3 zugeordnet - wird übergangen."),
             operation.originalID, resource.originalID, operation.MainResource()->originalID);
        operation.isInMBL = false;
        operation.agfChangeMBL = false;
    }

    void TakeStart(TviewerDataAG& operation, TDateTime start) {
        // Compared to the millisecond, because a start written as decimal text need not come back
        // as exactly the same number; an equal start spares laying the operation again.
        if (SameDateTimeMillisecond(start, operation.StartIst) ||
            rules_.mode == TviewerAllocOverwriteMode::aomKeep || !MayOverwrite(start))
            return;
        operation.StartIst = start;
        // The order matters: the operation is laid from the new start first, and the plan's span
        // is then widened to its start and end.
        operation.PreparePositionList(0, TviewerLayoutOptions::FromSettings(settings_));
        data_.WidenPlanSpan(operation.StartIst, operation.resultEndTime);
    }

    TviewerData& data_;
    const TviewerMBLLoadRules& rules_;
    const TConfigValues& settings_;
};

} // namespace

void LoadMBLfromFile(TviewerData& data, const QString& fileName, const TviewerMBLLoadRules& rules,
                     const TConfigValues& settings) {
    viewerLog().AddMessageInfo(
        Translate(QStringLiteral("Lese Maschinenbelegung aus %1...")).arg(fileName));
    QStringList lines;
    LoadAnsiTextFile(lines, fileName, unboundedFileSize, TLinkAtName::refuse);
    const qsizetype separator = lines.indexOf(mblSeparator);
    const qsizetype headEnd = separator < 0 ? lines.size() : separator;
    TMBLLoader loader(data, rules, settings);
    // Every list is emptied before the first operation is placed, because a line can put its
    // operation into the lists of several resources; emptying one of them later would throw it out
    // again.
    for (qsizetype h = 0; h < headEnd; ++h)
        if (!lines[h].trimmed().isEmpty())
            loader.ClearListOf(lines[h].trimmed());
    for (qsizetype l = headEnd + 1; l < lines.size(); ++l)
        if (!lines[l].trimmed().isEmpty())
            loader.ApplyLine(lines[l]);
    viewerLog().AddMessageInfo(Translate(QStringLiteral("Import beendet.")));
}

bool OpenMBLFile(TviewerData& data, const QString& fileName, const TviewerMBLLoadRules& rules,
                 const TConfigValues& settings) {
    // Errors that are no EViewerError go on to the caller. A false result does not mean an
    // unchanged plan: lists may be emptied and lines applied by the time the load fails, so views
    // have to be refreshed in that case too.
    try {
        LoadMBLfromFile(data, fileName, rules, settings);
        return true;
    } catch (const EViewerError& error) {
        const QString text =
            Translate(QStringLiteral("Beim Import der Maschinenbelegliste aus der Datei %1 ist "
                                     "ein Fehler aufgetreten."))
                .arg(fileName);
        viewerLog().AddMessageFail(text + u' ' + error.Message());
        ShowErrorMessage(text + QStringLiteral("\n\n") + error.Message());
        return false;
    }
}
