// The list services over generated installations of 10,000 and 50,000 employees, through the
// service window as the user runs them: a search from the top that finds only the last row, a sort
// by the name column (the sorted code list alone, and with the list's refill beside it), and a
// three-box filter (working, a position, a work kind) with the list's refill. Before the sort and
// the filter an employee in the middle of the list is selected, so that each refill finds his new
// row. Goals at 10,000: search under 10 ms, sort with refill under 16 ms, filter with refill under
// 50 ms, each growing linearly to 50,000 (n log n for the sort). Each time is the median of
// seven runs on the same input in each of three rounds, and the median of the rounds; the first
// filter's time is printed too, as it builds the indexes by
// code of the tables it reads, which the later ones reuse while the tables stay unchanged. Each
// result is checked: the found row, the sorted names in order, the filtered codes against a scan
// of the tables, and the selected employee current on his new row.
#include "app/main/form1.h"
#include "app/service/form3.h"
#include "bench/app/generator.h"
#include "bench/app/ustanovka.h"
#include "bench/app/zapusk.h"
#include "platform/os/numbers.h"
#include "platform/vcl/strings.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using bench_generator::str;

using bench_app::ms;

constexpr int kRaz = 7;

// Writes a buffer larger than the processor's caches, so that a timed run finds there other data
// and reads the tables from memory, as an officer's click does after work in other windows. Timed
// from warm caches, the small installation ran from the caches and the large one from memory, so
// that the growth from one to the other measured the caches, not the work.
void vytesnenieKesha()
{
    static std::vector<char> bufer(256u << 20);
    for (size_t i = 0; i < bufer.size(); i += 64)
        ++bufer[i];
}

using bench_app::mediana;

// The median of kRaz runs of `run`, each after `prepare` has set the same input again and the
// caches have been filled with other data; the first run's time in `pervoe` when given.
template <class Prepare, class Run>
double vremja(Prepare prepare, Run run, double* pervoe = nullptr)
{
    std::vector<double> v;
    for (int i = 0; i < kRaz; ++i) {
        prepare();
        vytesnenieKesha();
        auto t0 = Clock::now();
        run();
        v.push_back(ms(Clock::now() - t0));
        if (i == 0 && pervoe != nullptr)
            *pervoe = v.back();
    }
    return mediana(v);
}

constexpr int kRaundov = 3;

struct Vremena {
    double poisk = 0, sortKodov = 0, sort = 0, filtr = 0;
    double pervyjFiltr = 0;  // the first filter, which builds the code indexes it reads

    // The median of the rounds' times, each time by itself.
    static Vremena mediany(const std::vector<Vremena>& raundy)
    {
        auto m = [&](double Vremena::*pole) {
            std::vector<double> v;
            for (const Vremena& r : raundy)
                v.push_back(r.*pole);
            return mediana(v);
        };
        return {m(&Vremena::poisk), m(&Vremena::sortKodov), m(&Vremena::sort), m(&Vremena::filtr),
                m(&Vremena::pervyjFiltr)};
    }
};

// The codes the three boxes must give, from a plain scan: working, a position whose name holds
// "Должность 1", the last history record of kind "1"; in main-table order, as the work kind of the
// last box lists them.
std::string ozhidaemyjFiltr(const app::Sostojanie& s)
{
    std::vector<std::string> posledniyVid(static_cast<size_t>(s.tablOsnova.kolZapisej()) + 1);
    for (int32_t n = 1; n <= s.tablTrud.kolZapisej(); ++n)
        posledniyVid[static_cast<size_t>(os::parseInteger(app::znachenie(s.tablTrud, n, "KOD")))] =
            app::znachenie(s.tablTrud, n, "VID_RAB");
    std::string kody;
    for (int32_t n = 1; n <= s.tablOsnova.kolZapisej(); ++n) {
        const std::string kod = app::znachenie(s.tablOsnova, n, "KOD");
        const std::string dolzh = app::znachenie(s.tablOsnova, n, "DOLZH");
        const int nom = dolzh.empty() ? 0 : os::parseInteger(dolzh);
        const bool podhodit = nom >= 1 && nom <= s.tablDolzh.kolZapisej()
                              && ("Должность " + str(nom)).find("Должность 1") == 0;
        if (app::znachenie(s.tablOsnova, n, "UVOLEN") == "0" && podhodit
            && posledniyVid[static_cast<size_t>(os::parseInteger(kod))] == "1")
            kody += kod + ",";
    }
    return kody;
}

// The three services over one installation; clears ok when a result is wrong.
Vremena izmerenie(int sotrudnikov, ScriptedDialogs& dialogi, bool& ok)
{
    const std::string papka = bench_app::ustanovka(sotrudnikov);
    app::Sostojanie s;
    s.papkaProgrammy = papka;
    TForm1 glavnoe(s);
    TForm3 sluzhebnoe(s);
    TStringGrid& spisok = *glavnoe.StringGrid1;
    Vremena v;

    // Search from row 1: only the last employee's passport number holds this text.
    v.poisk = vremja(
        [&] {
            spisok.setRow(1);
            glavnoe.N1_1Click(&glavnoe);
            sluzhebnoe.Edit1->setText("45 " + str(100000 + sotrudnikov));
        },
        [&] { sluzhebnoe.Button1Click(&sluzhebnoe); });
    if (spisok.Row() != sotrudnikov) {
        std::printf("the search stopped at row %d, not %d\n", spisok.Row(), sotrudnikov);
        ok = false;
    }

    // The selected employee must be current after a refill, highlighted on the row showing him.
    auto ostalsja = [&](const char* posle, int32_t kod) {
        const std::string* pokazan = glavnoe.kodStroki(spisok.Row());
        if (s.tekKod != kod || pokazan == nullptr || os::parseInteger(*pokazan) != kod) {
            std::printf("after the %s employee %d is not current on his row\n", posle, kod);
            ok = false;
        }
    };

    // Sort by the name column, each time from the list in table order with the middle row's
    // employee selected: the code list alone, then as the user runs it, with the list's refill.
    const int seredina = sotrudnikov / 2;
    int32_t vybrannyj = 0;
    auto vTablichnomPorjadke = [&] {
        s.spisokKodov = "-1";
        glavnoe.zapolnenieOsnovnojTablitsy(s.spisokKodov);
        spisok.setRow(seredina);
        vybrannyj = os::parseInteger(*glavnoe.kodStroki(seredina));
        glavnoe.N1_2Click(&glavnoe);
        sluzhebnoe.ComboBox1->setItemIndex(0);
    };
    v.sortKodov =
        vremja(vTablichnomPorjadke, [&] { sluzhebnoe.sortirovkaSpiska(spisok, 1, true); });
    v.sort = vremja(vTablichnomPorjadke, [&] { sluzhebnoe.Button2Click(&sluzhebnoe); });
    ostalsja("sort", vybrannyj);
    if (spisok.RowCount() != sotrudnikov + 1) {
        std::printf("the sorted list has %d rows\n", spisok.RowCount() - 1);
        ok = false;
    }
    // Rows in the order of their keys: the cell, "@" and the code.
    auto kljuch = [&](int r) { return spisok.Cells(1, r) + "@" + *glavnoe.kodStroki(r); };
    for (int r = 2; r < spisok.RowCount(); ++r)
        if (compareTextLocale(kljuch(r - 1), kljuch(r)) > 0) {
            std::printf("rows %d and %d are out of order\n", r - 1, r);
            ok = false;
            break;
        }

    // Three boxes: working, a position, a work kind; each time over the sorted list, with an
    // employee selected whom the filter keeps (the middle one of its result).
    const std::string ozhidaetsja = ozhidaemyjFiltr(s);
    const std::vector<std::string> najdeny = app::kodyDoZapjatyh(ozhidaetsja);
    const int32_t ostajushchijsja =
        najdeny.empty() ? 0 : os::parseInteger(najdeny[najdeny.size() / 2]);
    v.filtr = vremja(
        [&] {
            if (const int r = glavnoe.strokaKoda(ostajushchijsja, 1); r > 0)
                spisok.setRow(r);
            glavnoe.N1_3Click(&glavnoe);
            sluzhebnoe.ComboBox2->setItemIndex(app::pfUvolen);
            sluzhebnoe.ComboBox2Change(sluzhebnoe.ComboBox2);
            sluzhebnoe.RadioGroup3->setItemIndex(0);
            sluzhebnoe.ComboBox5->setItemIndex(app::pfDolzhnost);
            sluzhebnoe.ComboBox5Change(sluzhebnoe.ComboBox5);
            sluzhebnoe.Edit10->setText("Должность 1");
            sluzhebnoe.ComboBox7->setItemIndex(app::pfVidRaboty);
            sluzhebnoe.ComboBox7Change(sluzhebnoe.ComboBox7);
            sluzhebnoe.ComboBox8->setText("Внешний совместитель");
            sluzhebnoe.ComboBox8Change(sluzhebnoe.ComboBox8);
        },
        [&] { sluzhebnoe.Button3Click(&sluzhebnoe); }, &v.pervyjFiltr);
    if (s.spisokKodov != ozhidaetsja || ozhidaetsja.empty()
        || spisok.RowCount() - 1 != static_cast<int>(najdeny.size())) {
        std::printf("the filter listed %zu codes, the scan %zu\n",
                    app::kodyDoZapjatyh(s.spisokKodov).size(), najdeny.size());
        ok = false;
    }
    ostalsja("filter", ostajushchijsja);
    if (!dialogi.shown().empty()) {
        std::printf("a message was shown: %s\n", dialogi.shown().front().text.c_str());
        ok = false;
    }
    std::filesystem::remove_all(papka);
    return v;
}

// The growth from 10,000 to 50,000 against the growth allowed (1 for linear, the factor of
// n log n for the sort), with a margin of half again for the noise of small times.
void rost(const char* imja, double pri10k, double pri50k, double dopustimo)
{
    const double r = pri50k / std::max(pri10k, 1e-3) / 5;
    std::printf("%s: time per employee at 50,000 / at 10,000 = %.2f (allowed %.2f)%s\n", imja, r,
                1.5 * dopustimo, r <= 1.5 * dopustimo ? "" : "  MISSED");
}

}  // namespace

int main(int argc, char** argv)
{
    bench_app::Zapusk zapusk(argc, argv);
    ScriptedDialogs& dialogi = zapusk.dialogi;
    std::printf("%10s %11s %10s %9s %10s %16s %10s %11s %10s\n", "employees", "search, ms",
                "per 1000", "sort, ms", "per 1000", "sort+refill, ms", "per 1000", "filter, ms",
                "per 1000");
    bool vsjoVerno = true;
    // The two sizes are measured by turns, and each takes the median of its rounds: the virtual
    // machine's pace changes over tens of seconds, and a size measured only once may meet a slow
    // spell that the other escaped.
    std::vector<Vremena> raundy10k, raundy50k;
    for (int raund = 0; raund < kRaundov; ++raund)
        for (int sotrudnikov : {10000, 50000})
            (sotrudnikov == 10000 ? raundy10k : raundy50k)
                .push_back(izmerenie(sotrudnikov, dialogi, vsjoVerno));
    const Vremena v10k = Vremena::mediany(raundy10k), v50k = Vremena::mediany(raundy50k);
    for (int sotrudnikov : {10000, 50000}) {
        const Vremena& v = sotrudnikov == 10000 ? v10k : v50k;
        const double tysjach = sotrudnikov / 1000.0;
        std::printf("%10d %11.1f %10.3f %9.1f %10.3f %16.1f %10.3f %11.1f %10.3f\n", sotrudnikov,
                    v.poisk, v.poisk / tysjach, v.sortKodov, v.sortKodov / tysjach, v.sort,
                    v.sort / tysjach, v.filtr, v.filtr / tysjach);
    }
    std::printf("the first filter of a run, which builds the code indexes it reads: %.1f ms at "
                "10,000, %.1f ms at 50,000\n",
                v10k.pervyjFiltr, v50k.pervyjFiltr);
    std::printf(
        "goals at 10,000: search %.1f ms (< 10), sort with refill %.1f ms (< 16), filter with "
        "refill %.1f ms (< 50)%s\n",
        v10k.poisk, v10k.sort, v10k.filtr,
        v10k.poisk < 10 && v10k.sort < 16 && v10k.filtr < 50 ? "" : "  MISSED");
    rost("search", v10k.poisk, v50k.poisk, 1);
    rost("sort", v10k.sortKodov, v50k.sortKodov, std::log(50000.0) / std::log(10000.0));
    rost("sort with the refill", v10k.sort, v50k.sort, std::log(50000.0) / std::log(10000.0));
    rost("filter", v10k.filtr, v50k.filtr, 1);
    std::printf("results checked: %s\n", vsjoVerno ? "yes" : "NO");
    return vsjoVerno ? 0 : 1;
}
