// Saves killed at random instants: a child process writes the exit's tables in a loop, two
// versions in turn, and is killed with SIGKILL; after each kill every table file must read whole
// and hold, byte for byte, one version or the other, the set renamed into place in its order. The temporary files the kills leave are
// removed by the next write in the folder and are never taken for tables.
#include "app/main/komandy.h"
#include "app/main/startup.h"
#include "platform/os/codepage.h"
#include "platform/os/dates.h"
#include "platform/os/files.h"
#include "tables/dbf.h"
#include "tests/app/main/fixture.h"
#include "tests/reliability/damaged_installation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <random>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kSotrudnikov = 300;
constexpr int kUbijstv = 100;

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

// Dates the folder's temporary files back, as if the kills had been a while ago.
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

TEST(KillDuringSave, EveryTableFileIsWholeAndHoldsItsOldOrItsNewContents)
{
    // A folder in memory where there is one: a kill strikes a write as it would on a disk, and
    // the hundred rounds of flushed writes take a fraction of the time.
    if (os::folderExists("/dev/shm") && ::access("/dev/shm", W_OK) == 0)
        ::setenv("TMPDIR", "/dev/shm", 1);
    const os::Date nachalo = os::today();
    fixture::Ustanovka ustanovka;
    povrezhdenija::mnogoSotrudnikov(ustanovka, kSotrudnikov);
    app::Sostojanie staroe;
    staroe.papkaProgrammy = ustanovka.papka();
    app::chtenieKonfiguracii(staroe);
    ASSERT_TRUE(app::zagruzkaBazDannyh(staroe));
    app::Sostojanie novoe = staroe;
    for (auto tablica : kTablicyVyhoda)
        izmenenie(novoe.*tablica);
    ASSERT_TRUE(app::zapisPriVyhode(staroe).empty());

    // How long one round of both versions takes (the longest of a few, as the machine may be
    // busy), so that the kills fall within the writing.
    std::chrono::steady_clock::duration krug{};
    for (int i = 0; i < 3; ++i) {
        auto start = std::chrono::steady_clock::now();
        app::zapisPriVyhode(novoe);
        app::zapisPriVyhode(staroe);
        krug = std::max(krug, std::chrono::steady_clock::now() - start);
    }
    std::mt19937 sluchaj(20261215);
    std::uniform_int_distribution<long long> zaderzhka(
        0, 2 * std::chrono::duration_cast<std::chrono::microseconds>(krug).count());

    const std::string papka = ustanovka.bazy();
    const std::vector<std::string> tablicyDo = app::tablicyPapki(papka);
    std::vector<std::set<std::string>> mozhno;
    os::Date den{};
    int sNovymi = 0, sVremennymi = 0, sNeskolkimi = 0;
    for (int n = 0; n < kUbijstv; ++n) {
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
            if (::write(kanal[1], &pishu, 1) != 1)
                ::_exit(1);
            try {
                app::zapisPriVyhode(novoe);
                if (::write(kanal[1], &pishu, 1) != 1)
                    ::_exit(1);
                for (;;) {
                    app::zapisPriVyhode(staroe);
                    app::zapisPriVyhode(novoe);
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
        bool novyj = false;
        std::vector<bool> versii;  // per file: holds the new version
        for (size_t i = 0; i < std::size(kFajly); ++i) {
            SCOPED_TRACE(std::string(kFajly[i]) + ", kill " + std::to_string(n + 1));
            const app::Tablica& staraja = staroe.*kTablicyVyhoda[i];
            const app::Tablica& novaja = novoe.*kTablicyVyhoda[i];
            std::string bajty = os::readWholeFile(papka + kFajly[i]);
            ASSERT_TRUE(mozhno[i].count(bajty))
                << "a file of " << bajty.size() << " bytes, neither version";
            app::Tablica prochitannaja = app::prochitannajaTablica(papka + kFajly[i]);
            EXPECT_TRUE(prochitannaja.kolZapisej() == staraja.kolZapisej()
                        || prochitannaja.kolZapisej() == novaja.kolZapisej());
            versii.push_back(prochitannaja.dannye() == novaja.dannye());
            novyj = novyj || versii.back();
        }
        // The set is renamed into place in its order once every file is written, so the files
        // hold the version being written up to some table and the one before it after that.
        int smen = 0;
        for (size_t i = 1; i < versii.size(); ++i)
            smen += versii[i] != versii[i - 1];
        EXPECT_LE(smen, 1) << "kill " << n + 1 << ": the files are not a prefix of one save";
        sNovymi += novyj;
        const std::vector<std::string> vremennye = povrezhdenija::vremennyeFajly(papka);
        std::set<std::string> ostavleny(vremennye.begin(), vremennye.end());
        for (const std::string& imja : vremennyeDo)
            ostavleny.erase(imja);
        sVremennymi += !ostavleny.empty();
        sNeskolkimi += ostavleny.size() > 1;
    }
    // The kills fell inside the writing: some left a temporary file, some a file already new,
    // and some, killed after several tables of the set were written, a temporary file of each.
    EXPECT_GT(sNovymi, 0);
    EXPECT_GT(sVremennymi, 0);
    EXPECT_GT(sNeskolkimi, 0);

    // A temporary file is never taken for a table: the archive and the loads see .dbf files only.
    for (const std::string& imja : povrezhdenija::vremennyeFajly(papka)) {
        std::string konec = imja.substr(imja.size() > 4 ? imja.size() - 4 : 0);
        EXPECT_NE(os::foldCase(konec), ".dbf") << imja;
    }
    EXPECT_EQ(app::tablicyPapki(papka), tablicyDo);

    // The next write in the folder, a while after the kills, removes what they left.
    sostarit(papka);
    ASSERT_TRUE(app::zapisPriVyhode(staroe).empty());
    EXPECT_EQ(povrezhdenija::vremennyeFajly(papka), std::vector<std::string>{});
    for (size_t i = 0; i < std::size(kFajly); ++i) {
        const app::Tablica& staraja = staroe.*kTablicyVyhoda[i];
        EXPECT_EQ(os::readWholeFile(papka + kFajly[i]),
                  tables::bajtyBazy(staraja.baza(), staraja.dannye(), staraja.kolZapisej(),
                                    dataZagolovka(os::today())));
    }
}

}  // namespace
