// The card's save and the order save on an installation where one table of their set is
// damaged (cut short, emptied, a folder in its place, without its key field): the save is
// refused before anything is written, with a Russian message that names the file, and no file
// on disk changes through the start-up, the save and a close answered "Да". Likewise the saves of
// a program whose files another program on the same data folder saved since they were read.
#include "app/card/karta.h"
#include "app/main/startup.h"
#include "app/model/tablica.h"
#include "tests/app/main/korvel_fixture.h"
#include "tests/reliability/damaged_installation.h"
#include "tests/reliability/dejstvija.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

namespace {

using fixture::Ustanovka;
namespace p = povrezhdenija;

enum class Sohranenie { Karta, Prikaz };

struct Sluchaj {
    std::string imja;
    Sohranenie sohranenie;
    std::string put;  // inside the program folder
    std::function<void(Ustanovka&)> povredit;
};

void PrintTo(const Sluchaj& c, std::ostream* out)
{
    *out << c.imja;
}

std::vector<Sluchaj> sluchai()
{
    struct Tablica {
        const char* put;
        const char* kljuch;
    };
    const Tablica karta[] = {{"Bazy/Osnova.dbf", "KOD"},   {"Bazy/semja.dbf", "KOD"},
                             {"Bazy/passport.dbf", "KOD"}, {"Bazy/obraz.dbf", "KOD"},
                             {"Bazy/trud.dbf", "KOD"},     {"Bazy/Voen.dbf", "KOD"},
                             {"Bazy/dopoln.dbf", "KOD"}};
    const Tablica prikaz[] = {{"Bazy/ZhurDok.dbf", "ID_DOK"}, {"Bazy/Priem.dbf", "ID_DOK"},
                              {"Bazy/Uvol.dbf", "ID_DOK"},    {"Bazy/Otpusk.dbf", "KOD"},
                              {"Bazy/Komand.dbf", "KOD"},     {"Bazy/trud.dbf", "KOD"},
                              {"Bazy/Osnova.dbf", "KOD"}};
    std::vector<Sluchaj> vse;
    auto dobavit = [&](Sohranenie sohranenie, const char* chto, const Tablica& t) {
        const std::string put = t.put, kljuch = t.kljuch;
        const std::string kak = chto + p::bezTochek(std::filesystem::path(put).filename().string());
        vse.push_back(
            {kak + "CutShort", sohranenie, put, [put](Ustanovka& u) { p::obrezat(u / put); }});
        vse.push_back(
            {kak + "Emptied", sohranenie, put, [put](Ustanovka& u) { p::opustoshit(u / put); }});
        vse.push_back(
            {kak + "Folder", sohranenie, put, [put](Ustanovka& u) { p::zamenitPapkoj(u / put); }});
        vse.push_back({kak + "Without" + kljuch, sohranenie, put,
                       [put, kljuch](Ustanovka& u) { p::bezPolja(u / put, kljuch); }});
    };
    for (const Tablica& t : karta)
        dobavit(Sohranenie::Karta, "Card", t);
    for (const Tablica& t : prikaz)
        dobavit(Sohranenie::Prikaz, "Order", t);
    return vse;
}

// The card of the first employee opened from the list, his salary changed, and "Сохранить".
void sohranitKartu(Korvel& k)
{
    dejstvija::vybrat(k, "1");
    runGuarded([&] { k.form1->N1_10->Click(); });
    k.form2->Edit3->setText("31000");
    runGuarded([&] { k.form2->Button2->Click(); });
}

// The actions run in the guard, as a user's clicks do: an error is shown and the program goes on.

// A salary change for the first employee from the one-employee editor, and "O K".
void sohranitPrikaz(Korvel& k)
{
    dejstvija::prikazOklada(k, "33000");
    runGuarded([&] { k.form4->DokumButOK->Click(); });
}

class DamagedSave : public testing::TestWithParam<Sluchaj> {};

TEST_P(DamagedSave, IsRefusedBeforeAnythingIsWrittenAndNamesTheFile)
{
    const Sluchaj& c = GetParam();
    Ustanovka u;
    p::zapolnenie(u);
    c.povredit(u);
    const auto prezhde = p::snimok(u);

    std::vector<std::string> teksty;
    {
        Korvel k(u);
        const size_t doSohranenija = k.dialogi.shown().size();
        if (c.sohranenie == Sohranenie::Karta)
            sohranitKartu(k);
        else
            sohranitPrikaz(k);
        const auto& pokazano = k.dialogi.shown();
        for (size_t i = doSohranenija; i < pokazano.size(); ++i)
            if (pokazano[i].kind != ScriptedDialogs::Kind::Question)
                teksty.push_back(pokazano[i].text);
        k.s.flagUdalenija = false;  // the close writes nothing back
        k.dialogi.answerYesNo(true);
        k.form1->Close();
    }

    const std::string fajl = u / c.put;
    const std::string otkaz =
        c.sohranenie == Sohranenie::Karta ? "Карточка не сохранена" : "не сохранен";
    std::string vse;
    bool najdeno = false;
    for (const std::string& t : teksty) {
        vse += "\n  " + t;
        najdeno =
            najdeno || (t.find(fajl) != std::string::npos && t.find(otkaz) != std::string::npos);
    }
    EXPECT_TRUE(najdeno) << "no message after the save names " << fajl << " and says \"" << otkaz
                         << "\"; shown:" << vse;
    EXPECT_EQ(p::razlichija(prezhde, p::snimok(u)), std::vector<std::string>{});
}

// The texts of the messages and error boxes shown since the given count.
std::vector<std::string> pokazanoS(const Korvel& k, size_t s)
{
    std::vector<std::string> teksty;
    const auto& pokazano = k.dialogi.shown();
    for (size_t i = s; i < pokazano.size(); ++i)
        if (pokazano[i].kind != ScriptedDialogs::Kind::Question)
            teksty.push_back(pokazano[i].text);
    return teksty;
}

TEST(TwoPrograms, ASaveOverTheOtherProgramsSaveIsRefusedNamingTheFileAndTheirChangeIsKept)
{
    Ustanovka u;
    p::zapolnenie(u);
    Korvel a(u);

    // Another program on the same data folder, in a process of its own, saves employee 2's
    // phone with the card's set.
    const pid_t b = ::fork();
    ASSERT_GE(b, 0);
    if (b == 0) {
        try {
            app::Sostojanie s;
            s.papkaProgrammy = u.papka();
            app::chtenieKonfiguracii(s);
            app::zagruzkaBazDannyh(s);
            s.tablPassport.izmeneniePolja(2, "TELEFON", "+7 900 000-00-02");
            app::zapisTablic(app::tablicyKarty(s));
            ::_exit(0);
        } catch (...) {
            ::_exit(1);
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(b, &status, 0), b);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other program's save failed";
    const auto poslePervoj = p::snimok(u);

    // This program, which read the files before, saves employee 1's card, then leaves after a
    // deletion with "Да": both saves are refused, each naming a file the other program wrote.
    size_t bylo = a.dialogi.shown().size();
    sohranitKartu(a);
    const std::vector<std::string> karta = pokazanoS(a, bylo);
    bylo = a.dialogi.shown().size();
    a.s.flagUdalenija = true;
    a.dialogi.answerYesNo(true);
    a.form1->Close();
    const std::vector<std::string> vyhod = pokazanoS(a, bylo);
    for (const auto& [chto, teksty, fajl] :
         {std::tuple{"the card's save", karta, u.bazy("Osnova.dbf")},
          std::tuple{"the exit's write-back", vyhod, u.bazy("Osnova.dbf")}}) {
        SCOPED_TRACE(chto);
        ASSERT_EQ(teksty.size(), 1u);
        EXPECT_NE(teksty[0].find("Файл " + fajl + " изменила другая программа"), std::string::npos)
            << teksty[0];
        EXPECT_NE(teksty[0].find("запустите программу снова"), std::string::npos) << teksty[0];
        EXPECT_NE(teksty[0].find("Ни одна таблица не записана"), std::string::npos) << teksty[0];
    }

    EXPECT_EQ(p::razlichija(poslePervoj, p::snimok(u)), std::vector<std::string>{});
    EXPECT_EQ(app::znachenie(app::prochitannajaTablica(u.bazy("passport.dbf")), 2, "TELEFON"),
              "+7 900 000-00-02");
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedSave, testing::ValuesIn(sluchai()),
                         [](const testing::TestParamInfo<Sluchaj>& info) {
                             return info.param.imja;
                         });

}  // namespace
