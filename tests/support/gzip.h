#pragma once
// Compressed bodies as web servers send them, for tests of clients that inflate answers.

#include <QByteArray>
#include <QByteArrayView>

// One gzip member of `repeat` times the bytes, deflated a piece at a time: a body that inflates
// to gigabytes costs no more memory to make than one piece.
QByteArray Gzip(QByteArrayView bytes, int repeat = 1);
