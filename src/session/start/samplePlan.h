#pragma once
// The sample plan laid out beside the program (samples/), which a start without a plan opens
// so that a new user sees a real plan at once.

#include <QString>

// The data file of the newest plan in the folder; empty when there is none.
QString NewestPlanFile(const QString& folder);
// The data file of the sample plan beside the program; empty when it is missing.
QString SamplePlanFile();
