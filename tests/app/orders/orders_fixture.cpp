/*
 * Builds the orders' test installation and reads tables back for checking. The constructor writes
 * employees, departments, positions, history records and the kit's order types into the
 * installation's tables; the type rows come from a tab-separated kit file, split into lines and
 * then into columns. zapisi turns any table file back into one field-name map per record.
 * Sostojanie_s_prikazami runs the program's data loading on an installation and then loads the
 * order tables, so tests can call the save and read back what it wrote.
 */
#include "tests/app/orders/orders_fixture.h"

#include "app/main/startup.h"
#include "platform/os/files.h"

#include <sstream>
#include <stdexcept>

namespace prikazy_test {

namespace {

// Reads the kit's data/<imja>.tsv whole and splits it at '\n'. A last line without a newline is
// still returned, and an empty file gives an empty vector.
std::vector<std::string> stroki(const std::string& imja)
{
    std::istringstream tekst(
        os::readWholeFile(std::string(KORVEL_KIT_SOURCE) + "/data/" + imja + ".tsv"));
    std::vector<std::string> rezultat;
    for (std::string stroka; std::getline(tekst, stroka);)
        rezultat.push_back(stroka);
    return rezultat;
}

// getline yields an empty part between two adjacent separators but none after a trailing one, so
// "a\t\tb\t" gives {"a", "", "b"}.
std::vector<std::string> razbienie(const std::string& stroka, char razdelitel)
{
    std::vector<std::string> chasti;
    std::istringstream tekst(stroka);
    for (std::string chast; std::getline(tekst, chast, razdelitel);)
        chasti.push_back(chast);
    return chasti;
}

}  // namespace

std::vector<Zapis> tipyKomplekta()
{
    std::vector<Zapis> tipy;
    const std::vector<std::string> s = stroki("TipDok");
    // Starts at 1 to skip the header line. A line with fewer than three columns throws
    // std::out_of_range from at(), and columns past the third are ignored.
    for (size_t i = 1; i < s.size(); ++i) {
        const std::vector<std::string> v = razbienie(s[i], '\t');
        tipy.push_back({{"TIP_DOK", v.at(0)}, {"NAZ_DOK", v.at(1)}, {"TIP_UCH", v.at(2)}});
    }
    return tipy;
}

UstanovkaPrikazov::UstanovkaPrikazov()
{
    dannye("Osnova.dbf", {{{"KOD", "1"},
                           {"FIO", "Иванов Иван Иванович"},
                           {"OTDEL", "2"},
                           {"DOLZH", "3"},
                           {"OKLAD", "30000"},
                           {"UVOLEN", "0"}},
                          {{"KOD", "2"}, {"FIO", "Петров Петр Петрович"}, {"UVOLEN", "0"}},
                          {{"KOD", "3"},
                           {"FIO", "Сидорова Анна Павловна"},
                           {"OTDEL", "1"},
                           {"DOLZH", "1"},
                           {"OKLAD", "50000"},
                           {"UVOLEN", "0"}}});
    dannye("otdel.dbf",
           {{{"NOM", "1"}, {"OTDEL", "Администрация"}}, {{"NOM", "2"}, {"OTDEL", "Бухгалтерия"}}});
    dannye("dolzh.dbf", {{{"NOM", "1"}, {"DOLZH", "Директор"}},
                         {{"NOM", "2"}, {"DOLZH", "Главный бухгалтер"}},
                         {{"NOM", "3"}, {"DOLZH", "Бухгалтер"}}});
    std::vector<Zapis> trud;
    // Employee 1 gets N_IZM 1..4 with salary 20000 + n * 2500, so n = 4 gives 30000, the same as
    // the Osnova record. Only n > 1 gets an attachment date and NOM_PRIL n - 1, so the last record
    // carries NOM_PRIL "3".
    for (int n = 1; n <= 4; ++n)
        trud.push_back({{"KOD", "1"},
                        {"N_IZM", std::to_string(n)},
                        {"D_POST", "01.02.2010"},
                        {"OTDEL", "2"},
                        {"DOLZH", "3"},
                        {"OKLAD", std::to_string(20000 + n * 2500)},
                        {"D_DOG", "01.02.2010"},
                        {"NOM_DOG", "7/2010"},
                        {"VID_RAB", "0"},
                        {"D_PRIL", n > 1 ? "0" + std::to_string(n) + ".03.2015" : ""},
                        {"NOM_PRIL", n > 1 ? std::to_string(n - 1) : ""}});
    // Employee 3 gets one record; employee 2 gets none. The table therefore holds five records,
    // the count the save tests start from.
    trud.push_back({{"KOD", "3"},
                    {"N_IZM", "1"},
                    {"D_POST", "05.05.2005"},
                    {"OTDEL", "1"},
                    {"DOLZH", "1"},
                    {"OKLAD", "50000"},
                    {"VID_RAB", "1"},
                    {"NOM_DOG", "1/2005"},
                    {"D_DOG", "05.05.2005"}});
    dannye("trud.dbf", trud);
    dannye("TipDok.dbf", tipyKomplekta());
}

void UstanovkaPrikazov::dannyeSPoljami(const std::string& imjaFajla, const std::string& polja,
                                       const std::vector<Zapis>& zapisi)
{
    // Unlike dannye, the field list comes from the caller, so a test can write a table that lacks
    // a field the program expects.
    writeTableByName(bazy(imjaFajla), polja, zapisi);
}

std::vector<Zapis> zapisi(const std::string& put)
{
    const Tablica t = app::prochitannajaTablica(put);
    std::vector<Zapis> rezultat;
    const int polej = tables::kolichestvoPolej(t.baza());
    for (int32_t n = 1; n <= t.baza().kolZapisej; ++n) {
        Zapis z;
        for (int k = 1; k <= polej; ++k) {
            // Field names are 1-based here, matching znacheniePolja's field index k.
            std::string imja = t.baza().imjaPolja[static_cast<size_t>(k)];
            // The two-character string holds a real NUL, which a plain "\0 " literal would lose.
            // The name is cut at its first NUL or space, so "KOD" padded with NULs becomes "KOD";
            // a name with neither is kept whole.
            imja.erase(imja.find_first_of(std::string("\0 ", 2)) == std::string::npos
                           ? imja.size()
                           : imja.find_first_of(std::string("\0 ", 2)));
            z[imja] = tables::znacheniePolja(t.baza(), t.dannye(), n, k);
        }
        rezultat.push_back(std::move(z));
    }
    return rezultat;
}

Sostojanie_s_prikazami::Sostojanie_s_prikazami(const fixture::Ustanovka& u)
{
    // The data folder is taken from the installation, and the configuration path is set to its
    // Osnova.dbf.
    s.papkaProgrammy = u.papka();
    s.konfig.konfigPut = u.bazy("Osnova.dbf");
    // Throws rather than returning a half-started state, because the tests would otherwise fail
    // later with a less clear message.
    if (!app::zagruzkaBazDannyh(s))
        throw std::runtime_error("no data tables");
    // Start-up does not read the order tables, so this is the call that fills t. t refers to s,
    // which is declared first and so is built before it.
    app::perezagruzkaZhurnala(s, t);
}

}  // namespace prikazy_test
