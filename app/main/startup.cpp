#include "app/main/startup.h"

#include "app/main/config.h"
#include "app/main/reestr.h"
#include "platform/os/errors.h"
#include "platform/os/files.h"
#include "platform/os/numbers.h"
#include "platform/os/textfile.h"
#include "platform/vcl/dialogs.h"

#include <algorithm>

namespace app {

void sbrosFlagov(Sostojanie& s)
{
    s.flagUdalenija = false;
    s.menuShablonovGotovo = false;
    s.tekIdDok = 0;
    s.rezhimZhurnala = false;
    s.rezhimDolzhnostej = 0;
    s.konfig = Konfiguracija();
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
void sozdatEsliNet(const Sostojanie& s, const std::string& imja, const std::string& tekst)
{
    if (os::fileExists(s.fajlProgrammy(imja)))
        return;
    dialogs().showMessage(tekst);
    os::writeFileAtomically(s.fajlProgrammy(imja), "");
}

void zagruzkaNastrojki(Sostojanie& s, Tablica Sostojanie::*tablica, const std::string& imja)
{
    sozdatEsliNet(s, imja, "Не найден файл " + imja + ", сейчас он будет создан");
    zagruzkaPoReestru(s, tablica);
}

}  // namespace

std::string chtenieKonfiguracii(Sostojanie& s)
{
    sozdatEsliNet(s, "config.ini", "Не найден файл Config.ini, сейчас он будет создан");
    s.konfig = Konfiguracija();
    // The scan fills the configuration as it goes: the values read before a bad [INTERFACE]
    // are taken.
    const std::string put = os::resolveFileName(s.fajlProgrammy("config.ini"));
    try {
        razborKonfiguracii(os::readTextLines(put), s.konfig);
    } catch (const os::ConversionError& oshibka) {
        throw os::ConversionError("Файл " + put + ", значение [INTERFACE]: " + oshibka.what());
    }
    return s.konfig.strokaVida;
}

std::vector<Stolbec_otobrazhenija> stolbcyIzTablicy(const Tablica& stolb)
{
    std::vector<Stolbec_otobrazhenija> stolbcy;
    for (int32_t n = 1; n <= stolb.kolZapisej(); ++n) {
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

void zagruzkaNastroek(Sostojanie& s)
{
    zagruzkaNastrojki(s, &Sostojanie::tablStolb, "Stolb");
    s.stolbcy = stolbcyIzTablicy(s.tablStolb);
    zagruzkaNastrojki(s, &Sostojanie::tablKonstanty, "Konstanty");
    // The seven fixed constants come first; a shorter table has no additional fields.
    s.chisloDopPolej = std::max(0, s.tablKonstanty.kolZapisej() - 7);
    zagruzkaNastrojki(s, &Sostojanie::tablPechat, "Pechat");
}

bool zagruzkaBazDannyh(Sostojanie& s)
{
    if (s.konfig.konfigPut.empty()) {
        dialogs().showMessage("Не найдены базы! Настройте программу.");
        return false;
    }
    for (const TablicaReestra& t : reestrTablic())
        if (t.mesto != MestoTablicy::PapkaProgrammy)
            s.*t.tablica = Tablica(fajlPoReestru(s, t.tablica));
    for (const TablicaReestra& t : reestrTablic())
        if (t.mesto != MestoTablicy::PapkaProgrammy)
            zagruzkaPoReestru(s, t.tablica);
    return true;
}

std::vector<std::string> zapisPriVyhode(const Sostojanie& s)
{
    return zapisTablic({&s.tablOsnova, &s.tablSemja, &s.tablPassport, &s.tablObraz, &s.tablTrud});
}

}  // namespace app
