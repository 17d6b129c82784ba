/*
 * Holds the journal-side helpers that the orders window and the save call: which kinds touch the
 * employee, reloading the five journal tables, and the personnel order types. Kind n is the n-th
 * TipDok record marked "k", so kodTipa and vidPoKodu both go through kadrovyeTipy and agree with
 * each other. New identifiers and proposed numbers come from scanning a field for its largest
 * value, then adding one without wrapping. Journal conversion errors are thrown again with the
 * journal's name in front, so the message says which table held the bad value.
 */
#include "app/orders/prikazy.h"

#include "app/model/reestr.h"

#include "platform/os/errors.h"
#include "platform/os/numbers.h"
#include "tables/record_bytes.h"
#include "tables/select.h"

#include <algorithm>
#include <limits>

namespace app {

namespace {

// Prefix for the journal's error messages, built by nazvanieTablicy from the caption and the
// journal's member of Sostojanie.
std::string zhurnal()
{
    return nazvanieTablicy("Журнал приказов", &Sostojanie::tablZhurDok);
}

// A conversion error of the journal, named as the officer knows the table.
[[noreturn]] void oshibkaZhurnala(const os::ConversionError& oshibka)
{
    throw os::ConversionError(zhurnal() + ": " + oshibka.what());
}

// One more than the number, refusing to wrap around.
int32_t sledujushchij(int32_t chislo, const char* chto)
{
    // The check comes before the addition because adding one to the largest int32_t is signed
    // overflow; 41 gives 42, 2147483647 throws instead.
    if (chislo == std::numeric_limits<int32_t>::max())
        throw os::RangeError(zhurnal() + ": " + chto + " достиг наибольшего значения "
                             + std::to_string(chislo));
    return chislo + 1;
}

// The stored name of field k without the padding bytes.
std::string imjaPolja(const Tablica& tablica, int k)
{
    // The name is cut at the first byte at or below space, so padding to the stored width goes,
    // and so does anything after an inner space.
    std::string imja = tablica.baza().imjaPolja[static_cast<size_t>(k)];
    imja.erase(std::find_if(imja.begin(), imja.end(),
                            [](char c) { return static_cast<unsigned char>(c) <= 32; }),
               imja.end());
    return imja;
}

// The largest number that chislo makes of field k over the records of the area (whole records
// only, the area may be a selection), never below 0; 0 for an area without records or a table
// without the field.
template <class Chislo>
int32_t naibolshee(const Tablica& tablica, const std::string& dannye, int k, Chislo chislo)
{
    // A field that pole did not find gives k below 1; the scan is skipped and the result is 0.
    if (k < 1)
        return 0;
    const auto zapisej =
        static_cast<int32_t>(tables::detail::kolZapisejVOblasti(tablica.baza(), dannye));
    // Starting at 0 means negative values never win, which keeps the result at 0 or above.
    int32_t naibolshee = 0;
    for (int32_t n = 1; n <= zapisej; ++n)
        naibolshee =
            std::max(naibolshee, chislo(tables::znacheniePolja(tablica.baza(), dannye, n, k)));
    return naibolshee;
}

}  // namespace

bool vidSPriemom(int vid)
{
    return vid == vdPriem || vid == vdPeremeshchenie || vid == vdIzmenenieOklada;
}

bool vidMenjaetSotrudnika(int vid)
{
    return vidSPriemom(vid) || vid == vdUvolnenie;
}

void perezagruzkaZhurnala(Sostojanie& s, TablicyZhurnala& t)
{
    // The flag is cleared before reading, so if perezagruzkaPoReestru throws it stays false and
    // the save refuses; it is set again only after all five tables have been read.
    t.zagruzheny = false;
    perezagruzkaPoReestru(s, tablicyPrikazov(), &t.neProchitan);
    t.zagruzheny = true;
}

bool tablicyZhurnalaZagruzheny(const TablicyZhurnala& t)
{
    return t.zagruzheny && t.tablZhurDok.zagruzhena() && t.tablPriem.zagruzhena()
           && t.tablUvol.zagruzhena() && t.tablOtpusk.zagruzhena() && t.tablKomand.zagruzhena();
}

std::vector<int32_t> kadrovyeTipy(const Tablica& tipDok)
{
    std::vector<int32_t> tipy;
    const int k = pole(tipDok, "TIP_UCH");
    // A TipDok without TIP_UCH makes k 0, so the loop never runs and the list comes back empty;
    // every kind is then unknown.
    for (int32_t n = 1; k > 0 && n <= tipDok.baza().kolZapisej; ++n)
        if (tables::znacheniePolja(tipDok.baza(), tipDok.dannye(), n, k) == "k")
            tipy.push_back(n);
    return tipy;
}

std::string kodTipa(const Tablica& tipDok, int vid)
{
    const std::vector<int32_t> tipy = kadrovyeTipy(tipDok);
    // vdNet (-1), or a kind past the last personnel type, has no entry and gets an empty code.
    if (vid < 0 || vid >= static_cast<int>(tipy.size()))
        return std::string();
    return znachenie(tipDok, tipy[static_cast<size_t>(vid)], "TIP_DOK");
}

int vidPoKodu(const Tablica& tipDok, const std::string& kod)
{
    // Codes are compared as integers, so "05" finds the type stored as "5".
    const std::optional<int32_t> iskomyj = os::tryParseInteger(kod);
    if (!iskomyj)
        return vdNet;
    const std::vector<int32_t> tipy = kadrovyeTipy(tipDok);
    for (size_t vid = 0; vid < tipy.size(); ++vid)
        if (os::tryParseInteger(znachenie(tipDok, tipy[vid], "TIP_DOK")) == iskomyj)
            return static_cast<int>(vid);
    return vdNet;
}

int32_t poiskmax(const Tablica& tablica, const std::string& dannye, int k)
{
    return naibolshee(tablica, dannye, k, [&](const std::string& tekst) {
        // An empty value counts 0; any other value that does not parse stops the scan with the
        // field's name.
        if (tekst.empty())
            return 0;
        const std::optional<int32_t> chislo = os::tryParseInteger(tekst);
        if (!chislo)
            throw os::ConversionError("поле " + imjaPolja(tablica, k) + ": «" + tekst
                                      + "» не является целым числом");
        return *chislo;
    });
}

int32_t zapisPoIdDok(const Tablica& tablica, int32_t idDok)
{
    return pervajaPoKodu(tablica, "ID_DOK", std::to_string(idDok));
}

int32_t novyjIdDok(const Tablica& zhurDok)
{
    try {
        // An empty journal, or one without ID_DOK, scans to 0, so the first identifier is 1.
        return sledujushchij(poiskmax(zhurDok, zhurDok.dannye(), pole(zhurDok, "ID_DOK")),
                             "идентификатор приказа");
    } catch (const os::ConversionError& oshibka) {
        oshibkaZhurnala(oshibka);
    }
}

int32_t nomerPoCifram(const std::string& nomDok)
{
    // "-5" parses and is raised to 0. "12-к" does not parse, so its leading digits give 12. "-5x"
    // stops at the sign and gives 0.
    if (const std::optional<int32_t> chislo = os::tryParseInteger(nomDok))
        return std::max(*chislo, 0);
    int64_t chislo = 0;
    for (const char c : nomDok) {
        if (c < '0' || c > '9')
            break;
        // Digits beyond the largest number count as the largest, which no proposal goes past.
        chislo = std::min<int64_t>(chislo * 10 + (c - '0'), std::numeric_limits<int32_t>::max());
    }
    return static_cast<int32_t>(chislo);
}

int32_t predlozhenieNomera(const Tablica& zhurDok, const std::string& kodTipa)
{
    std::string vyborka;
    try {
        // The selection is the journal records whose TIP_DOK equals the code as a number; an empty
        // code or no matches scans to 0 and proposes 1.
        vyborka = tables::otborChislo(zhurDok.baza(), zhurDok.dannye(), pole(zhurDok, "TIP_DOK"),
                                      kodTipa);
    } catch (const os::ConversionError& oshibka) {
        oshibkaZhurnala(oshibka);
    }
    return sledujushchij(naibolshee(zhurDok, vyborka, pole(zhurDok, "NOM_DOK"), nomerPoCifram),
                         "номер приказа");
}

}  // namespace app
