// The two header files of a standard-interface import that carry settings rather than data:
// INIT (the abas installation that wrote the files) and the simulation-administration file
// (the planner's order date and priority rules for the run), and how the values a plan brings
// count over the settings.

#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"
#include "foundation/settings/planSettings.h"

#include <algorithm>

namespace {

// Whether the line holds a control character other than the tab: NUL bytes and the like are no
// text that any ERP writes, but what is left of a file the writer never filled.
bool HoldsControlCharacters(QStringView line) {
    return std::any_of(line.cbegin(), line.cend(),
                       [](QChar character) { return character < u' ' && character != u'\t'; });
}

// The "#"-separated, trimmed fields of a header file's first line. A field past the end of a
// short line reads as empty, so a truncated file cannot make a reader index past its fields. A
// file without a first line of text raises EFileError naming it: its values would silently be
// the defaults (an INIT without its version makes every head line of the plan a record, and the
// load then fails naming the first of them).
class THeaderLine {
public:
    THeaderLine(const QStringList& lines, const QString& fileName)
        : fields_(SplitToArray(lines.value(0), QStringLiteral("#"))) {
        const QString first = lines.value(0);
        if (first.trimmed().isEmpty())
            throw EFileError(Translate(QStringLiteral("Die Datei \"%1\" kann nicht gelesen "
                                                      "werden: ihre erste Zeile ist leer."))
                                 .arg(fileName));
        if (HoldsControlCharacters(first))
            throw EFileError(
                Translate(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: ihre erste "
                                         "Zeile enthält Steuerzeichen wie Nullbytes und ist kein "
                                         "Text."))
                    .arg(fileName));
    }

    qsizetype Count() const { return fields_.size(); }
    QString operator[](qsizetype index) const { return fields_.value(index); }
    // Switches count as set only when exactly "1".
    bool IsSet(qsizetype index) const { return fields_.value(index) == u"1"; }

private:
    QStringList fields_;
};

// A link under a header file's name counts as there, so that its read refuses it by name: the
// header files lie in the exchange folder, which others may write.
bool HeaderFileExists(const QString& fileName) {
    return FileOrLinkThere(fileName);
}

// "AP3.12": the optional "AP" prefix, then major "." minor; a part that is no integer, or a
// version without ".", counts 0.
void ParseInterfaceVersion(QString text, TviewerAbasInstallation& installation) {
    installation.isAPinterface = text.startsWith(QStringLiteral("AP"));
    if (installation.isAPinterface)
        text.remove(0, 2);
    const qsizetype dot = text.indexOf(u'.');
    if (dot >= 0) {
        installation.majorVersion = text.first(dot).toInt();
        installation.minorVersion = text.sliced(dot + 1).toInt();
    }
}

// The client's show and edit commands are written in angle brackets.
QString ClientCommand(const QString& command) {
    return command.isEmpty() ? QString() : u'<' + command + u'>';
}

QString PlanOr(const std::optional<TviewerAbasInstallation>& installation,
               QString TviewerAbasInstallation::*field, const QString& configured) {
    return installation && !((*installation).*field).isEmpty() ? (*installation).*field
                                                               : configured;
}

} // namespace

std::optional<TviewerAbasInstallation> ReadStd30INIT(const QString& fileName) {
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
    if (!HeaderFileExists(fileName))
        return std::nullopt;
    QStringList lines;
    LoadUtf8TextFile(lines, fileName, sideFileMaxBytes, TLinkAtName::refuse);
    const THeaderLine line(lines, fileName);
    TviewerAbasInstallation installation;
    installation.path = line[ifPath].replace(u'/', u'\\');
    installation.mandant = line[ifMandant];
    installation.server = line[ifServer];
    installation.abasInstallationNo = line[ifInstallationNo];
    installation.languageCode = line[ifLanguage];
    ParseInterfaceVersion(line[ifVersion], installation);
    // Older installations write no commands; theirs stay as configured.
    if (line.Count() > ifEditCommand) {
        installation.showCommand = ClientCommand(line[ifShowCommand]);
        installation.editCommand = ClientCommand(line[ifEditCommand]);
    }
    return installation;
}

std::optional<TviewerSimAdministration> ReadStd30SAD(const QString& fileName) {
    enum TSadField {
        sfPreferSollEnde = 0,
        sfPAUFPrio = 1,
        sfSimStart = 2,
        sfPreferFruehesterTermin = 4,
        sfPreferWunschtermin = 5,
        sfManualPrio = 7
    };
    if (!HeaderFileExists(fileName))
        return std::nullopt;
    QStringList lines;
    LoadAnsiTextFile(lines, fileName, sideFileMaxBytes, TLinkAtName::refuse);
    const THeaderLine line(lines, fileName);

    TviewerSimAdministration administration;
    administration.fileName = fileName;
    if (line.IsSet(sfPreferSollEnde))
        administration.orderDatePreference = TviewerOrderDatePreference::vpsSollEnde;
    else if (line.IsSet(sfPreferFruehesterTermin))
        administration.orderDatePreference = TviewerOrderDatePreference::vpsFruehesterTermin;
    else if (line.IsSet(sfPreferWunschtermin))
        administration.orderDatePreference = TviewerOrderDatePreference::vpsWunschtermin;
    administration.simStartText = line[sfSimStart];
    try {
        administration.abasSimStart = TimestampToDateTime(administration.simStartText);
    } catch (const EConvertError& error) {
        // A broken start must not cost the planner the run's other rules.
        viewerLog().AddMessageWarn(
            Translate(QStringLiteral("Datei %1: Der Simulationsstart \"%2\" ist kein gültiger "
                                     "Zeitstempel und wird nicht übernommen. %3"))
                .arg(fileName, administration.simStartText, error.Message()),
            TviewerLogComponent::vlcImport);
    }
    // A start before the zero date would read as none, and the run would start at the clock.
    if (administration.abasSimStart < 0) {
        viewerLog().AddMessageWarn(
            Translate(QStringLiteral("Datei %1: Der Simulationsstart \"%2\" liegt vor dem "
                                     "30.12.1899 und wird nicht übernommen."))
                .arg(fileName, administration.simStartText),
            TviewerLogComponent::vlcImport);
        administration.abasSimStart = 0;
    }
    administration.PAUFprio = line.IsSet(sfPAUFPrio) ? 1000 : 0;
    administration.manualPrio = line.IsSet(sfManualPrio);
    return administration;
}

TviewerAbasClientCall AbasClientCall(const TConfigValues& config, const TviewerPlanSettings& plan) {
    return AbasClientCall(TviewerAbasClientCall{config.abasRunguiMandant, config.abasRunguiServer,
                                                config.abasRunguiPath, config.abasRunguiShow,
                                                config.abasRunguiEdit},
                          plan);
}

TviewerAbasClientCall AbasClientCall(const TviewerAbasClientCall& configured,
                                     const TviewerPlanSettings& plan) {
    const std::optional<TviewerAbasInstallation>& installation = plan.abasInstallation;
    using I = TviewerAbasInstallation;
    return {PlanOr(installation, &I::mandant, configured.mandant),
            PlanOr(installation, &I::server, configured.server),
            PlanOr(installation, &I::path, configured.path),
            PlanOr(installation, &I::showCommand, configured.showCommand),
            PlanOr(installation, &I::editCommand, configured.editCommand)};
}

TviewerERPType ActiveERPType(const TConfigValues& config, const TviewerPlanSettings& plan) {
    return plan.abasInstallation && plan.abasInstallation->Complete() ? TviewerERPType::erpAbas
                                                                      : config.ERPtype;
}

TviewerOrderDatePreference OrderDatePrefDelivery(const TConfigValues& config,
                                                 const TviewerPlanSettings& plan) {
    if (plan.simAdministration && plan.simAdministration->orderDatePreference)
        return *plan.simAdministration->orderDatePreference;
    return config.simOrderDatePrefDelivery;
}

TviewerOrderDatePreference OrderDatePrefCompare(const TConfigValues& config,
                                                const TviewerPlanSettings& plan) {
    return plan.simAdministration ? OrderDatePrefDelivery(config, plan)
                                  : config.simOrderDatePrefCompare;
}
