#pragma once
// The several-employees page without its window: the grid's columns for each kind, which editor
// a column's cell gets and the items of its list, and the rows read into one order each, every
// cell checked before anything is saved.
#include "app/orders/sohranenie.h"

#include <cstdint>
#include <string>
#include <vector>

namespace app {

// The caption of column 1 of every kind.
inline constexpr const char* kStolbecFio = "Фамилия Имя Отчество";

// The captions of the kind's columns from 1 on (the fixed column 0 has none); empty for vdNet.
std::vector<std::string> zagolovkiMnogih(int vid);

enum class RedaktorJachejki { tekst, spisok, data };

// The editor of a cell under that caption: a list for the employee, department, position,
// vacation choice, vacation kind and counting rule, a date picker for a caption with "Дата",
// the grid's own text editing otherwise (the work schedule and regime have no items to choose).
RedaktorJachejki redaktorStolbca(const std::string& zagolovok);

// The items of the list under that caption, with each item's key where it names a record (KOD
// of the employees, NOM of the departments and positions; empty keys otherwise).
struct PunktySpiska {
    std::vector<std::string> punkty, klyuchi;
};
PunktySpiska punktySpiska(const Sostojanie& s, const std::string& zagolovok);

// One row of the grid: its cells from column 0 on, and the KOD of the employee its name was
// chosen or filled for (empty when typed or not known).
struct StrokaMnogih {
    std::vector<std::string> jachejki;
    std::string kod;
};

// What all the rows share: the kind, the number for the first row (empty: the proposal), the
// order date and the basis.
struct ShapkaMnogih {
    int vid = vdNet;
    std::string nomer, data, osnovanie;
};

// The orders of the filled rows (a row with every cell from column 1 empty is left out), in
// grid order, numbered one after another from the first row's number. Refuses with
// Otkaz, naming the first bad row (counted from 1) and column, for an employee not
// found, a date that is not a date, a salary that is not a sum, a number of days that is not a
// whole number, an empty start date, a list value that is not one of its items, a department and
// position not chosen for a hiring or transfer and a vacation kind not chosen for a vacation;
// and when no row is filled. A cell left from the layout of another kind is checked as its new
// column's kind, so it is never saved into a field it does not fit. Fields the grid has no column for take what
// choosing the employee puts into the one-employee editor.
std::vector<Prikaz> prikazyStrok(const Sostojanie& s, const TablicyZhurnala& t,
                                 const ShapkaMnogih& shapka,
                                 const std::vector<StrokaMnogih>& stroki,
                                 std::vector<int>& nomeraStrok);

}  // namespace app
