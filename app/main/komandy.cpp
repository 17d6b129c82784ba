#include "app/main/komandy.h"

#include "app/model/otkat.h"
#include "app/model/reestr.h"
#include "platform/os/files.h"

#include <algorithm>

namespace app {

namespace {

// Appends a blank record holding the code in KOD (a table without KOD gets none).
void novajaZapis(Tablica& t, int32_t kod)
{
    const int k = pole(t, "KOD");
    if (k < 1)
        return;
    t.dobavlenieZapisi();
    t.izmeneniePolja(t.kolZapisej(), k, std::to_string(kod));
}

// Removes the records, from the last to the first, so that the numbers still to be removed stay
// valid.
void udalenieZapisej(Tablica& t, const std::vector<int32_t>& zapisi)
{
    for (auto n = zapisi.rbegin(); n != zapisi.rend(); ++n)
        t.udalenieZapisi(*n);
}

}  // namespace

int32_t dobavlenieSotrudnika(Sostojanie& s)
{
    const int32_t kod = kodNovogoSotrudnika(s);
    for (Tablica* t : {&s.tablOsnova, &s.tablPassport, &s.tablTrud, &s.tablDopoln})
        novajaZapis(*t, kod);
    return kod;
}

void perezagruzkaTablic(Sostojanie& s)
{
    using S = Sostojanie;
    perezagruzkaPoReestru(s, {&S::tablOsnova, &S::tablOtdel, &S::tablDolzh, &S::tablSemja,
                              &S::tablTrud, &S::tablPassport, &S::tablObraz});
}

void udalenieSotrudnika(Sostojanie& s)
{
    // Every record is found before any is removed, so that a lookup that fails changes nothing.
    const std::string kod = std::to_string(*s.tekKod);
    const std::vector<int32_t> trud = zapisiPoKodu(s.tablTrud, "KOD", kod);
    const std::vector<int32_t> semja = zapisiPoKodu(s.tablSemja, "KOD", kod);
    const std::vector<int32_t> obraz = zapisiPoKodu(s.tablObraz, "KOD", kod);
    // All or nothing: a removal that fails part way puts every table back.
    Otkat otkat({&s.tablTrud, &s.tablSemja, &s.tablObraz, &s.tablOsnova, &s.tablPassport});
    udalenieZapisej(s.tablTrud, trud);
    udalenieZapisej(s.tablSemja, semja);
    udalenieZapisej(s.tablObraz, obraz);
    s.tablOsnova.udalenieZapisi(s.tekZapOsnova);
    if (s.tekZapPassport != 0)
        s.tablPassport.udalenieZapisi(s.tekZapPassport);
    otkat.prinjat();
    sbrosTekushchego(s);
}

std::vector<std::string> tablicyPapki(const std::string& papka)
{
    std::vector<std::string> fajly;
    for (const std::string& imja : os::listFolder(papka)) {
        if (imja.size() <= 4)
            continue;
        std::string rasshirenie = imja.substr(imja.size() - 4);
        std::transform(rasshirenie.begin(), rasshirenie.end(), rasshirenie.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (rasshirenie == ".dbf")
            fajly.push_back(imja);
    }
    std::sort(fajly.begin(), fajly.end());
    return fajly;
}

std::string imjaArhiva(const os::Date& data)
{
    std::string mesjac = std::to_string(data.month);
    if (mesjac.size() < 2)
        mesjac = "0" + mesjac;
    return "arhiv_" + std::to_string(data.year) + "_" + mesjac + "_" + std::to_string(data.day);
}

std::vector<std::string> argumentyArhiva(const std::string& papka, const os::Date& data,
                                         const std::vector<std::string>& fajly)
{
    // A relative folder whose name begins with "-" is written "./-…", so that zip never takes a
    // name for one of its options.
    const std::string put = !papka.empty() && papka.front() == '-' ? "./" + papka : papka;
    std::vector<std::string> argumenty = {"-1", "-j", put + imjaArhiva(data)};
    for (const std::string& fajl : fajly)
        argumenty.push_back(put + fajl);
    return argumenty;
}

}  // namespace app
