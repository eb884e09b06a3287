#pragma once
// What every import does when it fails: nothing half-loaded stays behind, and the log says why.

#include <exception>

class TviewerData;

// Clears the data set and logs the failure with the error's message; the caller rethrows.
void AbandonFailedImport(TviewerData& data, const std::exception& error);
