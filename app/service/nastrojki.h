#pragma once
// The settings' rules over the shared state: the additional fields kept in
// step across Konstanty, dopoln and Stolb, the numbering and guarded deletion of the settings
// grids' rows, the constants' captions and shown values, the OK's writes, and the filling the
// settings grids share.
#include "app/model/otkat.h"
#include "app/model/sostojanie.h"
#include "app/model/tablica.h"
#include "platform/vcl/grid.h"

#include <cstdint>
#include <string>
#include <vector>

namespace app {

// The fewest additional fields the settings offer (at most kMaxDopPolej).
inline constexpr int kMinDopPolej = 3;

// The number of additional fields the OK makes of the settings' text: the count shown at the
// opening (`staroe`) stays as it is, also outside 3..99 (an installation with none keeps none);
// any other integer is brought into 3..99 as the spin box does. Raises os::ConversionError for a
// text that is not an integer (an emptied box).
int chisloDopPolejIzTeksta(const std::string& tekst, int staroe);

// The item of the interface choice for a configured interface: 0 for 0, 1 for any other value.
int indeksInterfejsa(int konfigInterfejs);

// A path typed into the settings before it goes into config.ini: raises os::FormatError naming
// the setting when it holds a line break or another control character (which would split the
// file's lines) or a character Windows-1251 cannot hold (which would be stored as "?").
void proverkaPutiNastroek(const std::string& nazvanie, const std::string& put);

// The widest list column the settings take, in the list's units of 3 pixels: 3840 pixels, the
// width of a 4K screen (the four-character SHIRINA field would hold up to 9999).
inline constexpr int kNaibolshajaShirinaStolbca = 1280;

// The width typed for the list column of Stolb record N, before the OK writes it: raises
// os::ConversionError naming the record, in the words of the start-up's reading, when it is no
// integer or lies outside 0..kNaibolshajaShirinaStolbca (then naming that range).
void proverkaShiriny(int32_t N, const std::string& tekst);

// The value typed for the constant of Konstanty record N, before the OK writes it: raises
// os::FormatError naming the constant when its field ZNACHEN cannot hold it whole (longer than
// the field: it would be stored cut) or it holds characters Windows-1251 lacks (they would be
// stored as "?").
void proverkaZnachenijaKonstanty(const Tablica& konstanty, int32_t N, const std::string& tekst);

// The data folder's tables (the main table and those beside it), read from another main table's
// path into a state of their own, all of them or none: the error of a file that cannot be read
// goes to the caller. vstavkaDannyh then puts them in place of the state's tables and takes the
// path, so that no table of one data folder is ever written into another.
Sostojanie prochtenieDannyh(const Sostojanie& s, const std::string& putOsnovy);
void vstavkaDannyh(Sostojanie& s, Sostojanie&& prochitano);
// What vstavkaDannyh replaces (the data folder's tables and the main table's path), taken into
// a save's way back.
void zapomnitDannye(Otkat& otkat, Sostojanie& s);

// The caption of additional field n: ZNACHEN of the first Konstanty record whose PEREMEN is
// exactly "DOPOLN" followed by n (a typed text holding that name elsewhere does not count);
// "Дополнительный " followed by n when there is none.
std::string podpisDopPolja(const Tablica& konstanty, int n);

// A person constant (DIREKTOR, GL_BUH, KADROVIK) holds an employee's code.
bool licoKonstanta(const std::string& peremennaja);

// What the constants grid shows as the value of Konstanty record N: for a person constant the
// full name of the employee with that code (empty when none has it), the stored text as it stands
// when it is not an integer (so that the user sees and mends it); any other constant's value.
std::string pokazZnachenijaKonstanty(const Sostojanie& s, int32_t N);

// The number a row appended to a numbered settings table gets: the integer value of field 1 of its
// last record plus 1; 1 when the table has no record or that value is no integer.
int32_t sledujushchijNomer(const Tablica& tablica);

// Appends a blank record numbered by sledujushchijNomer in field 1; returns its record number.
int32_t dobavlenieNumerovannojZapisi(Tablica& tablica);

// A text typed into cell (kolonka, stroka) of a settings grid, which shows field k of record r in
// column k of row r: stored into that field of that record when the cell shows one (not the
// empty row of a table without records, not a column past the fields). Returns whether stored.
bool pravkaJachejki(Tablica& tablica, int kolonka, int stroka, const std::string& tekst);

// Removes record `stroka` when it is one of the table's records; otherwise (no row chosen, or a
// row past the last record) changes nothing and returns false.
bool udalenieVybrannojZapisi(Tablica& tablica, int32_t stroka);

// Brings the additional fields from s.chisloDopPolej to `novoe` (0..99), all or nothing. Adding
// field n appends its Konstanty record (N its record number, PEREMEN "DOPOLN"n, NAIMEN and
// ZNACHEN "Дополнительный "n), its blank field DOPOLNn (C 50) to dopoln when dopoln lacks it, and
// its hidden Stolb row (numbered on, width 30, table 5). Removing field n removes the Konstanty
// record of PEREMEN "DOPOLN"n, the field DOPOLNn of dopoln with its values and the last Stolb row
// showing DOPOLNn of table 5, each only where it exists, so no other row or field is touched.
// Afterwards chisloDopPolej is the count Konstanty now gives and the list's columns follow Stolb.
// When the three tables are not all loaded, or any step fails, the error goes to the caller and
// the state stays as it was. Returns whether anything changed.
bool izmenenieDopPolej(Sostojanie& s, int novoe);

// What the OK writes into config.ini: the configuration, the preview panel's choice and the
// position-choice mode.
struct ZapisKonfiguracii {
    Konfiguracija konf;
    bool panelPokazana = false;
    int rezhimDolzhnostej = 0;
};

// The OK's writes, as one set (zapisTablic): Stolb, Konstanty and Pechat, dopoln when `sDopoln`,
// each whole to the file it was read from (a table that never loaded is not written), and
// config.ini into the program folder as the ten lines of these values. Every file is replaced or
// none: a failed write raises os::IoError naming the file and saying that none was written.
// Returns the files of the tables left unwritten because they never loaded.
std::vector<std::string> zapisNastroek(const Sostojanie& s, bool sDopoln,
                                       const ZapisKonfiguracii& konfiguracija);

// The filling shared by the settings grids: a settings table shown by the table engine, some
// columns hidden, others given their width and caption, and the current cell put on a shown
// column, so that no typing can reach a hidden field.
// A shown column of a settings grid: its width (0 keeps the filling's, 7 pixels a character)
// and its caption.
// Fills the grid from the table, hides the columns `skrytye`, lays out `kolonki` (columns the
// table lacks are left out) and moves the current cell to column `tekushchaja` without raising
// the grid's selection, which would count as the user's choice of a row.

// A shown column of a settings grid: its width (0 keeps the filling's, 7 pixels a character)
// and its caption.
struct KolonkaNastroek {
    int kolonka;
    int shirina;
    std::string zagolovok;
};

// Fills the grid from the table, hides the columns `skrytye`, lays out `kolonki` (columns the
// table lacks are left out) and moves the current cell to column `tekushchaja` without raising
// the grid's selection, which would count as the user's choice of a row.
void zapolnenieSetkiNastroek(TStringGrid& setka, const Tablica& tablica,
                             const std::vector<int>& skrytye,
                             const std::vector<KolonkaNastroek>& kolonki, int tekushchaja);

}  // namespace app
