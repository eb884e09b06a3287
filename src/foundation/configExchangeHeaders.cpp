// The two header files of a standard-interface import that carry settings rather than data:
// INIT (the abas installation that wrote the files) and the simulation-administration file
// (the planner's order date and priority rules for the run). Both change the settings in memory
// only; nothing is saved.

#include "foundation/config.h"
#include "foundation/exceptions.h"
#include "foundation/fileHelpers.h"
#include "foundation/helpFunctions.h"
#include "foundation/pathPolicy.h"

#include <QFileInfo>

namespace {

// The "#"-separated, trimmed fields of a header file's first line. A field past the end of a
// short line reads as empty, so a truncated file cannot make a reader index past its fields.
class THeaderLine {
public:
    explicit THeaderLine(const QStringList& lines)
        : fields_(SplitToArray(lines.value(0), QStringLiteral("#"))) {}

    qsizetype Count() const { return fields_.size(); }
    QString operator[](qsizetype index) const { return fields_.value(index); }
    // Switches count as set only when exactly "1".
    bool IsSet(qsizetype index) const { return fields_.value(index) == u"1"; }

private:
    QStringList fields_;
};

bool HeaderFileExists(const QString& fileName) {
    return QFileInfo::exists(LocalPath(fileName));
}

// "AP3.12": the optional "AP" prefix, then major "." minor; a part that is no integer, or a
// version without ".", counts 0.
TConfig::TStd30InterfaceVersion ParseInterfaceVersion(QString text) {
    TConfig::TStd30InterfaceVersion version;
    version.isAPinterface = text.startsWith(QStringLiteral("AP"));
    if (version.isAPinterface)
        text.remove(0, 2);
    const qsizetype dot = text.indexOf(u'.');
    if (dot >= 0) {
        version.majorVersion = text.first(dot).toInt();
        version.minorVersion = text.sliced(dot + 1).toInt();
    }
    return version;
}

// The client's show and edit commands are written in angle brackets.
QString ClientCommand(const QString& command) {
    return u'<' + command + u'>';
}

} // namespace

TConfig::TStd30InterfaceVersion TConfig::ReadStd30INIT(const QString& fileName) {
    enum TInitField {
        ifVersion = 0,
        ifInstallationNo = 1,
        ifMandant = 2,
        ifServer = 3,
        ifPath = 4,
        ifLanguage = 7,
        ifShowCommand = 17,
        ifEditCommand = 18
    };
    const QString previousLanguage = LanguageCode;
    TStd30InterfaceVersion version;
    if (HeaderFileExists(fileName)) {
        QStringList lines;
        LoadUtf8TextFile(lines, fileName);
        const THeaderLine line(lines);
        abasRunguiPath = line[ifPath].replace(u'/', u'\\');
        abasRunguiMandant = line[ifMandant];
        abasRunguiServer = line[ifServer];
        abasInstallationNo = line[ifInstallationNo];
        // A line without a language (short or empty field) keeps the current language.
        if (!line[ifLanguage].isEmpty())
            LanguageCode = line[ifLanguage];
        version = ParseInterfaceVersion(line[ifVersion]);
        // Older installations write no commands; theirs stay as configured.
        if (line.Count() > ifEditCommand) {
            if (!line[ifShowCommand].isEmpty())
                abasRunguiShow = ClientCommand(line[ifShowCommand]);
            if (!line[ifEditCommand].isEmpty())
                abasRunguiEdit = ClientCommand(line[ifEditCommand]);
        }
        if (!abasRunguiPath.isEmpty() && !abasRunguiMandant.isEmpty() &&
            !abasRunguiServer.isEmpty())
            ERPtype = TviewerERPType::erpAbas;
    }
    if (LanguageCode != previousLanguage)
        SetUILanguage(LanguageCode, Languages, TranslateWindows);
    return version;
}

void TConfig::ReadStd30SAD(const QString& fileName) {
    enum TSadField {
        sfPreferSollEnde = 0,
        sfPAUFPrio = 1,
        sfSimStart = 2,
        sfPreferFruehesterTermin = 4,
        sfPreferWunschtermin = 5,
        sfManualPrio = 7
    };
    if (!HeaderFileExists(fileName))
        return;
    QStringList lines;
    LoadAnsiTextFile(lines, fileName);
    const THeaderLine line(lines);

    if (line.IsSet(sfPreferSollEnde))
        simOrderDatePrefDelivery = TviewerOrderDatePreference::vpsSollEnde;
    else if (line.IsSet(sfPreferFruehesterTermin))
        simOrderDatePrefDelivery = TviewerOrderDatePreference::vpsFruehesterTermin;
    else if (line.IsSet(sfPreferWunschtermin))
        simOrderDatePrefDelivery = TviewerOrderDatePreference::vpsWunschtermin;
    simOrderDatePrefCompare = simOrderDatePrefDelivery;

    try {
        abasSimStart = TimestampToDateTime(line[sfSimStart]);
    } catch (const EConvertError& error) {
        // A broken start must not cost the planner the run's other rules.
        viewerLog().AddMessageWarn(
            Translate(QStringLiteral("Datei %1: Der Simulationsstart \"%2\" ist kein gültiger "
                                     "Zeitstempel und wird nicht übernommen. %3"))
                .arg(fileName, line[sfSimStart], error.Message()),
            TviewerLogComponent::vlcImport);
    }
    simPAUFPrio = line.IsSet(sfPAUFPrio) ? 1000 : 0;
    simManualPrioOrder = line.IsSet(sfManualPrio);
    simManualPrioCustomer = simManualPrioOrder;
    simManualPrioArticle = simManualPrioOrder;
}
