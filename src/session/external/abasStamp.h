#pragma once
// "Arbeitsgang in abas zurückmelden": the operation under the mouse is handed to abas for
// feedback. Its export record is written to a file when the settings ask for it, the abas
// client is called with the configured parameter, and the program then waits for abas's
// answer files when asked to. The status window shows for the whole command when the answer is
// awaited, and is hidden again on every way out.

class TConfig;
class TviewerData;
class TviewerDataAG;
class TviewerExportSteps;

// `MenuItemResMainCallAbasStampClick`. Nothing without an operation; a cancelled folder choice
// ends the command before abas is called. True when abas was called.
bool MenuItemResMainCallAbasStampClick(TviewerDataAG* operation, const TConfig& config,
                                       TviewerData& data, TviewerExportSteps& exportSteps);
