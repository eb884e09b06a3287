#pragma once
// What the commands that change an operation's resources show besides the checks every path of
// the change shares (data/operation/resourceChangeRefusals.h): the refusal of a resource the
// operation may not run on, and the error box of a refusal.

#include "data/operation/resourceChangeRefusals.h"

#include <QString>

class TviewerDataRessource;

// The refusal of a resource the operation may not run on.
TviewerChangeCheck RefuseResource(const TviewerDataRessource& resource);
// "number / name", as lists of resources show a resource.
QString ResourceLabel(const TviewerDataRessource& resource);
// Shows the refusal's message, if any, as an error box.
void ShowRefusal(const TviewerChangeCheck& check);
