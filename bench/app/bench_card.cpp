// The employee card over generated data folders of 1,000, 10,000 and 50,000 employees with seven
// history records each: showing the card for one employee from hidden (every control loaded,
// the photo the kit's picture), and one save that appends a history record and writes the seven
// tables, against an independent plain write with fsync of the same seven tables' bytes
// (bench/app/prostaja_zapis.h). Medians of five, with the growth per employee. Goals: the show
// under 2 ms at 50,000, the save within 1.5 times the plain write at every size. The show and
// the save are checked against the tables.
#include "app/card/form2.h"
#include "app/main/startup.h"
#include "bench/app/generator.h"
#include "bench/app/prostaja_zapis.h"
#include "bench/app/zapusk.h"
#include "korvel_kit_dir.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using bench_generator::napisatTablicu;
using bench_generator::str;

constexpr int kIzmenenij = 7;  // history records per employee

// An installation with `sotrudnikov` employees in the kit's fields: a passport, a military, an
// additional-fields, a family and an education record each, and seven history records each, the
// employees' records interleaved as years of changes leave them.
std::string ustanovka(int sotrudnikov)
{
    const std::string papka =
        (fs::temp_directory_path() / ("korvel-bench-card-" + str(sotrudnikov))).string() + "/";
    fs::remove_all(papka);
    fs::create_directories(papka + "Bazy");
    fs::copy_file(std::string(KORVEL_KIT_DIR) + "/nonFoto.bmp", papka + "nonFoto.bmp");
    const std::string b = papka + "Bazy/";
    auto kod = [=](int n) { return str((n - 1) % sotrudnikov + 1); };
    auto tekst = [](const char* t) { return [t](int) { return std::string(t); }; };
    napisatTablicu(b + "Osnova.dbf",
                   "KOD%C(6)NOM%C(10)FIO%C(60)SOKR_FIO%C(40)FIO_KOGO%C(60)DOLZH%C(5)OTDEL%C(5)"
                   "OKLAD%C(15)INN%C(12)STRAH_SVID%C(14)UVOLEN%C(1)POL%C(1)FOTO%C(254)OBRAZ%C(2)"
                   "IN_JAZ%C(30)UROVEN%C(40)VOIN%C(1)ST_OB_LET%C(3)ST_OB_MES%C(3)ST_OB_DN%C(3)"
                   "ST_NP_LET%C(3)ST_NP_MES%C(3)ST_NP_DN%C(3)",
                   sotrudnikov,
                   {{"KOD", [](int n) { return str(n); }},
                    {"NOM", [](int n) { return str(1000 + n); }},
                    {"FIO", [](int n) { return "Сотрудник Номер " + str(n) + " Петрович"; }},
                    {"DOLZH", [](int n) { return str(n % 50 + 1); }},
                    {"OTDEL", [](int n) { return str(n % 20 + 1); }},
                    {"OKLAD", [](int n) { return str(10000 + n % 5000); }},
                    {"UVOLEN", tekst("0")},
                    {"POL", tekst("m")},
                    {"OBRAZ", tekst("3")},
                    {"VOIN", tekst("1")},
                    {"ST_OB_LET", tekst("5")}});
    napisatTablicu(b + "otdel.dbf", "NOM%C(5)OTDEL%C(60)", 20,
                   {{"NOM", [](int n) { return str(n); }},
                    {"OTDEL", [](int n) { return "Отдел " + str(n); }}});
    napisatTablicu(b + "dolzh.dbf", "NOM%C(5)DOLZH%C(60)DOLZH_KOGO%C(60)DOLZH_KOMU%C(60)", 50,
                   {{"NOM", [](int n) { return str(n); }},
                    {"DOLZH", [](int n) { return "Должность " + str(n); }}});
    const int izmenenij = sotrudnikov * kIzmenenij;
    napisatTablicu(
        b + "trud.dbf",
        "KOD%C(6)D_IZM%C(10)N_IZM%C(5)D_POST%C(10)OTDEL%C(5)DOLZH%C(5)OKLAD%C(15)"
        "D_DOG%C(10)NOM_DOG%C(20)D_PRIL%C(10)NOM_PRIL%C(20)VID_RAB%C(1)D_UVOL%C(10)"
        "PR_UVOL%C(200)ID_DOK%C(10)",
        izmenenij,
        {{"KOD", kod},
         {"N_IZM", [=](int n) { return str((n - 1) / sotrudnikov + 1); }},
         {"D_IZM", tekst("01.02.2020")},
         {"D_POST", tekst("01.02.2020")},
         {"D_DOG", tekst("01.02.2020")},
         {"NOM_DOG", [=](int n) { return kod(n); }},
         {"D_PRIL", tekst("01.03.2021")},
         {"OTDEL", [=](int n) { return str(((n - 1) % sotrudnikov + 1) % 20 + 1); }},
         {"DOLZH", [=](int n) { return str(((n - 1) % sotrudnikov + 1) % 50 + 1); }},
         {"OKLAD", [=](int n) { return str(10000 + ((n - 1) % sotrudnikov + 1) % 5000); }},
         {"VID_RAB", tekst("0")},
         {"PR_UVOL", tekst("Востановлен")}});
    napisatTablicu(b + "passport.dbf",
                   "KOD%C(6)PASSPORT%C(20)PASS_DATA%C(10)PASS_KEM%C(100)DATA_ROZHD%C(10)"
                   "MESTO_ROZH%C(100)GRAZHD%C(40)VIZA_DATA%C(10)ADRESS%C(100)TELEFON%C(30)",
                   sotrudnikov,
                   {{"KOD", kod},
                    {"PASSPORT", [](int n) { return "45 01 " + str(n); }},
                    {"PASS_DATA", tekst("05.06.2005")},
                    {"DATA_ROZHD", tekst("01.01.1980")},
                    {"ADRESS", tekst("г. Верхнеозёрск, ул. Заводская, д. 1")}});
    napisatTablicu(b + "Voen.dbf",
                   "KOD%C(6)KATEGOR%C(10)ZVANIE%C(30)SOSTAV%C(20)VUS%C(10)GODN%C(10)VOENKOM%C(100)",
                   sotrudnikov,
                   {{"KOD", kod}, {"ZVANIE", tekst("лейтенант")}, {"VUS", tekst("021")}});
    napisatTablicu(b + "dopoln.dbf", "KOD%C(6)DOPOLN1%C(50)DOPOLN2%C(50)DOPOLN3%C(50)", sotrudnikov,
                   {{"KOD", kod}, {"DOPOLN1", tekst("48")}});
    napisatTablicu(b + "semja.dbf",
                   "KOD%C(6)S_TIP%C(1)S_TIP_N%C(20)S_FIO%C(60)S_ADRES%C(100)S_ROZHD%C(10)",
                   sotrudnikov, {{"KOD", kod}, {"S_TIP", tekst("s")}, {"S_FIO", tekst("Супруга")}});
    napisatTablicu(b + "obraz.dbf",
                   "KOD%C(6)UCHEB%C(100)SPEC%C(100)KVALIFIK%C(100)GOD_OKON%C(4)DOK%C(2)"
                   "DOK_SER%C(10)DOK_NOM%C(20)",
                   sotrudnikov, {{"KOD", kod}, {"UCHEB", tekst("Техникум")}});
    napisatTablicu(b + "TipDok.dbf", "TIP_DOK%C(5)NAZ_DOK%C(60)TIP_UCH%C(1)", 0, {});
    return papka;
}

using bench_app::ms;

constexpr int kProgonov = 5;  // timed runs of each step, of which the median counts

struct Izmerenie {
    double pokaz = 0, sohranenie = 0, prostajaZapis = 0;
    bool verno = true;
};

Izmerenie izmerit(int sotrudnikov)
{
    const std::string papka = ustanovka(sotrudnikov);
    app::Sostojanie s;
    s.papkaProgrammy = papka;
    s.konfig.konfigPut = papka + "Bazy/Osnova.dbf";
    Izmerenie r;
    // A set that did not load would be measured as empty tables.
    r.verno = app::zagruzkaBazDannyh(s);
    if (!r.verno)
        std::printf("the generated tables did not load\n");
    TForm2 f(s);
    // An employee in the middle of the tables.
    const int32_t kod = sotrudnikov / 2;
    app::ustanovkaTekushchego(s, kod);

    r.pokaz = bench_app::mediana(
        kProgonov, [&](int) { f.Hide(); }, [&] { f.pokazKarty(); });
    r.verno = r.verno && f.Visible() && f.kodKarty() == kod
              && f.Edit1->Text() == "Сотрудник Номер " + str(kod) + " Петрович"
              && f.Edit2->Text() == "Должность " + str(kod % 50 + 1)
              && f.ComboBox1->ItemIndex() == kod % 20 && f.Edit5->Text() == "45 01 " + str(kod)
              && f.Edit18->Text() == str(kod) && f.ComboBox4->Text() == "лейтенант";

    // Each save changes the salary, so that each appends a history record. The plain writes of
    // the seven tables run right after each save, so that both meet the disk in the same state.
    const int32_t bylo = s.tablTrud.kolZapisej();
    std::vector<double> sohranenija, zapisi;
    for (int i = 0; i < kProgonov; ++i) {
        f.Hide();
        f.pokazKarty();
        f.Edit3->setText(str(20000 + i));
        auto t0 = Clock::now();
        f.Button2->Click();
        sohranenija.push_back(ms(Clock::now() - t0));
        t0 = Clock::now();
        for (const app::Tablica* t : app::tablicyKarty(s))
            r.verno = bench_app::prostajaZapisTablicy(papka + "plain.dbf", t->baza(), t->dannye(),
                                                      t->baza().kolZapisej)
                      && r.verno;
        zapisi.push_back(ms(Clock::now() - t0));
    }
    r.sohranenie = bench_app::mediana(sohranenija);
    r.prostajaZapis = bench_app::mediana(zapisi);
    const int32_t posl = s.tablTrud.kolZapisej();
    r.verno = r.verno && !f.Visible() && posl == bylo + kProgonov
              && app::znachenie(s.tablTrud, posl, "KOD") == str(kod)
              && app::znachenie(s.tablTrud, posl, "N_IZM") == str(kIzmenenij + 5)
              && app::znachenie(s.tablTrud, posl, "OKLAD") == "20004";
    fs::remove_all(papka);
    return r;
}

}  // namespace

int main(int argc, char** argv)
{
    bench_app::Zapusk zapusk(argc, argv);
    ScriptedDialogs& dialogi = zapusk.dialogi;
    std::printf("%10s %16s %10s %10s %18s %12s\n", "employees", "history records", "show, ms",
                "save, ms", "plain write+fsync", "save / plain");
    bool verno = true;
    bool sohranenieVCeli = true;
    std::vector<std::pair<int, Izmerenie>> vse;
    for (int sotrudnikov : {1000, 10000, 50000}) {
        const Izmerenie r = izmerit(sotrudnikov);
        const double dolja = r.sohranenie / r.prostajaZapis;
        std::printf("%10d %16d %10.2f %10.1f %18.1f %11.2fx\n", sotrudnikov,
                    sotrudnikov * kIzmenenij, r.pokaz, r.sohranenie, r.prostajaZapis, dolja);
        verno = verno && r.verno && dialogi.shown().empty();
        sohranenieVCeli = sohranenieVCeli && dolja <= 1.5;
        vse.emplace_back(sotrudnikov, r);
    }
    const auto& [n0, r0] = vse.front();
    const auto& [n1, r1] = vse.back();
    const double na = 1000.0 / (n1 - n0);  // per employee, in microseconds
    std::printf("growth per employee, 1,000 to 50,000: show %.4f us, save %.3f us, plain write "
                "%.3f us\n",
                (r1.pokaz - r0.pokaz) * na, (r1.sohranenie - r0.sohranenie) * na,
                (r1.prostajaZapis - r0.prostajaZapis) * na);
    const bool pokazVCeli = r1.pokaz < 2;
    std::printf("goals: show at 50,000 %.2f ms (< 2): %s; save within 1.5x the plain write at "
                "every size: %s\n",
                r1.pokaz, pokazVCeli ? "met" : "NOT met", sohranenieVCeli ? "met" : "NOT met");
    std::printf("controls and records as the tables hold them: %s\n", verno ? "yes" : "NO");
    return verno ? 0 : 1;
}
