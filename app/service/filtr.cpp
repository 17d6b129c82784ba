#include "app/service/filtr.h"

#include "app/main/code_index.h"
#include "platform/os/codepage.h"
#include "platform/os/errors.h"
#include "platform/os/numbers.h"
#include "tables/record_bytes.h"
#include "tables/select.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace app {

using tables::nomerPolja;
using tables::otbor;
using tables::TBaza;
using tables::znacheniePolja;

namespace {

const std::array<const char*, kFiksirovannyhPolej> kImenaPolej = {
    "FIO",      "DOLZH", "OTDEL",      "INN",    "STRAH_SVID", "OKLAD",
    "UVOLEN",   "POL",   "DATA_ROZHD", "ADRESS", "PASSPORT",   "PASS_DATA",
    "PASS_KEM", "S_TIP", "D_POST",     "D_IZM",  "VID_RAB",    "VOIN"};

const std::array<const char*, kFiksirovannyhPolej> kZagolovki = {"Фамилия, Имя, Отчество",
                                                                 "Должность",
                                                                 "Отдел",
                                                                 "ИНН",
                                                                 "Страховое свидетельство",
                                                                 "Оклад",
                                                                 "Работает или нет",
                                                                 "Пол",
                                                                 "Дата рождения",
                                                                 "Адрес прописки",
                                                                 "Номер паспорта",
                                                                 "Дата паспорта",
                                                                 "Кем выдан паспорт",
                                                                 "Состав семьи",
                                                                 "Дата оформления на работу",
                                                                 "Дата изменения состояния",
                                                                 "Вид работы",
                                                                 "Находится на воинском учете"};

// Runs the rule; a conversion error it raises gets the field's name in front of its message.
template <class Pravilo>
auto vPole(const std::string& imja, Pravilo pravilo)
{
    try {
        return pravilo();
    } catch (const os::ConversionError& e) {
        throw os::ConversionError("поле " + imja + ": " + e.what());
    }
}

// Whole records of the area, the end byte left out.
int32_t zapisejVOblasti(const TBaza& baza, const std::string& dannye)
{
    return static_cast<int32_t>(tables::detail::kolZapisejVOblasti(baza, dannye));
}

// Appends record n of the area to a selection.
void dobavitZapis(std::string& vyborka, const TBaza& baza, const std::string& dannye, int32_t n)
{
    const size_t dlina = static_cast<size_t>(baza.dlinaZapisi);
    vyborka.append(dannye, static_cast<size_t>(n - 1) * dlina, dlina);
}

// The records of the codes of the list, by the table's index of KOD (see vyborkaPoSpiskuKodov):
// built on the first use, then kept until the table changes.
std::string vyborkaPoIndeksu(const Tablica& t, const std::string& spisok)
{
    return vPole("KOD", [&] {
        const IndeksKodov& indeks = t.indeksPolja("KOD");
        std::string vyborka;
        for (const std::string& kod : kodyDoZapjatyh(spisok))
            for (int32_t n : indeks.zapisi(kod))
                dobavitZapis(vyborka, t.baza(), t.dannye(), n);
        return vyborka;
    });
}

// The named field of every record of the area, each followed by a comma.
std::string poljaZapisej(const TBaza& baza, const std::string& dannye, const char* imja)
{
    const int k = nomerPolja(baza, imja);
    std::string spisok;
    if (k < 1)
        return spisok;
    for (int32_t n = 1, vsego = zapisejVOblasti(baza, dannye); n <= vsego; ++n)
        spisok += znacheniePolja(baza, dannye, n, k) + ",";
    return spisok;
}

// A table of the description over a record area, for the code index.
Tablica tablicaOblasti(const TBaza& baza, std::string dannye)
{
    Tablica t;
    t.izmenenie([&](TBaza& b, std::string& d) {
        b = baza;
        d = std::move(dannye);
        b.kolZapisej = zapisejVOblasti(baza, d);
    });
    return t;
}

// Position and department: the reference records whose name contains the text shown, their
// numbers in reference order, the working records holding those numbers, their codes.
std::string vyborkaPoSpravochniku(const TBaza& baza, const std::string& rabochie,
                                  const Tablica& spravochnik, const char* pole,
                                  const std::string& tekst)
{
    const std::string najdeny = otbor(spravochnik.baza(), spravochnik.dannye(),
                                      nomerPolja(spravochnik.baza(), pole), tekst);
    const std::string nomera = nomeraZapisej(spravochnik.baza(), najdeny);
    return kodyZapisej(baza, vyborkaPoSpiskuZnachenij(baza, rabochie, nomera, pole));
}

// Family: for each ticked letter in turn, the records with that relation among the relations of
// the employees found so far; one entry per combination of one relation of each kind.
std::string vyborkaSemji(const TBaza& baza, const std::string& rabochie, int k,
                         const std::string& bukvy)
{
    std::string rezultat;
    std::string sredi = rabochie;
    for (char bukva : bukvy) {
        rezultat = kodyZapisej(baza, otbor(baza, sredi, k, std::string(1, bukva)));
        sredi = vyborkaPoSpiskuKodov(baza, rabochie, rezultat);
    }
    return rezultat;
}

// Work kind: each employee of the main table (of the incoming list, when there is one) whose last
// working record holds exactly that kind; an employee without records has the empty kind. An
// empty kind, after an earlier box, narrows nothing: the incoming list passes on as it stands.
std::string vyborkaVidaRaboty(const Sostojanie& s, const Tablica& w, int k, const std::string& vid,
                              const std::optional<std::string>& vhod)
{
    if (vhod && vid.empty())
        return *vhod;
    std::unordered_set<int32_t> dopushcheny;
    if (vhod)
        for (const std::string& kod : kodyDoZapjatyh(*vhod))
            if (auto chislo = os::tryParseInteger(kod))
                dopushcheny.insert(*chislo);
    const IndeksKodov& indeks = w.indeksPolja("KOD");
    const Tablica& osnova = s.tablOsnova;
    const int kKod = pole(osnova, "KOD");
    std::string rezultat;
    for (int32_t n = 1; kKod > 0 && n <= osnova.baza().kolZapisej; ++n) {
        const std::string kod = znacheniePolja(osnova.baza(), osnova.dannye(), n, kKod);
        if (vhod) {
            auto chislo = os::tryParseInteger(kod);
            if (!chislo || !dopushcheny.count(*chislo))
                continue;
        }
        const int32_t poslednjaja = vPole("KOD", [&] { return indeks.poslednjaja(kod); });
        const std::string tekushchij =
            poslednjaja > 0 ? znacheniePolja(w.baza(), w.dannye(), poslednjaja, k) : std::string();
        if (tekushchij == vid)
            rezultat += kod + ",";
    }
    return rezultat;
}

// Dates: the operator, then the date the records are compared with; an empty stored date counts
// as 01.01.1900 for "<" and ">", and "=" finds the records whose text contains the date.
std::string vyborkaDaty(const TBaza& baza, const std::string& rabochie, int k,
                        const std::string& imja, const std::string& kriterij)
{
    if (kriterij.empty())
        return "";
    const char znak = kriterij[0];
    const std::string data = kriterij.substr(1);
    if (znak == '=')
        return kodyZapisej(baza, otbor(baza, rabochie, k, data));
    if (znak != '<' && znak != '>')
        return "";
    const os::Date granica = vPole("даты фильтра", [&] { return os::parseShortDate(data); });
    const int kKod = nomerPolja(baza, "KOD");
    std::string rezultat;
    for (int32_t n = 1, vsego = zapisejVOblasti(baza, rabochie); n <= vsego; ++n) {
        const std::string tekst = znacheniePolja(baza, rabochie, n, k);
        const std::string kod = znacheniePolja(baza, rabochie, n, kKod);
        const os::Date d = tekst.empty() ? os::Date{}
                                         : vPole(imja + " сотрудника с кодом " + kod,
                                                 [&] { return os::parseShortDate(tekst); });
        if (znak == '<' ? d < granica : d > granica)
            rezultat += kod + ",";
    }
    return rezultat;
}

// The result list without the codes that have no main record (records of a deleted employee
// left behind in another table), order and repeats kept.
std::string tolkoSotrudniki(const Sostojanie& s, const std::string& spisok)
{
    const IndeksKodov& osnova = s.tablOsnova.indeksPolja("KOD");
    std::string rezultat;
    for (const std::string& kod : kodyDoZapjatyh(spisok))
        if (osnova.pervaja(kod) > 0)
            rezultat += kod + ",";
    return rezultat;
}

}  // namespace

int chisloDopPolejFiltra(const Sostojanie& s)
{
    return std::clamp(s.chisloDopPolej, 0, kMaksDopPolej);
}

std::vector<std::string> zagolovkiPolejFiltra(const Sostojanie& s)
{
    std::vector<std::string> zagolovki(kZagolovki.begin(), kZagolovki.end());
    const Tablica& konstanty = s.tablKonstanty;
    for (int n = 1, vsego = chisloDopPolejFiltra(s); n <= vsego; ++n) {
        const std::string tekst = "DOPOLN" + std::to_string(n);
        // The record lookup gives record 1 also when no record holds the text.
        const bool estj = konstanty.dannye().find(os::utf8ToCp1251(tekst)) != std::string::npos;
        zagolovki.push_back(estj ? znachenie(konstanty,
                                             tables::nomerZapisiPoTekstu(tekst, konstanty.dannye(),
                                                                         konstanty.baza()),
                                             "ZNACHEN")
                                 : std::string());
    }
    return zagolovki;
}

std::string imjaPoljaFiltra(int pole)
{
    if (pole >= 0 && pole < kFiksirovannyhPolej)
        return kImenaPolej[static_cast<size_t>(pole)];
    if (pole >= kFiksirovannyhPolej && pole < kPolejFiltra)
        return "DOPOLN" + std::to_string(pole - kFiksirovannyhPolej + 1);
    return "";
}

bool poleDaty(int pole)
{
    return pole == pfDataRozhd || pole == pfPassData || pole == pfDataPost || pole == pfDataIzm;
}

std::string kriterijDaty(int operatorIndex, const os::Date& data)
{
    const char* znak = operatorIndex == 0 ? ">" : operatorIndex == 1 ? "=" : "<";
    return znak + os::formatShortDate(data);
}

std::string kriterijSemji(bool roditeli, bool suprug, bool deti)
{
    return std::string(roditeli ? "r" : "") + (suprug ? "s" : "") + (deti ? "d" : "");
}

std::string kodyZapisej(const TBaza& baza, const std::string& dannye)
{
    return poljaZapisej(baza, dannye, "KOD");
}

std::string nomeraZapisej(const TBaza& baza, const std::string& dannye)
{
    return poljaZapisej(baza, dannye, "NOM");
}

std::string vyborkaPoSpiskuKodov(const TBaza& baza, const std::string& dannye,
                                 const std::string& spisok)
{
    return vyborkaPoIndeksu(tablicaOblasti(baza, dannye), spisok);
}

std::string vyborkaPoSpiskuZnachenij(const TBaza& baza, const std::string& dannye,
                                     const std::string& spisok, const std::string& imjaPolja)
{
    const int k = nomerPolja(baza, imjaPolja);
    std::string vyborka;
    if (k < 1)
        return vyborka;
    std::unordered_map<std::string, std::vector<int32_t>> poZnacheniju;
    for (int32_t n = 1, vsego = zapisejVOblasti(baza, dannye); n <= vsego; ++n)
        poZnacheniju[znacheniePolja(baza, dannye, n, k)].push_back(n);
    for (const std::string& znachenie : kodyDoZapjatyh(spisok)) {
        auto najdeno = poZnacheniju.find(znachenie);
        if (najdeno != poZnacheniju.end())
            for (int32_t n : najdeno->second)
                dobavitZapis(vyborka, baza, dannye, n);
    }
    return vyborka;
}

const Tablica& tablicaPolyaFiltra(const Sostojanie& s, int pole)
{
    if (pole >= pfDataRozhd && pole <= 12)
        return s.tablPassport;
    if (pole == pfSemja)
        return s.tablSemja;
    if (pole >= pfDataPost && pole <= pfVidRaboty)
        return s.tablTrud;
    if (pole >= kFiksirovannyhPolej)
        return s.tablDopoln;
    return s.tablOsnova;
}

std::string vyborkaOkna(const Sostojanie& s, const OknoFiltra& okno, const Tablica& w,
                        const std::optional<std::string>& vhod)
{
    const TBaza& baza = w.baza();
    const std::string& rabochie = w.dannye();
    const int k = nomerPolja(baza, imjaPoljaFiltra(okno.pole));
    if (k < 1)
        return "";
    if (okno.pole == pfDolzhnost)
        return vyborkaPoSpravochniku(baza, rabochie, s.tablDolzh, "DOLZH", okno.tekst);
    if (okno.pole == pfOtdel)
        return vyborkaPoSpravochniku(baza, rabochie, s.tablOtdel, "OTDEL", okno.tekst);
    if (okno.pole == pfSemja)
        return vyborkaSemji(baza, rabochie, k, okno.kriterij);
    if (okno.pole == pfVidRaboty)
        return vyborkaVidaRaboty(s, w, k, okno.kriterij, vhod);
    if (poleDaty(okno.pole))
        return vyborkaDaty(baza, rabochie, k, imjaPoljaFiltra(okno.pole), okno.kriterij);
    return kodyZapisej(baza, otbor(baza, rabochie, k, okno.kriterij));
}

std::string primenenieFiltrov(const Sostojanie& s, const std::array<OknoFiltra, 3>& okna)
{
    std::optional<std::string> rezultat;  // nothing until a box has been applied
    for (size_t i = 0; i < okna.size(); ++i) {
        const OknoFiltra& okno = okna[i];
        if (okno.pole < 0 || okno.pole >= kPolejFiltra)
            continue;
        const Tablica& t = tablicaPolyaFiltra(s, okno.pole);
        const TBaza& baza = t.baza();
        try {
            // The first box works on the whole table as it stands, the later ones on the records
            // of the codes found so far.
            rezultat = rezultat ? vyborkaOkna(
                           s, okno, tablicaOblasti(baza, vyborkaPoIndeksu(t, *rezultat)), rezultat)
                                : vyborkaOkna(s, okno, t, rezultat);
        } catch (const os::ConversionError& e) {
            throw os::ConversionError("Фильтр № " + std::to_string(i + 1) + " не применён, файл "
                                      + t.fajl() + ", " + e.what());
        }
    }
    return rezultat ? tolkoSotrudniki(s, *rezultat) : std::string();
}

}  // namespace app
