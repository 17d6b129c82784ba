/*
 * Fills a test installation's tables, damages one of its files, and takes a picture of every entry
 * under the program folder, so a test can damage, picture, run, picture again and compare. Field
 * damages either go through the tables library (read, change or remove a field, save back) or edit
 * the raw dBASE bytes. In those bytes field k's 32-byte descriptor starts at 32 × k, and bytes
 * 8–11 hold the header and record lengths. Entry damages put a folder, a link or a named pipe
 * under a file's name.
 */
#include "tests/reliability/damaged_installation.h"

#include "platform/os/files.h"
#include "tables/dbf.h"
#include "tables/select.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace povrezhdenija {

namespace fs = std::filesystem;

// Both employees, codes 1 and 2, get the same family, history, passport, education, military and
// additional record.
void zapolnenie(Ustanovka& u)
{
    u.dannye("Osnova.dbf", {{{"KOD", "1"},
                             {"FIO", "Петров Пётр Петрович"},
                             {"OTDEL", "1"},
                             {"DOLZH", "1"},
                             {"OKLAD", "30000"},
                             {"UVOLEN", "0"}},
                            {{"KOD", "2"},
                             {"FIO", "Сидорова Анна Ивановна"},
                             {"OTDEL", "1"},
                             {"DOLZH", "1"},
                             {"OKLAD", "40000"},
                             {"UVOLEN", "0"}}});
    u.dannye("otdel.dbf",
             {{{"NOM", "1"}, {"OTDEL", "Бухгалтерия"}}, {{"NOM", "2"}, {"OTDEL", "Склад"}}});
    u.dannye("dolzh.dbf",
             {{{"NOM", "1"}, {"DOLZH", "Кладовщик"}}, {{"NOM", "2"}, {"DOLZH", "Директор"}}});
    std::vector<fixture::Zapis> semja, trud, passport, obraz, voen, dopoln;
    for (const char* kod : {"1", "2"}) {
        semja.push_back(
            {{"KOD", kod}, {"S_TIP", "s"}, {"S_FIO", "Супруг"}, {"S_ROZHD", "01.02.1980"}});
        trud.push_back({{"KOD", kod},
                        {"N_IZM", "1"},
                        {"D_IZM", "01.02.2010"},
                        {"D_POST", "01.02.2010"},
                        {"OTDEL", "1"},
                        {"DOLZH", "1"},
                        {"OKLAD", "30000"},
                        {"VID_RAB", "0"}});
        passport.push_back(
            {{"KOD", kod}, {"PASSPORT", "4500 12345"}, {"DATA_ROZHD", "03.04.1979"}});
        obraz.push_back({{"KOD", kod}, {"UCHEB", "Институт"}, {"GOD_OKON", "2001"}, {"DOK", "1"}});
        voen.push_back({{"KOD", kod}, {"ZVANIE", "рядовой"}});
        dopoln.push_back({{"KOD", kod}, {"DOPOLN1", "48"}});
    }
    u.dannye("semja.dbf", semja);
    u.dannye("trud.dbf", trud);
    u.dannye("passport.dbf", passport);
    u.dannye("obraz.dbf", obraz);
    u.dannye("Voen.dbf", voen);
    u.dannye("dopoln.dbf", dopoln);
    const char* const tipy[] = {"Приказ о приеме на работу",
                                "Приказ об увольнении",
                                "Приказ о переводе",
                                "Приказ об изменении оклада",
                                "Приказ о предоставлении отпуска",
                                "Приказ о направлении в командировку"};
    std::vector<fixture::Zapis> tipDok;
    // size() is read before each push, so the codes follow tipy from 1, and the journal's TIP_DOK
    // 5 below is the fifth type, the vacation order.
    for (const char* tip : tipy)
        tipDok.push_back(
            {{"TIP_DOK", std::to_string(tipDok.size() + 1)}, {"NAZ_DOK", tip}, {"TIP_UCH", "k"}});
    u.dannye("TipDok.dbf", tipDok);
    // Two vacation orders in the journal, and two records in each detail table.
    u.dannye("ZhurDok.dbf", {{{"ID_DOK", "1"},
                              {"TIP_DOK", "5"},
                              {"NOM_DOK", "1"},
                              {"DATA_DOK", "01.03.2020"},
                              {"KOD", "1"},
                              {"D_NACH", "02.03.2020"}},
                             {{"ID_DOK", "2"},
                              {"TIP_DOK", "5"},
                              {"NOM_DOK", "2"},
                              {"DATA_DOK", "01.04.2020"},
                              {"KOD", "2"},
                              {"D_NACH", "02.04.2020"}}});
    u.dannye("Otpusk.dbf", {{{"ID_DOK", "1"}, {"KOD", "1"}, {"VID_OTP", "1"}, {"OTP_OSN", "14"}},
                            {{"ID_DOK", "2"}, {"KOD", "2"}, {"VID_OTP", "1"}, {"OTP_OSN", "28"}}});
    u.dannye("Priem.dbf", {{{"ID_DOK", "101"}, {"KOD", "1"}, {"OKLAD", "30000"}},
                           {{"ID_DOK", "102"}, {"KOD", "2"}, {"OKLAD", "40000"}}});
    u.dannye("Uvol.dbf", {{{"ID_DOK", "201"}, {"KOD", "1"}, {"KOM_UDR", "0"}},
                          {{"ID_DOK", "202"}, {"KOD", "2"}, {"KOM_UDR", "0"}}});
    u.dannye("Komand.dbf", {{{"ID_DOK", "301"}, {"KOD", "1"}, {"KUDA", "Тула"}},
                            {{"ID_DOK", "302"}, {"KOD", "2"}, {"KUDA", "Псков"}}});
    // POKAZ 0 on the third column is what leaves the salary hidden.
    u.stolb({{{"NOM", "1"},
              {"STOLB_GRID", "Ф.И.О."},
              {"SHIRINA", "30"},
              {"POLE_BAZY", "FIO"},
              {"NOMER_BAZY", "1"},
              {"POKAZ", "1"}},
             {{"NOM", "2"},
              {"STOLB_GRID", "Дата приема"},
              {"SHIRINA", "10"},
              {"POLE_BAZY", "D_POST"},
              {"NOMER_BAZY", "4"},
              {"POKAZ", "1"}},
             {{"NOM", "3"},
              {"STOLB_GRID", "Оклад"},
              {"SHIRINA", "10"},
              {"POLE_BAZY", "OKLAD"},
              {"NOMER_BAZY", "1"},
              {"POKAZ", "0"}}});
}

// Every text that differs between employees takes the code, as "Сотрудник Номер 3" for code 3, and
// trud.dbf gets 2n records; n below 1 passes each table an empty list.
void mnogoSotrudnikov(Ustanovka& u, int n)
{
    std::vector<fixture::Zapis> osnova, semja, passport, obraz, trud, voen, dopoln;
    for (int kod = 1; kod <= n; ++kod) {
        const std::string k = std::to_string(kod);
        osnova.push_back(
            {{"KOD", k}, {"FIO", "Сотрудник Номер " + k}, {"OKLAD", "15000"}, {"UVOLEN", "0"}});
        semja.push_back({{"KOD", k}, {"S_TIP", "s"}, {"S_FIO", "Супруга " + k}});
        passport.push_back({{"KOD", k}, {"PASSPORT", "4500 " + k}, {"ADRESS", "Москва, дом " + k}});
        obraz.push_back({{"KOD", k}, {"UCHEB", "Институт"}, {"GOD_OKON", "2001"}});
        trud.push_back({{"KOD", k}, {"N_IZM", "1"}, {"D_IZM", "01.02.2003"}});
        trud.push_back({{"KOD", k}, {"N_IZM", "2"}, {"D_IZM", "01.02.2004"}});
        voen.push_back({{"KOD", k}, {"ZVANIE", "рядовой"}});
        dopoln.push_back({{"KOD", k}, {"DOPOLN1", k}});
    }
    u.dannye("Osnova.dbf", osnova);
    u.dannye("semja.dbf", semja);
    u.dannye("passport.dbf", passport);
    u.dannye("obraz.dbf", obraz);
    u.dannye("trud.dbf", trud);
    u.dannye("Voen.dbf", voen);
    u.dannye("dopoln.dbf", dopoln);
}

const std::vector<TablicaUstanovki>& tablicyUstanovki()
{
    // Built once, on first use; the three entries without a Bazy/ path are the settings tables,
    // marked by the last field.
    static const std::vector<TablicaUstanovki> tablicy = {
        {"Bazy/Osnova.dbf", "KOD", "", false},
        {"Bazy/otdel.dbf", "NOM", "", false},
        {"Bazy/dolzh.dbf", "NOM", "", false},
        {"Bazy/semja.dbf", "KOD", "S_ROZHD", false},
        {"Bazy/trud.dbf", "KOD", "D_IZM", false},
        {"Bazy/passport.dbf", "KOD", "DATA_ROZHD", false},
        {"Bazy/obraz.dbf", "KOD", "", false},
        {"Bazy/Voen.dbf", "KOD", "", false},
        {"Bazy/dopoln.dbf", "KOD", "", false},
        {"Bazy/TipDok.dbf", "TIP_DOK", "", false},
        {"Stolb", "POLE_BAZY", "", true},
        {"Konstanty", "PEREMEN", "", true},
        {"Pechat", "FAIL", "", true},
    };
    return tablicy;
}

namespace {

struct Prochitannaja {
    tables::TBaza baza;
    std::string dannye;
};

Prochitannaja prochitat(const std::string& put)
{
    Prochitannaja t;
    tables::chtenieBazy(put, t.baza, t.dannye);
    return t;
}

// Field numbers start at 1; a result below 1 means the table has no such field, and the damage
// stops before writing anything.
int nomer(const Prochitannaja& t, const std::string& put, const std::string& pole)
{
    const int k = tables::nomerPolja(t.baza, pole);
    if (k < 1)
        throw std::runtime_error("damage: no field " + pole + " in " + put);
    return k;
}

}  // namespace

std::string bezTochek(std::string imja)
{
    // The cast keeps bytes above 127 within isalnum's defined range; in the C locale each byte of
    // a Cyrillic name becomes its own '_', and "Osnova.dbf" becomes "Osnova_dbf".
    for (char& c : imja)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return imja;
}

void obrezat(const std::string& put)
{
    const Prochitannaja t = prochitat(put);
    std::string bajty = os::readWholeFile(put);
    // Keeps the header, the first record and half of the second: a 161-byte header with 50-byte
    // records ends the file at 161 + 50 + 25 = 236 bytes.
    bajty.resize(size_t(t.baza.dlinaZagolovka + t.baza.dlinaZapisi + t.baza.dlinaZapisi / 2));
    fixture::zapisatBajty(put, bajty);
}

void opustoshit(const std::string& put)
{
    fixture::zapisatBajty(put, "");
}

void zamenitPapkoj(const std::string& put)
{
    fs::remove(put);
    fs::create_directory(put);
}

void bezPolja(const std::string& put, const std::string& pole)
{
    const Prochitannaja t = prochitat(put);
    Prochitannaja bez;
    // udaleniePolja builds the table without the field into bez, which is saved under the same
    // path with bez's record count.
    tables::udaleniePolja(t.baza, t.dannye, nomer(t, put, pole), bez.dannye, bez.baza);
    tables::sohranenieBazy(put, bez.baza, bez.dannye, bez.baza.kolZapisej);
}

void izmenitPole(const std::string& put, int32_t zapis, const std::string& pole,
                 const std::string& znachenie)
{
    Prochitannaja t = prochitat(put);
    tables::izmeneniePolja(t.baza, zapis, nomer(t, put, pole), znachenie, t.dannye);
    tables::sohranenieBazy(put, t.baza, t.dannye, t.baza.kolZapisej);
}

void tipPolja(const std::string& put, const std::string& pole, char tip)
{
    // The library is used only to find the field's number; the type letter goes straight into the
    // raw bytes at byte 11 of descriptor k, so the second field's letter is byte 32 × 2 + 11 = 75.
    const int k = nomer(prochitat(put), put, pole);
    std::string bajty = os::readWholeFile(put);
    bajty[size_t(32 * k + 11)] = tip;
    fixture::zapisatBajty(put, bajty);
}

void ssylkaNaUstrojstvo(const std::string& put)
{
    const std::string uzel = os::folderOf(put) + "zero";
    // The node is made only when the name is free, so several damages in one folder share it;
    // without root mknod fails and the error carries errno's text.
    if (!fs::exists(uzel) && ::mknod(uzel.c_str(), S_IFCHR | 0666, makedev(1, 5)) != 0)
        throw std::runtime_error("mknod " + uzel + ": " + std::strerror(errno));
    fs::remove_all(put);
    // The target is relative, so the link resolves to the "zero" in the file's own folder.
    fs::create_symlink("zero", put);
}

void ssylkaVNikuda(const std::string& put)
{
    // remove_all clears a file or a folder under the name before the link takes it.
    fs::remove_all(put);
    fs::create_symlink("nichego-net", put);
}

void kanal(const std::string& put)
{
    fs::remove_all(put);
    if (::mkfifo(put.c_str(), 0666) != 0)
        throw std::runtime_error("mkfifo " + put + ": " + std::strerror(errno));
}

std::string ssylkaNaFajl(const Ustanovka& u, const std::string& put)
{
    // The file keeps its name in Drugoe: Bazy/Osnova.dbf moves to Drugoe/Osnova.dbf, and the link
    // points at the path the rename moved it to.
    fs::create_directories(u / "Drugoe");
    const std::string cel = u / ("Drugoe/" + os::fileNameOf(put));
    fs::rename(put, cel);
    fs::create_symlink(cel, put);
    return cel;
}

namespace {

// The file's header and records as bytes, for the damages that rework its fields.
struct Razlozhennaja {
    std::string zagolovok;            // the fixed part, the descriptors and the end byte 0x0D
    std::vector<std::string> zapisi;  // each with its deletion flag
    std::string hvost;                // what follows the records
    tables::TBaza baza;
};

// The header comes from the raw bytes and the records from the library's data, cut by the record
// length; whatever lies past the counted records is kept as the tail.
Razlozhennaja razlozhit(const std::string& put)
{
    Razlozhennaja r;
    const std::string bajty = os::readWholeFile(put);
    std::string dannye;
    tables::chtenieBazy(put, r.baza, dannye);
    r.zagolovok = bajty.substr(0, size_t(r.baza.dlinaZagolovka));
    const size_t dlina = size_t(r.baza.dlinaZapisi);
    for (int32_t n = 0; n < r.baza.kolZapisej; ++n)
        r.zapisi.push_back(dannye.substr(size_t(n) * dlina, dlina));
    r.hvost = dannye.substr(size_t(r.baza.kolZapisej) * dlina);
    return r;
}

void slozhit(const std::string& put, Razlozhennaja& r, size_t dlinaZapisi)
{
    // Both lengths are written low byte first from the new sizes: a header grown to 225 bytes
    // gives bytes 8 and 9 the values 225 and 0. The record count is left as it was.
    r.zagolovok[8] = char(r.zagolovok.size() & 0xFF);
    r.zagolovok[9] = char(r.zagolovok.size() >> 8);
    r.zagolovok[10] = char(dlinaZapisi & 0xFF);
    r.zagolovok[11] = char(dlinaZapisi >> 8);
    std::string bajty = r.zagolovok;
    for (const std::string& zapis : r.zapisi)
        bajty += zapis;
    fixture::zapisatBajty(put, bajty + r.hvost);
}

}  // namespace

void poleNulevojDliny(const std::string& put, const std::string& pole)
{
    Razlozhennaja r = razlozhit(put);
    const int k = tables::nomerPolja(r.baza, pole);
    if (k < 1)
        throw std::runtime_error("damage: no field " + pole + " in " + put);
    // Byte 16 of the descriptor is the length; zeroing it and cutting the field's bytes from every
    // record keeps header and records in step, the record length dropping by the old length.
    r.zagolovok[size_t(32 * k + 16)] = 0;
    for (std::string& zapis : r.zapisi)
        zapis.erase(size_t(r.baza.nachaloPolja[k]), r.baza.dlinaPolja[k]);
    slozhit(put, r, size_t(r.baza.dlinaZapisi - r.baza.dlinaPolja[k]));
}

void lishneePoleVperedi(const std::string& put, const std::string& pole)
{
    Razlozhennaja r = razlozhit(put);
    // A 5-byte text field goes in first at byte 32, and each record gets 5 blanks after its
    // deletion flag, so the other fields keep their values; the header grows by 32 bytes, which
    // slozhit writes from its size.
    constexpr size_t kDlina = 5;
    std::string opisanie(32, '\0');
    std::copy(pole.begin(), pole.end(), opisanie.begin());
    opisanie[11] = 'C';
    opisanie[16] = char(kDlina);
    r.zagolovok.insert(32, opisanie);
    for (std::string& zapis : r.zapisi)
        zapis.insert(1, kDlina, ' ');
    slozhit(put, r, size_t(r.baza.dlinaZapisi) + kDlina);
}

std::vector<std::string> vremennyeFajly(const std::string& papka)
{
    std::vector<std::string> imena;
    for (const std::string& imja : os::listFolder(papka))
        if (imja.front() == '.')
            imena.push_back(imja);
    return imena;
}

std::map<std::string, std::string> snimok(const Ustanovka& u)
{
    std::map<std::string, std::string> fajly;
    // The walk does not enter links to folders, and lstat reads the entry itself, so a link is
    // pictured by its target, never followed.
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(u.papka())) {
        const std::string imja = fs::relative(e.path(), u.papka()).string();
        struct stat st {};
        ::lstat(e.path().c_str(), &st);
        if (S_ISDIR(st.st_mode))
            fajly[imja] = "<folder>";
        else if (S_ISLNK(st.st_mode))
            fajly[imja] = "<link>" + fs::read_symlink(e.path()).string();
        else if (S_ISREG(st.st_mode))
            fajly[imja] = std::to_string(st.st_mode) + ":" + fixture::bajty(e.path().string());
        else
            fajly[imja] = "<" + std::to_string(st.st_mode) + ":" + std::to_string(st.st_rdev) + ">";
    }
    return fajly;
}

std::vector<std::string> razlichija(const std::map<std::string, std::string>& do_,
                                    const std::map<std::string, std::string>& posle)
{
    std::vector<std::string> imena;
    // Added or changed names come first in sorted order, then the names the second picture lacks;
    // identical pictures give an empty list.
    for (const auto& [imja, soderzhimoe] : posle)
        if (!do_.count(imja) || do_.at(imja) != soderzhimoe)
            imena.push_back(imja);
    for (const auto& [imja, soderzhimoe] : do_)
        if (!posle.count(imja))
            imena.push_back(imja);
    return imena;
}

void otdat(const Ustanovka& u, const UnprivilegedUser& kto)
{
    // The folder itself is handed over first, since the walk lists only what is under it.
    kto.own(u.papka());
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(u.papka()))
        kto.own(e.path().string());
}

}  // namespace povrezhdenija
