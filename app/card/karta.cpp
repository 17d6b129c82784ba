#include "app/card/karta.h"

#include "platform/os/numbers.h"

#include <algorithm>
#include <array>

namespace app {

namespace {

// Records of the table whose KOD equals the code as an integer, in table order.
std::vector<int32_t> zapisiKoda(const Tablica& t, int32_t kod)
{
    return zapisiPoKodu(t, "KOD", std::to_string(kod));
}
int32_t pervajaKoda(const Tablica& t, int32_t kod)
{
    return pervajaPoKodu(t, "KOD", std::to_string(kod));
}
int32_t poslednjajaKoda(const Tablica& t, int32_t kod)
{
    return poslednjajaPoKodu(t, "KOD", std::to_string(kod));
}

// The job fields of the history record that the card compares and writes, apart from the
// department and the position, which come from the main record as the save left it.
constexpr std::array<const char*, 6> kPoljaTrudaKarty = {"D_POST", "VID_RAB",  "NOM_DOG",
                                                         "D_DOG",  "NOM_PRIL", "D_PRIL"};

// Appends a record holding the code in KOD and returns its number.
int32_t novajaZapis(Tablica& t, int32_t kod)
{
    t.dobavlenieZapisi();
    const int k = pole(t, "KOD");
    if (k > 0)
        t.izmeneniePolja(t.kolZapisej(), k, std::to_string(kod));
    return t.kolZapisej();
}

// Writes the named field when the table has it.
void zapisat(Tablica& t, int32_t n, const std::string& imja, const std::string& tekst)
{
    const int k = pole(t, imja);
    if (k > 0)
        t.izmeneniePolja(n, k, tekst);
}

// The value of a field shown on the card among the save's values.
ZnachenieKontrola znachenieKarty(const DannyeKarty& d, int zapis, const std::string& imja)
{
    for (const ZnachenieKontrola& z : d.polja)
        if (z.pole.zapis == zapis && z.pole.imja == imja)
            return z;
    return {{zapis, imja, VidPolja::Tekst}, std::string()};
}

// The history record's N_IZM: one more than that of the employee's record before it (the
// records of the code in table order, the target among them when it exists); 1 for the first.
// A previous N_IZM that is not an integer gives one more than the largest integer N_IZM of the
// employee's other records.
int32_t sledujushchijNomerIzmenenija(const Tablica& trud, int32_t kod, int32_t cel)
{
    std::vector<int32_t> zapisi = zapisiKoda(trud, kod);
    std::erase(zapisi, cel);
    if (zapisi.empty())
        return 1;
    if (cel != 0) {
        // Only the records before the target count as previous ones.
        std::erase_if(zapisi, [cel](int32_t n) { return n > cel; });
        if (zapisi.empty())
            return 1;
    }
    if (std::optional<int32_t> n = os::tryParseInteger(znachenie(trud, zapisi.back(), "N_IZM")))
        return *n + 1;
    int32_t naibolshij = 0;
    for (int32_t n : zapisi)
        if (std::optional<int32_t> v = os::tryParseInteger(znachenie(trud, n, "N_IZM")))
            naibolshij = std::max(naibolshij, *v);
    return naibolshij + 1;
}

// The key chosen in a reference list, checked against the book as it stands now.
void proverkaKljucha(const Tablica& kniga, const std::string& nom, const std::string& chto)
{
    if (!nom.empty() && zapisSpravochnika(kniga, nom) == 0)
        throw OtkazKarty(chto + " с номером " + nom
                         + " удален(а) из справочника, пока карточка была открыта. Выберите "
                           "другое значение; карточка не сохранена.");
}

}  // namespace

int32_t zapisSpravochnika(const Tablica& kniga, const std::string& nom)
{
    const std::optional<int32_t> chislo = os::tryParseInteger(nom);
    const int k = pole(kniga, "NOM");
    for (int32_t n = 1; chislo && k > 0 && n <= kniga.kolZapisej(); ++n)
        if (os::tryParseInteger(tables::znacheniePolja(kniga.baza(), kniga.dannye(), n, k))
            == chislo)
            return n;
    return 0;
}

ZapisiSotrudnika zapisiSotrudnika(const Sostojanie& s, int32_t kod)
{
    ZapisiSotrudnika z;
    z.osnova = pervajaKoda(s.tablOsnova, kod);
    z.passport = pervajaKoda(s.tablPassport, kod);
    z.trud = poslednjajaKoda(s.tablTrud, kod);
    z.voen = pervajaKoda(s.tablVoen, kod);
    z.dopoln = pervajaKoda(s.tablDopoln, kod);
    return z;
}

SnimokIstorii snimokIstorii(const Sostojanie& s, int32_t kod)
{
    SnimokIstorii snimok;
    snimok.zapis = poslednjajaKoda(s.tablTrud, kod);
    if (snimok.zapis != 0) {
        const size_t dlina = static_cast<size_t>(s.tablTrud.baza().dlinaZapisi);
        snimok.bajty =
            s.tablTrud.dannye().substr(static_cast<size_t>(snimok.zapis - 1) * dlina, dlina);
    }
    return snimok;
}

MestoZapisi mestoZapisi(Sostojanie& s, const ZapisiSotrudnika& z, int zapis)
{
    switch (zapis) {
    case kZapOsnova:
        return {&s.tablOsnova, z.osnova};
    case kZapPassport:
        return {&s.tablPassport, z.passport};
    case kZapTrud:
        return {&s.tablTrud, z.trud};
    case kZapVoen:
        return {&s.tablVoen, z.voen};
    case kZapDopoln:
        return {&s.tablDopoln, z.dopoln};
    }
    return {};
}

bool kadrovyeDannyeIzmeneny(const Sostojanie& s, const DannyeKarty& d)
{
    const Tablica& trud = s.tablTrud;
    const int32_t tekushchaja = poslednjajaKoda(trud, d.kod);
    // The department and the position as the main record will hold them.
    const int32_t osnova = pervajaKoda(s.tablOsnova, d.kod);
    const std::string dolzh = d.dolzh ? *d.dolzh : znachenie(s.tablOsnova, osnova, "DOLZH");
    if (kakHranitsja(trud, pole(trud, "DOLZH"), dolzh) != znachenie(trud, tekushchaja, "DOLZH")
        || kakHranitsja(trud, pole(trud, "OTDEL"), d.otdel)
               != znachenie(trud, tekushchaja, "OTDEL"))
        return true;
    if (!ravnoHranimomu(znachenieKarty(d, kZapOsnova, "OKLAD"), trud, tekushchaja))
        return true;
    for (const char* imja : kPoljaTrudaKarty)
        if (!ravnoHranimomu(znachenieKarty(d, kZapTrud, imja), trud, tekushchaja))
            return true;
    return false;
}

bool sohranenieKarty(Sostojanie& s, const DannyeKarty& d)
{
    // Everything is found and checked before anything changes.
    proverkaTablicKarty(s);
    const ZapisiSotrudnika z = zapisiSotrudnika(s, d.kod);
    if (z.osnova == 0)
        throw OtkazKarty("Сотрудника с кодом " + std::to_string(d.kod)
                         + " больше нет в перечне (его запись удалена или таблицы перечитаны). "
                           "Карточка не сохранена.");
    if (d.istorija && *d.istorija != snimokIstorii(s, d.kod))
        throw OtkazKarty("Кадровые данные сотрудника с кодом " + std::to_string(d.kod)
                         + " изменены в другом окне (кадровым приказом) после того, как карточка "
                           "была открыта, и карточка показывает прежние. Карточка не сохранена, "
                           "чтобы не отменить этих изменений: закройте её и откройте снова.");
    proverkaKljucha(s.tablOtdel, d.otdel, "Отдел");
    proverkaKljucha(s.tablDolzh, d.dolzh.value_or(""), "Должность");
    const bool pisatIstoriju = d.novyj || d.uvolnenieIzmeneno || kadrovyeDannyeIzmeneny(s, d);
    // A new employee's card fills the blank history record made for it; any other appends one.
    const int32_t celIstorii = d.novyj ? z.trud : 0;
    const int32_t nomerIzmenenija =
        pisatIstoriju ? sledujushchijNomerIzmenenija(s.tablTrud, d.kod, celIstorii) : 0;

    // The main record.
    Tablica& osnova = s.tablOsnova;
    zapisatZnachenija(d.polja, kZapOsnova, {&osnova, z.osnova});
    if (d.dolzh)
        zapisat(osnova, z.osnova, "DOLZH", *d.dolzh);
    zapisat(osnova, z.osnova, "OTDEL", d.otdel);
    zapisat(osnova, z.osnova, "POL", d.zhenskij ? "f" : "m");
    zapisat(osnova, z.osnova, "FOTO", d.foto);

    // The passport record; an employee without one gets one.
    const int32_t passport = z.passport != 0 ? z.passport : novajaZapis(s.tablPassport, d.kod);
    zapisatZnachenija(d.polja, kZapPassport, {&s.tablPassport, passport});
    zapisat(s.tablPassport, passport, "VIZA_DATA", d.viza ? os::formatShortDate(*d.viza) : "");

    // The military record: filled while the box is ticked (appended when there is none),
    // emptied but kept otherwise.
    if (znachenieIz(d.polja, kZapOsnova, "VOIN") == "1") {
        const int32_t voen = z.voen != 0 ? z.voen : novajaZapis(s.tablVoen, d.kod);
        zapisat(s.tablVoen, voen, "KOD", std::to_string(d.kod));
        zapisatZnachenija(d.polja, kZapVoen, {&s.tablVoen, voen});
    } else if (z.voen != 0) {
        for (const ZnachenieKontrola& v : d.polja)
            if (v.pole.zapis == kZapVoen)
                zapisat(s.tablVoen, z.voen, v.pole.imja, "");
    }

    if (pisatIstoriju) {
        Tablica& trud = s.tablTrud;
        const int32_t cel = celIstorii != 0 ? celIstorii : novajaZapis(trud, d.kod);
        zapisat(trud, cel, "KOD", std::to_string(d.kod));
        zapisat(trud, cel, "D_IZM", os::formatShortDate(d.dataIzmenenija));
        zapisat(trud, cel, "N_IZM", std::to_string(nomerIzmenenija));
        // A value the card could not show is carried over from the current record as it was.
        for (const char* imja : kPoljaTrudaKarty)
            zapisat(
                trud, cel, imja,
                tekstDljaZapisi(znachenieKarty(d, kZapTrud, imja), znachenie(trud, z.trud, imja)));
        zapisat(trud, cel, "OKLAD", znachenieKarty(d, kZapOsnova, "OKLAD").tekst);
        zapisat(trud, cel, "OTDEL", znachenie(osnova, z.osnova, "OTDEL"));
        zapisat(trud, cel, "DOLZH", znachenie(osnova, z.osnova, "DOLZH"));
        zapisat(trud, cel, "D_UVOL", d.uvolen ? os::formatShortDate(d.dataUvolnenija) : "");
        zapisat(trud, cel, "PR_UVOL", d.uvolen ? d.prichina : "Востановлен");
    }

    // The additional fields; an employee without their record gets one.
    if (!d.dopoln.empty()) {
        const int32_t dop = z.dopoln != 0 ? z.dopoln : novajaZapis(s.tablDopoln, d.kod);
        for (size_t n = 0; n < d.dopoln.size(); ++n)
            zapisat(s.tablDopoln, dop, "DOPOLN" + std::to_string(n + 1), d.dopoln[n]);
    }

    // The current employee's record numbers follow the records the save made.
    if (s.tekKod == d.kod)
        ustanovkaTekushchego(s, d.kod);
    return pisatIstoriju;
}

namespace {

constexpr Tablica Sostojanie::*kNaborKarty[] = {&Sostojanie::tablOsnova,   &Sostojanie::tablSemja,
                                                &Sostojanie::tablPassport, &Sostojanie::tablObraz,
                                                &Sostojanie::tablTrud,     &Sostojanie::tablVoen,
                                                &Sostojanie::tablDopoln};

}  // namespace

std::vector<const Tablica*> tablicyKarty(const Sostojanie& s)
{
    std::vector<const Tablica*> tablicy;
    for (Tablica Sostojanie::*t : kNaborKarty)
        tablicy.push_back(&(s.*t));
    return tablicy;
}

Otkat otkatKarty(Sostojanie& s)
{
    Otkat otkat;
    for (Tablica Sostojanie::*t : kNaborKarty)
        otkat.zapomnit(s.*t);
    zapomnitTekushchego(otkat, s);
    return otkat;
}

void proverkaTablicKarty(const Sostojanie& s)
{
    std::vector<TrebovanieZapisi> nabor;
    for (const Tablica* t : tablicyKarty(s))
        nabor.push_back({t, {"KOD"}});
    const std::string prichina = prichinaNeZapisyvat(nabor);
    if (!prichina.empty())
        throw OtkazKarty(prichina + "\nКарточка не сохранена, ни один файл не изменен.");
}

void otmenaNovogoSotrudnika(Sostojanie& s, int32_t kod)
{
    // Every record is found before any is removed.
    const std::vector<int32_t> osnova = zapisiKoda(s.tablOsnova, kod);
    if (osnova.empty())
        throw OtkazKarty("Нового сотрудника с кодом " + std::to_string(kod)
                         + " уже нет в перечне; отменять нечего.");
    struct Udalenie {
        Tablica* tablica;
        std::vector<int32_t> zapisi;
    };
    std::vector<Udalenie> udalenija = {
        {&s.tablOsnova, osnova},
        {&s.tablPassport, zapisiKoda(s.tablPassport, kod)},
        {&s.tablTrud, zapisiKoda(s.tablTrud, kod)},
        {&s.tablSemja, zapisiKoda(s.tablSemja, kod)},
        {&s.tablObraz, zapisiKoda(s.tablObraz, kod)},
    };
    // Each table from its last matching record to its first, so that the numbers still to be
    // removed stay valid.
    for (Udalenie& u : udalenija)
        for (auto n = u.zapisi.rbegin(); n != u.zapisi.rend(); ++n)
            u.tablica->udalenieZapisi(*n);
    if (s.tekKod == kod)
        sbrosTekushchego(s);
}

}  // namespace app
