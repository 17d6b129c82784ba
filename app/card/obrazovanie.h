#pragma once
// The education part of the card: the grid of the employee's education records and what the
// education editor shows and writes.
#include "app/card/redaktor_zapisej.h"
#include "app/model/sostojanie.h"

#include <string>

namespace app {

// Fills the grid with the employee's obraz records: only the school and the speciality shown,
// each half the grid's width less 5 pixels.
StrokiSotrudnika pokazObrazovanija(const Sostojanie& s, int32_t kod, os::GridTarget& setka,
                                   int shirinaSetki);

// What the education editor shows and writes.
struct ZapisObrazovanija {
    std::string ucheb, spec, kvalifik, godOkonchanija;
    int dokument = -1;  // the document kind's item ("Аттестат", "Диплом", "Удостоверение"), -1 none
    std::string serija, nomer;
};
// The entry of an obraz record (0: none, all empty; an empty DOK is no document kind). Raises
// os::ConversionError naming the file, the record and the field for a DOK that is not an integer.
ZapisObrazovanija zapisObrazovanija(const Tablica& obraz, int32_t zapis);
// The fields "О К" writes; DOK is the item as decimal text, "-1" for none.
ZnachenijaPolej poljaObrazovanija(const ZapisObrazovanija& z);

}  // namespace app
