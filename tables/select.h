#pragma once
// Selections over a record area, the record of a text, the grid display of a table, and the
// removal and appending of fields.
//
// A selection is a record area holding whole records copied from a table's area in table order,
// without the end byte; it is read with the description of the table it came from. Field number
// 0 selects every record; a negative field number, or one the description lacks, selects none.
// Search texts are UTF-8 and are encoded to Windows-1251 before the bytes are compared; a text
// holding a character that Windows-1251 lacks occurs nowhere.
#include "platform/os/grid_target.h"
#include "tables/dbf.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tables {

// Records whose field k, trimmed, contains the text (exact bytes; an empty text selects none).
std::string otbor(const TBaza& baza, const std::string& dannye, int32_t k,
                  const std::string& tekst);

// As otbor, the field text also equal to the text as a decimal integer. Raises
// os::ConversionError when a field that contains the text, or the text, is not an integer.
std::string otborChislo(const TBaza& baza, const std::string& dannye, int32_t k,
                        const std::string& tekst);

// As otbor and otborChislo, with the numbers of the selected records in indeks (element 0 unused).
std::string otborIndeks(const TBaza& baza, const std::string& dannye, int32_t k,
                        const std::string& tekst, TIndex& indeks);
std::string otborChisloIndeks(const TBaza& baza, const std::string& dannye, int32_t k,
                              const std::string& tekst, TIndex& indeks);

// As otbor over the listed records of the area, in list order, repeats kept: the numbers of
// those selected. Field number 0 selects every listed record of the area.
std::vector<int32_t> otborNomerov(const TBaza& baza, const std::string& dannye, int32_t k,
                                  const std::string& tekst, const std::vector<int32_t>& nomera);

// Number of the record in which the first occurrence of the text begins (any field, deletion
// flags included); 1 when the text does not occur.
int32_t nomerZapisiPoTekstu(const std::string& tekst, const std::string& dannye, const TBaza& baza);

// Shows the table in the grid: a fixed column and a fixed row of field names, one row per record
// of kolZapisej (one empty row when there are none), columns 7 pixels per byte of field length.
void pokazBazy(const TBaza& baza, const std::string& dannye, os::GridTarget& grid);

// The table without field k, in the two out arguments. Raises os::RangeError for a field
// outside the table.
void udaleniePolja(const TBaza& baza, const std::string& dannye, int32_t k,
                   std::string& novyeDannye, TBaza& novajaBaza);

// Appends a blank field of that name (cut to 11 bytes), type letter and length (1..255) to every
// record. Raises os::RangeError when the table already holds 200 fields or the length is outside
// 1..255.
void dobavleniePolja(TBaza& baza, std::string& dannye, const std::string& imja, char tip,
                     int32_t dlina);

}  // namespace tables
