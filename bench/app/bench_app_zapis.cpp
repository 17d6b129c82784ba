// The exit's write of the five employee tables (main, family, passport, education, history) over
// generated data folders of 10,000 and 50,000 employees, beside writing the same bytes plainly:
// once without and once with flushing each file to the disk. The exit write replaces each file
// atomically (a temporary file, flushed, renamed over the old one, the folder flushed), so that a
// crash or a full disk never leaves a table cut short; the flushes are the cost of that. Goal: the
// exit write within 3 times the plain write of the same bytes, or within 1.5 times the plain write
// with its flushes where the disk's flushes make up the difference. The files written are checked
// to hold exactly the bytes of the tables in memory.
#include "app/main/form1.h"
#include "app/main/startup.h"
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

constexpr int kProgonov = 5;

double mediana(std::vector<double> vremena)
{
    std::sort(vremena.begin(), vremena.end());
    return vremena[vremena.size() / 2];
}

// The median of five runs, in milliseconds.
double mediana(const std::function<void()>& dejstvie)
{
    std::vector<double> vremena;
    for (int i = 0; i < kProgonov; ++i) {
        const auto t0 = Clock::now();
        dejstvie();
        vremena.push_back(bench_app::ms(Clock::now() - t0));
    }
    return mediana(std::move(vremena));
}

// Writes the bytes to the descriptor with plain write calls.
bool zapisVse(int fd, const std::string& bajty)
{
    size_t zapisano = 0;
    while (zapisano < bajty.size()) {
        const ssize_t n = ::write(fd, bajty.data() + zapisano, bajty.size() - zapisano);
        if (n <= 0)
            return false;
        zapisano += static_cast<size_t>(n);
    }
    return true;
}

// Writes the bytes to a new file with plain write calls, flushed to the disk when asked.
bool prostajaZapis(const std::string& put, const std::string& bajty, bool sbros)
{
    const int fd = ::open(put.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool verno = zapisVse(fd, bajty) && (!sbros || ::fsync(fd) == 0);
    return ::close(fd) == 0 && verno;
}

// The exit write's steps, each summed over the five tables, medians of five runs in ms.
struct Shagi {
    double zagolovki = 0;        // the headers built
    double podgotovka = 0;       // the temporaries: folder swept, written from memory, flushed
    double pereimenovanija = 0;  // the renames over the tables
    double sbrosPapki = 0;       // the one flush of their folder
    // Not a step: a copy of each whole file in memory, header and records, such as the write
    // would need if it took the file's bytes in one piece.
    double kopija = 0;
};

// An atomic replacement of the same bytes by bare system calls, each step summed over the five
// files: each written to a new file and flushed, all renamed, their folder flushed once.
struct GolyeShagi {
    double prosmotrPapki = 0;   // a listing of the folder before each file, as the sweep reads it
    double zapis = 0;           // the new files written
    double sbros = 0;           // ... flushed
    double pereimenovanie = 0;  // ... renamed over the files of the previous run
    double sbrosPapki = 0;      // ... and the folder flushed
};

struct Izmerenie {
    double vyhod = 0, prostaja = 0, soSbrosom = 0;
    Shagi shagi;
    GolyeShagi golye;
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

// The exit write taken apart: the same calls as the write of a set of tables, timed between.
Shagi shagiVyhoda(const std::vector<const app::Tablica*>& tablicy, bool& verno)
{
    std::vector<double> zagolovki, podgotovka, pereimenovanija, sbrosPapki;
    for (int progon = 0; progon < kProgonov; ++progon) {
        Clock::duration z{}, p{};
        std::vector<os::PreparedReplacement> gotovye;
        for (const app::Tablica* t : tablicy) {
            const auto t0 = Clock::now();
            const std::string zagolovok = tables::zagolovokBazy(t->baza(), t->kolZapisej());
            const auto t1 = Clock::now();
            const std::string_view chasti[] = {zagolovok, t->dannye()};
            gotovye.emplace_back(t->fajl(), chasti);
            z += t1 - t0;
            p += Clock::now() - t1;
        }
        const auto t2 = Clock::now();
        for (os::PreparedReplacement& g : gotovye)
            g.commit(os::PreparedReplacement::FolderFlush::Later);
        const auto t3 = Clock::now();
        os::flushFolder(os::folderOf(gotovye.front().target()));
        const auto t4 = Clock::now();
        zagolovki.push_back(bench_app::ms(z));
        podgotovka.push_back(bench_app::ms(p));
        pereimenovanija.push_back(bench_app::ms(t3 - t2));
        sbrosPapki.push_back(bench_app::ms(t4 - t3));
    }
    // Apart from the write's steps, so that the fresh memory it takes does not slow them.
    std::vector<std::string> fajly;
    const double kopija = mediana([&] { fajly = bajtyTablic(tablicy); });
    for (size_t i = 0; i < tablicy.size(); ++i)
        verno = verno && os::readWholeFile(tablicy[i]->fajl()) == fajly[i];
    return {mediana(zagolovki), mediana(podgotovka), mediana(pereimenovanija), mediana(sbrosPapki),
            kopija};
}

GolyeShagi golyeShagi(const std::string& papka, const std::vector<std::string>& bajty, bool& verno)
{
    std::vector<double> prosmotr, zapis, sbros, pereimenovanie, sbrosPapki;
    auto cel = [&](size_t i) { return papka + std::to_string(i) + ".dbf"; };
    auto vremennyj = [&](size_t i) { return papka + "." + std::to_string(i) + ".dbf.tmp"; };
    for (int progon = 0; progon < kProgonov; ++progon) {
        Clock::duration pr{}, z{}, s{};
        for (size_t i = 0; i < bajty.size(); ++i) {
            const auto t0 = Clock::now();
            std::error_code oshibka;
            for (fs::directory_iterator e(papka, oshibka);
                 !oshibka && e != fs::directory_iterator(); e.increment(oshibka)) {
            }
            const auto t1 = Clock::now();
            const int fd =
                ::open(vremennyj(i).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            const bool zapisan = fd >= 0 && zapisVse(fd, bajty[i]);
            const auto t2 = Clock::now();
            const bool sbroshen = zapisan && ::fsync(fd) == 0;
            const bool zakryt = fd >= 0 && ::close(fd) == 0;
            const auto t3 = Clock::now();
            verno = verno && !oshibka && sbroshen && zakryt;
            pr += t1 - t0;
            z += t2 - t1;
            s += t3 - t2;
        }
        const auto t4 = Clock::now();
        for (size_t i = 0; i < bajty.size(); ++i)
            verno = ::rename(vremennyj(i).c_str(), cel(i).c_str()) == 0 && verno;
        const auto t5 = Clock::now();
        const int dir = ::open(papka.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        verno = dir >= 0 && ::fsync(dir) == 0 && ::close(dir) == 0 && verno;
        const auto t6 = Clock::now();
        prosmotr.push_back(bench_app::ms(pr));
        zapis.push_back(bench_app::ms(z));
        sbros.push_back(bench_app::ms(s));
        pereimenovanie.push_back(bench_app::ms(t5 - t4));
        sbrosPapki.push_back(bench_app::ms(t6 - t5));
        for (size_t i = 0; i < bajty.size(); ++i)
            verno = verno && os::readWholeFile(cel(i)) == bajty[i];
    }
    return {mediana(prosmotr), mediana(zapis), mediana(sbros), mediana(pereimenovanie),
            mediana(sbrosPapki)};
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
        r.vyhod = mediana([&] { r.verno = app::zapisPriVyhode(s).empty() && r.verno; });
        for (size_t i = 0; i < pjat.size(); ++i)
            r.verno = r.verno && os::readWholeFile(pjat[i]->fajl()) == bajty[i];
        r.shagi = shagiVyhoda(pjat, r.verno);
        const std::string prostaja = papka + "prostaja/";
        fs::create_directories(prostaja);
        for (bool sbros : {false, true}) {
            const double v = mediana([&] {
                for (size_t i = 0; i < bajty.size(); ++i)
                    r.verno = prostajaZapis(prostaja + std::to_string(i) + ".dbf", bajty[i], sbros)
                              && r.verno;
            });
            (sbros ? r.soSbrosom : r.prostaja) = v;
        }
        const std::string golaja = papka + "golaja/";
        fs::create_directories(golaja);
        r.golye = golyeShagi(golaja, bajty, r.verno);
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
        const Shagi& v = r.shagi;
        const GolyeShagi& g = r.golye;
        poShagam.push_back(
            {sotrudnikov, {v.zagolovki, v.podgotovka, v.pereimenovanija, v.sbrosPapki}});
        golye.push_back(
            {sotrudnikov, {g.prosmotrPapki, g.zapis, g.sbros, g.pereimenovanie, g.sbrosPapki}});
    }
    pechatShagov("the exit write step by step, ms (five tables each)",
                 {"headers", "temporaries written, flushed", "renames", "folder flush"}, poShagam);
    pechatShagov("the same bytes replaced by bare system calls, ms (five files each)",
                 {"folder listings", "writes", "flushes", "renames over old files", "folder flush"},
                 golye);
    std::printf("\na copy of the five files whole in memory (which the write does not make), ms:");
    for (const auto& [sotrudnikov, r] : vse)
        std::printf(" %.1f at %d", r.shagi.kopija, sotrudnikov);
    std::printf("\n");
    std::printf("files hold the tables' bytes: %s\n", verno ? "yes" : "NO");
    return verno ? 0 : 1;
}
