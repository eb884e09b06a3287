#pragma once
// Whether the main window may close, and whether a plan with changes may be replaced or
// unloaded: a forced close (a failed login, the end of a batch run) never asks; unsaved
// priority changes and changes that no export has saved (a run, a scheduling pass, a bar moved
// by hand) ask; otherwise the settings decide whether closing asks. Questions go through the
// dialog service.

struct TviewerCloseQueryState {
    bool forceClose = false;
    bool prioUnsaved = false;
    bool alwaysAskExit = false;
    bool unexportedChanges = false;
};

bool CloseQueryAllows(const TviewerCloseQueryState& state);

// Before "Öffnen..." replaces the plan or "Schließen" unloads it: true when there are no
// unexported changes, or the planner agrees to discard them.
bool DiscardQueryAllows(bool unexportedChanges);
