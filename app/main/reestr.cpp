/*
 * Registers, for each table of Sostojanie, the place its file lies in and the file's name, and
 * loads or reloads tables by member pointer through that register. A reload reads every requested
 * table into locals before any is assigned, so a read that throws leaves the tables in memory as
 * they were.
 */
#include "app/main/reestr.h"

#include <stdexcept>

namespace app {

const std::vector<TablicaReestra>& reestrTablic()
{
    using M = MestoTablicy;
    using S = Sostojanie;
    // Built once, on the first call; look-ups search it by member pointer, so the order of entries
    // matters to none of them.
    static const std::vector<TablicaReestra> reestr = {
        {&S::tablOsnova, M::PutOsnovy, "Osnova.dbf"},
        {&S::tablOtdel, M::PapkaDannyh, "otdel.dbf"},
        {&S::tablDolzh, M::PapkaDannyh, "dolzh.dbf"},
        {&S::tablSemja, M::PapkaDannyh, "semja.dbf"},
        {&S::tablTrud, M::PapkaDannyh, "trud.dbf"},
        {&S::tablPassport, M::PapkaDannyh, "passport.dbf"},
        {&S::tablObraz, M::PapkaDannyh, "obraz.dbf"},
        {&S::tablVoen, M::PapkaDannyh, "Voen.dbf"},
        {&S::tablDopoln, M::PapkaDannyh, "dopoln.dbf"},
        {&S::tablTipDok, M::PapkaDannyh, "TipDok.dbf"},
        {&S::tablStolb, M::PapkaProgrammy, "Stolb"},
        {&S::tablKonstanty, M::PapkaProgrammy, "Konstanty"},
        {&S::tablPechat, M::PapkaProgrammy, "Pechat"},
    };
    return reestr;
}

// PapkaProgrammy and PapkaDannyh join the name to their folder; PutOsnovy ignores the name and
// uses the configured path.
std::string fajlPoReestru(const Sostojanie& s, Tablica Sostojanie::*tablica)
{
    for (const TablicaReestra& t : reestrTablic()) {
        if (t.tablica != tablica)
            continue;
        switch (t.mesto) {
        case MestoTablicy::PapkaProgrammy:
            return s.fajlProgrammy(t.imja);
        case MestoTablicy::PapkaDannyh:
            return s.fajlDannyh(t.imja);
        case MestoTablicy::PutOsnovy:
            return s.konfig.konfigPut;
        }
    }
    // Reached only for a member pointer that no entry of the register holds.
    throw std::logic_error("the table register lacks a table of the state");
}

void zagruzkaPoReestru(Sostojanie& s, Tablica Sostojanie::*tablica)
{
    zagruzkaTablicy(s.*tablica, fajlPoReestru(s, tablica));
}

void perezagruzkaPoReestru(Sostojanie& s, const std::vector<Tablica Sostojanie::*>& tablicy)
{
    std::vector<Tablica> prochitany;
    // Reads go into locals first; the assignment loop below runs only if every read returned.
    for (Tablica Sostojanie::*t : tablicy)
        prochitany.push_back(prochitannajaTablica(fajlPoReestru(s, t)));
    for (size_t i = 0; i < tablicy.size(); ++i)
        s.*tablicy[i] = std::move(prochitany[i]);
}

}  // namespace app
