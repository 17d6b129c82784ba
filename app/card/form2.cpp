#include "app/card/form2.h"

TForm2::TForm2(app::Sostojanie& s) : sost(s), mestoOkna_(s.okna.Form2, this)
{
    setName("Form2");
    setVisible(false);
}
