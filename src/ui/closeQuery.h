#pragma once
// Whether the main window may close: a forced close (a failed login) never asks; unsaved
// priority changes always ask; otherwise the settings decide whether to ask. Questions go
// through the dialog service.

struct TviewerCloseQueryState {
    bool forceClose = false;
    bool prioUnsaved = false;
    bool alwaysAskExit = false;
};

bool CloseQueryAllows(const TviewerCloseQueryState& state);
