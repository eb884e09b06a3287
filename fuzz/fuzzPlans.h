#pragma once
// The plans of the fuzz targets that read their input into a plan or onto one: a small plan of
// the standard interface and the tests' control-station file set, their import, and a simulation
// run afterwards.

#include "fuzzHarness.h"

class TviewerData;

// Runs a whole simulation of the plan from its data time stamp (or, without one, from a fixed
// day), as a batch run after the import does.
void SimulatePlan(TviewerData& data);

// A small plan of the standard interface (fuzz/plans/smallPlan: the first orders of the sample
// plan) and the small control-station file set of the tests, copied into the input's folder;
// their data files.
QString CopySmallPlan(const TFuzzFolder& folder);
QString CopyLeitstandSet(const TFuzzFolder& folder);

// Imports the files of the folder as a control-station file set with the time stamp of the
// tests' set.
void ImportLeitstandSet(TviewerData& data, TConfig& config, const TFuzzFolder& folder);
