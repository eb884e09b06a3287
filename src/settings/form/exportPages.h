#pragma once
// The page "Export" with its sub-pages: the files the exports write, their columns, the free
// texts, the log and result files and what runs after an export.

#include "settings/form/settingsBinding.h"

#include <span>

std::span<const TviewerSettingsPage> ExportPages();
