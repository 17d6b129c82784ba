#include "app/service/form3.h"

TForm3::TForm3(app::Sostojanie& s) : sost(s), mestoOkna_(s.okna.Form3, this)
{
    setName("Form3");
    setVisible(false);
}
