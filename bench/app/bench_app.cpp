// Korvel's start-up to a filled list, one refill and the row selection, over generated data
// folders of 1,000, 10,000 and 50,000 employees (seven history, two family and one or two
// education records each), with list columns from all six table kinds. Goals at 10,000: start-up
// under 200 ms, refill under 50 ms, both growing linearly; at 50,000 a row selection (status
// bar, preview panel and the current employee's records) under 1 ms. The cells of sampled rows are checked against lookups made with
// the numeric selection itself, and a bad KOD must raise its conversion error.
#include "app/main/form1.h"
#include "bench/app/generator.h"
#include "korvel_kit_dir.h"
#include "platform/os/errors.h"
#include "platform/vcl/scripted_dialogs.h"
#include "tables/select.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using bench_generator::napisatTablicu;
using bench_generator::str;
using Clock = std::chrono::steady_clock;

// An installation with `sotrudnikov` employees in a new folder.
std::string ustanovka(int sotrudnikov)
{
    std::string papka = (fs::temp_directory_path() / ("korvel-bench-" + str(sotrudnikov))).string() + "/";
    fs::remove_all(papka);
    fs::create_directories(papka + "Bazy");
    const std::string b = papka + "Bazy/";
    const int otdelov = 20, dolzhnostej = 50;
    napisatTablicu(b + "Osnova.dbf",
                   "KOD%C(6)NOM%C(10)FIO%C(60)DOLZH%C(4)OTDEL%C(4)OKLAD%C(10)UVOLEN%C(1)"
                   "FOTO%C(100)OBRAZ%C(2)VOIN%C(1)",
                   sotrudnikov,
                   {{"KOD", [](int n) { return str(n); }},
                    {"NOM", [](int n) { return "Т" + str(n); }},
                    {"FIO", [](int n) { return "Сотрудник Номер " + str(n) + " Петрович"; }},
                    {"DOLZH", [=](int n) { return str(n % (dolzhnostej + 3)); }},
                    {"OTDEL", [=](int n) { return n % 11 == 0 ? "" : str(n % otdelov + 1); }},
                    {"OKLAD", [](int n) { return str(10000 + n % 5000); }},
                    {"UVOLEN", [](int n) { return n % 9 == 0 ? "1" : "0"; }},
                    {"OBRAZ", [](int n) { return str(n % 6 - 1); }}});
    napisatTablicu(b + "otdel.dbf", "NOM%C(4)OTDEL%C(60)", otdelov,
                   {{"NOM", [](int n) { return str(n); }},
                    {"OTDEL", [](int n) { return "Отдел " + str(n); }}});
    napisatTablicu(b + "dolzh.dbf", "NOM%C(4)DOLZH%C(60)DOLZH_KOGO%C(60)DOLZH_KOMU%C(60)",
                   dolzhnostej,
                   {{"NOM", [](int n) { return str(n); }},
                    {"DOLZH", [](int n) { return "Должность " + str(n); }}});
    napisatTablicu(b + "trud.dbf",
                   "KOD%C(6)D_IZM%C(10)N_IZM%C(4)D_POST%C(10)OTDEL%C(4)DOLZH%C(4)OKLAD%C(10)"
                   "D_DOG%C(10)NOM_DOG%C(10)D_PRIL%C(10)NOM_PRIL%C(10)VID_RAB%C(1)D_UVOL%C(10)"
                   "PR_UVOL%C(60)ID_DOK%C(6)",
                   sotrudnikov * 7,
                   {{"KOD", [=](int n) { return str((n - 1) % sotrudnikov + 1); }},
                    {"N_IZM", [=](int n) { return str((n - 1) / sotrudnikov + 1); }},
                    {"D_IZM", [](int) { return std::string("01.02.2020"); }},
                    {"OKLAD", [](int n) { return str(9000 + n); }},
                    {"VID_RAB", [](int n) { return str(n % 3); }}});
    napisatTablicu(b + "semja.dbf",
                   "KOD%C(6)S_TIP%C(1)S_TIP_N%C(20)S_FIO%C(60)S_ADRES%C(80)S_ROZHD%C(10)",
                   sotrudnikov * 2,
                   {{"KOD", [=](int n) { return str((n - 1) % sotrudnikov + 1); }},
                    {"S_TIP_N", [](int n) { return n % 2 ? "Сын" : "Жена"; }}});
    napisatTablicu(b + "obraz.dbf",
                   "KOD%C(6)UCHEB%C(80)SPEC%C(60)KVALIFIK%C(60)GOD_OKON%C(4)DOK%C(2)DOK_SER%C(10)"
                   "DOK_NOM%C(20)",
                   sotrudnikov * 3 / 2,
                   {{"KOD", [=](int n) { return str((n - 1) % sotrudnikov + 1); }},
                    {"UCHEB", [](int) { return std::string("Институт"); }}});
    napisatTablicu(b + "passport.dbf",
                   "KOD%C(6)PASSPORT%C(20)PASS_DATA%C(10)PASS_KEM%C(80)DATA_ROZHD%C(10)"
                   "MESTO_ROZH%C(60)GRAZHD%C(20)VIZA_DATA%C(10)ADRESS%C(100)TELEFON%C(20)",
                   sotrudnikov,
                   {{"KOD", [](int n) { return str(n); }},
                    {"PASSPORT", [](int n) { return "45 " + str(100000 + n); }}});
    napisatTablicu(b + "Voen.dbf",
                   "KOD%C(6)KATEGOR%C(10)ZVANIE%C(30)SOSTAV%C(30)VUS%C(10)GODN%C(10)VOENKOM%C(80)",
                   sotrudnikov / 2,
                   {{"KOD", [](int n) { return str(n * 2); }},
                    {"ZVANIE", [](int) { return std::string("рядовой"); }}});
    napisatTablicu(b + "dopoln.dbf", "KOD%C(6)DOPOLN1%C(50)DOPOLN2%C(50)DOPOLN3%C(50)", sotrudnikov,
                   {{"KOD", [](int n) { return str(n); }},
                    {"DOPOLN1", [](int n) { return "значение " + str(n); }}});
    napisatTablicu(b + "TipDok.dbf", "TIP_DOK%C(4)NAZ_DOK%C(60)TIP_UCH%C(1)", 6,
                   {{"TIP_DOK", [](int n) { return str(n); }}});
    const std::vector<std::vector<std::string>> kolonki = {
        {"Ф.И.О.", "FIO", "1"},          {"Должность", "DOLZH", "1"}, {"Отдел", "OTDEL", "1"},
        {"Образование", "OBRAZ", "1"},    {"Паспорт", "PASSPORT", "2"}, {"Семья", "S_TIP_N", "3"},
        {"Оклад", "OKLAD", "4"},          {"Вид работы", "VID_RAB", "4"},
        {"Доп. поле", "DOPOLN1", "5"},    {"Звание", "ZVANIE", "6"}};
    napisatTablicu(papka + "Stolb",
                   "NOM%C(3)STOLB_GRID%C(40)SHIRINA%C(4)POLE_BAZY%C(10)NOMER_BAZY%C(2)POKAZ%C(1)",
                   static_cast<int>(kolonki.size()),
                   {{"NOM", [](int n) { return str(n); }},
                    {"STOLB_GRID", [&](int n) { return kolonki[n - 1][0]; }},
                    {"SHIRINA", [](int) { return std::string("20"); }},
                    {"POLE_BAZY", [&](int n) { return kolonki[n - 1][1]; }},
                    {"NOMER_BAZY", [&](int n) { return kolonki[n - 1][2]; }},
                    {"POKAZ", [](int) { return std::string("1"); }}});
    napisatTablicu(papka + "Konstanty", "N%C(3)PEREMEN%C(10)NAIMEN%C(60)ZNACHEN%C(100)", 8,
                   {{"N", [](int n) { return str(n); }}});
    napisatTablicu(papka + "Pechat", "NOM%C(3)SHABLON%C(60)FAIL%C(200)PRIM%C(20)", 3,
                   {{"NOM", [](int n) { return str(n); }}});
    // The picture the preview panel shows for an employee without a photo, as installed.
    fs::copy_file(fs::path(KORVEL_KIT_DIR) / "nonFoto.bmp", papka + "nonFoto.bmp");
    std::FILE* konfig = std::fopen((papka + "config.ini").c_str(), "wb");
    std::fprintf(konfig, "[PUT]\r\n%sOsnova.dbf\r\n[DOK]\r\n%sShablony/\r\n[VYVOD]\r\n%sVyhod/\r\n"
                         "[INTERFACE]\r\n0\r\n[VID]\r\n00\r\n",
                 b.c_str(), papka.c_str(), papka.c_str());
    std::fclose(konfig);
    return papka;
}

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The cells of one row worked out with the numeric selection, one scan per lookup.
std::vector<std::string> yachejkiVyborkoj(const app::Sostojanie& s, const std::string& kod)
{
    auto nomera = [](const app::Tablica& t, const char* pole, const std::string& tekst) {
        tables::TIndex indeks;
        tables::otborChisloIndeks(t.baza(), t.dannye(), tables::nomerPolja(t.baza(), pole), tekst, indeks);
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
    r.push_back(d.empty() ? "должность не указана" : dz ? app::znachenie(s.tablDolzh, dz, "DOLZH") : "должность удалена");
    std::string ot = app::znachenie(s.tablOsnova, o, "OTDEL");
    int32_t oz = ot.empty() ? 0 : pervaja(s.tablOtdel, "NOM", ot);
    r.push_back(ot.empty() ? "отдел не указан" : oz ? app::znachenie(s.tablOtdel, oz, "OTDEL") : "отдел удален");
    const char* obraz[] = {"Не указано", "Начальное", "Среднее", "Средне-специальное", "Высшее",
                           "Ученая степень"};
    r.push_back(obraz[std::stoi(app::znachenie(s.tablOsnova, o, "OBRAZ")) + 1]);
    r.push_back(app::znachenie(s.tablPassport, pervaja(s.tablPassport, "KOD", kod), "PASSPORT"));
    std::string semja;
    for (int32_t n : nomera(s.tablSemja, "KOD", kod))
        semja.append(" ").append(app::znachenie(s.tablSemja, n, "S_TIP_N"));
    r.push_back(semja);
    const int32_t t = poslednjaja(s.tablTrud, kod);
    r.push_back(app::znachenie(s.tablTrud, t, "OKLAD"));
    std::string vid = app::znachenie(s.tablTrud, t, "VID_RAB");
    r.push_back(vid == "0" ? "Постоянный сотрудник" : vid == "1" ? "Внешний совместитель" : "Не указан");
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
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TApplication application(argc, argv);
    ScriptedDialogs dialogi;
    ScopedDialogService podmena(dialogi);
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
