#pragma once
// The date field every window shares.

class QDateEdit;

// A date field with a calendar that shows the program's German date format and month names,
// whatever the process locale.
QDateEdit* NewDateEdit();
