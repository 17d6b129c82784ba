// The bulk change over generated installations of 10,000 and 50,000 employees, through the service
// window as the user runs it: the panel opened over the whole list, the position column chosen
// and filled with its stored values, a new position for every employee, and "O K", which adds a
// history record per employee, writes the main and history tables, reads the six tables again and
// refills the list. Goal: "O K" for 10,000 employees under 1 s, writes included, growing linearly
// to 50,000. Each time is the best of three runs; every run's result is checked against the
// tables on disk.
#include "app/main/form1.h"
#include "app/service/form3.h"
#include "bench/app/generator.h"
#include "bench/app/ustanovka.h"
#include "bench/app/zapusk.h"
#include "platform/os/numbers.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using bench_generator::str;

using bench_app::ms;

constexpr int kRaz = 3;
constexpr int kKolonkaDolzhnosti = 1;  // "Должность" of the generated column list

struct Vremena {
    double otkrytie = 0;  // the opening, the column choice and "Заполнить"
    double ok = 0;        // "O K"
};

// The new position of employee n in run i.
std::string novajaDolzhnost(int n, int i)
{
    return str((n + i) % 50 + 1);
}

// Every employee holds the run's position on disk and has one more history record, the last one
// of that position.
bool proverka(const app::Sostojanie& s, int sotrudnikov, int i)
{
    const app::Tablica osnova = app::prochitannajaTablica(s.konfig.konfigPut);
    const app::Tablica trud = app::prochitannajaTablica(s.fajlDannyh("trud.dbf"));
    if (osnova.kolZapisej() != sotrudnikov || trud.kolZapisej() != sotrudnikov * (8 + i)) {
        std::printf("run %d: %d main and %d history records\n", i, osnova.kolZapisej(),
                    trud.kolZapisej());
        return false;
    }
    for (int n = 1; n <= sotrudnikov; ++n) {
        const int32_t poslednjaja = trud.kolZapisej() - sotrudnikov + n;
        if (app::znachenie(osnova, n, "DOLZH") != novajaDolzhnost(n, i)
            || app::znachenie(trud, poslednjaja, "DOLZH") != novajaDolzhnost(n, i)
            || app::znachenie(trud, poslednjaja, "N_IZM") != str(8 + i)
            || app::znachenie(trud, poslednjaja, "KOD") != str(n)) {
            std::printf("run %d: employee %d not changed as given\n", i, n);
            return false;
        }
    }
    return true;
}

Vremena izmerenie(int sotrudnikov, ScriptedDialogs& dialogi, bool& ok)
{
    const std::string papka = bench_app::ustanovka(sotrudnikov);
    app::Sostojanie s;
    s.papkaProgrammy = papka;
    TForm1 glavnoe(s);
    TForm3 sluzhebnoe(s);
    Vremena v;
    for (int i = 0; i < kRaz; ++i) {
        auto t0 = Clock::now();
        glavnoe.N1_8Click(&glavnoe);
        sluzhebnoe.ComboBox4->setItemIndex(kKolonkaDolzhnosti);
        sluzhebnoe.ComboBox4Change(sluzhebnoe.ComboBox4);
        sluzhebnoe.Button21Click(&sluzhebnoe);
        const double otkrytie = ms(Clock::now() - t0);
        TStringGrid& znachenija = *sluzhebnoe.ValueList;
        if (znachenija.RowCount() != sotrudnikov + 1 || znachenija.ColCount() != 3) {
            std::printf("the value list has %d rows and %d columns\n", znachenija.RowCount(),
                        znachenija.ColCount());
            ok = false;
        }
        for (int n = 1; n <= sotrudnikov; ++n)
            znachenija.setCells(2, n, novajaDolzhnost(n, i));
        t0 = Clock::now();
        sluzhebnoe.Button17Click(&sluzhebnoe);
        const double okT = ms(Clock::now() - t0);
        v.otkrytie = i == 0 ? otkrytie : std::min(v.otkrytie, otkrytie);
        v.ok = i == 0 ? okT : std::min(v.ok, okT);
        if (!proverka(s, sotrudnikov, i))
            ok = false;
    }
    if (!dialogi.shown().empty()) {
        std::printf("a message was shown: %s\n", dialogi.shown().front().text.c_str());
        ok = false;
    }
    std::filesystem::remove_all(papka);
    return v;
}

}  // namespace

int main(int argc, char** argv)
{
    bench_app::Zapusk zapusk(argc, argv);
    ScriptedDialogs& dialogi = zapusk.dialogi;
    std::printf("%10s %27s %10s %10s\n", "employees", "open+choose+fill, ms", "O K, ms",
                "per 1000");
    bool vsjoVerno = true;
    Vremena v10k, v50k;
    for (int sotrudnikov : {10000, 50000}) {
        const Vremena v = izmerenie(sotrudnikov, dialogi, vsjoVerno);
        std::printf("%10d %27.1f %10.1f %10.2f\n", sotrudnikov, v.otkrytie, v.ok,
                    v.ok / (sotrudnikov / 1000.0));
        (sotrudnikov == 10000 ? v10k : v50k) = v;
    }
    const double rost = v50k.ok / std::max(v10k.ok, 1e-3) / 5;
    std::printf("goal at 10,000: \"O K\" %.1f ms (< 1000)%s\n", v10k.ok,
                v10k.ok < 1000 ? "" : "  MISSED");
    std::printf("\"O K\": time per employee at 50,000 / at 10,000 = %.2f (allowed 1.50)%s\n", rost,
                rost <= 1.5 ? "" : "  MISSED");
    std::printf("results checked: %s\n", vsjoVerno ? "yes" : "NO");
    return vsjoVerno ? 0 : 1;
}
