/*
 * Holds the reference panel's rules apart from any window. The mode alone decides whether the book
 * is editable, which of the two tables is shown and which headers go over it. Adding a record
 * numbers it from the last record's NOM. Typing into an empty book first adds record 1. A picker's
 * choice copies a position's NOM into the employee's main record, and both lookups are checked
 * before anything is written.
 */
#include "app/service/spravochnik.h"

#include "platform/os/errors.h"
#include "platform/os/numbers.h"

#include <stdexcept>

namespace app {

bool knigaRedaktiruetsja(RezhimSpravochnika r)
{
    switch (r) {
    case RezhimSpravochnika::Otdely:
    case RezhimSpravochnika::Dolzhnosti:
        return true;
    case RezhimSpravochnika::Net:
    case RezhimSpravochnika::DolzhnostKarty:
    case RezhimSpravochnika::DolzhnostFiltra:
        return false;
    }
    // Reached only for a value outside the listed enumerators, which counts as not editable.
    return false;
}

Tablica& tablicaSpravochnika(Sostojanie& s, RezhimSpravochnika r)
{
    switch (r) {
    case RezhimSpravochnika::Otdely:
        return s.tablOtdel;
    case RezhimSpravochnika::Dolzhnosti:
    case RezhimSpravochnika::DolzhnostKarty:
    case RezhimSpravochnika::DolzhnostFiltra:
        return s.tablDolzh;
    case RezhimSpravochnika::Net:
        break;
    }
    // Net leaves the switch through its break, and so does any value outside the enumerators.
    throw std::logic_error("the reference panel is not open");
}

std::vector<std::pair<std::string, std::string>> zagolovkiSpravochnika(RezhimSpravochnika r)
{
    switch (r) {
    case RezhimSpravochnika::Otdely:
        return {{"NOM", "№ п/п"}, {"OTDEL", "Наименование отдела"}};
    case RezhimSpravochnika::Dolzhnosti:
    case RezhimSpravochnika::DolzhnostKarty:
        return {{"NOM", "№ п/п"},
                {"DOLZH", "Наименование должности"},
                {"DOLZH_KOGO", "Должность род.падеж (кого?)"},
                {"DOLZH_KOMU", "Должность дат.падеж (кому?)"}};
    case RezhimSpravochnika::DolzhnostFiltra:
    case RezhimSpravochnika::Net:
        return {};
    }
    // A value outside the enumerators gets no headers, as Net does.
    return {};
}

int32_t nomerNovojZapisi(const Tablica& kniga)
{
    if (kniga.kolZapisej() < 1)
        return 1;
    // Only the last record's NOM counts, not the largest: a last NOM of "7" gives 8 even if an
    // earlier record holds 20.
    const std::string nom = znachenie(kniga, kniga.kolZapisej(), "NOM");
    const std::optional<int32_t> chislo = os::tryParseInteger(nom);
    if (!chislo)
        throw os::ConversionError("Таблица " + kniga.fajl() + ", запись "
                                  + std::to_string(kniga.kolZapisej()) + ", поле NOM: \"" + nom
                                  + "\" не является целым числом; новая запись не добавлена");
    return *chislo + 1;
}

int32_t dobavlenieVSpravochnik(Tablica& kniga)
{
    // The number is worked out before the append, so a failure here leaves the table as it was.
    const int32_t nomer = nomerNovojZapisi(kniga);
    // A table without NOM refuses before anything is appended.
    if (pole(kniga, "NOM") < 1)
        throw os::RangeError(kniga.fajl() + ": поля NOM нет в таблице; новая запись не добавлена");
    kniga.dobavlenieZapisi();
    // After the append, the record count is the index of the new record.
    kniga.izmeneniePolja(kniga.kolZapisej(), "NOM", std::to_string(nomer));
    return kniga.kolZapisej();
}

bool pravkaSpravochnika(Tablica& kniga, int32_t N, int32_t k, const std::string& tekst)
{
    bool dobavlena = false;
    // Only row 1 triggers the automatic add; typing into row 2 of an empty book stores nothing.
    if (kniga.kolZapisej() == 0 && N == 1) {
        dobavlenieVSpravochnik(kniga);
        dobavlena = true;
    }
    // After the automatic add the book holds one record, so N = 1 passes and the text lands in
    // record 1.
    if (N >= 1 && N <= kniga.kolZapisej())
        kniga.izmeneniePolja(N, k, tekst);
    return dobavlena;
}

int32_t vybrannajaZapis(const Tablica& kniga, int stroka)
{
    // Example: with 3 records, row 3 gives 3, while row 4 and row 0 give 0.
    return stroka >= 1 && stroka <= kniga.kolZapisej() ? stroka : 0;
}

void zapisDolzhnostiSotrudnika(Sostojanie& s, int32_t kod, int32_t zapisDolzh)
{
    // Both lookups come before the write, so either error leaves the main table unchanged.
    if (vybrannajaZapis(s.tablDolzh, zapisDolzh) == 0)
        throw os::RangeError("Должности в строке " + std::to_string(zapisDolzh)
                             + " нет в справочнике " + s.tablDolzh.fajl());
    const int32_t zapis = nomerstrokipokodu(s.tablOsnova, kod);
    if (zapis == 0)
        throw os::RangeError("Сотрудника с кодом " + std::to_string(kod) + " нет в таблице "
                             + s.tablOsnova.fajl() + "; должность не записана");
    // The main record keeps the position's NOM, not its name text.
    s.tablOsnova.izmeneniePolja(zapis, "DOLZH", znachenie(s.tablDolzh, zapisDolzh, "NOM"));
}

}  // namespace app
