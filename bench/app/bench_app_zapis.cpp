// The exit's write of the five employee tables (main, family, passport, education, history) over
// generated data folders of 10,000 and 50,000 employees, beside writing the same bytes plainly:
// once without and once with flushing each file to the disk. The exit write replaces each file
// atomically (a temporary file, flushed, renamed over the old one, the folder flushed), so that a
// crash or a full disk never leaves a table cut short; the flushes are the cost of that. Goal: the
// exit write within 3 times the plain write of the same bytes, or within 1.5 times the plain write
// with its flushes where the disk's flushes make up the difference. The files written are checked
// to hold exactly the bytes of the tables in memory.
//
// Below the totals the exit write is taken apart into its steps (the headers built, the
// temporaries swept for, written and flushed, the renames, the folder flush), beside the same
// steps done with bare system calls on the same bytes, and the cost of a copy of the whole files
// in memory that the write does not make. Where the time goes (ext4 on a virtual disk, medians):
// the headers take microseconds and the sweep's folder listing under a millisecond; nearly all
// of the exit write is writing and flushing the five temporaries, as in the plain write with its
// flushes, then the renames, whose cost is the freeing of the old files that they replace (a plain
// write pays the same when it truncates), and one flush of the folder of a few milliseconds. What
// the exit write has over the plain write without flushes is thus the five flushes, the renames
// and the folder flush, the price of never leaving a table cut short. The whole copy is costly
// on such a machine because fresh memory is slow to take (a 120 MB copy costs more than writing
// and flushing the files), and writing from it into the page cache is slower than from memory
// already in use: a write that built each file in one string first took 3 to 4 times as long.
#include "app/main/form1.h"
#include "app/main/startup.h"
#include "bench/app/prostaja_zapis.h"
#include "bench/app/ustanovka.h"
#include "bench/app/zapusk.h"
#include "platform/os/files.h"
#include "tables/dbf.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numeric>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kProgonov = 5;  // counted runs
constexpr int kProgrev = 2;   // warm-up runs before them

using bench_app::mediana;

using bench_app::prostajaZapis;
using bench_app::zapisVse;

struct Izmerenie {
    double vyhod = 0, prostaja = 0, soSbrosom = 0;
    std::vector<double> poShagam;  // the exit write's steps, as kShagiVyhoda names them
    std::vector<double> golye;     // the bare system calls' steps, as kGolyeShagi names them
    double kopija = 0;
    size_t bajt = 0;
    bool verno = true;
};

std::vector<std::string> bajtyTablic(const std::vector<const app::Tablica*>& tablicy)
{
    std::vector<std::string> bajty;
    for (const app::Tablica* t : tablicy)
        bajty.push_back(tables::bajtyBazy(t->baza(), t->dannye(), t->kolZapisej()));
    return bajty;
}

// The exit write taken apart: the same calls as the write of a set of tables, timed between,
// each step summed over the tables.
const std::vector<std::string> kShagiVyhoda = {"headers", "temporaries written, flushed", "renames",
                                               "folder flush"};
std::vector<double> vyhodPoShagam(const std::vector<const app::Tablica*>& tablicy,
                                  const std::string& papka)
{
    Clock::duration zagolovki{}, vremennye{};
    std::vector<os::PreparedReplacement> gotovye;
    for (const app::Tablica* t : tablicy) {
        const auto t0 = Clock::now();
        const std::string zagolovok = tables::zagolovokBazy(t->baza(), t->kolZapisej());
        const auto t1 = Clock::now();
        const std::string_view chasti[] = {zagolovok, t->dannye()};
        gotovye.emplace_back(papka + os::fileNameOf(t->fajl()), chasti);
        zagolovki += t1 - t0;
        vremennye += Clock::now() - t1;
    }
    const auto t2 = Clock::now();
    for (os::PreparedReplacement& g : gotovye)
        g.commit(os::PreparedReplacement::FolderFlush::Later);
    const auto t3 = Clock::now();
    os::flushFolder(os::folderOf(gotovye.front().target()));
    const auto t4 = Clock::now();
    return {bench_app::ms(zagolovki), bench_app::ms(vremennye), bench_app::ms(t3 - t2),
            bench_app::ms(t4 - t3)};
}

// An atomic replacement of the same bytes by bare system calls, each step summed over the five
// files: a listing of the folder before each file (what the stale-temporary sweep reads), each
// written to a new file and flushed, all renamed over the files of the previous run, their
// folder flushed once.
const std::vector<std::string> kGolyeShagi = {"folder listings", "writes", "flushes",
                                              "renames over old files", "folder flush"};
std::vector<double> golyePoShagam(const std::string& papka, const std::vector<std::string>& bajty,
                                  bool& verno)
{
    auto cel = [&](size_t i) { return papka + std::to_string(i) + ".dbf"; };
    auto vremennyj = [&](size_t i) { return papka + "." + std::to_string(i) + ".dbf.tmp"; };
    Clock::duration prosmotr{}, zapis{}, sbros{};
    for (size_t i = 0; i < bajty.size(); ++i) {
        const auto t0 = Clock::now();
        std::error_code oshibka;
        for (fs::directory_iterator e(papka, oshibka); !oshibka && e != fs::directory_iterator();
             e.increment(oshibka)) {
        }
        const auto t1 = Clock::now();
        const int fd = ::open(vremennyj(i).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        const bool zapisan = fd >= 0 && zapisVse(fd, bajty[i]);
        const auto t2 = Clock::now();
        const bool sbroshen = zapisan && ::fsync(fd) == 0;
        const bool zakryt = fd >= 0 && ::close(fd) == 0;
        const auto t3 = Clock::now();
        verno = verno && !oshibka && sbroshen && zakryt;
        prosmotr += t1 - t0;
        zapis += t2 - t1;
        sbros += t3 - t2;
    }
    const auto t4 = Clock::now();
    for (size_t i = 0; i < bajty.size(); ++i)
        verno = ::rename(vremennyj(i).c_str(), cel(i).c_str()) == 0 && verno;
    const auto t5 = Clock::now();
    const int dir = ::open(papka.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    verno = dir >= 0 && ::fsync(dir) == 0 && ::close(dir) == 0 && verno;
    const auto t6 = Clock::now();
    for (size_t i = 0; i < bajty.size(); ++i)
        verno = verno && os::readWholeFile(cel(i)) == bajty[i];
    return {bench_app::ms(prosmotr), bench_app::ms(zapis), bench_app::ms(sbros),
            bench_app::ms(t5 - t4), bench_app::ms(t6 - t5)};
}

// The median of each column of the runs' rows.
std::vector<double> medianyStolbcov(const std::vector<std::vector<double>>& progony)
{
    std::vector<double> mediany;
    for (size_t k = 0; k < progony.front().size(); ++k) {
        std::vector<double> stolbec;
        for (const std::vector<double>& progon : progony)
            stolbec.push_back(progon[k]);
        mediany.push_back(mediana(std::move(stolbec)));
    }
    return mediany;
}

// One row of a table of steps: the employees, then each step's milliseconds.
using Stroka = std::pair<int, std::vector<double>>;

// Prints the steps one column each, and their sum.
void pechatShagov(const char* zagolovok, const std::vector<std::string>& stolbcy,
                  const std::vector<Stroka>& stroki)
{
    std::printf("\n%s:\n%10s", zagolovok, "employees");
    for (const std::string& s : stolbcy)
        std::printf("  %s", s.c_str());
    std::printf("  %s\n", "sum");
    for (const auto& [sotrudnikov, shagi] : stroki) {
        std::printf("%10d", sotrudnikov);
        for (size_t i = 0; i < shagi.size(); ++i)
            std::printf("  %*.1f", static_cast<int>(stolbcy[i].size()), shagi[i]);
        std::printf("  %3.1f\n", std::accumulate(shagi.begin(), shagi.end(), 0.0));
    }
}

Izmerenie izmerit(int sotrudnikov, ScriptedDialogs& dialogi)
{
    const std::string papka = bench_app::ustanovka(sotrudnikov);
    Izmerenie r;
    {
        app::Sostojanie s;
        s.papkaProgrammy = papka;
        TForm1 form(s);
        r.verno = dialogi.shown().empty() && s.tablOsnova.kolZapisej() == sotrudnikov;
        const std::vector<const app::Tablica*> pjat = {&s.tablOsnova, &s.tablSemja, &s.tablPassport,
                                                       &s.tablObraz, &s.tablTrud};
        // The bytes the exit writes, as the engine lays them out (the header's date is today's).
        const std::vector<std::string> bajty = bajtyTablic(pjat);
        for (const std::string& b : bajty)
            r.bajt += b.size();
        // The exit write's steps go to files of their own: over the tables' files they would be
        // writes the program did not make, which its next exit write refuses to overwrite.
        const std::string prostaja = papka + "prostaja/", golaja = papka + "golaja/",
                          shagi = papka + "shagi/";
        for (const std::string& p : {prostaja, golaja, shagi})
            fs::create_directories(p);
        auto vremja = [](const std::function<void()>& dejstvie) {
            const auto t0 = Clock::now();
            dejstvie();
            return bench_app::ms(Clock::now() - t0);
        };
        auto prostye = [&](bool sbros) {
            for (size_t i = 0; i < bajty.size(); ++i)
                r.verno = prostajaZapis(prostaja + std::to_string(i) + ".dbf", {bajty[i]}, sbros)
                          && r.verno;
        };
        // The ways of writing take turns, run after run, so that a change in the machine's load
        // falls on all of them alike. The first rounds are not counted: until the system has
        // given the page cache the memory that this much writing takes, the first writes are
        // several times slower, whichever way they write.
        std::vector<double> vyhod, prostoj, soSbrosom;
        std::vector<std::vector<double>> poShagam, golye;
        for (int progon = -kProgrev; progon < kProgonov; ++progon) {
            if (progon == 0) {
                vyhod.clear(), prostoj.clear(), soSbrosom.clear();
                poShagam.clear(), golye.clear();
            }
            vyhod.push_back(vremja([&] { r.verno = app::zapisPriVyhode(s).empty() && r.verno; }));
            poShagam.push_back(vyhodPoShagam(pjat, shagi));
            prostoj.push_back(vremja([&] { prostye(false); }));
            soSbrosom.push_back(vremja([&] { prostye(true); }));
            golye.push_back(golyePoShagam(golaja, bajty, r.verno));
        }
        r.vyhod = mediana(vyhod);
        r.prostaja = mediana(prostoj);
        r.soSbrosom = mediana(soSbrosom);
        r.poShagam = medianyStolbcov(poShagam);
        r.golye = medianyStolbcov(golye);
        for (size_t i = 0; i < pjat.size(); ++i)
            r.verno = r.verno && os::readWholeFile(pjat[i]->fajl()) == bajty[i];
        // Last, as the fresh memory it takes slows what comes after it.
        r.kopija = mediana(kProgonov, [&] { r.verno = bajtyTablic(pjat) == bajty && r.verno; });
    }
    fs::remove_all(papka);
    return r;
}

}  // namespace

int main(int argc, char** argv)
{
    bench_app::Zapusk zapusk(argc, argv);
    std::printf("%10s %8s %15s %15s %22s %8s\n", "employees", "MB", "exit write, ms",
                "plain write, ms", "plain write+flush, ms", "ratio");
    bool verno = true, celi = true;
    std::vector<std::pair<int, Izmerenie>> vse;
    for (int sotrudnikov : {10000, 50000}) {
        const Izmerenie r = izmerit(sotrudnikov, zapusk.dialogi);
        const double otnoshenie = r.vyhod / std::max(r.prostaja, 1e-3);
        std::printf("%10d %8.1f %15.1f %15.1f %22.1f %8.2f\n", sotrudnikov,
                    static_cast<double>(r.bajt) / 1e6, r.vyhod, r.prostaja, r.soSbrosom,
                    otnoshenie);
        verno = verno && r.verno;
        celi = celi && (otnoshenie <= 3 || r.vyhod <= 1.5 * r.soSbrosom);
        vse.emplace_back(sotrudnikov, r);
    }
    std::printf("goal: exit write within 3 x the plain write, or 1.5 x the plain write with its "
                "flushes%s\n",
                celi ? "" : "  MISSED");
    std::vector<Stroka> poShagam, golye;
    for (const auto& [sotrudnikov, r] : vse) {
        poShagam.emplace_back(sotrudnikov, r.poShagam);
        golye.emplace_back(sotrudnikov, r.golye);
    }
    pechatShagov("the exit write step by step, ms (five tables each)", kShagiVyhoda, poShagam);
    pechatShagov("the same bytes replaced by bare system calls, ms (five files each)", kGolyeShagi,
                 golye);
    std::printf("\na copy of the five files whole in memory (which the write does not make), ms:");
    for (const auto& [sotrudnikov, r] : vse)
        std::printf(" %.1f at %d", r.kopija, sotrudnikov);
    std::printf("\n");
    std::printf("files hold the tables' bytes: %s\n", verno ? "yes" : "NO");
    return verno ? 0 : 1;
}
