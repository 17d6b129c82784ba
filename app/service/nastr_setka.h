#pragma once
// The filling shared by the settings grids: a settings table shown by the table engine, some
// columns hidden, others given their width and caption, and the current cell put on a shown
// column, so that no typing can reach a hidden field.
#include "app/main/tablica.h"
#include "platform/vcl/grid.h"

#include <string>
#include <vector>

namespace app {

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
