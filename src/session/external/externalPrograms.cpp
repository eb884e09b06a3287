/*
 * Turns the configured program list into menu items and a click on one of them into a started
 * process. The list index links the two halves: the menu builder stores it as the item's tag, and
 * the click handler looks the entry up by that tag, takes the popup object matching the entry's
 * kind, fills the arguments from it and starts the process. Nothing is remembered between the
 * calls, so a tag is meaningful only for the list order it was built from.
 */
#include "session/external/externalPrograms.h"

#include "data/operation/dataOperation.h"
#include "data/process/dataProcess.h"
#include "data/resource/dataResource.h"
#include "foundation/dialogService.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/settings/externalProgram.h"
#include "foundation/text/translate.h"
#include "session/external/popupObjects.h"

QString ExternalProgramItemPrefix(TviewerPropType kind) {
    switch (kind) {
    case TviewerPropType::ptAG:
        return QStringLiteral("MenuItemExternalAG");
    case TviewerPropType::ptOrder:
        return QStringLiteral("MenuItemExternalOrder");
    case TviewerPropType::ptResource:
        return QStringLiteral("MenuItemExternalResource");
    default:
        return QStringLiteral("MenuItemExternalNone");
    }
}

// With entries of the kinds ptAG, ptOrder, ptAG, a call for ptAG gives MenuItemExternalAGSep with
// tag -1, then MenuItemExternalAG0 and MenuItemExternalAG2. The gap in the numbers is intended,
// because the click handler indexes the unfiltered list. A kind without entries gives an empty
// result, without a separator.
std::vector<TviewerExternalProgramItem>
ExternalProgramMenuItems(const TviewerConfigExternalProgramList& programs, TviewerPropType kind) {
    const QString prefix = ExternalProgramItemPrefix(kind);
    std::vector<TviewerExternalProgramItem> items;
    for (std::size_t index = 0; index < programs.size(); ++index) {
        const TviewerConfigExternalProgram& program = *programs[index];
        if (program.PropType != kind)
            continue;
        if (items.empty())
            items.push_back({prefix + QStringLiteral("Sep"), -1, QStringLiteral("-"), true});
        const int tag = static_cast<int>(index);
        items.push_back({prefix + QString::number(tag), tag, program.headline, false});
    }
    return items;
}

QStringList ExternalProgramArguments(const TviewerConfigExternalProgram& program,
                                     const TviewerDataAdditionalProperty& object,
                                     const TConfigValues& settings) {
    return SubstitutedArguments(program.ProgramParameter,
                                [&object, &settings](const QString& argument) {
                                    return object.ReplacePropertyVariables(argument, settings);
                                });
}

namespace {

// A kind outside these three gives nullptr, which the click handler treats like a missing object.
const TviewerDataAdditionalProperty* ObjectOfKind(TviewerPropType kind,
                                                  const TviewerPopupObjects& popup) {
    switch (kind) {
    case TviewerPropType::ptAG:
        return popup.PopupOperation();
    case TviewerPropType::ptOrder:
        return popup.PopupLineProcess();
    case TviewerPropType::ptResource:
        return popup.PopupLineResource();
    default:
        return nullptr;
    }
}

} // namespace

bool MenuItemExternalProgramClick(int tag, const TConfig& settings,
                                  const TviewerPopupObjects& popup,
                                  TviewerProcessStarter& processes) {
    const TviewerConfigExternalProgramList& programs = settings.ExternalProgramList;
    // The separator's tag -1 ends here, and so does an index from a list that has since become
    // shorter: with three entries, 0 to 2 pass.
    if (tag < 0 || tag >= static_cast<int>(programs.size()))
        return false;
    const TviewerConfigExternalProgram& program = *programs[static_cast<std::size_t>(tag)];
    const TviewerDataAdditionalProperty* object = ObjectOfKind(program.PropType, popup);
    if (!object)
        return false;
    const QStringList arguments = ExternalProgramArguments(program, *object, settings);
    // Logged before the start, so a failed attempt leaves this line too. The joined text serves
    // the log only; the process gets the separate list.
    viewerLog().AddMessageInfo(
        Translate(QStringLiteral("Starte externes Programm %1 mit Parameter %2"))
            .arg(program.ProgramPath, arguments.join(u' ')));
    const QString path = PathFromExeFolder(program.ProgramPath);
    const TviewerStartOutcome outcome = processes.StartDetached(path, arguments, QString());
    if (outcome)
        return true;
    ShowFailureWithReason(
        Translate(QStringLiteral("Das externe Programm konnte nicht gestartet werden.")),
        StartFailureText(path, outcome));
    return false;
}
