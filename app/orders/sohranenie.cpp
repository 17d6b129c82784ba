#include "app/orders/sohranenie.h"

#include "app/model/otkat.h"
#include "app/model/reestr.h"
#include "platform/os/errors.h"
#include "platform/os/files.h"
#include "platform/os/numbers.h"
#include "tables/select.h"

#include <optional>
#include <utility>

namespace app {

namespace {

// One table the save changes, with the name the officer knows it by.
struct Cel {
    Tablica* tablica;
    std::string imja;
};

// One record the save writes: appended when nomer is 0, then its fields set.
struct Zapis {
    Cel cel;
    int32_t nomer = 0;
    std::vector<std::pair<int, std::string>> polja;

    void ustanovit(const char* imjaPolja, std::string tekst)
    {
        const int k = pole(*cel.tablica, imjaPolja);
        if (k < 1)
            throw Otkaz("В таблице " + cel.imja + " нет поля " + imjaPolja
                        + ". Приказ не сохранен.");
        polja.emplace_back(k, std::move(tekst));
    }
};

// The records whose field equals the number as an integer (numeric selection), in table order.
std::vector<int32_t> zapisiPoChislu(const Cel& cel, const char* imjaPolja,
                                    const std::string& chislo)
{
    try {
        return zapisiPoKodu(*cel.tablica, imjaPolja, chislo);
    } catch (const os::ConversionError& oshibka) {
        throw Otkaz("В таблице " + cel.imja + ", поле " + imjaPolja + ": " + oshibka.what()
                    + ". Приказ не сохранен.");
    }
}

// Find-or-append by identifier: the first record carrying it, or 0 (a record to append).
int32_t zapisPoId(const Cel& cel, int32_t idDok)
{
    try {
        return zapisPoIdDok(*cel.tablica, idDok);
    } catch (const os::ConversionError& oshibka) {
        throw Otkaz("В таблице " + cel.imja + ", поле ID_DOK: " + oshibka.what()
                    + ". Приказ не сохранен.");
    }
}

// Two codes name the same employee: equal as integers, or as texts when one is not a number.
bool teZheKody(const std::string& a, const std::string& b)
{
    const std::optional<int32_t> x = os::tryParseInteger(a);
    const std::optional<int32_t> y = os::tryParseInteger(b);
    return x && y ? *x == *y : a == b;
}

// The first record of the reference table whose NOM is the key.
bool estNomer(const Tablica& spravochnik, const std::string& nom)
{
    for (int32_t n = 1; n <= spravochnik.baza().kolZapisej; ++n)
        if (znachenie(spravochnik, n, "NOM") == nom)
            return true;
    return false;
}

// Everything the save writes, worked out before any table changes.
class Plan {
public:
    Plan(Sostojanie& s, TablicyZhurnala& t, int32_t idDok, const Prikaz& p)
        : s_(s), t_(t), id_(std::to_string(idDok)), p_(p)
    {
        zapisi_.reserve(4);  // journal, detail, history, main: the references handed out stay valid
        proverkaTablic();
        if (idDok < 1)
            throw Otkaz("У приказа нет идентификатора, поэтому он не сохранен. "
                        "Закройте окно и откройте его снова.");
        nomerSotrudnika();
        zapisZhurnala(idDok);
        if (vidSPriemom(p.vid))
            zapisPriema(idDok);
        else if (p.vid == vdUvolnenie)
            zapisUvolnenija(idDok);
        else if (p.vid == vdOtpusk)
            zapisOtpuska(idDok);
        else if (p.vid == vdKomandirovka)
            zapisKomandirovki(idDok);
        if (vidMenjaetSotrudnika(p.vid)) {
            zapisIstorii();
            // An older order saved again changes its own history record only: the main record
            // keeps what the later orders made of it.
            if (istorijaTekushchaja_)
                zapisOsnovy();
        }
    }

    // Changes the tables in memory; nothing here can fail.
    void primenit()
    {
        for (Zapis& z : zapisi_) {
            Tablica& tablica = *z.cel.tablica;
            if (z.nomer == 0) {
                tablica.dobavlenieZapisi();
                z.nomer = tablica.kolZapisej();
            }
            for (const auto& [k, tekst] : z.polja)
                tablica.izmeneniePolja(z.nomer, k, tekst);
        }
    }

private:
    // Every table of the set is loaded and has the fields its records are found by, or nothing
    // is changed or written: the save would otherwise write a table it could not read, or one
    // whose records it cannot tell apart.
    void proverkaTablic() const
    {
        if (!tablicyZhurnalaZagruzheny(t_))
            throw Otkaz("Таблицы приказов не были загружены при открытии окна"
                        + (t_.neProchitan.empty() ? std::string()
                                                  : " (не прочитан файл " + t_.neProchitan + ")")
                        + ", поэтому приказ не сохранен. Закройте окно и откройте его снова.");
        const std::vector<std::string> poId = {"ID_DOK", "KOD"};
        const std::string prichina = prichinaNeZapisyvat({{&t_.tablZhurDok, poId},
                                                          {&t_.tablPriem, poId},
                                                          {&t_.tablUvol, poId},
                                                          {&t_.tablOtpusk, poId},
                                                          {&t_.tablKomand, poId},
                                                          {&s_.tablTrud, {"KOD"}},
                                                          {&s_.tablOsnova, {"KOD"}}});
        if (!prichina.empty())
            throw Otkaz(prichina + "\nПриказ не сохранен, ни один файл не изменен.");
    }

    // A table of the state, by the name the register gives its file.
    Cel cel(Tablica Sostojanie::*tablica) const { return {&(s_.*tablica), imjaPoReestru(tablica)}; }
    Cel zhurnal() const { return cel(&Sostojanie::tablZhurDok); }
    Cel istorija() const { return cel(&Sostojanie::tablTrud); }
    Cel osnova() const { return {&s_.tablOsnova, os::fileNameOf(s_.tablOsnova.fajl())}; }

    Zapis& novaja(const Cel& cel, int32_t nomer)
    {
        zapisi_.push_back(Zapis{cel, nomer, {}});
        return zapisi_.back();
    }

    // The employee's main record, resolved by the code the list item carries.
    void nomerSotrudnika()
    {
        if (p_.kodSotrudnika.empty()) {
            if (vidMenjaetSotrudnika(p_.vid))
                throw Otkaz("Выберите сотрудника: приказ этого типа меняет данные сотрудника.");
            return;
        }
        const std::optional<int32_t> kod = os::tryParseInteger(p_.kodSotrudnika);
        zapisOsnovy_ = kod ? nomerstrokipokodu(s_.tablOsnova, *kod) : 0;
        if (zapisOsnovy_ == 0)
            throw Otkaz("Сотрудника с кодом " + p_.kodSotrudnika
                        + " больше нет в основной таблице. Приказ не сохранен.");
    }

    // A saved order keeps its employee.
    void totZheSotrudnik(const Cel& cel, int32_t nomer) const
    {
        if (nomer == 0)
            return;
        const std::string prezhnij = znachenie(*cel.tablica, nomer, "KOD");
        if (!prezhnij.empty() && !teZheKody(prezhnij, p_.kodSotrudnika))
            throw Otkaz("Этот приказ уже сохранен для сотрудника с кодом " + prezhnij
                        + ". Сотрудника сохраненного приказа изменить нельзя: "
                          "оформите новый приказ.");
    }

    using Polja = std::initializer_list<std::pair<const char*, std::string>>;

    // The order's type: an order without one could never be opened, changed or printed again. A
    // saved order keeps its type, or its first kind's detail and history records would stay
    // behind as another order's.
    std::string tipPrikaza(int32_t nomer) const
    {
        const std::string kod = kodTipa(s_.tablTipDok, p_.vid);
        if (kod.empty())
            throw Otkaz("Выберите тип операции: приказ без типа не сохраняется.");
        const std::string prezhnij =
            nomer == 0 ? std::string() : znachenie(*zhurnal().tablica, nomer, "TIP_DOK");
        if (!prezhnij.empty() && !teZheKody(prezhnij, kod))
            throw Otkaz("Этот приказ уже сохранен с другим типом. Тип сохраненного "
                        "приказа изменить нельзя: оформите новый приказ.");
        return kod;
    }

    void zapisZhurnala(int32_t idDok)
    {
        const int32_t nomer = zapisPoId(zhurnal(), idDok);
        const std::string tip = tipPrikaza(nomer);
        totZheSotrudnik(zhurnal(), nomer);
        Zapis& z = novaja(zhurnal(), nomer);
        for (const auto& [imja, tekst] : Polja{{"ID_DOK", id_},
                                               {"TIP_DOK", tip},
                                               {"NOM_DOK", p_.nomer},
                                               {"DATA_DOK", p_.data},
                                               {"KOD", p_.kodSotrudnika},
                                               {"OSNOVAN", p_.osnovanie},
                                               {"D_NACH", p_.dataNach},
                                               {"D_KONC", p_.dataKonc}})
            z.ustanovit(imja, tekst);
    }

    // The kind's detail record: ID_DOK, KOD, then the kind's own fields.
    void zapisDetali(const Cel& cel, int32_t idDok, Polja polja)
    {
        Zapis& z = novaja(cel, zapisPoId(cel, idDok));
        z.ustanovit("ID_DOK", id_);
        z.ustanovit("KOD", p_.kodSotrudnika);
        for (const auto& [imja, tekst] : polja)
            z.ustanovit(imja, tekst);
    }

    // A department or position chosen in the list must still be in its reference table.
    static void proverkaSpravochnika(const Tablica& spravochnik, const std::string& nom,
                                     const char* kogo, const char* chto)
    {
        if (!nom.empty() && !estNomer(spravochnik, nom))
            throw Otkaz(std::string(kogo) + " с номером " + nom
                        + " больше нет в справочнике. Выберите " + chto
                        + " заново; приказ не сохранен.");
    }

    void zapisPriema(int32_t idDok)
    {
        proverkaSpravochnika(s_.tablOtdel, p_.nomOtdela, "Подразделения", "подразделение");
        proverkaSpravochnika(s_.tablDolzh, p_.nomDolzhnosti, "Должности", "должность");
        zapisDetali(cel(&Sostojanie::tablPriem), idDok,
                    {{"OTDEL", p_.nomOtdela},
                     {"DOLZH", p_.nomDolzhnosti},
                     {"VID_RAB", vidRaboty()},
                     {"OKLAD", p_.oklad},
                     {"GRAFIK", p_.grafik},
                     {"HARAKT", "0"},
                     {"REZHIM", p_.rezhim},
                     {"KOMENT", p_.kommentarij}});
    }

    void zapisUvolnenija(int32_t idDok)
    {
        zapisDetali(cel(&Sostojanie::tablUvol), idDok,
                    {{"KOM_UDR", std::to_string(p_.kompensacija)},
                     {"DN_KOM", p_.dnKom},
                     {"DN_POS", p_.dnPos},
                     {"KOMENT", p_.kommentarij}});
    }

    void zapisOtpuska(int32_t idDok)
    {
        zapisDetali(cel(&Sostojanie::tablOtpusk), idDok,
                    {{"VID_OTP", std::to_string(p_.vidOtpuska)},
                     {"OTP_OSN", p_.otpOsn},
                     {"OTP_DOP", p_.otpDop},
                     {"OSN_RAS", std::to_string(p_.raschOsn)},
                     {"DOP_RAS", std::to_string(p_.raschDop)},
                     {"RAB_OT", p_.rabOt},
                     {"RAB_DO", p_.rabDo},
                     {"KOMENT", p_.kommentarij}});
    }

    void zapisKomandirovki(int32_t idDok)
    {
        zapisDetali(
            cel(&Sostojanie::tablKomand), idDok,
            {{"KUDA", p_.kuda}, {"ORGAN", p_.organ}, {"TSEL", p_.cel}, {"KOMENT", p_.kommentarij}});
    }

    std::string vidRaboty() const { return p_.osnovnoeMesto ? "0" : "1"; }

    // The history record h and the previous record p: h is the record that already carries the
    // identifier (then p is h itself), or a new record after the employee's last one (then p is
    // that last one, if any, and h's change number follows p's).
    void zapisIstorii()
    {
        const Cel cel = istorija();
        const Tablica& trud = *cel.tablica;
        const std::vector<int32_t> poId = zapisiPoChislu(cel, "ID_DOK", id_);
        int32_t h = poId.empty() ? 0 : poId.front();
        int32_t prezhnjaja = h;
        const std::vector<int32_t> sotrudnika = zapisiPoChislu(cel, "KOD", p_.kodSotrudnika);
        if (h != 0) {
            totZheSotrudnik(cel, h);
            istorijaTekushchaja_ = sotrudnika.empty() || sotrudnika.back() == h;
        } else {
            prezhnjaja = sotrudnika.empty() ? 0 : sotrudnika.back();
        }
        auto izPrezhnej = [&](const char* imjaPolja) {
            return prezhnjaja == 0 ? std::string() : znachenie(trud, prezhnjaja, imjaPolja);
        };

        Zapis& z = novaja(cel, h);
        if (h == 0) {
            z.ustanovit("KOD", p_.kodSotrudnika);
            z.ustanovit("D_IZM", p_.data);
            z.ustanovit("N_IZM", std::to_string(nomerIzmenenija(izPrezhnej("N_IZM"))));
        }
        if (p_.vid == vdUvolnenie) {
            for (const char* imjaPolja : {"OTDEL", "DOLZH", "OKLAD", "D_DOG", "NOM_DOG", "D_PRIL",
                                          "NOM_PRIL", "VID_RAB", "D_POST"})
                z.ustanovit(imjaPolja, izPrezhnej(imjaPolja));
            z.ustanovit("D_UVOL", p_.dataNach);
            z.ustanovit("PR_UVOL", p_.kommentarij);
        } else {
            for (const auto& [imja, tekst] :
                 Polja{{"OTDEL", p_.nomOtdela},
                       {"DOLZH", p_.nomDolzhnosti},
                       {"OKLAD", p_.oklad},
                       {"D_DOG", p_.dataDog},
                       {"NOM_DOG", p_.nomDog},
                       {"D_PRIL", p_.dataSogl},
                       {"NOM_PRIL", p_.nomSogl},
                       {"VID_RAB", vidRaboty()},
                       {"D_POST", p_.vid == vdPriem ? p_.dataNach : izPrezhnej("D_POST")}})
                z.ustanovit(imja, tekst);
        }
        z.ustanovit("ID_DOK", id_);
    }

    // One more than the previous record's change number; an empty one counts 0 (the blank
    // history record of a new employee whose card was never saved).
    int32_t nomerIzmenenija(const std::string& prezhnij) const
    {
        if (prezhnij.empty())
            return 1;
        const std::optional<int32_t> chislo = os::tryParseInteger(prezhnij);
        if (!chislo || *chislo < 0 || *chislo == INT32_MAX)
            throw Otkaz("Номер изменения «" + prezhnij
                        + "» последней записи истории "
                          "сотрудника с кодом "
                        + p_.kodSotrudnika + " (" + istorija().imja
                        + ") не является допустимым целым числом. "
                          "Приказ не сохранен.");
        return *chislo + 1;
    }

    void zapisOsnovy()
    {
        Zapis& z = novaja(osnova(), zapisOsnovy_);
        if (p_.vid == vdUvolnenie) {
            z.ustanovit("UVOLEN", "1");
            return;
        }
        z.ustanovit("OTDEL", p_.nomOtdela);
        z.ustanovit("DOLZH", p_.nomDolzhnosti);
        z.ustanovit("OKLAD", p_.oklad);
    }

    Sostojanie& s_;
    TablicyZhurnala& t_;
    const std::string id_;
    const Prikaz& p_;
    int32_t zapisOsnovy_ = 0;
    // False when the order's history record is not the employee's last one.
    bool istorijaTekushchaja_ = true;
    std::vector<Zapis> zapisi_;
};

}  // namespace

namespace {

std::vector<Tablica*> semTablic(Sostojanie& s, TablicyZhurnala& t)
{
    return {&t.tablZhurDok, &t.tablPriem, &t.tablUvol,  &t.tablOtpusk,
            &t.tablKomand,  &s.tablTrud,  &s.tablOsnova};
}

// Each table goes back to the file it was read from, all or none.
std::vector<std::string> zapisSemiTablic(Sostojanie& s, TablicyZhurnala& t)
{
    const std::vector<Tablica*> tablicy = semTablic(s, t);
    return zapisTablic(std::vector<const Tablica*>(tablicy.begin(), tablicy.end()));
}

}  // namespace

std::vector<std::string> sohranenieDokumenta(Sostojanie& s, TablicyZhurnala& t, int32_t idDok,
                                             const Prikaz& prikaz)
{
    Plan plan(s, t, idDok, prikaz);
    // A write that fails puts the seven tables back as they were before the order.
    Otkat otkat(semTablic(s, t));
    plan.primenit();
    std::vector<std::string> nezapisany = zapisSemiTablic(s, t);
    otkat.prinjat();
    return nezapisany;
}

std::vector<std::string> sohranenieDokumentov(Sostojanie& s, TablicyZhurnala& t, int32_t pervyjId,
                                              const std::vector<Prikaz>& prikazy)
{
    // Each order is worked out over the changes of the ones before it (two orders of one
    // employee follow each other in his history); a refusal of any of them, or a write that
    // fails, puts the seven tables back as they were before the first.
    Otkat otkat(semTablic(s, t));
    for (size_t i = 0; i < prikazy.size(); ++i) {
        try {
            Plan plan(s, t, pervyjId + static_cast<int32_t>(i), prikazy[i]);
            plan.primenit();
        } catch (const Otkaz& otkaz) {
            throw OtkazPrikaza(i, otkaz.what());
        }
    }
    std::vector<std::string> nezapisany = zapisSemiTablic(s, t);
    otkat.prinjat();
    return nezapisany;
}

}  // namespace app
