/*
 * Shows the employee's family records in the grid and converts a family record to the editor's
 * ChlenSemji and back. The relation is kept in S_TIP as a single character of kRodstvo and maps to
 * a list item 0 to 3. The birth date in S_ROZHD is held either as a year text of up to four
 * characters or as a full short date. Lengths are counted in the table's single-byte code page
 * rather than in UTF-8 bytes.
 */
#include "app/card/semja.h"

#include "platform/os/codepage.h"
#include "platform/os/errors.h"

namespace app {

namespace {

// The first three characters stand for items 0 to 2. The fourth is written for any other item.
const char* const kRodstvo = "rsdx";

// The text in the table's single-byte code page, where one character is one byte.
std::string pervyeSimvoly(const std::string& tekst, size_t skolko)
{
    // Converting to the code page before cutting keeps a multi-byte UTF-8 character whole. For
    // example, four Cyrillic letters stay four letters, not two.
    return os::cp1251ToUtf8(os::utf8ToCp1251(tekst).substr(0, skolko));
}

size_t simvolov(const std::string& tekst)
{
    return os::utf8ToCp1251(tekst).size();
}

}  // namespace

StrokiSotrudnika pokazSemji(const Sostojanie& s, int32_t kod, os::GridTarget& setka)
{
    const Tablica& t = s.tablSemja;
    StrokiSotrudnika stroki = pokazZapisejSotrudnika(t, kod, setka);
    // KOD and S_TIP are hidden with width -1, so the relation shows only through S_TIP_N.
    stolbecPolja(setka, t, "KOD", -1);
    stolbecPolja(setka, t, "S_TIP", -1);
    stolbecPolja(setka, t, "S_TIP_N", 50, "Тип");
    stolbecPolja(setka, t, "S_FIO", 200, "Фамилия Имя Отчество");
    stolbecPolja(setka, t, "S_ADRES", 200, "Адрес проживания");
    stolbecPolja(setka, t, "S_ROZHD", 90, "Дата рождения");
    return stroki;
}

int punktRodstva(const std::string& sTip)
{
    // Only a one-character S_TIP equal to one of the first three characters gives its item. Empty
    // text, longer text, or the fourth character all give 3.
    for (int i = 0; i < 3; ++i)
        if (sTip.size() == 1 && sTip[0] == kRodstvo[i])
            return i;
    return 3;
}

std::string kodRodstva(int punkt)
{
    // Any item outside 0 to 2, such as -1 or 7, writes the fourth character, which reads back as
    // 3.
    return std::string(1, kRodstvo[punkt >= 0 && punkt < 3 ? punkt : 3]);
}

std::string tekstDatyRozhdenija(const DataRozhdenija& d)
{
    if (d.tochnaja)
        return os::formatShortDate(*d.tochnaja);
    // A year-only date is written as six spaces followed by at most the first four characters of
    // the year text.
    return "      " + pervyeSimvoly(d.god, 4);
}

ChlenSemji chlenSemji(const Tablica& semja, int32_t zapis)
{
    ChlenSemji c;
    c.rodstvo = punktRodstva(znachenie(semja, zapis, "S_TIP"));
    c.kto = znachenie(semja, zapis, "S_TIP_N");
    c.fio = znachenie(semja, zapis, "S_FIO");
    c.adres = znachenie(semja, zapis, "S_ADRES");
    const std::string rozhdenie = znachenie(semja, zapis, "S_ROZHD");
    // Text of four code-page characters or fewer, empty included, is kept as the year text without
    // any parsing.
    if (simvolov(rozhdenie) <= 4) {
        c.rozhdenie.god = rozhdenie;
        return c;
    }
    // Longer text must parse as a short date; otherwise the read fails and no entry is returned.
    c.rozhdenie.tochnaja = os::tryParseShortDate(rozhdenie);
    if (!c.rozhdenie.tochnaja)
        throw os::ConversionError(semja.fajl() + ", запись " + std::to_string(zapis)
                                  + ", поле S_ROZHD: дата рождения «" + rozhdenie
                                  + "» не является правильной датой");
    return c;
}

ZnachenijaPolej poljaChlenaSemji(const ChlenSemji& c)
{
    return {{"S_TIP_N", c.kto},
            {"S_FIO", c.fio},
            {"S_ADRES", c.adres},
            {"S_ROZHD", tekstDatyRozhdenija(c.rozhdenie)},
            {"S_TIP", kodRodstva(c.rodstvo)}};
}

}  // namespace app
