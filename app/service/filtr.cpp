#include "app/service/filtr.h"

#include "app/model/indeks_kodov.h"
#include "platform/os/codepage.h"
#include "platform/os/errors.h"
#include "platform/os/numbers.h"
#include "tables/record_bytes.h"
#include "tables/select.h"

#include <algorithm>
#include <numeric>
#include <string_view>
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

// The numbers of every whole record of the area, in area order.
std::vector<int32_t> vseNomera(const TBaza& baza, const std::string& dannye)
{
    std::vector<int32_t> nomera(static_cast<size_t>(zapisejVOblasti(baza, dannye)));
    std::iota(nomera.begin(), nomera.end(), 1);
    return nomera;
}

// The trimmed bytes of field k of record n.
std::string_view bajty(const Tablica& t, int32_t n, int k)
{
    return tables::detail::obrezka(tables::detail::bajtyPolja(t.baza(), t.dannye(), n, k));
}

// The named field of the listed records of the area, in list order, each followed by a comma.
std::string poljaZapisej(const TBaza& baza, const std::string& dannye,
                         const std::vector<int32_t>& nomera, const char* imja)
{
    const int k = nomerPolja(baza, imja);
    std::string spisok;
    if (k < 1)
        return spisok;
    for (int32_t n : nomera)
        spisok += znacheniePolja(baza, dannye, n, k) + ",";
    return spisok;
}

// The records a box judges: numbers of records of its working table, read in list order and
// never copied. The first box applied judges every record; a later one the records of the codes
// found so far, each code's records in table order, so that a code found twice has its records
// twice.
struct Rabochie {
    const Tablica& t;
    std::vector<int32_t> nomera;
};

Rabochie vseZapisi(const Tablica& t)
{
    return {t, vseNomera(t.baza(), t.dannye())};
}

// The records of the codes of the list, by the table's index of KOD (see vyborkaPoSpiskuKodov):
// built on the first use, then kept until the table changes.
Rabochie zapisiKodov(const Tablica& t, const std::string& spisok)
{
    return vPole("KOD", [&] {
        const IndeksKodov& indeks = t.indeksPolja("KOD");
        Rabochie w{t, {}};
        for (const std::string& kod : kodyDoZapjatyh(spisok)) {
            const std::vector<int32_t> zapisi = indeks.zapisi(kod);
            w.nomera.insert(w.nomera.end(), zapisi.begin(), zapisi.end());
        }
        return w;
    });
}

// The listed records copied into a record area, in list order.
std::string oblast(const TBaza& baza, const std::string& dannye, const std::vector<int32_t>& nomera)
{
    const size_t dlina = static_cast<size_t>(baza.dlinaZapisi);
    std::string vyborka;
    vyborka.reserve(nomera.size() * dlina);
    for (int32_t n : nomera)
        vyborka.append(dannye, static_cast<size_t>(n - 1) * dlina, dlina);
    return vyborka;
}

// The codes of the listed records of the working table.
std::string kody(const Tablica& t, const std::vector<int32_t>& nomera)
{
    return poljaZapisej(t.baza(), t.dannye(), nomera, "KOD");
}

// For each value of the comma-terminated list in list order, the listed records of the area
// whose field k equals it exactly, in list order.
std::vector<int32_t> zapisiZnachenij(const TBaza& baza, const std::string& dannye,
                                     const std::vector<int32_t>& zapisi, int k,
                                     const std::string& spisok)
{
    const std::vector<std::string> znachenija = kodyDoZapjatyh(spisok);
    std::unordered_map<std::string, std::vector<int32_t>> poZnacheniju;
    for (const std::string& znachenie : znachenija)
        poZnacheniju.try_emplace(znachenie);
    for (int32_t n : zapisi) {
        auto najdeno = poZnacheniju.find(znacheniePolja(baza, dannye, n, k));
        if (najdeno != poZnacheniju.end())
            najdeno->second.push_back(n);
    }
    std::vector<int32_t> nomera;
    for (const std::string& znachenie : znachenija) {
        const std::vector<int32_t>& sZnacheniem = poZnacheniju.at(znachenie);
        nomera.insert(nomera.end(), sZnacheniem.begin(), sZnacheniem.end());
    }
    return nomera;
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

// The codes of the working records whose field k contains the text.
std::string kodySoderzhashchih(const Rabochie& w, int k, const std::string& tekst)
{
    return kody(w.t, tables::otborNomerov(w.t.baza(), w.t.dannye(), k, tekst, w.nomera));
}

// Position and department: the reference records whose name contains the text shown, their
// numbers in reference order, the working records holding those numbers, their codes.
std::string vyborkaPoSpravochniku(const Rabochie& w, int k, const Tablica& spravochnik,
                                  const char* pole, const std::string& tekst)
{
    const std::string najdeny = otbor(spravochnik.baza(), spravochnik.dannye(),
                                      nomerPolja(spravochnik.baza(), pole), tekst);
    const std::string nomera = nomeraZapisej(spravochnik.baza(), najdeny);
    return kody(w.t, zapisiZnachenij(w.t.baza(), w.t.dannye(), w.nomera, k, nomera));
}

// Family: for each ticked letter in turn, the records with that relation among the relations of
// the employees found so far; one entry per combination of one relation of each kind. The rule
// looks its records up by code again after each letter, so it reads a copy of them.
std::string vyborkaSemji(const Rabochie& w, int k, const std::string& bukvy)
{
    const TBaza& baza = w.t.baza();
    const std::string rabochie = oblast(baza, w.t.dannye(), w.nomera);
    std::string rezultat;
    std::string sredi = rabochie;
    for (char bukva : bukvy) {
        rezultat = kodyZapisej(baza, otbor(baza, sredi, k, std::string(1, bukva)));
        sredi = vyborkaPoSpiskuKodov(baza, rabochie, rezultat);
    }
    return rezultat;
}

// The last history record of each employee of an earlier box's result, among the records that
// result brings in: for each code of the list in list order, the records whose KOD contains it and
// equals it as an integer, in table order. An employee's last record is the last of these that
// contains the employee's code; it is looked up by code in the table's index, never copied.
class PoslednieZapisiKodov {
public:
    PoslednieZapisiKodov(const Tablica& t, const std::string& spisok)
        : t_(t), indeks_(t.indeksPolja("KOD")), kKod_(nomerPolja(t.baza(), "KOD"))
    {
        const std::vector<std::string> kody = kodyDoZapjatyh(spisok);
        // Every code is asked, in list order, so that a code the look-up fails on fails the box
        // as reading its records would.
        std::vector<int32_t> poslednie;
        poslednie.reserve(kody.size());
        for (const std::string& kod : kody)
            poslednie.push_back(indeks_.poslednjaja(kod));
        // Records of a code that is no integer would have failed the look-up; none is found.
        for (size_t i = kody.size(); i-- > 0;) {
            const auto chislo = os::tryParseInteger(kody[i]);
            if (!chislo)
                continue;
            std::vector<Kod>& teksty = poChislu_[*chislo];
            if (std::none_of(teksty.begin(), teksty.end(),
                             [&](const Kod& k) { return k.tekst == kody[i]; }))
                teksty.push_back({kody[i], poslednie[i]});
        }
    }

    // The employee's last record; 0 when the records brought in hold none of theirs, -1 when
    // the list leaves the employee out.
    int32_t zapis(const std::string& kod) const
    {
        const auto chislo = os::tryParseInteger(kod);
        const auto najdeno = chislo ? poChislu_.find(*chislo) : poChislu_.end();
        if (najdeno == poChislu_.end())
            return -1;
        const std::string igla = os::utf8ToCp1251(kod);
        for (const Kod& k : najdeno->second) {
            // Each record of a code contains that code's text, so the last one serves.
            if (k.tekst == kod) {
                if (k.poslednjaja > 0)
                    return k.poslednjaja;
                continue;
            }
            const std::vector<int32_t> zapisi = indeks_.zapisi(k.tekst);
            for (auto i = zapisi.rbegin(); i != zapisi.rend(); ++i)
                if (bajty(t_, *i, kKod_).find(igla) != std::string_view::npos)
                    return *i;
        }
        return 0;
    }

private:
    struct Kod {
        std::string tekst;
        int32_t poslednjaja;  // the last record of the code's own, 0 when it has none
    };
    const Tablica& t_;
    const IndeksKodov& indeks_;
    int kKod_;
    // By integer, the distinct code texts of the list holding it, the latest in the list first:
    // their records follow one another in that order from the end.
    std::unordered_map<int32_t, std::vector<Kod>> poChislu_;
};

// Work kind: each employee of the main table (of the incoming list, when there is one) whose last
// history record holds exactly that kind; an employee without records has the empty kind. An
// empty kind, after an earlier box, narrows nothing: the incoming list passes on as it stands.
std::string vyborkaVidaRaboty(const Sostojanie& s, const Tablica& trud, const std::string& vid,
                              const std::optional<std::string>& vhod)
{
    std::optional<PoslednieZapisiKodov> poslednie;
    if (vhod)
        poslednie.emplace(vPole("KOD", [&] { return PoslednieZapisiKodov(trud, *vhod); }));
    const int k = nomerPolja(trud.baza(), imjaPoljaFiltra(pfVidRaboty));
    if (k < 1)
        return "";
    if (vhod && vid.empty())
        return *vhod;
    const Tablica& osnova = s.tablOsnova;
    const int kKod = pole(osnova, "KOD");
    std::string rezultat;
    for (int32_t n = 1; kKod > 0 && n <= osnova.baza().kolZapisej; ++n) {
        const std::string kod = znacheniePolja(osnova.baza(), osnova.dannye(), n, kKod);
        const int32_t poslednjaja =
            poslednie ? poslednie->zapis(kod)
                      : vPole("KOD", [&] { return trud.indeksPolja("KOD").poslednjaja(kod); });
        if (poslednjaja < 0)
            continue;
        const std::string tekushchij =
            poslednjaja > 0 ? znacheniePolja(trud.baza(), trud.dannye(), poslednjaja, k)
                            : std::string();
        if (tekushchij == vid)
            rezultat += kod + ",";
    }
    return rezultat;
}

// Dates: the operator, then the date the records are compared with; an empty stored date counts
// as 01.01.1900 for "<" and ">", and "=" finds the records whose text contains the date.
std::string vyborkaDaty(const Rabochie& w, int k, const std::string& imja,
                        const std::string& kriterij)
{
    if (kriterij.empty())
        return "";
    const char znak = kriterij[0];
    const std::string data = kriterij.substr(1);
    if (znak == '=')
        return kodySoderzhashchih(w, k, data);
    if (znak != '<' && znak != '>')
        return "";
    const os::Date granica = vPole("даты фильтра", [&] { return os::parseShortDate(data); });
    const TBaza& baza = w.t.baza();
    const int kKod = nomerPolja(baza, "KOD");
    std::string rezultat;
    for (int32_t n : w.nomera) {
        const std::string tekst = znacheniePolja(baza, w.t.dannye(), n, k);
        const std::string kod = znacheniePolja(baza, w.t.dannye(), n, kKod);
        const os::Date d = tekst.empty() ? os::Date{}
                                         : vPole(imja + " сотрудника с кодом " + kod,
                                                 [&] { return os::parseShortDate(tekst); });
        if (znak == '<' ? d < granica : d > granica)
            rezultat += kod + ",";
    }
    return rezultat;
}

// One box's result list: each entry comes from one record, except for the work kind, which lists
// each employee at most once, in main-table order. `vhod` holds the result of the boxes before it
// (nothing for the first box applied).
std::string vyborkaOkna(const Sostojanie& s, const OknoFiltra& okno, const Tablica& t,
                        const std::optional<std::string>& vhod)
{
    if (okno.pole == pfVidRaboty)
        return vyborkaVidaRaboty(s, t, okno.kriterij, vhod);
    // The first box works on every record of its table as it stands, the later ones on the
    // records of the codes found so far.
    const Rabochie w = vhod ? zapisiKodov(t, *vhod) : vseZapisi(t);
    const int k = nomerPolja(t.baza(), imjaPoljaFiltra(okno.pole));
    if (k < 1)
        return "";
    if (okno.pole == pfDolzhnost)
        return vyborkaPoSpravochniku(w, k, s.tablDolzh, "DOLZH", okno.tekst);
    if (okno.pole == pfOtdel)
        return vyborkaPoSpravochniku(w, k, s.tablOtdel, "OTDEL", okno.tekst);
    if (okno.pole == pfSemja)
        return vyborkaSemji(w, k, okno.kriterij);
    if (poleDaty(okno.pole))
        return vyborkaDaty(w, k, imjaPoljaFiltra(okno.pole), okno.kriterij);
    return kodySoderzhashchih(w, k, okno.kriterij);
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
    return std::clamp(s.chisloDopPolej, 0, kMaxDopPolej);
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
    return poljaZapisej(baza, dannye, vseNomera(baza, dannye), "KOD");
}

std::string nomeraZapisej(const TBaza& baza, const std::string& dannye)
{
    return poljaZapisej(baza, dannye, vseNomera(baza, dannye), "NOM");
}

std::string vyborkaPoSpiskuKodov(const TBaza& baza, const std::string& dannye,
                                 const std::string& spisok)
{
    const Tablica t = tablicaOblasti(baza, dannye);
    return oblast(baza, t.dannye(), zapisiKodov(t, spisok).nomera);
}

std::string vyborkaPoSpiskuZnachenij(const TBaza& baza, const std::string& dannye,
                                     const std::string& spisok, const std::string& imjaPolja)
{
    const int k = nomerPolja(baza, imjaPolja);
    if (k < 1)
        return "";
    return oblast(baza, dannye, zapisiZnachenij(baza, dannye, vseNomera(baza, dannye), k, spisok));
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

std::string primenenieFiltrov(const Sostojanie& s, const std::array<OknoFiltra, 3>& okna)
{
    std::optional<std::string> rezultat;  // nothing until a box has been applied
    for (size_t i = 0; i < okna.size(); ++i) {
        const OknoFiltra& okno = okna[i];
        if (okno.pole < 0 || okno.pole >= kPolejFiltra)
            continue;
        const Tablica& t = tablicaPolyaFiltra(s, okno.pole);
        try {
            rezultat = vyborkaOkna(s, okno, t, rezultat);
        } catch (const os::ConversionError& e) {
            throw os::ConversionError("Фильтр № " + std::to_string(i + 1) + " не применён, файл "
                                      + t.fajl() + ", " + e.what());
        }
    }
    return rezultat ? tolkoSotrudniki(s, *rezultat) : std::string();
}

}  // namespace app
