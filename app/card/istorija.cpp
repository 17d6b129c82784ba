/*
 * Fills a grid with an employee's trud records and turns their department, position and
 * kind-of-work codes into texts. pokazIstorii lets the record-grid filler lay out the rows, then
 * overwrites the code columns through imjaPoSpravochniku and tekstVidaRaboty. It then sets each
 * column's width and caption and hides the dismissal columns unless the last record has a
 * dismissal date.
 */
#include "app/card/istorija.h"

#include "app/card/karta.h"
#include "app/card/redaktor_zapisej.h"
#include "app/model/spiski_kodov.h"

#include <algorithm>

namespace app {

std::string imjaPoSpravochniku(const Tablica& kniga, const char* pole, const std::string& nom,
                               const char* udalen, const char* neUkazan)
{
    // An empty number is reported as not given before any lookup. A number the book lacks, where
    // zapisSpravochnika returns 0, is reported as deleted.
    if (nom.empty())
        return neUkazan;
    const int32_t zapis = zapisSpravochnika(kniga, nom);
    return zapis == 0 ? std::string(udalen) : znachenie(kniga, zapis, pole);
}

void pokazIstorii(const Sostojanie& s, int32_t kod, os::GridTarget& setka)
{
    const Tablica& trud = s.tablTrud;
    const StrokiSotrudnika stroki = pokazZapisejSotrudnika(trud, kod, setka);

    // Each row's codes as texts; the one empty row of an employee without records included.
    const int otdel = pole(trud, "OTDEL"), vidRaboty = pole(trud, "VID_RAB"),
              dolzh = pole(trud, "DOLZH");
    // The bound of at least 1 means the single empty row of an employee without records also gets
    // its texts.
    for (int r = 1; r <= std::max(stroki.kolichestvo(), 1); ++r) {
        const int32_t zapis = stroki.zapis(r);
        // pole gives a column below 1 when the table lacks the field, and that column is skipped.
        if (otdel > 0)
            setka.setCellText(otdel, r,
                              imjaPoSpravochniku(s.tablOtdel, "OTDEL",
                                                 znachenie(trud, zapis, "OTDEL"), "отдел удален",
                                                 "отдел не указан"));
        if (vidRaboty > 0)
            setka.setCellText(vidRaboty, r, tekstVidaRaboty(znachenie(trud, zapis, "VID_RAB")));
        if (dolzh > 0)
            setka.setCellText(dolzh, r,
                              imjaPoSpravochniku(s.tablDolzh, "DOLZH",
                                                 znachenie(trud, zapis, "DOLZH"),
                                                 "должность удалена", "должность не указана"));
    }

    struct Stolbec {
        const char* pole;
        int shirina;
        const char* zagolovok;
    };
    // A width of -1 with no caption hides the column. The same call hides the dismissal columns
    // below.
    static const Stolbec kStolbcy[] = {
        {"KOD", -1, nullptr},
        {"D_IZM", -1, nullptr},
        {"N_IZM", -1, nullptr},
        {"D_POST", 80, "Дата приема"},
        {"OTDEL", 100, "Отдел"},
        {"OKLAD", 50, "Оклад"},
        {"D_DOG", 80, "Дата договора"},
        {"NOM_DOG", 50, "Номер договора"},
        {"D_PRIL", 80, "Дата приложения"},
        {"NOM_PRIL", 50, "Номер приложения"},
        {"VID_RAB", 100, "Вид работы"},
        {"DOLZH", 100, "Должность"},
        {"D_UVOL", 80, "Дата увольнения"},
        {"PR_UVOL", 200, "Причина увольнения"},
    };
    for (const Stolbec& c : kStolbcy)
        stolbecPolja(setka, trud, c.pole, c.shirina, c.zagolovok);

    // The dismissal columns only while the current record is a dismissal.
    const int32_t tekushchaja = stroki.zapis(stroki.kolichestvo());
    if (znachenie(trud, tekushchaja, "D_UVOL").empty()) {
        stolbecPolja(setka, trud, "D_UVOL", -1);
        stolbecPolja(setka, trud, "PR_UVOL", -1);
    }
}

}  // namespace app
