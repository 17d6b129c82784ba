#pragma once
// What the reliability tests have the user do in the windows, as the user does it.
#include "tests/app/main/korvel_fixture.h"

#include <string>

namespace dejstvija {

// The list row of the employee with that code, selected as a click selects it; false when no
// row shows him.
inline bool vybrat(Korvel& k, const std::string& kod)
{
    TStringGrid& g = *k.form1->StringGrid1;
    for (int r = 1; r < g.RowCount(); ++r)
        if (const std::string* kodStroki = k.form1->kodStroki(r); kodStroki && *kodStroki == kod) {
            if (g.Row() == r)
                k.form1->vyborStroki(r);
            else
                g.setRow(r);
            return true;
        }
    return false;
}

// The one-employee editor opened from the main menu, with a salary change of the first employee
// of its list to that salary (not saved yet).
inline void prikazOklada(Korvel& k, const std::string& oklad)
{
    runGuarded([&] { k.form1->N6_1->Click(); });
    TForm4& f = *k.form4;
    f.DokumComboTipOper->setItemIndex(app::vdIzmenenieOklada);
    f.DokumComboTipOperChange(f.DokumComboTipOper);
    f.DokumComboSotr->setItemIndex(0);
    f.DokumComboSotrChange(f.DokumComboSotr);
    f.DokumEdit3->setText(oklad);
}

}  // namespace dejstvija
