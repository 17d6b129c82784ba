/*
 * Keeps the column choice's list and the Stolb table in step. obnovlenieStolbcov rebuilds the list
 * from Stolb. otmetkiStolbcov writes ticks only after checking that each list item still matches
 * its Stolb record.
 */
#include "app/service/vybor_stolbcov.h"

#include "platform/os/errors.h"

namespace app {

void obnovlenieStolbcov(Sostojanie& s)
{
    s.stolbcy = stolbcyIzTablicy(s.tablStolb);
}

void otmetkiStolbcov(Sostojanie& s, const std::vector<bool>& otmetki)
{
    const Tablica& stolb = s.tablStolb;
    // The sizes must agree, POKAZ must exist and Stolb must have at least as many records as there
    // are columns before any record is compared.
    bool vStroku = otmetki.size() == s.stolbcy.size() && pole(stolb, "POKAZ") > 0
                   && static_cast<int32_t>(s.stolbcy.size()) <= stolb.kolZapisej();
    // The loop stops at the first record whose field or table number differs.
    for (size_t i = 0; vStroku && i < s.stolbcy.size(); ++i) {
        const int32_t zapis = static_cast<int32_t>(i + 1);
        vStroku = znachenie(stolb, zapis, "POLE_BAZY") == s.stolbcy[i].poleBazy
                  && znachenie(stolb, zapis, "NOMER_BAZY") == s.stolbcy[i].nomerBazy;
    }
    if (!vStroku)
        throw os::RangeError("Колонки в таблице " + stolb.fajl()
                             + " изменились после открытия окна; отметки не записаны. "
                               "Откройте \"Выбор колонок\" заново.");
    // Writing starts only after every item has passed the check, so no tick is written while
    // others are refused.
    for (size_t i = 0; i < s.stolbcy.size(); ++i) {
        const std::string flag = otmetki[i] ? "1" : "0";
        s.tablStolb.izmeneniePolja(static_cast<int32_t>(i + 1), "POKAZ", flag);
        s.stolbcy[i].pokazStolbca = flag;
    }
}

}  // namespace app
