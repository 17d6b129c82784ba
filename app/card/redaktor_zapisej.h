#pragma once
// What the card's family and education editors share: the employee's records of one table shown
// in a grid one row per record, and the record an editor was opened for.
//
// An editor takes its record when it opens ("+" appends it, "и" takes the selected row's) and
// every later action acts on that record only. The grid's rows and an editor's record each keep
// the table's change counter of the moment they were taken: when the table was changed elsewhere
// since (a reload of the tables, another window), the rows or the record may no longer be what
// the user saw, and the action refuses with a message and changes nothing. The editors' own
// changes carry the counter along.
#include "app/model/tablica.h"
#include "platform/os/grid_target.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace app {

// The rows of a grid that shows one employee's records of a table.
struct StrokiSotrudnika {
    tables::TIndex indeks{0};  // element r: the record shown in row r; element 0 holds none
    uint64_t schetchik = 0;    // the table's counter at the fill

    // The number of records shown.
    int kolichestvo() const { return int(indeks.size()) - 1; }
    // The record shown in the row; 0 for a row that shows none.
    int32_t zapis(int stroka) const;
};

// Shows the records of the table whose KOD equals the code, in table order, by the table engine's
// grid filler (a fixed column, a caption row of field names, one row per record, one empty row
// when there is none), and returns the rows. Raises os::ConversionError for a KOD that holds the
// code's digits but is not an integer, as the numeric selection does.
StrokiSotrudnika pokazZapisejSotrudnika(const Tablica& t, int32_t kod, os::GridTarget& setka);

// The width and the caption of the grid's column of a field (the filler gives field k column k);
// nothing for a field the table lacks. A width of -1 hides the column.
void stolbecPolja(os::GridTarget& setka, const Tablica& t, const char* imja, int shirina,
                  const char* zagolovok = nullptr);

// Values of named fields of one record, in writing order; a field the table lacks is skipped.
using ZnachenijaPolej = std::vector<std::pair<std::string, std::string>>;

// The record an editor acts on.
struct CelRedaktora {
    // The record; 0: none yet (the employee had none: "О К" appends one); -1: removed while the
    // editor was open.
    int32_t zapis = 0;
    bool dobavlena = false;  // appended by "+": "Отмена" removes it
    uint64_t schetchik = 0;  // the table's counter when the editor last saw or changed it
};

// An editor's table and the card's employee.
struct RedaktorTablicy {
    Tablica& tablica;
    int32_t kod;
    const char* chto;  // what the table holds, in messages: "о семье", "об образовании"
};

// The refusal of an action whose grid rows or record were taken before the table was changed
// elsewhere.
[[noreturn]] void izmenenaVDrugomOkne(const RedaktorTablicy& r);

// The record of the selected row ("и"); 0 when the employee has none. Raises OtkazKarty when
// the table was changed elsewhere since the grid was filled.
CelRedaktora celStroki(const RedaktorTablicy& r, const StrokiSotrudnika& stroki, int stroka);

// "+": appends a blank record holding the employee's code.
CelRedaktora novajaZapis(const RedaktorTablicy& r);

// "О К": writes the values into the editor's record, first appending one holding the code when
// it has none. Raises OtkazKarty and changes nothing when the record is gone or the table was
// changed elsewhere since the editor opened.
void zapisVCel(const RedaktorTablicy& r, CelRedaktora& cel, const ZnachenijaPolej& znachenija);

// "Отмена": removes the record that "+" appended, when the editor still holds it; otherwise
// nothing. The editor then holds no record.
void otmenaCeli(const RedaktorTablicy& r, CelRedaktora& cel);

// "-": removes the record of the selected row when it holds the employee's code; nothing for a
// row that shows no record. An open editor's record follows the removal (its number moves down
// when it stood after the removed one; it is marked removed when it was that one). Raises
// OtkazKarty when the table was changed elsewhere since the grid was filled.
void udalenieStroki(const RedaktorTablicy& r, const StrokiSotrudnika& stroki, int stroka,
                    CelRedaktora* otkrytyj);

}  // namespace app
