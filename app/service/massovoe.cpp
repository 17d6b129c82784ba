/*
 * Changes one display column's field for a list of employees at once and, for the history table or
 * a staff field of the main table, appends a dated history record per change. spisokKolonki and
 * punktKoda give a column's choice list and map a stored code to its item, tekushchieZnachenija
 * reads the values the listed employees have now, and proverkaStolbca refuses columns that cannot
 * be changed. massovoeIzmenenie runs that check, works on copies, writes the files and only then
 * replaces the shared tables in Sostojanie. perechitkaPosleIzmenenija reloads, by the registry,
 * the listed tables other than the changed one and the history table.
 */
#include "app/service/massovoe.h"

#include "app/model/indeks_kodov.h"
#include "app/model/reestr.h"
#include "app/model/spiski_kodov.h"
#include "platform/os/errors.h"
#include "platform/os/numbers.h"

#include <algorithm>
#include <unordered_map>

namespace app {

namespace {

// Maps the column's table number "1" to "5" to a member of Sostojanie; any other text gives
// nullptr, which callers treat as a column with no table.
Tablica Sostojanie::*celevajaTablica(const std::string& nomerBazy)
{
    if (nomerBazy == "1")
        return &Sostojanie::tablOsnova;
    if (nomerBazy == "2")
        return &Sostojanie::tablPassport;
    if (nomerBazy == "3")
        return &Sostojanie::tablSemja;
    if (nomerBazy == "4")
        return &Sostojanie::tablTrud;
    if (nomerBazy == "5")
        return &Sostojanie::tablDopoln;
    return nullptr;
}

// A change to one of these fields of the main table also adds a history record.
bool kadrovoePole(const std::string& pole)
{
    return pole == "DOLZH" || pole == "OTDEL" || pole == "OKLAD";
}

// The error message says nothing was changed; this holds because every call comes before any file
// is written.
int32_t kodIzTeksta(const std::string& kod)
{
    try {
        return os::parseInteger(kod);
    } catch (const os::ConversionError& oshibka) {
        throw os::ConversionError("Код сотрудника в списке: " + std::string(oshibka.what())
                                  + "; изменения не внесены");
    }
}

// The history records added to one copy of the history table: per employee the last record and
// the largest N_IZM so far, taken from the table once and kept up as records are appended.
class Istorija {
public:
    Istorija(Tablica& trud, const std::vector<StrokaObrabotki>& stroki) : trud_(trud)
    {
        // Room for a record per row at once, so that the appends never move the area.
        trud_.izmenenie([&stroki](tables::TBaza& baza, std::string& dannye) {
            dannye.reserve(dannye.size()
                           + stroki.size() * static_cast<size_t>(std::max(baza.dlinaZapisi, 0)));
        });
        // The index is built on the copy the records will be added to; an employee listed twice is
        // looked up only once.
        const IndeksKodov indeks(trud, "KOD");
        for (const StrokaObrabotki& st : stroki) {
            const int32_t kod = kodIzTeksta(st.kod);
            if (sostojanie_.contains(kod))
                continue;
            Sotrudnik z;
            // An employee with records 3 and 7 whose N_IZM are 2 and 5 gets poslednjaja 7 and
            // naibolshij 5; one with no record keeps 0 and 0.
            for (int32_t N : indeks.zapisi(st.kod)) {
                z.poslednjaja = N;
                z.naibolshij = std::max(z.naibolshij, nomerIzmenenija(N));
            }
            sostojanie_.emplace(kod, z);
        }
    }

    void dobavlenie(int32_t kod, const std::string& imjaPolja, const std::string& znachenie,
                    const std::string& data)
    {
        // at throws for a code that was not among the rows given to the constructor.
        Sotrudnik& z = sostojanie_.at(kod);
        const int32_t osnova = z.poslednjaja;
        trud_.izmenenie([osnova](tables::TBaza& baza, std::string& dannye) {
            tables::dobavlenieZapisi(baza, dannye);
            // With no earlier record (osnova 0) the new record is left as dobavlenieZapisi made
            // it.
            if (osnova > 0) {
                // The new record repeats the current one, field by field.
                const size_t dlina = static_cast<size_t>(baza.dlinaZapisi);
                // Records are numbered from 1: with a length of 40 and osnova 3, bytes 80 to 119
                // are copied into the last record.
                std::copy_n(
                    dannye.begin() + static_cast<std::ptrdiff_t>((osnova - 1) * dlina), dlina,
                    dannye.begin() + static_cast<std::ptrdiff_t>((baza.kolZapisej - 1) * dlina));
            }
        });
        // The new record is the last one, so its number is the record count after the append.
        const int32_t N = trud_.kolZapisej();
        z.poslednjaja = N;
        // A second change for the same employee in one run copies this new record and takes the
        // next number: 5, then 6, then 7.
        z.naibolshij += 1;
        trud_.izmeneniePolja(N, "KOD", std::to_string(kod));
        trud_.izmeneniePolja(N, imjaPolja, znachenie);
        trud_.izmeneniePolja(N, "D_IZM", data);
        trud_.izmeneniePolja(N, "N_IZM", std::to_string(z.naibolshij));
        // ID_DOK is cleared only where the table has that field, so the copy does not carry over
        // the earlier record's document.
        if (pole(trud_, "ID_DOK") > 0)
            trud_.izmeneniePolja(N, "ID_DOK", "");
    }

private:
    struct Sotrudnik {
        int32_t poslednjaja = 0;
        int32_t naibolshij = 0;
    };

    int32_t nomerIzmenenija(int32_t N) const
    {
        // An empty N_IZM counts as 0 and a negative one is raised to 0; any other text that is not
        // a number stops the whole change.
        const std::string tekst = znachenie(trud_, N, "N_IZM");
        if (tekst.empty())
            return 0;
        const std::optional<int32_t> nomer = os::tryParseInteger(tekst);
        if (!nomer)
            throw os::ConversionError("Таблица " + trud_.fajl() + ", запись " + std::to_string(N)
                                      + ", поле N_IZM: \"" + tekst
                                      + "\" не является целым числом; изменения не внесены");
        return std::max(*nomer, 0);
    }

    Tablica& trud_;
    std::unordered_map<int32_t, Sotrudnik> sostojanie_;
};

void trebujetsjaZagruzhennaja(const Tablica& t)
{
    if (!t.zagruzhena())
        throw os::FileOpenError("Таблица "
                                + (t.fajl().empty() ? std::string("не загружена") : t.fajl())
                                + " не прочитана при запуске; изменения не внесены");
}

}  // namespace

// punkty are the texts shown and kody the codes stored, item by item; positions and departments
// come from their reference tables with NOM as the code, any field not listed gives nullopt.
std::optional<SpisokKolonki> spisokKolonki(const Sostojanie& s, const std::string& pole)
{
    auto spravochnik = [](const Tablica& t, const char* imja) {
        SpisokKolonki spisok;
        for (int32_t N = 1; N <= t.kolZapisej(); ++N) {
            spisok.punkty.push_back(znachenie(t, N, imja));
            spisok.kody.push_back(znachenie(t, N, "NOM"));
        }
        return spisok;
    };
    if (pole == "DOLZH")
        return spravochnik(s.tablDolzh, "DOLZH");
    if (pole == "OTDEL")
        return spravochnik(s.tablOtdel, "OTDEL");
    if (pole == "POL")
        return SpisokKolonki{{"Мужской", "Женский"}, {"m", "f"}};
    if (pole == "OBRAZ") {
        SpisokKolonki spisok;
        for (const char* kod : {"0", "1", "2", "3", "4"}) {
            spisok.punkty.push_back(tekstObrazovanija(kod));
            spisok.kody.push_back(kod);
        }
        return spisok;
    }
    if (pole == "VID_RAB")
        return SpisokKolonki{{tekstVidaRaboty("0"), tekstVidaRaboty("1")}, {"0", "1"}};
    if (pole == "S_TIP_N")
        return SpisokKolonki{{}, {}, false};
    return std::nullopt;
}

// A code matches an item by equal text or, when both parse, as an equal integer; an empty code
// matches nothing.
int punktKoda(const SpisokKolonki& spisok, const std::string& kod)
{
    if (kod.empty())
        return -1;
    const std::optional<int32_t> chislo = os::tryParseInteger(kod);
    for (size_t i = 0; i < spisok.kody.size(); ++i) {
        if (spisok.kody[i] == kod)
            return static_cast<int>(i);
        if (chislo && os::tryParseInteger(spisok.kody[i]) == chislo)
            return static_cast<int>(i);
    }
    return -1;
}

std::vector<std::string> tekushchieZnachenija(const Sostojanie& s,
                                              const Stolbec_otobrazhenija& stolbec,
                                              const std::vector<std::string>& kody)
{
    // One value per code in the same order; it stays empty where the column has no table or the
    // employee has no record.
    std::vector<std::string> znachenija(kody.size());
    Tablica Sostojanie::*t = celevajaTablica(stolbec.nomerBazy);
    if (t == nullptr)
        return znachenija;
    const Tablica& tablica = s.*t;
    const IndeksKodov indeks(tablica, "KOD");
    for (size_t i = 0; i < kody.size(); ++i) {
        // The history table's last record of an employee holds the current state; every other
        // table uses the first record.
        const int32_t N =
            t == &Sostojanie::tablTrud ? indeks.poslednjaja(kody[i]) : indeks.pervaja(kody[i]);
        if (N > 0)
            znachenija[i] = znachenie(tablica, N, stolbec.poleBazy);
    }
    return znachenija;
}

// KOD is never changed this way, nor N_IZM and D_IZM of the history table; both the target table
// and the history table must be loaded, since the history copy is written on every run.
void proverkaStolbca(const Sostojanie& s, const Stolbec_otobrazhenija& stolbec)
{
    Tablica Sostojanie::*t = celevajaTablica(stolbec.nomerBazy);
    if (t == nullptr)
        throw os::RangeError("Колонку \"" + stolbec.stolbGrid
                             + "\" нельзя изменить списком: у неё нет таблицы для записи");
    const std::string& imja = stolbec.poleBazy;
    if (imja == "KOD" || (t == &Sostojanie::tablTrud && (imja == "N_IZM" || imja == "D_IZM")))
        throw os::RangeError("Колонку \"" + stolbec.stolbGrid + "\" (поле " + imja
                             + ") нельзя изменить списком");
    trebujetsjaZagruzhennaja(s.*t);
    trebujetsjaZagruzhennaja(s.tablTrud);
    if (pole(s.*t, imja) < 1)
        throw os::RangeError("В таблице " + (s.*t).fajl() + " нет поля " + imja + " колонки \""
                             + stolbec.stolbGrid + "\"; изменения не внесены");
}

std::vector<std::string> massovoeIzmenenie(Sostojanie& s, const Stolbec_otobrazhenija& stolbec,
                                           const std::vector<StrokaObrabotki>& stroki,
                                           const os::Date& dataIzmenenija)
{
    // The check comes first, so a refused column changes nothing.
    proverkaStolbca(s, stolbec);
    Tablica Sostojanie::*t = celevajaTablica(stolbec.nomerBazy);
    const bool istorija = t == &Sostojanie::tablTrud;
    const std::string& imja = stolbec.poleBazy;

    // Everything is worked out on copies; the shared tables change only at the end.
    Tablica trud = s.tablTrud;
    // When the history table is the target, the trud copy alone is changed and written, and cel
    // stays empty.
    Tablica cel = istorija ? Tablica() : s.*t;
    const bool sIstoriej = istorija || (t == &Sostojanie::tablOsnova && kadrovoePole(imja));
    std::optional<Istorija> novye;
    // Built before any record is added; a bad code in the list throws here, while everything is
    // still unchanged.
    if (sIstoriej)
        novye.emplace(trud, stroki);
    const std::string data = os::formatShortDate(dataIzmenenija);

    std::vector<std::string> propushcheny;
    if (istorija) {
        // In history mode every row adds a record, even for an employee with no earlier one.
        for (const StrokaObrabotki& st : stroki)
            novye->dobavlenie(kodIzTeksta(st.kod), imja, st.znachenie, data);
    } else {
        const IndeksKodov indeks(cel, "KOD");
        for (const StrokaObrabotki& st : stroki) {
            const int32_t kod = kodIzTeksta(st.kod);
            const int32_t N = indeks.pervaja(st.kod);
            // A code with no record in the target table gets no change and no history record; it
            // is returned to the caller.
            if (N == 0) {
                propushcheny.push_back(st.kod);
                continue;
            }
            cel.izmeneniePolja(N, imja, st.znachenie);
            if (novye)
                novye->dobavlenie(kod, imja, st.znachenie, data);
        }
    }

    // Both files or neither: a table that cannot be written leaves every file as it was, and
    // the tables in memory too, since nothing below runs.
    if (istorija)
        zapisTablic({&trud});
    else
        zapisTablic({&trud, &cel});

    // The files now hold the change: the shared tables follow them. The two tables just written
    // are the copies, byte for byte what their files now hold.
    s.tablTrud = std::move(trud);
    // When the history table is the target, it was already replaced by trud.
    if (!istorija)
        s.*t = std::move(cel);
    return propushcheny;
}

// The changed table and the history table are left out of the reload, since they were just
// replaced by the copies written to their files; tablDopoln is not in the list.
void perechitkaPosleIzmenenija(Sostojanie& s, const Stolbec_otobrazhenija& stolbec)
{
    Tablica Sostojanie::*t = celevajaTablica(stolbec.nomerBazy);
    std::vector<Tablica Sostojanie::*> perechityvajutsja;
    for (Tablica Sostojanie::*p :
         {&Sostojanie::tablOsnova, &Sostojanie::tablOtdel, &Sostojanie::tablDolzh,
          &Sostojanie::tablSemja, &Sostojanie::tablTrud, &Sostojanie::tablPassport})
        if (p != t && p != &Sostojanie::tablTrud)
            perechityvajutsja.push_back(p);
    perezagruzkaPoReestru(s, perechityvajutsja);
}

}  // namespace app
