/*
 * Fills a settings grid from a table, then hides the listed columns, sets widths and captions on
 * the columns the grid has, and moves the current column with the selection handler detached.
 */
#include "app/service/nastr_setka.h"

#include "tables/select.h"

#include <utility>

namespace app {

void zapolnenieSetkiNastroek(TStringGrid& setka, const Tablica& tablica,
                             const std::vector<int>& skrytye,
                             const std::vector<KolonkaNastroek>& kolonki, int tekushchaja)
{
    tables::pokazBazy(tablica.baza(), tablica.dannye(), setka);
    const int kolonok = setka.ColCount();
    for (int k : skrytye)
        if (k < kolonok)
            setka.setColWidths(k, -1);
    for (const KolonkaNastroek& k : kolonki) {
        if (k.kolonka >= kolonok)
            continue;
        if (k.shirina > 0)
            setka.setColWidths(k.kolonka, k.shirina);
        setka.setCells(k.kolonka, 0, k.zagolovok);
    }
    if (tekushchaja < kolonok && setka.Col() != tekushchaja) {
        // The handler is taken out during setCol and put back after it, so the move does not fire
        // it as if the user had chosen a cell.
        TSelectCellEvent vybor = std::exchange(setka.OnSelectCell, nullptr);
        setka.setCol(tekushchaja);
        setka.OnSelectCell = std::move(vybor);
    }
}

}  // namespace app
