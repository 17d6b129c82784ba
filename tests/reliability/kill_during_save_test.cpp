// Saves killed at random instants: a child process writes the exit's tables in a loop, two
// versions in turn, and is killed with SIGKILL; after each kill every table file must read whole
// and hold, byte for byte, one version or the other, the set renamed into place in its order,
// and after the next start the whole set holds one version. The temporary files the kills leave
// are never taken for tables and are gone after the next start. The kills strike saves as the
// system makes them and saves paused before each rename, which a kill then often finds with part
// of the set renamed.
#include "app/main/komandy.h"
#include "app/main/startup.h"
#include "app/model/predchtenie.h"
#include "platform/os/codepage.h"
#include "platform/os/dates.h"
#include "platform/os/files.h"
#include "tables/dbf.h"
#include "tests/app/main/fixture.h"
#include "tests/app/main/korvel_fixture.h"
#include "tests/reliability/damaged_installation.h"
#include "tests/support/rename_hook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kSotrudnikov = 300;

// The second version: every record's key field changed, the first record removed, one appended,
// so that the two versions differ in length as well as in content.
void izmenenie(app::Tablica& t)
{
    for (int32_t r = 1; r <= t.kolZapisej(); ++r)
        t.izmeneniePolja(r, "KOD", "9" + app::znachenie(t, r, "KOD"));
    t.udalenieZapisi(1);
    t.dobavlenieZapisi();
    t.izmeneniePolja(t.kolZapisej(), "KOD", "777");
}

using Tablicy = std::vector<app::Tablica app::Sostojanie::*>;
const Tablicy kTablicyVyhoda = {&app::Sostojanie::tablOsnova, &app::Sostojanie::tablSemja,
                                &app::Sostojanie::tablPassport, &app::Sostojanie::tablObraz,
                                &app::Sostojanie::tablTrud};
const char* const kFajly[] = {"Osnova.dbf", "semja.dbf", "passport.dbf", "obraz.dbf", "trud.dbf"};

tables::HeaderDate dataZagolovka(const os::Date& d)
{
    return {static_cast<unsigned char>(d.year - 1900), static_cast<unsigned char>(d.month),
            static_cast<unsigned char>(d.day)};
}

// The contents a table file may hold: either version, written on the day the run started or
// the day it ended.
std::set<std::string> dopustimye(const app::Tablica& staraja, const app::Tablica& novaja,
                                 const os::Date& nachalo, const os::Date& konec)
{
    std::set<std::string> bajty;
    for (const app::Tablica* t : {&staraja, &novaja})
        for (const os::Date& d : {nachalo, konec})
            bajty.insert(
                tables::bajtyBazy(t->baza(), t->dannye(), t->kolZapisej(), dataZagolovka(d)));
    return bajty;
}

// Dates the folder's temporary files and journals back, as if the kills had been a while ago.
void sostarit(const std::string& papka)
{
    for (const std::string& imja : povrezhdenija::vremennyeFajly(papka)) {
        timespec vremja[2];
        ::clock_gettime(CLOCK_REALTIME, &vremja[0]);
        vremja[0].tv_sec -= 10;
        vremja[1] = vremja[0];
        ::utimensat(AT_FDCWD, (papka + imja).c_str(), vremja, 0);
    }
}

// The installation's state as the start-up loads it.
app::Sostojanie zagruzhennoe(const fixture::Ustanovka& u)
{
    app::Sostojanie s;
    s.papkaProgrammy = u.papka();
    app::chtenieKonfiguracii(s);
    if (!app::zagruzkaBazDannyh(s))
        throw std::runtime_error("the installation's tables did not load");
    return s;
}

// The exit's write-back of the program s, which read the files and last saved them, with the
// version's contents: a save writes only over the files as this program read or wrote them.
void sohranitVersiju(app::Sostojanie& s, const app::Sostojanie& versija)
{
    for (auto tablica : kTablicyVyhoda) {
        const app::Tablica& v = versija.*tablica;
        (s.*tablica).izmenenie([&](tables::TBaza& baza, std::string& dannye) {
            baza = v.baza();
            dannye = v.dannye();
        });
    }
    if (!app::zapisPriVyhode(s).empty())
        throw std::runtime_error("a table of the exit's set was not loaded");
}

struct Sluchaj {
    const char* imja;
    // The pause before each rename of the saving child; none: renames as the system makes them.
    std::chrono::microseconds pauza;
    int ubijstv;
};

void PrintTo(const Sluchaj& c, std::ostream* out)
{
    *out << c.imja;
}

class KillDuringSave : public testing::TestWithParam<Sluchaj> {};

TEST_P(KillDuringSave, EveryTableFileIsWholeAndTheNextStartLeavesTheSetAllOldOrAllNew)
{
    const Sluchaj& c = GetParam();
    // A folder in memory where there is one: a kill strikes a write as it would on a disk, and
    // the hundred rounds of flushed writes take a fraction of the time.
    if (os::folderExists("/dev/shm") && ::access("/dev/shm", W_OK) == 0)
        ::setenv("TMPDIR", "/dev/shm", 1);
    const os::Date nachalo = os::today();
    fixture::Ustanovka ustanovka;
    povrezhdenija::mnogoSotrudnikov(ustanovka, kSotrudnikov);
    const app::Sostojanie staroe = zagruzhennoe(ustanovka);
    app::Sostojanie novoe = staroe;
    for (auto tablica : kTablicyVyhoda)
        izmenenie(novoe.*tablica);
    app::Sostojanie pishushchee = zagruzhennoe(ustanovka);
    sohranitVersiju(pishushchee, staroe);

    // How long one round of both versions takes (the longest of a few, as the machine may be
    // busy), paused as the child will be, so that the kills fall within the writing.
    auto pauza = [&c](int) { std::this_thread::sleep_for(c.pauza); };
    std::chrono::steady_clock::duration krug{};
    renameHook::set(pauza);
    for (int i = 0; i < 3; ++i) {
        auto start = std::chrono::steady_clock::now();
        sohranitVersiju(pishushchee, novoe);
        sohranitVersiju(pishushchee, staroe);
        krug = std::max(krug, std::chrono::steady_clock::now() - start);
    }
    renameHook::clear();
    std::mt19937 sluchaj(20261215);
    std::uniform_int_distribution<long long> zaderzhka(
        0, 2 * std::chrono::duration_cast<std::chrono::microseconds>(krug).count());

    const std::string papka = ustanovka.bazy();
    const std::vector<std::string> tablicyDo = app::tablicyPapki(papka);
    std::vector<std::set<std::string>> mozhno;
    os::Date den{};
    int sNovymi = 0, sVremennymi = 0, sNeskolkimi = 0, sSmeshannymi = 0;
    for (int n = 0; n < c.ubijstv; ++n) {
        const std::vector<std::string> vremennyeDo = povrezhdenija::vremennyeFajly(papka);
        // The delay counts from the moment the child starts writing, not from the fork: a child
        // slow to be scheduled would otherwise be killed before its first write. Every other kill
        // counts it from the end of the child's first write of the new version instead, so that
        // kills also strike while the new files stand in place, however the child's pace differs
        // from the round measured above.
        const bool posleNovoj = n % 2 == 1;
        int kanal[2];
        ASSERT_EQ(::pipe(kanal), 0);
        pid_t rebenok = ::fork();
        ASSERT_GE(rebenok, 0);
        if (rebenok == 0) {
            ::close(kanal[0]);
            const char pishu = 1;
            try {
                app::Sostojanie s = zagruzhennoe(ustanovka);
                renameHook::set(pauza);
                if (::write(kanal[1], &pishu, 1) != 1)
                    ::_exit(1);
                sohranitVersiju(s, novoe);
                if (::write(kanal[1], &pishu, 1) != 1)
                    ::_exit(1);
                for (;;) {
                    sohranitVersiju(s, staroe);
                    sohranitVersiju(s, novoe);
                }
            } catch (...) {
            }
            ::_exit(1);
        }
        ::close(kanal[1]);
        char nachal = 0;
        ASSERT_EQ(::read(kanal[0], &nachal, 1), 1) << "the saving child did not start";
        if (posleNovoj) {
            ASSERT_EQ(::read(kanal[0], &nachal, 1), 1) << "the child's first write failed";
        }
        ::close(kanal[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(zaderzhka(sluchaj)));
        ::kill(rebenok, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(rebenok, &status, 0), rebenok);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself: a save failed";

        if (os::today() != den || mozhno.empty()) {
            den = os::today();
            mozhno.clear();
            for (auto tablica : kTablicyVyhoda)
                mozhno.push_back(dopustimye(staroe.*tablica, novoe.*tablica, nachalo, den));
        }
        // Per file: holds the new version.
        auto versii = [&] {
            std::vector<bool> novye;
            for (size_t i = 0; i < std::size(kFajly); ++i) {
                SCOPED_TRACE(std::string(kFajly[i]) + ", kill " + std::to_string(n + 1));
                const app::Tablica& staraja = staroe.*kTablicyVyhoda[i];
                const app::Tablica& novaja = novoe.*kTablicyVyhoda[i];
                std::string bajty = os::readWholeFile(papka + kFajly[i]);
                EXPECT_TRUE(mozhno[i].count(bajty))
                    << "a file of " << bajty.size() << " bytes, neither version";
                app::Tablica prochitannaja = app::prochitannajaTablica(papka + kFajly[i]);
                EXPECT_TRUE(prochitannaja.kolZapisej() == staraja.kolZapisej()
                            || prochitannaja.kolZapisej() == novaja.kolZapisej());
                novye.push_back(prochitannaja.dannye() == novaja.dannye());
            }
            return novye;
        };
        const std::vector<bool> posleUbijstva = versii();
        // The set is renamed into place in its order once every file is written, so the files
        // hold the version being written up to some table and the one before it after that.
        int smen = 0;
        for (size_t i = 1; i < posleUbijstva.size(); ++i)
            smen += posleUbijstva[i] != posleUbijstva[i - 1];
        EXPECT_LE(smen, 1) << "kill " << n + 1 << ": the files are not a prefix of one save";
        sSmeshannymi += smen > 0;
        sNovymi +=
            std::find(posleUbijstva.begin(), posleUbijstva.end(), true) != posleUbijstva.end();
        const std::vector<std::string> vremennye = povrezhdenija::vremennyeFajly(papka);
        std::set<std::string> ostavleny(vremennye.begin(), vremennye.end());
        for (const std::string& imja : vremennyeDo)
            ostavleny.erase(imja);
        sVremennymi += !ostavleny.empty();
        sNeskolkimi += ostavleny.size() > 1;

        // A temporary file is never taken for a table: the archive and the loads see .dbf files
        // only.
        for (const std::string& imja : vremennye) {
            std::string konec = imja.substr(imja.size() > 4 ? imja.size() - 4 : 0);
            EXPECT_NE(os::foldCase(konec), ".dbf") << imja;
        }
        EXPECT_EQ(app::tablicyPapki(papka), tablicyDo);

        // The next start, a while after the kill, finishes the set and leaves nothing of it.
        sostarit(papka);
        app::Sostojanie zapusk;
        zapusk.papkaProgrammy = ustanovka.papka();
        app::chtenieKonfiguracii(zapusk);
        EXPECT_EQ(app::zavershenieZapisej(zapusk), "");
        const std::vector<bool> posleZapuska = versii();
        EXPECT_TRUE(std::count(posleZapuska.begin(), posleZapuska.end(), posleZapuska.front())
                    == std::ssize(posleZapuska))
            << "kill " << n + 1 << ": a set of old and new files after the next start";
        EXPECT_EQ(povrezhdenija::vremennyeFajly(papka), std::vector<std::string>{})
            << "kill " << n + 1;
    }
    // The kills fell inside the writing: some left a temporary file, some a file already new,
    // and some, killed after several tables of the set were written, a temporary file of each.
    EXPECT_GT(sNovymi, 0);
    EXPECT_GT(sVremennymi, 0);
    EXPECT_GT(sNeskolkimi, 0);
    // Paused between its renames, a save is often killed with part of its set renamed.
    if (c.pauza.count() > 0) {
        EXPECT_GT(sSmeshannymi, 0);
    }

    // A save after the kills, by a program that read the files the next start left, writes every
    // table.
    app::Sostojanie posle = zagruzhennoe(ustanovka);
    sohranitVersiju(posle, staroe);
    EXPECT_EQ(povrezhdenija::vremennyeFajly(papka), std::vector<std::string>{});
    for (size_t i = 0; i < std::size(kFajly); ++i) {
        const app::Tablica& staraja = staroe.*kTablicyVyhoda[i];
        EXPECT_EQ(os::readWholeFile(papka + kFajly[i]),
                  tables::bajtyBazy(staraja.baza(), staraja.dannye(), staraja.kolZapisej(),
                                    dataZagolovka(os::today())));
    }
}

// The exit's write-back killed after two of its five renames, then Korvel started: the start
// renames the rest forward and says nothing, or, when a temporary file of the set was lost, puts
// in place what it can and names the files that stayed old.
TEST(InterruptedSave, TheNextStartFinishesItOrNamesTheFilesItCouldNotFinish)
{
    struct Izmenenie {
        const char* fajl;
        app::Tablica app::Sostojanie::*tablica;
        const char* pole;
    };
    const Izmenenie izmenenija[] = {{"Osnova.dbf", &app::Sostojanie::tablOsnova, "FIO"},
                                    {"semja.dbf", &app::Sostojanie::tablSemja, "S_FIO"},
                                    {"passport.dbf", &app::Sostojanie::tablPassport, "PASSPORT"},
                                    {"obraz.dbf", &app::Sostojanie::tablObraz, "UCHEB"},
                                    {"trud.dbf", &app::Sostojanie::tablTrud, "OKLAD"}};
    for (const auto& [poterjan, zaranee] :
         {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
        SCOPED_TRACE(poterjan ? "the passport's temporary file lost"
                              : "every temporary file whole");
        SCOPED_TRACE(zaranee ? "the tables read ahead" : "the tables read at the start-up");
        fixture::Ustanovka u;
        povrezhdenija::zapolnenie(u);
        const pid_t rebenok = ::fork();
        ASSERT_GE(rebenok, 0);
        if (rebenok == 0) {
            try {
                app::Sostojanie s = zagruzhennoe(u);
                for (const Izmenenie& i : izmenenija)
                    (s.*i.tablica).izmeneniePolja(1, i.pole, "777");
                renameHook::set([](int sdelano) {
                    if (sdelano == 2)
                        ::_exit(0);
                });
                app::zapisPriVyhode(s);
            } catch (...) {
            }
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(rebenok, &status, 0), rebenok);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save was not stopped";
        if (poterjan) {
            for (const std::string& imja : povrezhdenija::vremennyeFajly(u.bazy()))
                if (imja.starts_with(".passport.dbf."))
                    std::filesystem::remove(u.bazy(imja));
        }
        sostarit(u.bazy());

        // Korvel started, or started with the tables read ahead before it finished the save:
        // what it read ahead of the files it renamed is read afresh.
        std::vector<std::string> oshibki;
        {
            app::Predchtenie predchtenie(u.papka(), zaranee ? 0 : UINT64_MAX);
            predchtenie.ozhidanie();
            Korvel k(u, zaranee ? &predchtenie : nullptr);
            oshibki = k.dialogi.errors();
            for (const Izmenenie& i : izmenenija) {
                const bool novyj = !poterjan || std::string(i.fajl) != "passport.dbf";
                EXPECT_EQ(app::znachenie(k.s.*i.tablica, 1, i.pole), novyj ? "777" : "4500 12345")
                    << i.fajl;
                EXPECT_EQ((k.s.*i.tablica).fajl(), u.bazy(i.fajl));
            }
            // Those the start-up renamed into place were read afresh, the others taken as read
            // (the two renamed before the kill among them).
            if (zaranee) {
                std::vector<std::string> vzjatye = {u.bazy("Osnova.dbf"), u.bazy("otdel.dbf"),
                                                    u.bazy("dolzh.dbf"), u.bazy("semja.dbf")};
                if (poterjan)
                    vzjatye.push_back(u.bazy("passport.dbf"));
                for (const char* imja : {"Voen.dbf", "dopoln.dbf", "TipDok.dbf"})
                    vzjatye.push_back(u.bazy(imja));
                EXPECT_EQ(predchtenie.vzjatye(), vzjatye);
            }
        }
        for (const Izmenenie& i : izmenenija) {
            const bool novyj = !poterjan || std::string(i.fajl) != "passport.dbf";
            EXPECT_EQ(app::znachenie(app::prochitannajaTablica(u.bazy(i.fajl)), 1, i.pole),
                      novyj ? "777" : "4500 12345")
                << i.fajl;
        }
        EXPECT_EQ(povrezhdenija::vremennyeFajly(u.bazy()), std::vector<std::string>{});
        if (!poterjan) {
            EXPECT_EQ(oshibki, std::vector<std::string>{});
        } else {
            ASSERT_EQ(oshibki.size(), 1u);
            EXPECT_NE(oshibki[0].find("не удалось завершить"), std::string::npos) << oshibki[0];
            EXPECT_NE(oshibki[0].find("Записаны:\n" + u.bazy("Osnova.dbf") + "\n"
                                      + u.bazy("semja.dbf") + "\n" + u.bazy("obraz.dbf") + "\n"
                                      + u.bazy("trud.dbf") + "\nОстались прежними:\n"
                                      + u.bazy("passport.dbf")),
                      std::string::npos)
                << oshibki[0];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KillDuringSave,
    testing::Values(Sluchaj{"RenamesAsTheSystemMakesThem", std::chrono::microseconds(0), 100},
                    Sluchaj{"APauseBetweenRenames", std::chrono::microseconds(3000), 40}),
    [](const testing::TestParamInfo<Sluchaj>& info) { return std::string(info.param.imja); });

}  // namespace
