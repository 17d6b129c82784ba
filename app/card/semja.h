#pragma once
// The family part of the card: the grid of the employee's family records and the member editor's
// codes (the kind of relation, the birth date as an exact date or a year alone).
#include "app/card/redaktor_zapisej.h"
#include "app/model/sostojanie.h"
#include "platform/os/dates.h"

#include <optional>
#include <string>

namespace app {

// Fills the grid with the employee's semja records: the field names' captions replaced by the
// card's, the code and kind-of-relation columns hidden.
StrokiSotrudnika pokazSemji(const Sostojanie& s, int32_t kod, os::GridTarget& setka);

// The kind of relation S_TIP as the item of "Тип родства" ("Родитель", "Супруг(а)", "Дети",
// "Другое"): "r" 0, "s" 1, "d" 2, anything else 3; and back, "x" for "Другое" or none.
int punktRodstva(const std::string& sTip);
std::string kodRodstva(int punkt);

// A birth date as S_ROZHD holds it: an exact date as short-date text, or a year alone as six
// blanks followed by the first four characters typed (read back trimmed, any text of four
// characters or fewer is a year).
struct DataRozhdenija {
    std::optional<os::Date> tochnaja;  // the exact date, when S_ROZHD holds one
    std::string god;                   // otherwise the year as stored (empty for none)
};
// S_ROZHD as it stores the date.
std::string tekstDatyRozhdenija(const DataRozhdenija& d);

// What the member editor shows and writes.
struct ChlenSemji {
    int rodstvo = -1;  // item of "Тип родства", -1 for none
    std::string kto, fio, adres;
    DataRozhdenija rozhdenie;
};
// The member of a semja record (0: none, all empty). Raises os::ConversionError naming the file,
// the record and the field for an S_ROZHD of five characters or more that is not a short date.
ChlenSemji chlenSemji(const Tablica& semja, int32_t zapis);
// The fields "О К" writes.
ZnachenijaPolej poljaChlenaSemji(const ChlenSemji& c);

}  // namespace app
