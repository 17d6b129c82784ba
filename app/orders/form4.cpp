#include "app/orders/form4.h"

TForm4::TForm4(app::Sostojanie& s) : sost(s), mestoOkna_(s.okna.Form4, this)
{
    setName("Form4");
    setVisible(false);
}
