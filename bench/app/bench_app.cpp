// Korvel's start-up to a filled list, one refill and the row selection, over generated data
// folders of 1,000, 10,000 and 50,000 employees (seven history, two family and one or two
// education records each), with list columns from all six table kinds. Goals at 10,000: start-up
// under 200 ms, refill under 50 ms, both growing linearly; at 50,000 a row selection (status
// bar, preview panel and the current employee's records) under 1 ms. The cells of sampled rows are checked against lookups made with
// the numeric selection itself, and a bad KOD must raise its conversion error.
#include "app/main/form1.h"
#include "bench/app/generator.h"
#include "bench/app/ustanovka.h"
#include "bench/app/zapusk.h"
#include "platform/os/errors.h"
#include "tables/select.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using bench_app::ustanovka;
using bench_generator::str;
using Clock = std::chrono::steady_clock;

using bench_app::ms;

// The cells of one row worked out with the numeric selection, one scan per lookup.
std::vector<std::string> yachejkiVyborkoj(const app::Sostojanie& s, const std::string& kod)
{
    auto nomera = [](const app::Tablica& t, const char* pole, const std::string& tekst) {
        tables::TIndex indeks;
        tables::otborChisloIndeks(t.baza(), t.dannye(), tables::nomerPolja(t.baza(), pole), tekst,
                                  indeks);
        return std::vector<int32_t>(indeks.begin() + 1, indeks.end());
    };
    auto pervaja = [&](const app::Tablica& t, const char* pole, const std::string& tekst) {
        auto n = nomera(t, pole, tekst);
        return n.empty() ? 0 : n.front();
    };
    auto poslednjaja = [&](const app::Tablica& t, const std::string& tekst) {
        auto n = nomera(t, "KOD", tekst);
        return n.empty() ? 0 : n.back();
    };
    const int32_t o = pervaja(s.tablOsnova, "KOD", kod);
    std::vector<std::string> r;
    r.push_back(app::znachenie(s.tablOsnova, o, "FIO"));
    std::string d = app::znachenie(s.tablOsnova, o, "DOLZH");
    int32_t dz = d.empty() ? 0 : pervaja(s.tablDolzh, "NOM", d);
    r.push_back(d.empty() ? "должность не указана"
                : dz      ? app::znachenie(s.tablDolzh, dz, "DOLZH")
                          : "должность удалена");
    std::string ot = app::znachenie(s.tablOsnova, o, "OTDEL");
    int32_t oz = ot.empty() ? 0 : pervaja(s.tablOtdel, "NOM", ot);
    r.push_back(ot.empty() ? "отдел не указан"
                : oz       ? app::znachenie(s.tablOtdel, oz, "OTDEL")
                           : "отдел удален");
    const char* obraz[] = {"Не указано",         "Начальное", "Среднее",
                           "Средне-специальное", "Высшее",    "Ученая степень"};
    r.push_back(obraz[std::stoi(app::znachenie(s.tablOsnova, o, "OBRAZ")) + 1]);
    r.push_back(app::znachenie(s.tablPassport, pervaja(s.tablPassport, "KOD", kod), "PASSPORT"));
    std::string semja;
    for (int32_t n : nomera(s.tablSemja, "KOD", kod))
        semja.append(" ").append(app::znachenie(s.tablSemja, n, "S_TIP_N"));
    r.push_back(semja);
    const int32_t t = poslednjaja(s.tablTrud, kod);
    r.push_back(app::znachenie(s.tablTrud, t, "OKLAD"));
    std::string vid = app::znachenie(s.tablTrud, t, "VID_RAB");
    r.push_back(vid == "0"   ? "Постоянный сотрудник"
                : vid == "1" ? "Внешний совместитель"
                             : "Не указан");
    r.push_back(app::znachenie(s.tablDopoln, pervaja(s.tablDopoln, "KOD", kod), "DOPOLN1"));
    r.push_back(app::znachenie(s.tablVoen, poslednjaja(s.tablVoen, kod), "ZVANIE"));
    return r;
}

bool proverka(const TForm1& f, const app::Sostojanie& s)
{
    std::mt19937 sluchaj(7);
    const int strok = f.StringGrid1->RowCount() - 1;
    for (int i = 0; i < 100; ++i) {
        const int r = 1 + static_cast<int>(sluchaj() % static_cast<unsigned>(strok));
        std::vector<std::string> pokazano;
        for (int c = 1; c < f.StringGrid1->ColCount(); ++c)
            pokazano.push_back(f.StringGrid1->Cells(c, r));
        if (pokazano != yachejkiVyborkoj(s, str(r))) {
            std::printf("row %d differs from the numeric selection\n", r);
            return false;
        }
    }
    return true;
}

// A KOD that is not an integer in the history table: the fill fails as the selection does.
bool plohojKod(TForm1& f, app::Sostojanie& s)
{
    app::Tablica& trud = s.tablTrud;
    const std::string prezhnee = app::znachenie(trud, 3, "KOD");
    trud.izmeneniePolja(3, "KOD", "3x");
    bool vybrosheno = false;
    try {
        f.zapolnenieOsnovnojTablitsy("-1");
    } catch (const os::ConversionError&) {
        vybrosheno = true;
    }
    trud.izmeneniePolja(3, "KOD", prezhnee);
    return vybrosheno;
}

// The row selection as the user makes it, over rows spread through the list: the current
// employee's four records, the status bar and the preview panel. Returns the mean and the
// longest in milliseconds; clears ok when a selection made another employee current.
std::pair<double, double> vyborStrok(TForm1& f, app::Sostojanie& s, bool& ok)
{
    std::mt19937 sluchaj(11);
    const int strok = f.StringGrid1->RowCount() - 1;
    double vsego = 0, dolshe = 0;
    const int raz = 200;
    for (int i = 0; i < raz; ++i) {
        const int r = 1 + static_cast<int>(sluchaj() % static_cast<unsigned>(strok));
        auto t0 = Clock::now();
        f.vyborStroki(r);
        const double v = ms(Clock::now() - t0);
        vsego += v;
        dolshe = std::max(dolshe, v);
        if (s.tekKod != r || app::znachenie(s.tablOsnova, s.tekZapOsnova, "KOD") != str(r)
            || app::znachenie(s.tablTrud, s.tekZapTrud, "N_IZM") != "7") {
            std::printf("row %d selected another employee\n", r);
            ok = false;
        }
    }
    return {vsego / raz, dolshe};
}

}  // namespace

int main(int argc, char** argv)
{
    bench_app::Zapusk zapusk(argc, argv);
    ScriptedDialogs& dialogi = zapusk.dialogi;
    std::printf("%10s %14s %12s %14s %12s %16s %14s\n", "employees", "start-up, ms", "per 1000",
                "refill, ms", "per 1000", "selection, ms", "longest, ms");
    bool vsjoVerno = true;
    double startup10k = 0, refill10k = 0, vybor50k = 0;
    for (int sotrudnikov : {1000, 10000, 50000}) {
        const std::string papka = ustanovka(sotrudnikov);
        app::Sostojanie s;
        s.papkaProgrammy = papka;
        auto t0 = Clock::now();
        TForm1 form(s);
        auto t1 = Clock::now();
        form.zapolnenieOsnovnojTablitsy(s.spisokKodov);
        auto t2 = Clock::now();
        const double start = ms(t1 - t0), refill = ms(t2 - t1);
        form.pokazPaneliProsmotra(true);
        const auto [vybor, vyborDolshe] = vyborStrok(form, s, vsjoVerno);
        std::printf("%10d %14.1f %12.2f %14.1f %12.2f %16.3f %14.3f\n", sotrudnikov, start,
                    start * 1000 / sotrudnikov, refill, refill * 1000 / sotrudnikov, vybor,
                    vyborDolshe);
        if (sotrudnikov == 50000)
            vybor50k = vybor;
        if (!dialogi.shown().empty() || form.StringGrid1->RowCount() != sotrudnikov + 1) {
            std::printf("the start-up did not fill the list: %s\n",
                        dialogi.shown().empty() ? "" : dialogi.shown().front().text.c_str());
            vsjoVerno = false;
        }
        vsjoVerno = proverka(form, s) && vsjoVerno;
        if (!plohojKod(form, s)) {
            std::printf("a bad KOD did not raise the conversion error\n");
            vsjoVerno = false;
        }
        if (sotrudnikov == 10000) {
            startup10k = start;
            refill10k = refill;
        }
        fs::remove_all(papka);
    }
    std::printf("goals at 10,000: start-up %.1f ms (< 200), refill %.1f ms (< 50)%s\n", startup10k,
                refill10k, startup10k < 200 && refill10k < 50 ? "" : "  MISSED");
    std::printf("goal at 50,000: row selection %.3f ms (< 1)%s\n", vybor50k,
                vybor50k < 1 ? "" : "  MISSED");
    std::printf("results equal the numeric selection: %s\n", vsjoVerno ? "yes" : "NO");
    return vsjoVerno ? 0 : 1;
}
