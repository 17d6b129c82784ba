#include "app/main/startup.h"

#include "app/main/config.h"
#include "platform/os/errors.h"
#include "platform/os/files.h"
#include "platform/os/numbers.h"
#include "platform/os/textfile.h"

#include <algorithm>

namespace app {

const TablicaPapkiDannyh kTablicyPapkiDannyh[9] = {
    {&Sostojanie::tablOtdel, "otdel.dbf"},     {&Sostojanie::tablDolzh, "dolzh.dbf"},
    {&Sostojanie::tablSemja, "semja.dbf"},     {&Sostojanie::tablTrud, "trud.dbf"},
    {&Sostojanie::tablPassport, "passport.dbf"}, {&Sostojanie::tablObraz, "obraz.dbf"},
    {&Sostojanie::tablVoen, "Voen.dbf"},       {&Sostojanie::tablDopoln, "dopoln.dbf"},
    {&Sostojanie::tablTipDok, "TipDok.dbf"},
};

void sbrosFlagov(Sostojanie& s)
{
    s.flagUdalenija = false;
    s.menuShablonovGotovo = false;
    s.tekIdDok = 0;
    s.rezhimZhurnala = false;
    s.rezhimDolzhnostej = 0;
    s.konfigInterfejs = 0;
    s.konfigPut.clear();
    s.konfigDok.clear();
    s.konfigVyvod.clear();
}

void udalenieKonfiguratora(const Sostojanie& s)
{
    try {
        os::deleteFile(s.fajlProgrammy(kImjaKonfiguratora));
    } catch (const os::Error&) {
        // The configurator may stay; the program does not depend on its removal.
    }
}

namespace {

// Creates the file empty, after saying so, when the program folder lacks it.
void sozdatEsliNet(const Sostojanie& s, const std::string& imja, const std::string& tekst,
                   const Soobshchenie& soobshchenie)
{
    if (os::fileExists(s.fajlProgrammy(imja)))
        return;
    soobshchenie(tekst);
    os::writeFileAtomically(s.fajlProgrammy(imja), "");
}

void zagruzkaNastrojki(Sostojanie& s, Tablica& tablica, const std::string& imja,
                       const Soobshchenie& soobshchenie)
{
    sozdatEsliNet(s, imja, "Не найден файл " + imja + ", сейчас он будет создан", soobshchenie);
    zagruzkaTablicy(tablica, s.fajlProgrammy(imja));
}

}  // namespace

std::string chtenieKonfiguracii(Sostojanie& s, const Soobshchenie& soobshchenie)
{
    sozdatEsliNet(s, "config.ini", "Не найден файл Config.ini, сейчас он будет создан",
                  soobshchenie);
    Konfiguracija konf;
    auto perenos = [&] {
        s.konfigPut = konf.konfigPut;
        s.konfigDok = konf.konfigDok;
        s.konfigVyvod = konf.konfigVyvod;
        s.konfigInterfejs = konf.konfigInterfejs;
    };
    try {
        razborKonfiguracii(os::readTextLines(s.fajlProgrammy("config.ini")), konf);
    } catch (const os::ConversionError& oshibka) {
        perenos();  // the values read before a bad [INTERFACE] are taken
        throw os::ConversionError("Файл config.ini, значение [INTERFACE]: "
                                  + std::string(oshibka.what()));
    } catch (...) {
        perenos();  // the values read before a bad [INTERFACE] are taken
        throw;
    }
    perenos();
    return konf.strokaVida;
}

std::vector<Stolbec_otobrazhenija> stolbcyIzTablicy(const Tablica& stolb)
{
    std::vector<Stolbec_otobrazhenija> stolbcy;
    for (int32_t n = 1; n <= stolb.baza.kolZapisej; ++n) {
        Stolbec_otobrazhenija stolbec;
        stolbec.stolbGrid = znachenie(stolb, n, "STOLB_GRID");
        try {
            stolbec.shirinaStolbca = os::parseInteger(znachenie(stolb, n, "SHIRINA"));
        } catch (const os::ConversionError& oshibka) {
            throw os::ConversionError("Файл Stolb, запись " + std::to_string(n)
                                      + ", поле SHIRINA: " + oshibka.what());
        }
        stolbec.poleBazy = znachenie(stolb, n, "POLE_BAZY");
        stolbec.nomerBazy = znachenie(stolb, n, "NOMER_BAZY");
        stolbec.pokazStolbca = znachenie(stolb, n, "POKAZ");
        stolbcy.push_back(std::move(stolbec));
    }
    return stolbcy;
}

void zagruzkaNastroek(Sostojanie& s, const Soobshchenie& soobshchenie)
{
    zagruzkaNastrojki(s, s.tablStolb, "Stolb", soobshchenie);
    s.stolbcy = stolbcyIzTablicy(s.tablStolb);
    zagruzkaNastrojki(s, s.tablKonstanty, "Konstanty", soobshchenie);
    // The seven fixed constants come first; a shorter table has no additional fields.
    s.chisloDopPolej = std::max(0, s.tablKonstanty.baza.kolZapisej - 7);
    zagruzkaNastrojki(s, s.tablPechat, "Pechat", soobshchenie);
}

bool zagruzkaBazDannyh(Sostojanie& s, const Soobshchenie& soobshchenie)
{
    if (s.konfigPut.empty()) {
        soobshchenie("Не найдены базы! Настройте программу.");
        return false;
    }
    zagruzkaTablicy(s.tablOsnova, s.konfigPut);
    for (const TablicaPapkiDannyh& t : kTablicyPapkiDannyh)
        zagruzkaTablicy(s.*t.tablica, s.fajlDannyh(t.imjaFajla));
    return true;
}

std::vector<std::string> zapisPriVyhode(const Sostojanie& s)
{
    return zapisTablic({{&s.tablOsnova, s.konfigPut},
                        {&s.tablSemja, s.fajlDannyh("semja.dbf")},
                        {&s.tablPassport, s.fajlDannyh("Passport.dbf")},
                        {&s.tablObraz, s.fajlDannyh("Obraz.dbf")},
                        {&s.tablTrud, s.fajlDannyh("Trud.dbf")}});
}

}  // namespace app
