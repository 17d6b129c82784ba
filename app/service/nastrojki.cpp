/*
 * Keeps the settings' rules over the shared state. Additional fields are added or removed on
 * copies of Konstanty, dopoln and Stolb, and the copies go into the state only when every step has
 * succeeded. Typed paths, widths and constant values are checked before the OK writes them. The
 * data folder's tables are read into a separate state and only then moved in. The OK's files are
 * written as one set through zapisTablic.
 */
#include "app/service/nastrojki.h"

#include "app/model/config.h"
#include "app/model/reestr.h"
#include "platform/os/codepage.h"
#include "platform/os/errors.h"
#include "platform/os/files.h"
#include "platform/os/numbers.h"
#include "tables/select.h"

#include <algorithm>
#include <utility>

namespace app {

namespace {

// The name an additional field shares across Konstanty PEREMEN, the dopoln field and Stolb
// POLE_BAZY; n = 4 gives "DOPOLN4".
std::string imjaDopPolja(int n)
{
    return "DOPOLN" + std::to_string(n);
}

std::string podpisPoUmolchaniju(int n)
{
    return "Дополнительный " + std::to_string(n);
}

// The first record whose trimmed field equals the text, 0 when none.
int32_t pervajaRavnaja(const Tablica& tablica, const std::string& imjaPolja,
                       const std::string& tekst)
{
    // Records count from 1 and the scan stops at the first match, so a later record with the same
    // text is never found.
    for (int32_t N = 1; N <= tablica.kolZapisej(); ++N)
        if (znachenie(tablica, N, imjaPolja) == tekst)
            return N;
    return 0;
}

// The table is passed as a member pointer so that imjaPoReestru can name it in the error.
void trebujetsjaZagruzhennaja(const Sostojanie& s, Tablica Sostojanie::*tablica)
{
    if (!(s.*tablica).zagruzhena())
        throw os::FileOpenError("Таблица " + imjaPoReestru(tablica)
                                + " не прочитана при запуске, дополнительные поля не изменены");
}

void dobavlenieDopPolja(Tablica& konstanty, Tablica& dopoln, Tablica& stolb, int n)
{
    const std::string imja = imjaDopPolja(n);
    const std::string podpis = podpisPoUmolchaniju(n);
    // N is set to the record's own number after the append; with 5 records the new one is record 6
    // and gets N "6".
    konstanty.dobavlenieZapisi();
    const int32_t K = konstanty.kolZapisej();
    konstanty.izmeneniePolja(K, "N", std::to_string(K));
    konstanty.izmeneniePolja(K, "PEREMEN", imja);
    konstanty.izmeneniePolja(K, "NAIMEN", podpis);
    konstanty.izmeneniePolja(K, "ZNACHEN", podpis);

    // The field is added only when dopoln lacks it, so a field already there keeps its values.
    if (pole(dopoln, imja) < 0)
        dopoln.izmenenie([&](tables::TBaza& baza, std::string& dannye) {
            tables::dobavleniePolja(baza, dannye, imja, 'C', 50);
        });

    // NOMER_BAZY "5" ties the row to dopoln, and POKAZ "0" adds it hidden.
    const int32_t S = dobavlenieNumerovannojZapisi(stolb);
    stolb.izmeneniePolja(S, "STOLB_GRID", podpis);
    stolb.izmeneniePolja(S, "SHIRINA", "30");
    stolb.izmeneniePolja(S, "POLE_BAZY", imja);
    stolb.izmeneniePolja(S, "NOMER_BAZY", "5");
    stolb.izmeneniePolja(S, "POKAZ", "0");
}

void udalenieDopPolja(Tablica& konstanty, Tablica& dopoln, Tablica& stolb, int n)
{
    const std::string imja = imjaDopPolja(n);
    // Only the first Konstanty record with that PEREMEN is removed.
    if (const int32_t K = pervajaRavnaja(konstanty, "PEREMEN", imja); K > 0)
        konstanty.udalenieZapisi(K);

    if (const int k = pole(dopoln, imja); k > 0)
        dopoln.izmenenie([&](tables::TBaza& baza, std::string& dannye) {
            tables::TBaza novajaBaza;
            std::string novyeDannye;
            // udaleniePolja writes into the new structure and data, which then replace the old
            // ones inside izmenenie.
            tables::udaleniePolja(baza, dannye, k, novyeDannye, novajaBaza);
            baza = std::move(novajaBaza);
            dannye = std::move(novyeDannye);
        });

    // The search runs from the end and breaks after one removal, so only the last matching row
    // goes. A row showing the same field name for another table stays.
    for (int32_t S = stolb.kolZapisej(); S >= 1; --S)
        if (znachenie(stolb, S, "POLE_BAZY") == imja && znachenie(stolb, S, "NOMER_BAZY") == "5") {
            stolb.udalenieZapisi(S);
            break;
        }
}

}  // namespace

int chisloDopPolejIzTeksta(const std::string& tekst, int staroe)
{
    // The comparison comes before the clamp, so an unchanged count outside the range stays. With
    // staroe 0, "0" gives 0 and "1" gives kMinDopPolej.
    const int32_t chislo = os::parseInteger(tekst);
    return chislo == staroe ? staroe : std::clamp(chislo, kMinDopPolej, kMaxDopPolej);
}

int indeksInterfejsa(int konfigInterfejs)
{
    return konfigInterfejs == 0 ? 0 : 1;
}

void proverkaPutiNastroek(const std::string& nazvanie, const std::string& put)
{
    const bool upravljajushchij = std::any_of(put.begin(), put.end(), [](char c) {
        // The cast keeps bytes of 0x80 and above from reading as negative, so UTF-8 letters pass
        // here and fitsCp1251 judges them instead.
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
    if (upravljajushchij)
        throw os::FormatError("«" + nazvanie
                              + "»: путь содержит перевод строки или другой управляющий символ. "
                                "Настройки не записаны.");
    if (!os::fitsCp1251(put))
        throw os::FormatError("«" + nazvanie + "»: в пути «" + put
                              + "» есть символы, которых нет в кодировке Windows-1251. "
                                "Настройки не записаны.");
}

void proverkaShiriny(int32_t N, const std::string& tekst)
{
    // The prefix is built first so that both the parse error and the range error name the record
    // and field.
    const std::string gde = "Файл Stolb, запись " + std::to_string(N) + ", поле SHIRINA: ";
    int32_t shirina = 0;
    try {
        shirina = os::parseInteger(tekst);
    } catch (const os::ConversionError& oshibka) {
        throw os::ConversionError(gde + oshibka.what());
    }
    // Both bounds are inclusive: 0 and kNaibolshajaShirinaStolbca pass, and one more fails.
    if (shirina < 0 || shirina > kNaibolshajaShirinaStolbca)
        throw os::ConversionError(gde + "ширина «" + tekst + "» вне допустимых пределов 0.."
                                  + std::to_string(kNaibolshajaShirinaStolbca)
                                  + ". Настройки не записаны.");
}

void proverkaZnachenijaKonstanty(const Tablica& konstanty, int32_t N, const std::string& tekst)
{
    const int k = pole(konstanty, "ZNACHEN");
    // A table without a ZNACHEN field is not checked.
    if (k < 1)
        return;
    // The constant is named by NAIMEN, or by PEREMEN when NAIMEN is empty.
    std::string imja = znachenie(konstanty, N, "NAIMEN");
    if (imja.empty())
        imja = znachenie(konstanty, N, "PEREMEN");
    const std::string chto = "Константа «" + imja + "» (запись " + std::to_string(N) + ")";
    if (!os::fitsCp1251(tekst))
        throw os::FormatError(chto + ": в значении «" + tekst
                              + "» есть символы, которых нет в кодировке Windows-1251. "
                                "Настройки не записаны.");
    // Blanks at the end are what the field pads with anyway.
    const std::string bajty = os::utf8ToCp1251(tekst);
    // The length is counted in Windows-1251 bytes without trailing blanks. "ab  " gives 1 + 1 = 2.
    // An all-blank value gives npos + 1, which wraps to 0 and passes.
    const size_t dlina = bajty.find_last_not_of(' ') + 1;
    const int vmeshchaet = konstanty.baza().dlinaPolja[static_cast<size_t>(k)];
    if (dlina > static_cast<size_t>(vmeshchaet))
        throw os::FormatError(chto + ": значение длиннее поля ZNACHEN (" + std::to_string(dlina)
                              + " знаков, в поле умещается " + std::to_string(vmeshchaet)
                              + ") и было бы сохранено обрезанным. Настройки не записаны.");
}

Sostojanie prochtenieDannyh(const Sostojanie& s, const std::string& putOsnovy)
{
    // The read goes into a fresh state that holds only the program folder and the new path, so a
    // failing read leaves s untouched.
    Sostojanie prochitano;
    prochitano.papkaProgrammy = s.papkaProgrammy;
    prochitano.konfig.konfigPut = putOsnovy;
    perezagruzkaPoReestru(prochitano, tablicyDannyh());
    return prochitano;
}

void vstavkaDannyh(Sostojanie& s, Sostojanie&& prochitano)
{
    // The tables are moved first and the path last. zapomnitDannye saves the same members.
    for (Tablica Sostojanie::*t : tablicyDannyh())
        s.*t = std::move(prochitano.*t);
    s.konfig.konfigPut = prochitano.konfig.konfigPut;
}

void zapomnitDannye(Otkat& otkat, Sostojanie& s)
{
    for (Tablica Sostojanie::*t : tablicyDannyh())
        otkat.zapomnit(s.*t);
    otkat.zapomnit(s.konfig.konfigPut);
    // The current employee and the code list are saved as well, beside what vstavkaDannyh
    // replaces.
    zapomnitTekushchego(otkat, s);
    otkat.zapomnit(s.spisokKodov);
}

std::string podpisDopPolja(const Tablica& konstanty, int n)
{
    const int32_t N = pervajaRavnaja(konstanty, "PEREMEN", imjaDopPolja(n));
    return N == 0 ? podpisPoUmolchaniju(n) : znachenie(konstanty, N, "ZNACHEN");
}

bool licoKonstanta(const std::string& peremennaja)
{
    return peremennaja == "DIREKTOR" || peremennaja == "GL_BUH" || peremennaja == "KADROVIK";
}

std::string pokazZnachenijaKonstanty(const Sostojanie& s, int32_t N)
{
    const std::string znach = znachenie(s.tablKonstanty, N, "ZNACHEN");
    // A constant that is not a person constant, or an empty value, is shown as stored.
    if (!licoKonstanta(znachenie(s.tablKonstanty, N, "PEREMEN")) || znach.empty())
        return znach;
    const std::optional<int32_t> kod = os::tryParseInteger(znach);
    if (!kod)
        return znach;
    // When no main record has the code, the result is empty.
    const int32_t zapis = nomerstrokipokodu(s.tablOsnova, *kod);
    return zapis == 0 ? std::string() : znachenie(s.tablOsnova, zapis, "FIO");
}

int32_t sledujushchijNomer(const Tablica& tablica)
{
    if (tablica.kolZapisej() < 1)
        return 1;
    // Numbering follows the last record, not the largest number: field 1 values 1, 5, 3 give 4.
    const std::string poslednij =
        tables::znacheniePolja(tablica.baza(), tablica.dannye(), tablica.kolZapisej(), 1);
    const std::optional<int32_t> nomer = os::tryParseInteger(poslednij);
    return nomer ? *nomer + 1 : 1;
}

int32_t dobavlenieNumerovannojZapisi(Tablica& tablica)
{
    const int32_t nomer = sledujushchijNomer(tablica);
    tablica.dobavlenieZapisi();
    tablica.izmeneniePolja(tablica.kolZapisej(), 1, std::to_string(nomer));
    return tablica.kolZapisej();
}

bool pravkaJachejki(Tablica& tablica, int kolonka, int stroka, const std::string& tekst)
{
    // Row and column numbers count from 1 and must fall within the records and fields; otherwise
    // nothing is stored.
    if (stroka < 1 || stroka > tablica.kolZapisej() || kolonka < 1
        || kolonka > tables::kolichestvoPolej(tablica.baza()))
        return false;
    tablica.izmeneniePolja(stroka, kolonka, tekst);
    return true;
}

bool udalenieVybrannojZapisi(Tablica& tablica, int32_t stroka)
{
    if (stroka < 1 || stroka > tablica.kolZapisej())
        return false;
    tablica.udalenieZapisi(stroka);
    return true;
}

bool izmenenieDopPolej(Sostojanie& s, int novoe)
{
    // The clamp here allows 0, unlike chisloDopPolejIzTeksta.
    novoe = std::clamp(novoe, 0, kMaxDopPolej);
    const int staroe = s.chisloDopPolej;
    if (novoe == staroe)
        return false;
    // All three tables are checked before the copies are made.
    for (Tablica Sostojanie::*t :
         {&Sostojanie::tablKonstanty, &Sostojanie::tablDopoln, &Sostojanie::tablStolb})
        trebujetsjaZagruzhennaja(s, t);

    // Worked on copies and put in place only when every step has succeeded.
    Tablica konstanty = s.tablKonstanty, dopoln = s.tablDopoln, stolb = s.tablStolb;
    // Only one of the two loops runs. Going from 3 to 5 adds fields 4 and 5; going from 5 to 3
    // removes 5 and then 4.
    for (int n = staroe + 1; n <= novoe; ++n)
        dobavlenieDopPolja(konstanty, dopoln, stolb, n);
    for (int n = staroe; n > novoe; --n)
        udalenieDopPolja(konstanty, dopoln, stolb, n);
    // The columns are built from the copy before anything is moved, so a failure here still leaves
    // the state as it was.
    std::vector<Stolbec_otobrazhenija> stolbcy = stolbcyIzTablicy(stolb);

    s.tablKonstanty = std::move(konstanty);
    s.tablDopoln = std::move(dopoln);
    s.tablStolb = std::move(stolb);
    s.stolbcy = std::move(stolbcy);
    // The count is taken from Konstanty afterwards, not set to novoe.
    s.chisloDopPolej = chisloDopPolejKonstant(s.tablKonstanty);
    return true;
}

std::vector<std::string> zapisNastroek(const Sostojanie& s, bool sDopoln,
                                       const ZapisKonfiguracii& konfiguracija)
{
    // A table that never loaded still goes into the set; its file comes back in the returned list.
    std::vector<const Tablica*> tablicy{&s.tablStolb, &s.tablKonstanty, &s.tablPechat};
    if (sDopoln)
        tablicy.push_back(&s.tablDopoln);
    // config.ini goes into the same set as the tables, in the program folder.
    return zapisTablic(tablicy, {{s.fajlProgrammy("config.ini"),
                                  tekstKonfiguracii(konfiguracija.konf, konfiguracija.panelPokazana,
                                                    konfiguracija.rezhimDolzhnostej)}});
}

void zapolnenieSetkiNastroek(TStringGrid& setka, const Tablica& tablica,
                             const std::vector<int>& skrytye,
                             const std::vector<KolonkaNastroek>& kolonki, int tekushchaja)
{
    tables::pokazBazy(tablica.baza(), tablica.dannye(), setka);
    const int kolonok = setka.ColCount();
    for (int k : skrytye)
        if (k < kolonok)
            setka.setColWidths(k, -1);
    for (const KolonkaNastroek& k : kolonki) {
        if (k.kolonka >= kolonok)
            continue;
        if (k.shirina > 0)
            setka.setColWidths(k.kolonka, k.shirina);
        setka.setCells(k.kolonka, 0, k.zagolovok);
    }
    // The move happens only when the column exists and is not already current.
    if (tekushchaja < kolonok && setka.Col() != tekushchaja) {
        // The handler is detached during setCol so the move does not count as the user's choice.
        TSelectCellEvent vybor = std::exchange(setka.OnSelectCell, nullptr);
        setka.setCol(tekushchaja);
        setka.OnSelectCell = std::move(vybor);
    }
}

}  // namespace app
