/*
 * Gathers what choosing an employee puts into the order editor: main-record department, position
 * and salary, then history-record contract data through dannyeIstorii, which zhurnal.cpp also
 * calls with a record of its own choice.
 */
#include "app/orders/sotrudnik.h"

#include "app/model/reestr.h"
#include "platform/os/errors.h"
#include "platform/os/numbers.h"

namespace app {

namespace {

// An empty stored date gives nothing; one that does not parse is raised again with the table and
// field names put before the parser's message.
std::optional<os::Date> dataIzIstorii(const Tablica& trud, int32_t n, const char* imjaPolja)
{
    const std::string tekst = znachenie(trud, n, imjaPolja);
    if (tekst.empty())
        return std::nullopt;
    try {
        return os::parseShortDate(tekst);
    } catch (const os::ConversionError& oshibka) {
        throw os::ConversionError(nazvanieTablicy("История сотрудника", &Sostojanie::tablTrud)
                                  + ", поле " + imjaPolja + ": " + oshibka.what());
    }
}

}  // namespace

void dannyeIstorii(const Tablica& trud, int32_t n, DannyeSotrudnika& d)
{
    // Each field tests n > 0, so record 0 is never read; the tick is set only for VID_RAB exactly
    // "0".
    d.osnovnoeMesto = n > 0 && znachenie(trud, n, "VID_RAB") == "0";
    d.nomDog = n > 0 ? znachenie(trud, n, "NOM_DOG") : std::string();
    d.nomSogl = n > 0 ? znachenie(trud, n, "NOM_PRIL") : std::string();
    d.dataDog = n > 0 ? dataIzIstorii(trud, n, "D_DOG") : std::nullopt;
    d.dataSogl = n > 0 ? dataIzIstorii(trud, n, "D_PRIL") : std::nullopt;
}

DannyeSotrudnika dannyeSotrudnika(const Sostojanie& s, int32_t r)
{
    DannyeSotrudnika d;
    d.otdel = znachenie(s.tablOsnova, r, "OTDEL");
    d.dolzh = znachenie(s.tablOsnova, r, "DOLZH");
    d.oklad = znachenie(s.tablOsnova, r, "OKLAD");
    // The history record is the one poslednjajaPoKodu gives for the main record's KOD.
    dannyeIstorii(s.tablTrud,
                  poslednjajaPoKodu(s.tablTrud, "KOD", znachenie(s.tablOsnova, r, "KOD")), d);
    return d;
}

int punktPoNomeru(const std::vector<std::string>& klyuchi, const std::string& nomer)
{
    if (nomer.empty())
        return -1;
    const std::optional<int32_t> chislo = os::tryParseInteger(nomer);
    for (size_t i = 0; i < klyuchi.size(); ++i) {
        const std::optional<int32_t> kljuch = os::tryParseInteger(klyuchi[i]);
        // Example: "07" against keys {"5", "7"} gives 1, both parsing to 7; when either side is
        // not an integer the texts are compared as they are.
        if (chislo && kljuch ? *chislo == *kljuch : nomer == klyuchi[i])
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace app
