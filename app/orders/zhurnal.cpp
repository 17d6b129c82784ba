/*
 * Turns one journal record back into the editor's Prikaz. zapisZhurnala reads the journal fields,
 * then, by the kind, takes the first record with the same ID_DOK in the hiring, dismissal,
 * vacation or trip table and copies its fields. Every stored date and number goes through a helper
 * that rewraps a conversion error with the table and field through oshibkaPolja. For hiring-type
 * kinds, priem also reads contract data from the history table.
 */
#include "app/orders/zhurnal.h"

#include "app/model/reestr.h"
#include "app/orders/sotrudnik.h"
#include "platform/os/dates.h"
#include "platform/os/errors.h"
#include "platform/os/numbers.h"

namespace app {

namespace {

// Always throws, which is why the helpers below need no return after their catch blocks.
[[noreturn]] void oshibkaPolja(const std::string& tablica, const char* imjaPolja,
                               const std::exception& e)
{
    throw os::ConversionError(std::string(tablica) + ", поле " + imjaPolja + ": " + e.what());
}

// A stored date as short-date text; empty when none is stored.
std::string data(const Tablica& t, int32_t n, const char* imjaPolja, const std::string& imjaTablicy)
{
    const std::string tekst = znachenie(t, n, imjaPolja);
    if (tekst.empty())
        return tekst;
    try {
        // Parsing and formatting again hands the editor the text formatShortDate produces; a text
        // that is not a date is rewrapped.
        return os::formatShortDate(os::parseShortDate(tekst));
    } catch (const os::ConversionError& e) {
        oshibkaPolja(imjaTablicy, imjaPolja, e);
    }
}

// A stored integer; 0 when none is stored.
int chislo(const Tablica& t, int32_t n, const char* imjaPolja, const std::string& imjaTablicy)
{
    const std::string tekst = znachenie(t, n, imjaPolja);
    // Empty means nothing stored and reads as 0, which for the vacation fields is Prikaz's "none
    // chosen".
    if (tekst.empty())
        return 0;
    try {
        return os::parseInteger(tekst);
    } catch (const os::ConversionError& e) {
        oshibkaPolja(imjaTablicy, imjaPolja, e);
    }
}

std::string tekstDaty(const std::optional<os::Date>& d)
{
    return d ? os::formatShortDate(*d) : std::string();
}

// The first record of the detail table carrying the identifier, 0 when none does.
int32_t detal(const Tablica& t, int32_t idDok, const std::string& imjaTablicy)
{
    // A conversion error from zapisPoIdDok is reported against this table's ID_DOK.
    try {
        return zapisPoIdDok(t, idDok);
    } catch (const os::ConversionError& e) {
        oshibkaPolja(imjaTablicy, "ID_DOK", e);
    }
}

void priem(const Sostojanie& s, const Tablica& t, int32_t d, int32_t idDok, Prikaz& p)
{
    p.nomOtdela = znachenie(t, d, "OTDEL");
    p.nomDolzhnosti = znachenie(t, d, "DOLZH");
    p.oklad = znachenie(t, d, "OKLAD");
    p.kommentarij = znachenie(t, d, "KOMENT");
    // The contract data of the order's own history record, so that saving an older entry again
    // does not write the employee's present contract into it.
    int32_t h = 0;
    // The order's own history record is looked for by ID_DOK first.
    try {
        h = zapisPoIdDok(s.tablTrud, idDok);
    } catch (const os::ConversionError& e) {
        oshibkaPolja(nazvanieTablicy("История сотрудников", &Sostojanie::tablTrud), "ID_DOK", e);
    }
    // With no history record for the order, the record poslednjajaPoKodu gives for the employee's
    // KOD is used; if that is 0 too, dannyeIstorii leaves no tick and empty numbers.
    if (h == 0)
        h = poslednjajaPoKodu(s.tablTrud, "KOD", p.kodSotrudnika);
    DannyeSotrudnika dogovor;
    dannyeIstorii(s.tablTrud, h, dogovor);
    p.osnovnoeMesto = dogovor.osnovnoeMesto;
    p.nomDog = dogovor.nomDog;
    p.nomSogl = dogovor.nomSogl;
    // An empty stored date becomes empty text, and the editor's picker keeps its date.
    p.dataDog = tekstDaty(dogovor.dataDog);
    p.dataSogl = tekstDaty(dogovor.dataSogl);
}

}  // namespace

std::optional<ZapisZhurnala> zapisZhurnala(const Sostojanie& s, const TablicyZhurnala& t, int32_t n)
{
    const Tablica& zh = t.tablZhurDok;
    // Any n out of range, including 0 and every n of an empty journal, gives nothing rather than
    // an error.
    if (n < 1 || n > zh.kolZapisej())
        return std::nullopt;
    const std::string kZhurnal = nazvanieTablicy("Журнал приказов", &Sostojanie::tablZhurDok);
    ZapisZhurnala z;
    const std::string id = znachenie(zh, n, "ID_DOK");
    try {
        // ID_DOK must parse as an integer, since it links the entry to its detail and history
        // records.
        z.idDok = os::parseInteger(id);
    } catch (const os::ConversionError& e) {
        oshibkaPolja(kZhurnal, "ID_DOK", e);
    }
    Prikaz& p = z.prikaz;
    p.nomer = znachenie(zh, n, "NOM_DOK");
    p.data = data(zh, n, "DATA_DOK", kZhurnal);
    // vidPoKodu maps TIP_DOK through TipDok to the kind, which picks the branch below.
    p.vid = vidPoKodu(s.tablTipDok, znachenie(zh, n, "TIP_DOK"));
    p.osnovanie = znachenie(zh, n, "OSNOVAN");
    p.kodSotrudnika = znachenie(zh, n, "KOD");
    p.dataNach = data(zh, n, "D_NACH", kZhurnal);
    p.dataKonc = data(zh, n, "D_KONC", kZhurnal);

    if (vidSPriemom(p.vid)) {
        const int32_t d = detal(t.tablPriem, z.idDok,
                                nazvanieTablicy("Приемы и переводы", &Sostojanie::tablPriem));
        // estDetal is set in each branch that looks for a detail; for any other kind it stays
        // false.
        if ((z.estDetal = d > 0))
            priem(s, t.tablPriem, d, z.idDok, p);
    } else if (p.vid == vdUvolnenie) {
        const Tablica& u = t.tablUvol;
        const int32_t d = detal(u, z.idDok, nazvanieTablicy("Увольнения", &Sostojanie::tablUvol));
        if ((z.estDetal = d > 0)) {
            const std::string komUdr = znachenie(u, d, "KOM_UDR");
            // Any KOM_UDR other than "1" or "2", including empty, reads as neither.
            p.kompensacija = komUdr == "1" ? 1 : komUdr == "2" ? 2 : 0;
            p.dnKom = znachenie(u, d, "DN_KOM");
            p.dnPos = znachenie(u, d, "DN_POS");
            p.kommentarij = znachenie(u, d, "KOMENT");
        }
    } else if (p.vid == vdOtpusk) {
        const Tablica& o = t.tablOtpusk;
        const std::string kOtpuska = nazvanieTablicy("Отпуска", &Sostojanie::tablOtpusk);
        const int32_t d = detal(o, z.idDok, kOtpuska);
        if ((z.estDetal = d > 0)) {
            p.vidOtpuska = chislo(o, d, "VID_OTP", kOtpuska);
            p.raschOsn = chislo(o, d, "OSN_RAS", kOtpuska);
            p.raschDop = chislo(o, d, "DOP_RAS", kOtpuska);
            p.otpOsn = znachenie(o, d, "OTP_OSN");
            p.otpDop = znachenie(o, d, "OTP_DOP");
            p.rabOt = data(o, d, "RAB_OT", kOtpuska);
            p.rabDo = data(o, d, "RAB_DO", kOtpuska);
            p.kommentarij = znachenie(o, d, "KOMENT");
        }
    } else if (p.vid == vdKomandirovka) {
        const Tablica& k = t.tablKomand;
        const int32_t d =
            detal(k, z.idDok, nazvanieTablicy("Командировки", &Sostojanie::tablKomand));
        if ((z.estDetal = d > 0)) {
            p.kuda = znachenie(k, d, "KUDA");
            p.organ = znachenie(k, d, "ORGAN");
            p.cel = znachenie(k, d, "TSEL");
            p.kommentarij = znachenie(k, d, "KOMENT");
        }
    }
    return z;
}

}  // namespace app
