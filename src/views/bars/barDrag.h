#pragma once
// One drag of bars, from the press to the release, as one step for the plan. Whether the held
// bar may move (the planner's rights, an operation fixed in its sequence, the resources it may
// run on) is decided once, before its first move; a refusal shows once and the drag then moves
// nothing. An operation that an allocation list holds on its resource may move in time but not
// onto another line: the first try shows why, once per drag. The plan as it stood before the
// first move is kept: a step that fails puts it back, and so does the planner who takes the drag
// back.

#include "data/operation/resourceChangeRefusals.h"
#include "data/planSnapshot.h"
#include "foundation/exceptions.h"
#include "foundation/text/translate.h"

#include <QSet>
#include <QString>
#include <memory>

class TviewerChart;
class TviewerDataAG;
class TviewerDataRessource;

inline constexpr const char* resourceChangeWarningQuestion =
    TranslateLater("Mit diesem Ressourcenwechsel wechseln Sie von \"%s\" auf \"%s\". Wollen Sie "
                   "den Wechsel wirklich durchführen?");

class TviewerBarDrag {
public:
    // The drag of the operation's bar in the chart; nothing is decided yet.
    TviewerBarDrag(TviewerChart& chart, TviewerDataAG& ag);

    // Before the first move: whether the bar may move; the first call decides, shows a refusal
    // and keeps the plan, the others repeat the answer.
    bool MayMove();
    // Whether the operation may go onto the resource: one it may run on (decided with
    // MayMove), and, unless the caller carries it over, not while an allocation list holds it
    // on its own. A refusal shows once per drag; the bar still moves in time.
    bool MayChangeTo(const TviewerDataRessource& resource, TviewerAllocationPin pin);
    // Runs one step of the drag. A failure puts the plan back as it was before the drag,
    // shows its message and refuses the rest of the drag: false.
    template <class Step> bool Run(Step step) {
        if (!MayMove())
            return false;
        try {
            step();
            return true;
        } catch (const EViewerError& error) {
            Fail(error);
            return false;
        }
    }
    // The operation went from one resource onto another during the drag.
    void NoteResourceChange(TviewerDataRessource& from, TviewerDataRessource& to);
    // At the release, after a resource change onto a resource whose change warning differs from
    // the one of the resource left: the planner confirms it or takes the drag back. True when
    // the drag stands.
    bool ConfirmResourceChange();
    // Puts the plan back as it was before the drag.
    void Undo();

    TviewerDataAG& Operation() const { return ag_; }
    // A step failed and the plan was put back.
    bool Failed() const { return failed_; }

private:
    enum class Decision : quint8 { undecided, allowed, refused };

    void Refuse(const QString& message);
    void Fail(const EViewerError& error);
    static void ShowError(const QString& message);

    TviewerChart& chart_;
    TviewerDataAG& ag_;
    Decision decision_ = Decision::undecided;
    bool failed_ = false;
    bool lineChangeRefused_ = false;
    std::unique_ptr<TviewerPlanSnapshot> before_;
    QSet<const TviewerDataRessource*> targets_;
    TviewerDataRessource* resChangeOrigRes = nullptr; // the resource left by the first change
    TviewerDataRessource* newResource_ = nullptr;
};
