#pragma once
// The newest data of an exchange folder ("/lastfromdir=<folder>"): the ERP drops a new data set
// there now and then, and a scheduled run opens the latest one, or the latest result of an
// earlier run when that is newer.

#include <QString>

class TConfig;

// The file to open from the folder: the newest `Std30AFLDatenFile`* file, else the newest
// `Std30AGdatenFile`*.DIS file; with lastSim the newest simulation result (export file name
// *.SIM) instead when it is newer, with lastMan the newest manual result (*.MAN) when it is
// newer than both. Names containing ".C." are companions and never chosen. Empty when the
// folder holds no base file: then there is nothing to open.
QString NewestDataFile(const QString& folder, const TConfig& config, bool lastSim, bool lastMan);
