/*
 * Gives a new article its default unit and, on destruction, clears the pointers leading back to
 * it.
 */
#include "data/dataMaster.h"

#include "data/dataStock.h"
#include "foundation/translate.h"

TviewerDataArtikel::TviewerDataArtikel(TviewerDataGenericList* OwnerList)
    : TviewerDataGenericKurzname(OwnerList), Einheit(Translate(QStringLiteral("Stück"))) {}

TviewerDataArtikel::~TviewerDataArtikel() {
    // Cleared only if it still names this article; another may have taken its place.
    if (Lager && Lager->Artikel == this)
        Lager->Artikel = nullptr;
    if (StueckListe && StueckListe->OberArtikel == this)
        StueckListe->OberArtikel = nullptr;
}
