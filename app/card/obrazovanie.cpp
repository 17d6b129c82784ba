/*
 * Fills the education grid with the employee's obraz records and narrows it to two visible
 * columns, reads one record into the editor's entry, and turns an entry back into field values for
 * writing. The entry and the field list cover the same seven fields. A record read and written
 * unchanged therefore keeps them, apart from an empty DOK, which reads as -1 and is written back
 * as "-1".
 */
#include "app/card/obrazovanie.h"

#include "platform/os/errors.h"
#include "platform/os/numbers.h"

namespace app {

StrokiSotrudnika pokazObrazovanija(const Sostojanie& s, int32_t kod, os::GridTarget& setka,
                                   int shirinaSetki)
{
    const Tablica& t = s.tablObraz;
    StrokiSotrudnika stroki = pokazZapisejSotrudnika(t, kod, setka);
    // The loop runs k from 0 through the field count, so it hides the fixed column and every field
    // column; only the two columns set below are shown.
    for (int k = 0; k <= tables::kolichestvoPolej(t.baza()); ++k)
        setka.setColWidth(k, -1);
    // The two columns share the grid's width less 5. For example, a 405-pixel grid gives each
    // column (405 - 5) / 2 = 200 pixels.
    const int polovina = (shirinaSetki - 5) / 2;
    stolbecPolja(setka, t, "UCHEB", polovina, "Учебное заведение");
    stolbecPolja(setka, t, "SPEC", polovina, "Специальность");
    return stroki;
}

ZapisObrazovanija zapisObrazovanija(const Tablica& obraz, int32_t zapis)
{
    ZapisObrazovanija z;
    z.ucheb = znachenie(obraz, zapis, "UCHEB");
    z.spec = znachenie(obraz, zapis, "SPEC");
    z.kvalifik = znachenie(obraz, zapis, "KVALIFIK");
    z.godOkonchanija = znachenie(obraz, zapis, "GOD_OKON");
    z.serija = znachenie(obraz, zapis, "DOK_SER");
    z.nomer = znachenie(obraz, zapis, "DOK_NOM");
    const std::string dok = znachenie(obraz, zapis, "DOK");
    // An empty DOK leaves dokument at its default of -1, meaning no document kind.
    if (dok.empty())
        return z;
    const std::optional<int32_t> punkt = os::tryParseInteger(dok);
    if (!punkt)
        throw os::ConversionError(obraz.fajl() + ", запись " + std::to_string(zapis)
                                  + ", поле DOK: вид документа «" + dok
                                  + "» не является целым числом");
    z.dokument = *punkt;
    return z;
}

ZnachenijaPolej poljaObrazovanija(const ZapisObrazovanija& z)
{
    return {{"UCHEB", z.ucheb},
            {"SPEC", z.spec},
            {"KVALIFIK", z.kvalifik},
            {"GOD_OKON", z.godOkonchanija},
            {"DOK", std::to_string(z.dokument)},
            {"DOK_SER", z.serija},
            {"DOK_NOM", z.nomer}};
}

}  // namespace app
