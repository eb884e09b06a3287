// The cycle search over the requirement links and its handling after an import.

#include "data/data.h"
#include "data/process/dataProcess.h"
#include "foundation/dialogService.h"
#include "foundation/exceptions.h"
#include "foundation/log/log.h"
#include "foundation/text/translate.h"
#include "sim/passes/planChecks.h"

#include <QHash>
#include <QStringList>
#include <vector>

namespace {

// A process under search and the next of its sub-processes to search.
struct TCycleSearchFrame {
    TviewerDataProzess* process;
    QList<TviewerDataProzess*> subs;
    qsizetype next = 0;
};

// The marks of one search, kept apart from the processes: every process reached is marked,
// operations and purchases of subcontracting included, without a pass to clear them first.
enum class TCycleMark : quint8 { Unvisited, OnPath, Finished };

// The depth-first search from start, on an explicit stack: the process a path reaches a second
// time closes a cycle; a finished process holds none below it.
TviewerDataProzess* SearchFrom(TviewerDataProzess* start,
                               QHash<const TviewerDataProzess*, TCycleMark>& marks) {
    if (marks.value(start) == TCycleMark::Finished)
        return nullptr;
    std::vector<TCycleSearchFrame> path;
    marks.insert(start, TCycleMark::OnPath);
    path.push_back({start, start->SubProcesses()});
    while (!path.empty()) {
        TCycleSearchFrame& frame = path.back();
        if (frame.next == frame.subs.size()) {
            marks.insert(frame.process, TCycleMark::Finished);
            path.pop_back();
            continue;
        }
        TviewerDataProzess* sub = frame.subs[frame.next++];
        const TCycleMark mark = marks.value(sub);
        if (mark == TCycleMark::OnPath)
            return sub;
        if (mark == TCycleMark::Unvisited) {
            marks.insert(sub, TCycleMark::OnPath);
            path.push_back({sub, sub->SubProcesses()});
        }
    }
    return nullptr;
}

// The question whether the links of the process may be cut.
QString CutQuestion(const TviewerDataProzess& process) {
    const QString lineBreak = QStringLiteral("\n\r\n\r");
    return FormatPlaceholders(
               Translate(QStringLiteral("Es wurde eine unerlaubte Kreisbildung in den Daten "
                                        "gefunden. Gefunden wurde der Kreis bei dem Prozess mit "
                                        "der ID %s.")),
               {process.originalID}) +
           lineBreak +
           Translate(QStringLiteral(
               "Da bei einer solchen Kreisbildung bestimmte Aufträge, Bestellungen und/oder "
               "Umlagerung gegenseitig auf sich verweisen, können in diesen Daten keine "
               "Berechnungen durchgeführt werden.")) +
           lineBreak +
           Translate(QStringLiteral(
               "Der vorlix viewer kann nun versuchen, die Beziehungen des betroffenen Prozesses "
               "zu entfernen, so dass Sie mit den Daten vorübergehend arbeiten können.")) +
           QLatin1Char(' ') +
           Translate(QStringLiteral("Beachten Sie aber bitte, dass die Daten im ERP-System "
                                    "wahrscheinlich fehlerhaft sind und unbedingt dort korrigiert "
                                    "werden müssen!")) +
           lineBreak +
           Translate(QStringLiteral("Soll der vorlix viewer versuchen, die Beziehungen zu "
                                    "entfernen? Andernfalls wird der Daten-Import abgebrochen."));
}

// A batch run cuts without asking; otherwise the planner decides.
bool MayCut(const TviewerDataProzess& process) {
    if (process.InSimOnlyPlan())
        return true;
    return DialogService().MessageDlg(CutQuestion(process), TMsgDlgType::mtWarning,
                                      TMsgDlgBtn::mbYes | TMsgDlgBtn::mbNo,
                                      TMsgDlgBtn::mbYes) == TModalResult::mrYes;
}

} // namespace

TviewerDataProzess* TviewerPlanCycles::FindCycle() const {
    const QList<TviewerDataProzessKeinAG*> processes = data_.CreateNonAGprocList(true);
    QHash<const TviewerDataProzess*, TCycleMark> marks;
    marks.reserve(processes.size());
    for (TviewerDataProzess* process : processes)
        if (TviewerDataProzess* closing = SearchFrom(process, marks))
            return closing;
    return nullptr;
}

void TviewerPlanCycles::FindAndHandleCycles() {
    Tviewer_log& log = viewerLog();
    // Each cut removes the links of a process on a cycle, so the repetition ends.
    for (;;) {
        log.AddMessageInfo(
            Translate(QStringLiteral("Prüfe Daten auf unerlaubte Zyklusbildung...")));
        TviewerDataProzess* closing = FindCycle();
        if (!closing)
            return;
        log.AddMessageFail(
            FormatPlaceholders(Translate(QStringLiteral(
                                   "Kreisbildung in den Daten gefunden. Betroffener Prozess: %s")),
                               {closing->originalID}));
        if (!MayCut(*closing))
            throw EViewerError(
                Translate(QStringLiteral("Abbruch wegen unerlaubter Zyklenbildung.")));
        log.AddMessageInfo(Translate(QStringLiteral(
            "Verbindungen des gefundenen Prozesses werden entfernt und die Zyklusprüfung erneut "
            "durchgeführt...")));
        closing->RemoveAllSubUpProcs();
    }
}
