#pragma once
// The update and support client as the program composes it: the service at the address of the
// settings, the download over HTTP, the running program's file.

#include "ui/mainwindow/mainExtension.h"

TviewerMainExtensionFactory UpdateSupportFactory();
