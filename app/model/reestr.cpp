/*
 * Holds the register and the operations that look up, read and check tables through it. Each
 * lookup walks reestrTablic for the entry whose member pointer matches. fajlPoReestru turns the
 * entry's place into a path taken from the state. The loaders read the file (or take the
 * read-ahead copy), then proverkaPolej refuses a table whose fields break the entry's rules. A
 * single load empties a refused table in place; a reload reads every table into a side list first,
 * so a failure leaves the state untouched.
 */
#include "app/model/reestr.h"

#include "app/model/predchtenie.h"
#include "platform/os/errors.h"
#include "platform/os/files.h"
#include "tables/record_bytes.h"

#include <stdexcept>

namespace app {

const std::vector<TablicaReestra>& reestrTablic()
{
    using M = MestoTablicy;
    using C = ChtenieTablicy;
    using S = Sostojanie;
    // Built once, on the first call. Its order is the order in which tablicyDannyh and
    // tablicyPrikazov return tables, so the main table stays first.
    static const std::vector<TablicaReestra> reestr = {
        {&S::tablOsnova, M::PutOsnovy, "Osnova.dbf", {"KOD"}},
        {&S::tablOtdel, M::PapkaDannyh, "otdel.dbf", {"NOM"}},
        {&S::tablDolzh, M::PapkaDannyh, "dolzh.dbf", {"NOM"}},
        {&S::tablSemja, M::PapkaDannyh, "semja.dbf", {"KOD"}},
        {&S::tablTrud, M::PapkaDannyh, "trud.dbf", {"KOD"}},
        {&S::tablPassport, M::PapkaDannyh, "passport.dbf", {"KOD"}},
        {&S::tablObraz, M::PapkaDannyh, "obraz.dbf", {"KOD"}},
        {&S::tablVoen, M::PapkaDannyh, "Voen.dbf", {"KOD"}},
        {&S::tablDopoln, M::PapkaDannyh, "dopoln.dbf", {"KOD"}},
        {&S::tablTipDok, M::PapkaDannyh, "TipDok.dbf", {"TIP_DOK"}},
        {&S::tablZhurDok, M::PapkaDannyh, "ZhurDok.dbf", {"ID_DOK", "KOD"}, {}, C::OknomPrikazov},
        {&S::tablPriem, M::PapkaDannyh, "Priem.dbf", {"ID_DOK", "KOD"}, {}, C::OknomPrikazov},
        {&S::tablUvol, M::PapkaDannyh, "Uvol.dbf", {"ID_DOK", "KOD"}, {}, C::OknomPrikazov},
        {&S::tablOtpusk, M::PapkaDannyh, "Otpusk.dbf", {"ID_DOK", "KOD"}, {}, C::OknomPrikazov},
        {&S::tablKomand, M::PapkaDannyh, "Komand.dbf", {"ID_DOK", "KOD"}, {}, C::OknomPrikazov},
        {&S::tablStolb,
         M::PapkaProgrammy,
         "Stolb",
         {"STOLB_GRID", "SHIRINA", "POLE_BAZY", "NOMER_BAZY", "POKAZ"}},
        {&S::tablKonstanty,
         M::PapkaProgrammy,
         "Konstanty",
         {"PEREMEN", "ZNACHEN"},
         {{3, "NAIMEN"}, {4, "ZNACHEN"}}},
        {&S::tablPechat,
         M::PapkaProgrammy,
         "Pechat",
         {"SHABLON", "FAIL"},
         {{2, "SHABLON"}, {3, "FAIL"}}},
    };
    return reestr;
}

namespace {

// A linear search over the register; the first line naming the member wins.
const TablicaReestra& zapisReestra(Tablica Sostojanie::*tablica)
{
    for (const TablicaReestra& t : reestrTablic())
        if (t.tablica == tablica)
            return t;
    throw std::logic_error("the table register lacks a table of the state");
}

// Raises os::FormatError when the table read lacks a field the register names for it or has one
// elsewhere than its position, or when a data table's key cannot give the codes.
void proverkaPolej(const TablicaReestra& t, const Tablica& tablica)
{
    if (t.mesto == MestoTablicy::PapkaProgrammy && tables::kolichestvoPolej(tablica.baza()) == 0)
        return;
    for (const char* imja : t.nuzhnyePolja)
        if (pole(tablica, imja) < 1)
            throw os::FormatError("В таблице " + tablica.fajl() + " нет поля " + imja
                                  + ": таблица не прочитана");
    for (auto [nomer, imja] : t.polozhenija)
        if (pole(tablica, imja) != nomer)
            throw os::FormatError("В таблице " + std::string(t.imja) + " (" + tablica.fajl()
                                  + ") поле " + imja + " должно быть " + std::to_string(nomer)
                                  + "-м по счёту");
    if (t.mesto == MestoTablicy::PapkaProgrammy || t.nuzhnyePolja.empty())
        return;
    // Only data-folder and main tables with at least one required field reach here. The first
    // field is taken as the key, and the loop above has already ensured that k is at least 1.
    const std::string kljuch = t.nuzhnyePolja.front();
    const tables::TBaza& baza = tablica.baza();
    const int k = pole(tablica, kljuch);
    if (baza.dlinaPolja[size_t(k)] == 0)
        throw os::FormatError("В таблице " + tablica.fajl() + " поле " + kljuch
                              + " имеет длину 0 и не может хранить код: таблица не прочитана");
    // pole gives the first field of the name, so a second field with that name can only stand
    // after k; the search therefore starts at k+1.
    for (int i = k + 1; i <= tables::kolichestvoPolej(baza); ++i)
        if (tables::detail::obrezka(baza.imjaPolja[size_t(i)]) == kljuch)
            throw os::FormatError("В таблице " + tablica.fajl() + " два поля " + kljuch + " (поля "
                                  + std::to_string(k) + " и " + std::to_string(i)
                                  + "), и по ним нельзя найти записи: таблица не прочитана");
}

// The tables of the register read at that time from a folder other than the program's.
std::vector<Tablica Sostojanie::*> tablicyChitaemye(ChtenieTablicy kogda)
{
    std::vector<Tablica Sostojanie::*> tablicy;
    for (const TablicaReestra& t : reestrTablic())
        if (t.mesto != MestoTablicy::PapkaProgrammy && t.chtenie == kogda)
            tablicy.push_back(t.tablica);
    return tablicy;
}

}  // namespace

std::vector<Tablica Sostojanie::*> tablicyDannyh()
{
    return tablicyChitaemye(ChtenieTablicy::PriZapuske);
}

std::vector<Tablica Sostojanie::*> tablicyPrikazov()
{
    return tablicyChitaemye(ChtenieTablicy::OknomPrikazov);
}

std::string imjaPoReestru(Tablica Sostojanie::*tablica)
{
    return zapisReestra(tablica).imja;
}

std::string nazvanieTablicy(const std::string& chto, Tablica Sostojanie::*tablica)
{
    return chto + " (" + imjaPoReestru(tablica) + ")";
}

std::string fajlPoReestru(const Sostojanie& s, Tablica Sostojanie::*tablica)
{
    {
        const TablicaReestra& t = zapisReestra(tablica);
        switch (t.mesto) {
        case MestoTablicy::PapkaProgrammy:
            return s.fajlProgrammy(t.imja);
        case MestoTablicy::PapkaDannyh:
            return s.fajlDannyh(t.imja);
        case MestoTablicy::PutOsnovy:
            // The main table's file is the configured path itself, not a name joined to a folder.
            return s.konfig.konfigPut;
        }
    }
    throw std::logic_error("the table register names no place for a table");
}

void zagruzkaPoReestru(Sostojanie& s, Tablica Sostojanie::*tablica)
{
    Tablica& cel = s.*tablica;
    const std::string fajl = fajlPoReestru(s, tablica);
    // The read-ahead copy is tried first. When there is none, or vzjatie refuses it, the file is
    // read directly and any error from that read propagates.
    if (s.predchtenie == nullptr || !s.predchtenie->vzjatie(fajl, cel))
        zagruzkaTablicy(cel, fajl);
    try {
        proverkaPolej(zapisReestra(tablica), cel);
    } catch (const os::FormatError&) {
        // The refused table is replaced by an empty one that keeps its file name, so none of its
        // data stays in the state; the error is then rethrown.
        cel = Tablica(cel.fajl());
        throw;
    }
}

void perezagruzkaPoReestru(Sostojanie& s, const std::vector<Tablica Sostojanie::*>& tablicy,
                           std::string* neProchitan)
{
    // First phase: every table is read and checked into this side list. The state is touched only
    // after the loop ends without an exception.
    std::vector<Tablica> prochitany;
    for (Tablica Sostojanie::*t : tablicy) {
        const std::string fajl = fajlPoReestru(s, t);
        try {
            prochitany.push_back(prochitannajaTablica(fajl));
            proverkaPolej(zapisReestra(t), prochitany.back());
        } catch (...) {
            if (neProchitan != nullptr)
                *neProchitan = os::resolveFileName(fajl);
            throw;
        }
    }
    for (size_t i = 0; i < tablicy.size(); ++i)
        s.*tablicy[i] = std::move(prochitany[i]);
    if (neProchitan != nullptr)
        neProchitan->clear();
}

}  // namespace app
