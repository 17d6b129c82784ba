#pragma once
// The rules of the reference panel apart from any window: which table and headers each mode of
// the panel shows, the edit of a cell with its automatic add, the numbered add, the guarded
// delete, and the choice of a position with what it writes.
#include "app/model/sostojanie.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace app {

// What the reference panel is open for; each opener sets it and every handler decides by it.
enum class RezhimSpravochnika {
    Net,              // not open: the handlers do nothing
    Otdely,           // the departments book
    Dolzhnosti,       // the positions book
    DolzhnostKarty,   // the card's position picker
    DolzhnostFiltra,  // a filter box's position picker (the box is kept beside the mode)
};

// A book mode edits its table; the pickers only choose.
bool knigaRedaktiruetsja(RezhimSpravochnika r);

// The table the mode shows: otdel for the departments book, dolzh for every other mode. Raises
// std::logic_error for Net.
Tablica& tablicaSpravochnika(Sostojanie& s, RezhimSpravochnika r);

// The header texts the mode puts above the columns of these fields (the filter pickers show the
// field names).
std::vector<std::pair<std::string, std::string>> zagolovkiSpravochnika(RezhimSpravochnika r);

// The number a record appended to a book gets: 1 when the book has no record, otherwise the
// integer NOM of its last record plus 1. Raises os::ConversionError naming the table when that
// NOM is no integer.
int32_t nomerNovojZapisi(const Tablica& kniga);

// Appends a blank record numbered by nomerNovojZapisi in NOM and returns its number; when the
// number cannot be worked out nothing is appended and the error goes to the caller.
int32_t dobavlenieVSpravochnik(Tablica& kniga);

// A cell of grid row N, column k typed into: a book without any record first gets record 1
// (numbered 1); the text then goes into field k of record N when that record exists. Returns
// whether the automatic add happened; a row that shows no record stores nothing.
bool pravkaSpravochnika(Tablica& kniga, int32_t N, int32_t k, const std::string& tekst);

// The record a double click on grid row `stroka` chooses: the row when it shows a record of the
// table, else 0.
int32_t vybrannajaZapis(const Tablica& kniga, int stroka);

// The card picker's choice: the NOM of dolzh record `zapisDolzh` into DOLZH of the main record of
// the employee with that code. Raises os::RangeError (changing nothing) when the main table has
// no such employee or dolzh no such record.
void zapisDolzhnostiSotrudnika(Sostojanie& s, int32_t kod, int32_t zapisDolzh);

}  // namespace app
