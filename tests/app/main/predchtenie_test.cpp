// The start-up over the data tables read ahead: it takes a table only where its file stands as it
// was read, and ends in the state the plain start-up gives; the reading ahead changes no file.
#include "app/model/predchtenie.h"
#include "app/model/reestr.h"
#include "tables/dbf.h"
#include "tests/app/main/korvel_fixture.h"
#include "tests/support/table_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <tuple>

namespace {

namespace fs = std::filesystem;
using fixture::Ustanovka;
using fixture::Zapis;

// Three employees with records in every table the list shows, and a column from each table.
void sotrudniki(Ustanovka& u)
{
    u.dannye("Osnova.dbf", {{{"KOD", "1"}, {"FIO", "Иванов Иван"}, {"DOLZH", "1"}, {"OTDEL", "2"}},
                            {{"KOD", "2"}, {"FIO", "Петрова Анна"}, {"DOLZH", "9"}},
                            {{"KOD", "3"}, {"FIO", "Сидоров Олег"}, {"OTDEL", "1"}}});
    u.dannye("dolzh.dbf", {{{"NOM", "1"}, {"DOLZH", "Инженер"}}});
    u.dannye("otdel.dbf",
             {{{"NOM", "1"}, {"OTDEL", "Цех"}}, {{"NOM", "2"}, {"OTDEL", "Бухгалтерия"}}});
    u.dannye("semja.dbf",
             {{{"KOD", "1"}, {"S_TIP_N", "Сын"}}, {{"KOD", "3"}, {"S_TIP_N", "Жена"}}});
    u.dannye("trud.dbf", {{{"KOD", "1"}, {"OKLAD", "100"}, {"VID_RAB", "0"}},
                          {{"KOD", "1"}, {"OKLAD", "300"}, {"VID_RAB", "1"}},
                          {{"KOD", "3"}, {"OKLAD", "700"}, {"VID_RAB", "0"}}});
    u.dannye("passport.dbf",
             {{{"KOD", "1"}, {"PASSPORT", "4500 123456"}}, {{"KOD", "3"}, {"PASSPORT", "4501"}}});
    u.dannye("dopoln.dbf", {{{"KOD", "2"}, {"DOPOLN1", "синий"}}});
    u.dannye("Voen.dbf", {{{"KOD", "2"}, {"ZVANIE", "рядовой"}}});
    u.dannye("obraz.dbf", {{{"KOD", "3"}, {"UCHEB", "Институт"}}});
    std::vector<Zapis> stolb;
    for (auto [pole, nomer] : {std::pair{"FIO", "1"},
                               {"DOLZH", "1"},
                               {"OTDEL", "1"},
                               {"S_TIP_N", "3"},
                               {"OKLAD", "4"},
                               {"VID_RAB", "4"},
                               {"PASSPORT", "2"},
                               {"DOPOLN1", "5"},
                               {"ZVANIE", "6"}})
        stolb.push_back(fixture::stolbecSpiska(pole, nomer, "30"));
    u.stolb(stolb);
}

// What a start-up leaves: each data table (its file, whether it loaded, its header and record
// area), the list's rows and what it said.
struct Snimok {
    std::vector<std::tuple<std::string, bool, std::string, std::string>> tablicy;
    std::vector<std::vector<std::string>> spisok;
    std::vector<std::string> soobshchenija, oshibki;
    bool operator==(const Snimok&) const = default;
};

Snimok snimok(Korvel& k)
{
    Snimok s;
    for (app::Tablica app::Sostojanie::*t : app::tablicyDannyh()) {
        const app::Tablica& tablica = k.s.*t;
        s.tablicy.emplace_back(tablica.fajl(), tablica.zagruzhena(),
                               tables::zagolovokBazy(tablica.baza(), tablica.kolZapisej()),
                               tablica.dannye());
    }
    for (int r = 0; r < k.form1->StringGrid1->RowCount(); ++r)
        s.spisok.push_back(k.stroka(r));
    s.soobshchenija = k.dialogi.messages();
    s.oshibki = k.dialogi.errors();
    return s;
}

// The plain start-up's state over the installation as it stands.
Snimok bezPredchtenija(const Ustanovka& u)
{
    Korvel k(u);
    return snimok(k);
}

// The data tables' files as the start-up names them.
std::vector<std::string> fajlyDannyh(const Ustanovka& u)
{
    std::vector<std::string> fajly;
    for (app::Tablica app::Sostojanie::*t : app::tablicyDannyh())
        fajly.push_back(t == &app::Sostojanie::tablOsnova ? u.bazy("Osnova.dbf")
                                                          : u.bazy(app::imjaPoReestru(t)));
    return fajly;
}

bool vzjat(const app::Predchtenie& p, const std::string& fajl)
{
    return std::count(p.vzjatye().begin(), p.vzjatye().end(), fajl) > 0;
}

TEST(ReadAhead, TheStartUpTakesEveryTableAndEndsAsThePlainStartUp)
{
    Ustanovka u;
    sotrudniki(u);
    const Snimok obychnyj = bezPredchtenija(u);
    ASSERT_EQ(obychnyj.oshibki, std::vector<std::string>{});
    ASSERT_EQ(obychnyj.spisok.size(), 4u);
    EXPECT_EQ(obychnyj.spisok[1][0], "Иванов Иван");
    EXPECT_EQ(obychnyj.spisok[1][1], "Инженер");
    // Taken once the reading has ended, and taken while it runs, waiting for each table.
    for (const bool dozhdatsja : {true, false}) {
        SCOPED_TRACE(dozhdatsja ? "read before the start-up" : "read during the start-up");
        app::Predchtenie p(u.papka(), 0);
        if (dozhdatsja)
            p.ozhidanie();
        Korvel k(u, &p);
        EXPECT_EQ(snimok(k), obychnyj);
        EXPECT_EQ(p.vzjatye(), fajlyDannyh(u));
        // The indexes built with a table came over with it: they find its records, and name its
        // file in their errors.
        EXPECT_EQ(k.s.tablTrud.indeksPolja("KOD").poslednjaja("1"), 2);
        EXPECT_EQ(k.s.tablOtdel.indeksPolja("NOM").pervaja("2"), 2);
        EXPECT_EQ(app::pervajaPoKodu(k.s.tablOsnova, "KOD", "3"), 3);
        // A table is given once.
        app::Tablica eshche;
        EXPECT_FALSE(p.vzjatie(u.bazy("trud.dbf"), eshche));
        EXPECT_FALSE(eshche.zagruzhena());
    }
    // Tables that hold fewer bytes together than asked for are not read ahead: the start-up
    // reads them.
    uint64_t bajtov = 0;
    for (const std::string& fajl : fajlyDannyh(u))
        bajtov += fs::file_size(fajl);
    for (const auto& [otBajtov, vseVzjaty] : {std::pair{bajtov, true}, {bajtov + 1, false}}) {
        app::Predchtenie p(u.papka(), otBajtov);
        Korvel k(u, &p);
        EXPECT_EQ(snimok(k), obychnyj);
        EXPECT_EQ(p.vzjatye(), vseVzjaty ? fajlyDannyh(u) : std::vector<std::string>{}) << otBajtov;
    }
}

// Sets the file's times of access and modification back to those it had.
void vernutVremja(const std::string& put, const struct stat& bylo)
{
    const timespec vremja[2] = {bylo.st_atim, bylo.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, put.c_str(), vremja, 0), 0);
}

struct ChangeCase {
    const char* name;
    const char* fajl;  // in Bazy/
    std::function<void(Ustanovka&, const std::string& put)> izmenenie;
};

void PrintTo(const ChangeCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReadAheadChange : public testing::TestWithParam<ChangeCase> {};

// A file changed after it was read ahead is read afresh, and so gives what the plain start-up
// gives, its errors included; changed before, it is what was read. Either way the state is the
// plain start-up's over the files as they stand.
TEST_P(ReadAheadChange, IsReadAfreshAsThePlainStartUpReadsIt)
{
    const ChangeCase& c = GetParam();
    for (const bool poslePredchtenija : {true, false}) {
        SCOPED_TRACE(poslePredchtenija ? "changed after the reading ahead" : "changed before it");
        Ustanovka u;
        sotrudniki(u);
        const std::string put = u.bazy(c.fajl);
        std::optional<app::Predchtenie> p;
        if (!poslePredchtenija)
            c.izmenenie(u, put);
        p.emplace(u.papka(), 0);
        p->ozhidanie();
        if (poslePredchtenija)
            c.izmenenie(u, put);
        Snimok sPredchteniem;
        {
            Korvel k(u, &*p);
            sPredchteniem = snimok(k);
        }
        EXPECT_EQ(sPredchteniem, bezPredchtenija(u));
        if (poslePredchtenija) {
            EXPECT_FALSE(vzjat(*p, put));
        }
        // The tables before it were taken all the same.
        EXPECT_TRUE(vzjat(*p, u.bazy("Osnova.dbf")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadAheadChange,
    testing::Values(
        ChangeCase{"RewrittenWithOtherRecords", "trud.dbf",
                   [](Ustanovka& u, const std::string&) {
                       u.dannye("trud.dbf", {{{"KOD", "3"}, {"OKLAD", "900"}}});
                   }},
        // The same size and time of modification: only the time of the entry's change tells.
        ChangeCase{"OneByteChangedAndTheTimeSetBack", "passport.dbf",
                   [](Ustanovka&, const std::string& put) {
                       struct stat bylo {};
                       ASSERT_EQ(::stat(put.c_str(), &bylo), 0);
                       std::string bajty = fixture::bajty(put);
                       const size_t mesto = bajty.find("4501");
                       ASSERT_NE(mesto, std::string::npos);
                       bajty[mesto + 3] = '9';
                       const int fd = ::open(put.c_str(), O_WRONLY);
                       ASSERT_GE(fd, 0);
                       ASSERT_EQ(::pwrite(fd, bajty.data(), bajty.size(), 0),
                                 ssize_t(bajty.size()));
                       ::close(fd);
                       vernutVremja(put, bylo);
                   }},
        ChangeCase{"ReplacedByACopyOfItself", "semja.dbf",
                   [](Ustanovka&, const std::string& put) {
                       fs::copy_file(put, put + ".kopija");
                       fs::rename(put + ".kopija", put);
                   }},
        ChangeCase{"Removed", "otdel.dbf",
                   [](Ustanovka&, const std::string& put) { fs::remove(put); }},
        ChangeCase{"Damaged", "dopoln.dbf",
                   [](Ustanovka&, const std::string& put) {
                       fixture::zapisatBajty(put, std::string(50, '\x7f'));
                   }},
        ChangeCase{"ReplacedByAFolder", "Voen.dbf",
                   [](Ustanovka&, const std::string& put) {
                       fs::remove(put);
                       fs::create_directory(put);
                   }}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

// A configuration that names other tables after the reading ahead: the start-up reads the tables
// it names, and takes nothing read ahead.
TEST(ReadAhead, AConfigurationChangedSinceIsReadAsItStands)
{
    struct Sluchaj {
        const char* imja;
        std::function<void(Ustanovka&)> izmenenie;
    };
    const Sluchaj sluchai[] = {
        {"another folder",
         [](Ustanovka& u) {
             fs::create_directories(u / "Drugie");
             for (const auto& e : fs::directory_iterator(u.bazy()))
                 fs::copy_file(e.path(), u / ("Drugie/" + e.path().filename().string()),
                               fs::copy_options::overwrite_existing);
             writeTableByName(u / "Drugie/Osnova.dbf", fixture::poljaKomplekta("Osnova.dbf"),
                              {{{"KOD", "5"}, {"FIO", "Кузнецов Илья"}}});
             u.konfig({"[PUT]", u / "Drugie/Osnova.dbf", "[DOK]", "", "[VYVOD]", "", "[INTERFACE]",
                       "0", "[VID]", "00"});
         }},
        {"config.ini removed", [](Ustanovka& u) { fs::remove(u / "config.ini"); }},
        {"no main table",
         [](Ustanovka& u) {
             u.konfig({"[PUT]", "", "[VID]", "00"});
         }},
    };
    for (const Sluchaj& c : sluchai) {
        SCOPED_TRACE(c.imja);
        Ustanovka u;
        sotrudniki(u);
        app::Predchtenie p(u.papka(), 0);
        p.ozhidanie();
        c.izmenenie(u);
        Snimok sPredchteniem;
        {
            Korvel k(u, &p);
            sPredchteniem = snimok(k);
        }
        EXPECT_EQ(p.vzjatye(), std::vector<std::string>{});
        // The same change again for the plain start-up: the first one created config.ini.
        c.izmenenie(u);
        EXPECT_EQ(sPredchteniem, bezPredchtenija(u));
    }
}

// Every entry under the folder with its bytes, its times of modification and of change.
std::map<std::string, std::tuple<std::string, int64_t, int64_t>> soderzhimoe(const std::string& p)
{
    std::map<std::string, std::tuple<std::string, int64_t, int64_t>> karta;
    for (const auto& e : fs::recursive_directory_iterator(p)) {
        struct stat st {};
        ::lstat(e.path().c_str(), &st);
        karta[e.path().string()] = {e.is_regular_file() ? fixture::bajty(e.path().string()) : "",
                                    st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec,
                                    st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec};
    }
    return karta;
}

// The reading ahead only reads: it creates no config.ini nor any other file, and changes none,
// whatever the installation holds.
TEST(ReadAhead, CreatesAndChangesNothing)
{
    struct Sluchaj {
        const char* imja;
        std::function<void(Ustanovka&)> podgotovka;
    };
    const Sluchaj sluchai[] = {
        {"a whole installation", [](Ustanovka&) {}},
        {"no config.ini", [](Ustanovka& u) { fs::remove(u / "config.ini"); }},
        {"no settings tables",
         [](Ustanovka& u) {
             for (const char* imja : {"Stolb", "Konstanty", "Pechat"})
                 fs::remove(u / imja);
         }},
        {"a main table in a folder that is not there",
         [](Ustanovka& u) {
             u.konfig({"[PUT]", u / "Net/Osnova.dbf", "[VID]", "00"});
         }},
        {"no data tables", [](Ustanovka& u) { fs::remove_all(u.bazy()); }},
        {"a bad interface value",
         [](Ustanovka& u) {
             u.konfig({"[PUT]", u.bazy("Osnova.dbf"), "[INTERFACE]", "x", "[VID]", "00"});
         }},
    };
    for (const Sluchaj& c : sluchai) {
        SCOPED_TRACE(c.imja);
        Ustanovka u;
        sotrudniki(u);
        c.podgotovka(u);
        const auto bylo = soderzhimoe(u.papka());
        {
            app::Predchtenie p(u.papka(), 0);
            p.ozhidanie();
        }
        EXPECT_EQ(soderzhimoe(u.papka()), bylo);
    }
}

}  // namespace
