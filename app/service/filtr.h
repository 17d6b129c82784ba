#pragma once
// The three chained filters of the employee list, as rules over the shared tables: the fields a
// filter box offers, the table and field each one reads, the list routines, the selection of one
// box and the apply of all three. The service window only gathers what its boxes hold.
#include "app/model/sostojanie.h"
#include "platform/os/dates.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Field numbers: 0..17 the fixed fields, then one per additional field (at most kMaxDopPolej).
constexpr int kFiksirovannyhPolej = 18;
constexpr int kPolejFiltra = kFiksirovannyhPolej + kMaxDopPolej;

// Field numbers the boxes treat in a way of their own.
enum PoleFiltra : int {
    pfDolzhnost = 1,
    pfOtdel = 2,
    pfUvolen = 6,
    pfPol = 7,
    pfDataRozhd = 8,
    pfPassData = 11,
    pfSemja = 13,
    pfDataPost = 14,
    pfDataIzm = 15,
    pfVidRaboty = 16,
    pfVoin = 17,
};

// The criterion texts of one box, by field number; all empty at the start.
using NaborKriteriev = std::array<std::string, kPolejFiltra>;

// The number of additional fields the boxes offer: chisloDopPolej kept within 0..99.
int chisloDopPolejFiltra(const Sostojanie& s);

// The captions of a box's field list: the 18 fixed ones, then for each additional field n the
// ZNACHEN of the Konstanty record holding "DOPOLN" and n (empty when no record holds it).
std::vector<std::string> zagolovkiPolejFiltra(const Sostojanie& s);

// The table field of a field number: FIO ... VOIN, then "DOPOLN" and n; empty outside.
std::string imjaPoljaFiltra(int pole);

// Whether the field's value is chosen as an operator and a date.
bool poleDaty(int pole);

// The criterion a box stores for an operator choice (0 ">", 1 "=", 2 or none "<") and a date.
std::string kriterijDaty(int operatorIndex, const os::Date& data);
// The criterion for the family check list: "r", "s", "d" for the ticked relations, in this order.
std::string kriterijSemji(bool roditeli, bool suprug, bool deti);

// What one box gives the apply.
struct OknoFiltra {
    int pole = -1;         // the chosen field number; -1 when no field is chosen
    std::string kriterij;  // the criterion stored for that field
    std::string tekst;     // position and department: the text the box shows now
};

// The list routines. Each reads the records of the record area with the table's description
// (whole records of the area, the end byte left out) and works on trimmed field texts.
// KOD (or NOM) of every record, in area order, each followed by a comma.
std::string kodyZapisej(const tables::TBaza& baza, const std::string& dannye);
std::string nomeraZapisej(const tables::TBaza& baza, const std::string& dannye);
// For each code of the list in list order, every record whose KOD contains it and equals it as
// an integer, in area order. Raises os::ConversionError where the numeric selection does.
std::string vyborkaPoSpiskuKodov(const tables::TBaza& baza, const std::string& dannye,
                                 const std::string& spisok);
// For each value of the comma-terminated list in list order, every record whose named field
// equals it exactly, in area order; nothing for a field the table lacks.
std::string vyborkaPoSpiskuZnachenij(const tables::TBaza& baza, const std::string& dannye,
                                     const std::string& spisok, const std::string& imjaPolja);

// The working table of a field number: main, passport, family, history or additional fields.
const Tablica& tablicaPolyaFiltra(const Sostojanie& s, int pole);

// Applies the boxes in order, each narrowing what the boxes before it found; a box without a
// field passes its input on, and the first box applied works on all records of its table. Only
// codes of employees who have a main record are kept. Returns the result list, empty when nothing
// is found. Raises os::ConversionError, naming the file and field, for a stored date that is no
// date or a code that is no integer; the shared tables are never changed.
std::string primenenieFiltrov(const Sostojanie& s, const std::array<OknoFiltra, 3>& okna);

}  // namespace app
