// The main menu's "Кадровые приказы": the commands that open the orders window.
#include "app/main/form1.h"
#include "app/orders/form4.h"

void TForm1::N6_1Click(TObject*)
{
    if (auto* okno = sost.okna.prikazy())
        okno->sbrosRedaktora();
}

void TForm1::N6_2Click(TObject*)
{
    if (auto* okno = sost.okna.prikazy())
        okno->otkrytieMnogih();
}

void TForm1::N6_4Click(TObject*)
{
    if (auto* okno = sost.okna.prikazy())
        okno->pokazZhurnala();
}
