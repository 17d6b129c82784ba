// The card's history grid on the panel "История кадровых изменений".
#include "app/card/form2.h"
#include "app/card/istorija.h"

void TForm2::zapolnenietablitsyIstorii()
{
    app::pokazIstorii(sost, kod_.value_or(0), *StringGrid2);
}
