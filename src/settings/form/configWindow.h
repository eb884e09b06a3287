#pragma once
// The life cycle of the settings window over the settings object (SetFormValues and
// EditConfig): filling only while the controls are stale, copying back and saving on "OK", the
// language step after every closing.

class TConfig;

// What the life cycle needs of the settings window: fill its controls, run it modally, copy
// its controls back. The window refuses "OK" while an entry cannot be stored, so a confirmed
// window always copies back whole.
class TviewerConfigWindow {
public:
    virtual ~TviewerConfigWindow() = default;
    virtual void Fill(const TConfig& config) = 0;
    // Shows the window until one of its two buttons closes it; true for "OK".
    virtual bool RunModal() = 0;
    virtual void CopyBack(TConfig& config) = 0;
};

// Fills the window's controls while `needSetFormValues` is set, then clears it.
void SetFormValues(TConfig& config, TviewerConfigWindow& window);
// Runs the window: on "OK" copies the controls back, raises the line height to fit
// (ApplyLineHeightRule) and saves the settings file atomically (raising EFileError when it
// cannot); "Abbrechen" changes nothing, in memory or on disk, and marks the controls stale. A
// changed language is switched to afterwards, and a changed `simArrangePermanent` takes effect.
void EditConfig(TConfig& config, TviewerConfigWindow& window);
