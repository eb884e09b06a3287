/*
 * Destructors that clear the back pointer of an item or order, but only while it still points to
 * the dying object, so a replacement stays linked.
 */
#include "data/dataStock.h"

#include "data/dataMaster.h"
#include "data/dataOrder.h"

TviewerDataStLElem::~TviewerDataStLElem() {
    if (OberArtikel && OberArtikel->StueckListe == this)
        OberArtikel->StueckListe = nullptr;
}

TviewerDataAuftragsStLElem::~TviewerDataAuftragsStLElem() {
    if (Auftrag && Auftrag->Stueckliste == this)
        Auftrag->Stueckliste = nullptr;
}

TviewerDataLager::~TviewerDataLager() {
    if (ItemPointsToStock && Artikel && Artikel->Lager == this)
        Artikel->Lager = nullptr;
}
