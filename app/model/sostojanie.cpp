/*
 * Finds records of the shared tables by code, builds code lists and record selections, and keeps
 * the current employee's record numbers in step with the tables. Lookups by code go through
 * poiskPoKodu, which uses the table's field index for a plain integer and the numeric selection
 * otherwise. ustanovkaTekushchego fills the current record numbers from a code.
 * proverkaTekushchego checks those numbers after the tables change and searches again when they no
 * longer hold the code; sbrosTekushchego clears them. The remaining functions derive values from
 * settings tables: the number of additional fields and the display columns.
 */
#include "app/model/sostojanie.h"

#include "app/model/indeks_kodov.h"
#include "platform/os/codepage.h"
#include "platform/os/errors.h"
#include "platform/os/files.h"
#include "platform/os/large_pages.h"
#include "platform/os/numbers.h"
#include "tables/record_bytes.h"
#include "tables/select.h"

#include <algorithm>

namespace app {

std::string Sostojanie::papkaDannyh() const
{
    return os::folderOf(konfig.konfigPut);
}

std::string Sostojanie::fajlProgrammy(const std::string& imja) const
{
    return papkaProgrammy + imja;
}

std::string Sostojanie::fajlDannyh(const std::string& imja) const
{
    return papkaDannyh() + imja;
}

// Each code must be followed by a comma; text after the last comma is dropped. Example: "5,7,"
// gives {"5","7"}, "5,7" gives {"5"}, and "5" gives nothing.
std::vector<std::string> kodyDoZapjatyh(const std::string& spisok)
{
    std::vector<std::string> kody;
    size_t nachalo = 0;
    for (size_t zapjataja = spisok.find(','); zapjataja != std::string::npos;
         zapjataja = spisok.find(',', nachalo)) {
        kody.push_back(spisok.substr(nachalo, zapjataja - nachalo));
        nachalo = zapjataja + 1;
    }
    return kody;
}

std::vector<std::string> kodySpiska(const std::string& spisok, const Tablica& osnova)
{
    // A list of "-1", or an empty list, stands for all employees: the non-empty KOD of every
    // record of the main table.
    if (spisok != "-1" && !spisok.empty())
        return kodyDoZapjatyh(spisok);
    std::vector<std::string> kody;
    int k = pole(osnova, "KOD");
    if (k > 0) {
        // Room for a code from every record the area holds, at once, in large pages for a long
        // list.
        const size_t zapisej =
            std::min(size_t(std::max(osnova.kolZapisej(), 0)),
                     tables::detail::kolZapisejVOblasti(osnova.baza(), osnova.dannye()));
        os::reserveLarge(kody, zapisej, zapisej);
    }
    for (int32_t n = 1; k > 0 && n <= osnova.kolZapisej(); ++n) {
        std::string kod = tables::znacheniePolja(osnova.baza(), osnova.dannye(), n, k);
        if (!kod.empty())
            kody.push_back(std::move(kod));
    }
    // With no KOD field, or no non-empty codes, this branch returns the single code "0" rather
    // than an empty list.
    if (kody.empty())
        kody.push_back("0");
    return kody;
}

namespace {

enum class Napravlenie { SNachala, SKonca, Vse };

// The records whose field holds the integer of the text, as one pass over the area in the given
// direction finds them; the first found ends the pass unless all are asked for.
std::vector<int32_t> poiskPoKodu(const Tablica& tablica, const std::string& imjaPolja,
                                 const std::string& tekst, Napravlenie napravlenie)
{
    std::vector<int32_t> nomera;
    const tables::TBaza& baza = tablica.baza();
    const int k = pole(tablica, imjaPolja);
    if (k < 1 || tekst.empty())
        return nomera;
    const std::string igla = os::utf8ToCp1251(tekst);
    const std::optional<int32_t> chislo = os::tryParseInteger(igla);
    const bool bezPropuskov = std::all_of(
        igla.begin(), igla.end(), [](char c) { return static_cast<unsigned char>(c) > 32; });
    if (!chislo || !bezPropuskov) {
        // Not an integer (or one written with blanks): the selection says what it gives.
        tables::TIndex indeks;
        tables::otborChisloIndeks(baza, tablica.dannye(), k, tekst, indeks);
        // The selection's records are taken from its second element on. SKonca then keeps the last
        // of them, and SNachala the first.
        nomera.assign(indeks.begin() + 1, indeks.end());
        if (napravlenie == Napravlenie::SKonca && !nomera.empty())
            nomera.erase(nomera.begin(), nomera.end() - 1);
        else if (napravlenie == Napravlenie::SNachala && nomera.size() > 1)
            nomera.resize(1);
        return nomera;
    }
    // The table's index of the field answers as the pass over its records would.
    const IndeksKodov& indeks = tablica.indeksPolja(imjaPolja);
    // The index gets the original UTF-8 text when all records are asked for, but the Windows-1251
    // bytes and the parsed number for a directed search. A result of 0 from it means none.
    if (napravlenie == Napravlenie::Vse)
        return indeks.zapisi(tekst);
    const int32_t nomer = napravlenie == Napravlenie::SNachala
                              ? indeks.pervajaNaPuti(igla, *chislo)
                              : indeks.poslednjajaNaPuti(igla, *chislo);
    if (nomer != 0)
        nomera.push_back(nomer);
    return nomera;
}

}  // namespace

int32_t pervajaPoKodu(const Tablica& tablica, const std::string& pole, const std::string& tekst)
{
    std::vector<int32_t> nomera = poiskPoKodu(tablica, pole, tekst, Napravlenie::SNachala);
    return nomera.empty() ? 0 : nomera.front();
}

int32_t poslednjajaPoKodu(const Tablica& tablica, const std::string& pole, const std::string& tekst)
{
    std::vector<int32_t> nomera = poiskPoKodu(tablica, pole, tekst, Napravlenie::SKonca);
    return nomera.empty() ? 0 : nomera.front();
}

std::vector<int32_t> zapisiPoKodu(const Tablica& tablica, const std::string& pole,
                                  const std::string& tekst)
{
    return poiskPoKodu(tablica, pole, tekst, Napravlenie::Vse);
}

int32_t nomerstrokipokodu(const Tablica& tablica, int32_t kod)
{
    return pervajaPoKodu(tablica, "KOD", std::to_string(kod));
}

std::string vyborkaPoKodam(const Tablica& tablica, const std::string& spisok)
{
    const size_t dlinaZapisi = static_cast<size_t>(std::max(tablica.baza().dlinaZapisi, 0));
    const IndeksKodov indeks(tablica, "KOD");
    std::string vyborka;
    for (const std::string& kod : kodyDoZapjatyh(spisok)) {
        int32_t nomer = indeks.pervaja(kod);
        // Records count from 1: with a record length of 100, record 3 starts at byte 200.
        size_t pozicija = static_cast<size_t>(nomer - 1) * dlinaZapisi;
        // A code with no record, or a record past the end of the data, gets a record of blanks
        // instead. The selection therefore holds one record per code, in list order.
        if (nomer > 0 && pozicija + dlinaZapisi <= tablica.dannye().size())
            vyborka.append(tablica.dannye(), pozicija, dlinaZapisi);
        else
            vyborka.append(dlinaZapisi, ' ');
    }
    return vyborka;
}

int32_t naibolsheeZnachenie(const Tablica& tablica, int nomerPolja, int32_t kolZapisej)
{
    // Starting at 0 means a table of only negative values, or of no values, gives 0. Empty fields
    // are skipped rather than read as zero.
    int32_t naibolshee = 0;
    for (int32_t n = 1; nomerPolja > 0 && n <= kolZapisej; ++n) {
        std::string tekst = tables::znacheniePolja(tablica.baza(), tablica.dannye(), n, nomerPolja);
        if (tekst.empty())
            continue;
        try {
            naibolshee = std::max(naibolshee, os::parseInteger(tekst));
        } catch (const os::ConversionError& oshibka) {
            // Named by table, record and field, so that the officer can find the bad value.
            const std::string imja(
                tables::detail::obrezka(tablica.baza().imjaPolja[size_t(nomerPolja)]));
            throw os::ConversionError("В таблице " + tablica.fajl() + ", запись "
                                      + std::to_string(n) + ", поле " + imja + ": "
                                      + oshibka.what());
        }
    }
    return naibolshee;
}

int32_t maxPolja(const Sostojanie& s, int k)
{
    // Records 1 to one less than the count are scanned, so the last record of the main table is
    // left out.
    return naibolsheeZnachenie(s.tablOsnova, k, s.tablOsnova.kolZapisej() - 1);
}

int32_t kodNovogoSotrudnika(const Sostojanie& s)
{
    int32_t naibolshij = 0;
    // The new code is one above the largest KOD in any of the three tables, so it lies above every
    // code they hold. With no codes anywhere it is 1.
    for (const Tablica* t : {&s.tablOsnova, &s.tablDopoln, &s.tablVoen})
        naibolshij =
            std::max(naibolshij, naibolsheeZnachenie(*t, pole(*t, "KOD"), t->kolZapisej()));
    return naibolshij + 1;
}

void ustanovkaTekushchego(Sostojanie& s, int32_t kod)
{
    const std::string tekst = std::to_string(kod);
    s.tekKod = kod;
    s.tekZapOsnova = pervajaPoKodu(s.tablOsnova, "KOD", tekst);
    s.tekZapPassport = pervajaPoKodu(s.tablPassport, "KOD", tekst);
    // In Trud the last record with the code is taken; in the other tables the first. A 0 in any of
    // them means the employee has no record there.
    s.tekZapTrud = poslednjajaPoKodu(s.tablTrud, "KOD", tekst);
    s.tekZapDopoln = pervajaPoKodu(s.tablDopoln, "KOD", tekst);
}

void sbrosTekushchego(Sostojanie& s)
{
    s.tekKod.reset();
    s.tekZapOsnova = s.tekZapPassport = s.tekZapTrud = s.tekZapDopoln = 0;
}

namespace {

// True when record n of the table exists and its KOD reads as the code.
bool zapisSKodom(const Tablica& t, int32_t n, int32_t kod)
{
    if (n < 1 || n > t.kolZapisej())
        return false;
    std::optional<int32_t> chislo = os::tryParseInteger(znachenie(t, n, "KOD"));
    return chislo && *chislo == kod;
}

}  // namespace

bool proverkaTekushchego(Sostojanie& s)
{
    if (!s.tekKod) {
        sbrosTekushchego(s);
        return false;
    }
    const int32_t kod = *s.tekKod;
    auto naMeste = [&](const Tablica& t, int32_t n) { return n == 0 || zapisSKodom(t, n, kod); };
    // Only the main table must hold the code; in the others, 0 (no record) is also accepted.
    // Example: after a reload shifts the records, record 5 may hold another code, and the search
    // below finds the employee's new records.
    if (zapisSKodom(s.tablOsnova, s.tekZapOsnova, kod) && naMeste(s.tablPassport, s.tekZapPassport)
        && naMeste(s.tablTrud, s.tekZapTrud) && naMeste(s.tablDopoln, s.tekZapDopoln))
        return true;
    ustanovkaTekushchego(s, kod);
    // The employee is gone from the main table, so the current employee is cleared.
    if (s.tekZapOsnova == 0) {
        sbrosTekushchego(s);
        return false;
    }
    return true;
}

int chisloDopPolejKonstant(const Tablica& konstanty)
{
    // The seven fixed constants that precede the additional fields' records.
    constexpr int32_t kFiksirovannyhKonstant = 7;
    // Example: 10 records give 3 additional fields and 5 give 0; the count never exceeds
    // kMaxDopPolej.
    return std::clamp(konstanty.kolZapisej() - kFiksirovannyhKonstant, 0, kMaxDopPolej);
}

std::vector<Stolbec_otobrazhenija> stolbcyIzTablicy(const Tablica& stolb)
{
    constexpr int kNaibolshajaShirina = 9999;
    std::vector<Stolbec_otobrazhenija> stolbcy;
    for (int32_t n = 1; n <= stolb.kolZapisej(); ++n) {
        Stolbec_otobrazhenija stolbec;
        stolbec.stolbGrid = znachenie(stolb, n, "STOLB_GRID");
        const std::string shirina = znachenie(stolb, n, "SHIRINA");
        const std::string gde = "Файл Stolb, запись " + std::to_string(n) + ", поле SHIRINA: ";
        // A width that is not an integer raises the error with the file, record and field put in
        // front of its message.
        try {
            stolbec.shirinaStolbca = os::parseInteger(shirina);
        } catch (const os::ConversionError& oshibka) {
            throw os::ConversionError(gde + oshibka.what());
        }
        // A width is what the kit's four-digit field can hold; beyond it the list's pixel width
        // would overflow.
        if (stolbec.shirinaStolbca < 0 || stolbec.shirinaStolbca > kNaibolshajaShirina)
            throw os::ConversionError(gde + "ширина «" + shirina + "» вне пределов 0.."
                                      + std::to_string(kNaibolshajaShirina));
        stolbec.poleBazy = znachenie(stolb, n, "POLE_BAZY");
        stolbec.nomerBazy = znachenie(stolb, n, "NOMER_BAZY");
        stolbec.pokazStolbca = znachenie(stolb, n, "POKAZ");
        stolbcy.push_back(std::move(stolbec));
    }
    return stolbcy;
}

}  // namespace app
