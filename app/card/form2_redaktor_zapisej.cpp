// What the card's family and education editors share in the window: the record of the selected
// row, its removal and the cancel of a new record, over the rules of redaktor_zapisej.h.
#include "app/card/form2.h"

using namespace app;

RedaktorTablicy TForm2::redaktor(const RedaktorKarty& r) const
{
    if (!zagruzhena_ || !kod_)
        throw OtkazKarty("Карточка не связана с сотрудником (он не был выбран в перечне или его "
                         "запись не найдена). Ничего не изменено.");
    return {r.tablica, *kod_, r.chto};
}

CelRedaktora TForm2::celVybrannojStroki(const RedaktorKarty& r)
{
    const RedaktorTablicy t = redaktor(r);
    if (r.stroki.schetchik != r.tablica.schetchik()) {
        (this->*r.zapolnenie)();
        izmenenaVDrugomOkne(t);
    }
    return celStroki(t, r.stroki, r.stroka);
}

void TForm2::udalenieVybrannojStroki(const RedaktorKarty& r)
{
    // A card without its employee shows no record to remove.
    if (!kod_)
        return;
    const RedaktorTablicy t{r.tablica, *kod_, r.chto};
    if (r.stroki.schetchik != r.tablica.schetchik()) {
        (this->*r.zapolnenie)();
        izmenenaVDrugomOkne(t);
    }
    udalenieStroki(t, r.stroki, r.stroka, r.panel->Visible() ? &r.cel : nullptr);
    (this->*r.zapolnenie)();
}

void TForm2::otmenaRedaktora(const RedaktorKarty& r)
{
    if (kod_)
        otmenaCeli({r.tablica, *kod_, r.chto}, r.cel);
    r.cel = CelRedaktora{};
}
