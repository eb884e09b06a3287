#pragma once
// Horizontal alignment of a text in a cell, stored by ordinal in the settings file.

#include <QtGlobal>

enum class TAlignment : quint8 { taLeftJustify, taRightJustify, taCenter };
