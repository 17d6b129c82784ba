/*
 * Turns the several-employees grid into orders. zagolovkiMnogih gives each kind's column captions,
 * with the employee in column 1. redaktorStolbca and punktySpiska let the form choose the editor
 * and the list items for a cell from its caption alone. At save time, prikazyStrok numbers the
 * orders, then reads each filled row through a ChtenieStroki, which checks one cell at a time. The
 * first bad cell throws Otkaz naming its row and column, so no order of the batch is kept.
 */
#include "app/orders/mnogo.h"

#include "app/orders/sotrudnik.h"
#include "app/printing/jazyk.h"
#include "platform/os/dates.h"
#include "platform/os/errors.h"
#include "platform/os/numbers.h"

#include <algorithm>
#include <limits>

namespace app {

namespace {

// vybor stores a list cell's item as its position + 1, with 0 for an empty cell, so the order of
// these lists fixes the stored codes.
const std::vector<std::string> kKompensacija = {"Компенсация отпуска", "Удержание за отпуск"};
const std::vector<std::string> kVidyOtpuska = {"Основной отпуск", "Дополнительный отпуск",
                                               "Учебный отпуск", "Отпуск по беременности и родам"};
const std::vector<std::string> kRaschet = {"По календарным дням", "По шестидневной неделе",
                                           "По пятилневной неделе"};

bool soderzhit(const std::string& tekst, const char* chast)
{
    // A plain substring test, so captions are matched by a part of their text.
    return tekst.find(chast) != std::string::npos;
}

// Position of the item, -1 when the text is none of them.
int punkt(const std::vector<std::string>& punkty, const std::string& tekst)
{
    const auto i = std::find(punkty.begin(), punkty.end(), tekst);
    return i == punkty.end() ? -1 : static_cast<int>(i - punkty.begin());
}

// One field of a reference table in table order, with the records' keys.
PunktySpiska izTablicy(const Tablica& t, const char* pokaz, const char* kljuch)
{
    PunktySpiska p;
    // Item i is record i + 1, and the keys stay parallel to the items.
    for (int32_t n = 1; n <= t.kolZapisej(); ++n) {
        p.punkty.push_back(znachenie(t, n, pokaz));
        p.klyuchi.push_back(znachenie(t, n, kljuch));
    }
    return p;
}

PunktySpiska bezKlyuchej(const std::vector<std::string>& punkty)
{
    // Fixed lists get one empty key per item, keeping the keys as long as the items.
    return {punkty, std::vector<std::string>(punkty.size())};
}

// Reads the cells of one row into an order, naming the row and column of the first bad cell.
class ChtenieStroki {
public:
    // nomerStroki is the 1-based grid row and zagolovki the kind's captions; both are used only in
    // messages. The references must outlive the reader, as the locals in prikazyStrok do.
    ChtenieStroki(const Sostojanie& s, const std::vector<std::string>& zagolovki, int nomerStroki)
        : s_(s), zagolovki_(zagolovki), nomerStroki_(nomerStroki)
    {
    }

    [[noreturn]] void otkaz(size_t stolbec, const std::string& chto) const
    {
        // Grid column k shows caption k − 1 because column 0 is the marker; for example, column 2
        // names the kind's first date caption. The throw stops the whole batch.
        throw Otkaz("Строка " + std::to_string(nomerStroki_) + ", столбец «"
                    + zagolovki_[stolbec - 1] + "»: " + chto + ". Ничего не сохранено.");
    }

    std::string data(size_t stolbec, const std::string& tekst) const
    {
        // An empty cell stays empty, and a readable date is rewritten in the short-date format.
        if (tekst.empty())
            return tekst;
        const std::optional<os::Date> d = os::tryParseShortDate(tekst);
        if (!d)
            otkaz(stolbec, "«" + tekst + "» не является датой");
        return os::formatShortDate(*d);
    }

    // A salary: a number as the printed orders read it (blanks between the thousands, kopecks
    // after a comma or a point); an empty cell stays empty.
    std::string oklad(size_t stolbec, const std::string& tekst) const
    {
        if (!tekst.empty() && !okladRubli(tekst))
            otkaz(stolbec, "«" + tekst + "» не является суммой оклада");
        return tekst;
    }

    // A number of days: a whole number, not below 0; an empty cell stays empty.
    std::string dni(size_t stolbec, const std::string& tekst) const
    {
        // For example, "0" and "12" pass, while "-3" or "12 дн" is refused.
        if (const std::optional<int32_t> n = os::tryParseInteger(tekst);
            !tekst.empty() && !(n && *n >= 0))
            otkaz(stolbec, "«" + tekst + "» не является числом дней");
        return tekst;
    }

    // Item position + 1, 0 for an empty cell.
    int vybor(size_t stolbec, const std::vector<std::string>& punkty,
              const std::string& tekst) const
    {
        if (tekst.empty())
            return 0;
        const int i = punkt(punkty, tekst);
        if (i < 0)
            otkaz(stolbec, "«" + tekst + "» нет в списке");
        // For example, "Учебный отпуск" is position 2 in kVidyOtpuska and gives 3.
        return i + 1;
    }

    // NOM of the first record of the reference table with that name; empty for an empty cell.
    std::string nomer(size_t stolbec, const Tablica& t, const char* pole,
                      const std::string& tekst) const
    {
        if (tekst.empty())
            return tekst;
        // The first record whose field equals the text exactly is used. No match refuses the row,
        // which is why otkaz never lets the function fall off its end.
        for (int32_t n = 1; n <= t.kolZapisej(); ++n)
            if (znachenie(t, n, pole) == tekst)
                return znachenie(t, n, "NOM");
        otkaz(stolbec, "«" + tekst + "» нет в справочнике");
    }

    // The main record of the row's employee: the one its name was chosen for while it still has
    // that name, else the only one of that name.
    int32_t sotrudnik(const StrokaMnogih& stroka) const
    {
        const std::string& fio = stroka.jachejki.size() > 1 ? stroka.jachejki[1] : std::string();
        if (fio.empty())
            otkaz(1, "не выбран сотрудник");
        // The key stored when the name was chosen from the list is used only while its record
        // still has the name shown in the cell. A name edited by hand is looked up again.
        if (const std::optional<int32_t> kod = os::tryParseInteger(stroka.kod))
            if (const int32_t r = nomerstrokipokodu(s_.tablOsnova, *kod);
                r > 0 && znachenie(s_.tablOsnova, r, "FIO") == fio)
                return r;
        int32_t najden = 0;
        // Otherwise the name must match exactly one record. Two records with the same name refuse
        // the row until the user picks from the list, which stores a key.
        for (int32_t n = 1; n <= s_.tablOsnova.kolZapisej(); ++n) {
            if (znachenie(s_.tablOsnova, n, "FIO") != fio)
                continue;
            if (najden != 0)
                otkaz(1, "сотрудников «" + fio + "» несколько, выберите нужного из списка");
            najden = n;
        }
        if (najden == 0)
            otkaz(1, "сотрудник «" + fio + "» не найден в основной таблице");
        return najden;
    }

private:
    const Sostojanie& s_;
    const std::vector<std::string>& zagolovki_;
    int nomerStroki_;
};

bool zapolnena(const StrokaMnogih& stroka)
{
    // Column 0 is ignored: a row counts as filled when any cell from column 1 on has text. A row
    // with a date but no name is therefore filled and then refused for its missing employee. The
    // min keeps begin() valid for a row with no cells.
    return std::any_of(stroka.jachejki.begin() + std::min<size_t>(1, stroka.jachejki.size()),
                       stroka.jachejki.end(), [](const std::string& t) { return !t.empty(); });
}

}  // namespace

std::vector<std::string> zagolovkiMnogih(int vid)
{
    // Column 1 always holds kStolbecFio, and the kind's captions follow. Every kind's first
    // caption is a date, and prikazyStrok requires it as column 2.
    std::vector<std::string> z = {kStolbecFio};
    const std::vector<std::vector<std::string>> poVidam = {
        {"Дата принятия", "Подразделение", "Должность", "Осн. работа", "Оклад", "График работы",
         "Режим труда", "№ дог.", "Дата дог.", "Коментарий"},
        {"Дата увольнения", "Компенс/Удерж за отпуск", "Дней отпуска", "Дней пособия",
         "Коментарий"},
        {"Дата перемещения", "Подразделение", "Должность", "Оклад", "График работы", "№ Доп.сог.",
         "Дата доп.сог.", "Коментарий"},
        {"Дата принятия", "Оклад", "№ Доп.сог.", "Дата доп.сог.", "Коментарий"},
        {"Дата начала", "Дата окончания", "Вид отпуска", "Дней осн.отпуска", "Дней доп.отпуска",
         "Расчитывать осн.отпуск по:", "Расчитывать доп.отпуск по:", "За период с:", "по:",
         "Коментарий"},
        {"Дата начала", "Дата окончания", "Куда (страна, город)", "Организация",
         "Цель командировки", "Коментарий"},
    };
    // A kind outside 0 to 5 gives no captions, which both callers treat as no kind chosen.
    if (vid < 0 || vid >= static_cast<int>(poVidam.size()))
        return {};
    z.insert(z.end(), poVidam[static_cast<size_t>(vid)].begin(),
             poVidam[static_cast<size_t>(vid)].end());
    return z;
}

RedaktorJachejki redaktorStolbca(const std::string& zagolovok)
{
    // Checked in this order: list captions first, then the two free-text ones, then any caption
    // containing "Дата". "За период с:" and "по:" contain none of these, so they are typed as text
    // and checked only when saving.
    for (const char* spisok :
         {"Фамилия", "Подразделение", "Должность", "Компенс", "Вид отпуска", "Расчитывать"})
        if (soderzhit(zagolovok, spisok))
            return RedaktorJachejki::spisok;
    if (soderzhit(zagolovok, "График") || soderzhit(zagolovok, "Режим"))
        return RedaktorJachejki::tekst;
    return soderzhit(zagolovok, "Дата") ? RedaktorJachejki::data : RedaktorJachejki::tekst;
}

PunktySpiska punktySpiska(const Sostojanie& s, const std::string& zagolovok)
{
    // Checked in the same order as redaktorStolbca; any other caption gives no items.
    if (soderzhit(zagolovok, "Фамилия"))
        return izTablicy(s.tablOsnova, "FIO", "KOD");
    if (soderzhit(zagolovok, "Подразделение"))
        return izTablicy(s.tablOtdel, "OTDEL", "NOM");
    if (soderzhit(zagolovok, "Должность"))
        return izTablicy(s.tablDolzh, "DOLZH", "NOM");
    if (soderzhit(zagolovok, "Компенс"))
        return bezKlyuchej(kKompensacija);
    if (soderzhit(zagolovok, "Вид отпуска"))
        return bezKlyuchej(kVidyOtpuska);
    if (soderzhit(zagolovok, "Расчитывать"))
        return bezKlyuchej(kRaschet);
    return {};
}

std::vector<Prikaz> prikazyStrok(const Sostojanie& s, const TablicyZhurnala& t,
                                 const ShapkaMnogih& shapka,
                                 const std::vector<StrokaMnogih>& stroki,
                                 std::vector<int>& nomeraStrok)
{
    const std::vector<std::string> zagolovki = zagolovkiMnogih(shapka.vid);
    if (zagolovki.empty())
        throw Otkaz("Выберите тип операции. Ничего не сохранено.");
    int32_t nomer = 0;
    // An empty number takes the journal's proposal for the kind. A number that is given must be a
    // whole number not below 0, and the rows are numbered on from it.
    if (shapka.nomer.empty()) {
        nomer = predlozhenieNomera(t.tablZhurDok, kodTipa(s.tablTipDok, shapka.vid));
    } else if (const std::optional<int32_t> n = os::tryParseInteger(shapka.nomer); n && *n >= 0) {
        nomer = *n;
    } else {
        throw Otkaz("Номер приказа «" + shapka.nomer
                    + "» не является числом: строки нумеруются подряд от него. "
                      "Ничего не сохранено.");
    }

    std::vector<Prikaz> prikazy;
    nomeraStrok.clear();
    // Today fills the dates that neither the row nor the employee sets, as the one-employee
    // editor's pickers start at today.
    const std::string segodnja = os::formatShortDate(os::today());
    for (size_t i = 0; i < stroki.size(); ++i) {
        const StrokaMnogih& stroka = stroki[i];
        // Blank rows are skipped and take no number.
        if (!zapolnena(stroka))
            continue;
        // Element i of stroki is grid row i + 1.
        const int nomerStroki = static_cast<int>(i) + 1;
        const ChtenieStroki ch(s, zagolovki, nomerStroki);
        const int32_t r = ch.sotrudnik(stroka);
        // Checked before nomer++ so the increment cannot overflow. Each filled row takes the next
        // number: for example, three rows from 15 get 15, 16 and 17.
        if (nomer == std::numeric_limits<int32_t>::max())
            throw Otkaz("Номера приказов превысили наибольшее значение. Ничего не сохранено.");

        Prikaz p;
        p.vid = shapka.vid;
        p.kodSotrudnika = znachenie(s.tablOsnova, r, "KOD");
        p.nomer = std::to_string(nomer++);
        p.data = shapka.data;
        p.osnovanie = shapka.osnovanie;
        // What the one-employee editor shows once the employee is chosen.
        const DannyeSotrudnika d = dannyeSotrudnika(s, r);
        p.nomOtdela = d.otdel;
        p.nomDolzhnosti = d.dolzh;
        p.oklad = d.oklad;
        p.osnovnoeMesto = d.osnovnoeMesto;
        p.nomDog = d.nomDog;
        p.nomSogl = d.nomSogl;
        // A contract or agreement date missing from the record falls back to today.
        p.dataDog = d.dataDog ? os::formatShortDate(*d.dataDog) : segodnja;
        p.dataSogl = d.dataSogl ? os::formatShortDate(*d.dataSogl) : segodnja;
        p.rabOt = p.rabDo = segodnja;

        // Grid column k carries caption k − 1 and cell jachejki[k]. A row shorter than the
        // captions reads as empty, and captions matching no branch are ignored.
        for (size_t k = 2; k <= zagolovki.size(); ++k) {
            const std::string& z = zagolovki[k - 1];
            const std::string tekst =
                k < stroka.jachejki.size() ? stroka.jachejki[k] : std::string();
            // Column 2 is the kind's required date whatever its caption says, so the later
            // branches never see "Дата принятия" or "Дата начала" there.
            if (k == 2) {
                if (tekst.empty())
                    ch.otkaz(k, "не указана дата");
                p.dataNach = ch.data(k, tekst);
            } else if (z == "Дата окончания") {
                p.dataKonc = ch.data(k, tekst);
            } else if (z == "Подразделение") {
                if (tekst.empty())
                    ch.otkaz(k, "не выбрано подразделение");
                p.nomOtdela = ch.nomer(k, s.tablOtdel, "OTDEL", tekst);
            } else if (z == "Должность") {
                if (tekst.empty())
                    ch.otkaz(k, "не выбрана должность");
                p.nomDolzhnosti = ch.nomer(k, s.tablDolzh, "DOLZH", tekst);
            } else if (z == "Осн. работа") {
                // Empty counts as "да": only "нет" clears the main place.
                if (tekst != "" && tekst != "да" && tekst != "нет")
                    ch.otkaz(k, "ожидается «да» или «нет»");
                p.osnovnoeMesto = tekst != "нет";
            } else if (z == "Оклад") {
                p.oklad = ch.oklad(k, tekst);
            } else if (z == "График работы") {
                // An empty schedule or regime is stored as "0".
                p.grafik = tekst.empty() ? "0" : tekst;
            } else if (z == "Режим труда") {
                p.rezhim = tekst.empty() ? "0" : tekst;
            } else if (z == "№ дог.") {
                p.nomDog = tekst;
            } else if (z == "Дата дог.") {
                // An empty contract date keeps the record's date, or today.
                if (!tekst.empty())
                    p.dataDog = ch.data(k, tekst);
            } else if (z == "№ Доп.сог.") {
                p.nomSogl = tekst;
            } else if (z == "Дата доп.сог.") {
                if (!tekst.empty())
                    p.dataSogl = ch.data(k, tekst);
            } else if (z == "Компенс/Удерж за отпуск") {
                p.kompensacija = ch.vybor(k, kKompensacija, tekst);
            } else if (z == "Дней отпуска") {
                p.dnKom = ch.dni(k, tekst);
            } else if (z == "Дней пособия") {
                p.dnPos = ch.dni(k, tekst);
            } else if (z == "Вид отпуска") {
                if (tekst.empty())
                    ch.otkaz(k, "не выбран вид отпуска");
                p.vidOtpuska = ch.vybor(k, kVidyOtpuska, tekst);
            } else if (z == "Дней осн.отпуска") {
                p.otpOsn = ch.dni(k, tekst);
            } else if (z == "Дней доп.отпуска") {
                p.otpDop = ch.dni(k, tekst);
            } else if (z == "Расчитывать осн.отпуск по:") {
                p.raschOsn = ch.vybor(k, kRaschet, tekst);
            } else if (z == "Расчитывать доп.отпуск по:") {
                p.raschDop = ch.vybor(k, kRaschet, tekst);
            } else if (z == "За период с:") {
                // An empty cell keeps today.
                p.rabOt = tekst.empty() ? p.rabOt : ch.data(k, tekst);
            } else if (z == "по:") {
                p.rabDo = tekst.empty() ? p.rabDo : ch.data(k, tekst);
            } else if (z == "Куда (страна, город)") {
                p.kuda = tekst;
            } else if (z == "Организация") {
                p.organ = tekst;
            } else if (z == "Цель командировки") {
                p.cel = tekst;
            } else if (z == "Коментарий") {
                p.kommentarij = tekst;
            }
        }
        prikazy.push_back(std::move(p));
        // Kept parallel to prikazy, so a refusal that gives an order's position can name its grid
        // row.
        nomeraStrok.push_back(nomerStroki);
    }
    // A grid of blank rows saves nothing.
    if (prikazy.empty())
        throw Otkaz("Не заполнено ни одной строки. Ничего не сохранено.");
    return prikazy;
}

}  // namespace app
