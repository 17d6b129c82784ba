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
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The median of five runs, in milliseconds.
double mediana(const std::function<void()>& dejstvie)
{
    std::vector<double> vremena;
    for (int i = 0; i < 5; ++i) {
        const auto t0 = Clock::now();
        dejstvie();
        vremena.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::sort(vremena.begin(), vremena.end());
    return vremena[2];
}

// Writes the bytes to a new file with plain write calls, flushed to the disk when asked.
bool prostajaZapis(const std::string& put, const std::string& bajty, bool sbros)
{
    const int fd = ::open(put.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    size_t zapisano = 0;
    while (zapisano < bajty.size()) {
        const ssize_t n = ::write(fd, bajty.data() + zapisano, bajty.size() - zapisano);
        if (n <= 0)
            break;
        zapisano += static_cast<size_t>(n);
    }
    const bool verno = zapisano == bajty.size() && (!sbros || ::fsync(fd) == 0);
    return ::close(fd) == 0 && verno;
}

struct Izmerenie {
    double vyhod = 0, prostaja = 0, soSbrosom = 0;
    size_t bajt = 0;
    bool verno = true;
};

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
        std::vector<std::string> bajty;
        for (const app::Tablica* t : pjat) {
            bajty.push_back(tables::bajtyBazy(t->baza(), t->dannye(), t->kolZapisej()));
            r.bajt += bajty.back().size();
        }
        r.vyhod = mediana([&] { r.verno = app::zapisPriVyhode(s).empty() && r.verno; });
        for (size_t i = 0; i < pjat.size(); ++i)
            r.verno = r.verno && os::readWholeFile(pjat[i]->fajl()) == bajty[i];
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
    for (int sotrudnikov : {10000, 50000}) {
        const Izmerenie r = izmerit(sotrudnikov, zapusk.dialogi);
        const double otnoshenie = r.vyhod / std::max(r.prostaja, 1e-3);
        std::printf("%10d %8.1f %15.1f %15.1f %22.1f %8.2f\n", sotrudnikov,
                    static_cast<double>(r.bajt) / 1e6, r.vyhod, r.prostaja, r.soSbrosom,
                    otnoshenie);
        verno = verno && r.verno;
        celi = celi && (otnoshenie <= 3 || r.vyhod <= 1.5 * r.soSbrosom);
    }
    std::printf("goal: exit write within 3 x the plain write, or 1.5 x the plain write with its "
                "flushes%s\n",
                celi ? "" : "  MISSED");
    std::printf("files hold the tables' bytes: %s\n", verno ? "yes" : "NO");
    return verno ? 0 : 1;
}
