#include "app/orders/form4.h"

TForm4::TForm4(Sostojanie& s) : sost(s)
{
    sost.okna.Form4 = this;
    setName("Form4");
    setVisible(false);
}
