#include "app/main/startup.h"

#include "app/model/config.h"
#include "app/model/reestr.h"
#include "platform/os/codepage.h"
#include "platform/os/errors.h"
#include "platform/os/files.h"
#include "platform/os/numbers.h"
#include "platform/os/textfile.h"
#include "platform/vcl/dialogs.h"

#include <algorithm>
#include <optional>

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

// Creates the file empty, after saying so, when nothing of that name stands in the program
// folder. Anything else that stands there (a folder, a device, a link to nothing) is left to the
// read, which refuses it saying what it is.
void sozdatEsliNet(const Sostojanie& s, const std::string& imja, const std::string& tekst)
{
    if (os::entryKind(s.fajlProgrammy(imja)) != os::EntryKind::Missing)
        return;
    ShowMessage(tekst);
    os::writeFileAtomically(s.fajlProgrammy(imja), "");
}

void zagruzkaNastrojki(Sostojanie& s, Tablica Sostojanie::*tablica)
{
    const std::string imja = imjaPoReestru(tablica);
    sozdatEsliNet(s, imja, "Не найден файл " + imja + ", сейчас он будет создан");
    zagruzkaPoReestru(s, tablica);
}

// Whether the bytes are UTF-8 text rather than Windows-1251: Cyrillic letters that decode as
// valid UTF-8 (Windows-1251 Cyrillic words hardly ever do: their letters are lead bytes without
// continuation bytes after them).
bool vKodirovkeUtf8(std::string_view bajty)
{
    bool kirillica = false;
    for (size_t pos = 0; pos < bajty.size();) {
        const size_t bylo = pos;
        const char32_t znak = os::nextCodePoint(bajty, pos);
        if (znak == U'\uFFFD' && pos == bylo + 1)
            return false;
        kirillica = kirillica || (znak >= 0x400 && znak <= 0x4FF);
    }
    return kirillica;
}

}  // namespace

std::string chtenieKonfiguracii(Sostojanie& s)
{
    sozdatEsliNet(s, "config.ini", "Не найден файл Config.ini, сейчас он будет создан");
    s.konfig = Konfiguracija();
    // The scan fills the configuration as it goes: the values read before a bad [INTERFACE]
    // are taken.
    const std::string put = os::resolveFileName(s.fajlProgrammy("config.ini"));
    Konfiguracija prochitannaja;
    std::optional<os::ConversionError> oshibkaInterfejsa;
    try {
        razborKonfiguracii(os::readTextLines(put), prochitannaja);
    } catch (const os::ConversionError& oshibka) {
        oshibkaInterfejsa =
            os::ConversionError("Файл " + put + ", значение [INTERFACE]: " + oshibka.what());
    }
    // Read as Windows-1251, a UTF-8 file gives paths that name no file. The paths taken decide,
    // as they are the bytes the settings write back: a file taken is taken again once written.
    if (os::readWholeFile(put).starts_with("\xEF\xBB\xBF")
        || vKodirovkeUtf8(os::utf8ToCp1251(prochitannaja.konfigPut + "\n" + prochitannaja.konfigDok
                                           + "\n" + prochitannaja.konfigVyvod)))
        throw os::FormatError("Файл " + put
                              + " записан в кодировке UTF-8, а программа читает его в "
                                "кодировке Windows-1251. Сохраните его в Windows-1251 и запустите "
                                "программу снова.");
    s.konfig = prochitannaja;
    if (oshibkaInterfejsa)
        throw *oshibkaInterfejsa;
    return s.konfig.strokaVida;
}

std::string zavershenieZapisej(const Sostojanie& s)
{
    std::vector<std::string> papki = {s.papkaProgrammy};
    if (!s.konfig.konfigPut.empty())
        papki.push_back(s.papkaDannyh());
    return os::finishInterruptedReplacements(papki);
}

void zagruzkaNastroek(Sostojanie& s)
{
    zagruzkaNastrojki(s, &Sostojanie::tablStolb);
    s.stolbcy = stolbcyIzTablicy(s.tablStolb);
    zagruzkaNastrojki(s, &Sostojanie::tablKonstanty);
    s.chisloDopPolej = chisloDopPolejKonstant(s.tablKonstanty);
    zagruzkaNastrojki(s, &Sostojanie::tablPechat);
}

bool zagruzkaBazDannyh(Sostojanie& s)
{
    if (s.konfig.konfigPut.empty()) {
        ShowMessage("Не найдены базы! Настройте программу.");
        return false;
    }
    for (Tablica Sostojanie::*t : tablicyDannyh())
        s.*t = Tablica(fajlPoReestru(s, t));
    for (Tablica Sostojanie::*t : tablicyDannyh())
        zagruzkaPoReestru(s, t);
    return true;
}

std::vector<std::string> zapisPriVyhode(const Sostojanie& s)
{
    return zapisTablic({&s.tablOsnova, &s.tablSemja, &s.tablPassport, &s.tablObraz, &s.tablTrud});
}

}  // namespace app
