// The orders window over generated data folders of 1,000, 10,000 and 50,000 employees with twice
// as many journal entries: showing the window (the five order tables loaded, the identifier
// allocated), the whole reset for a new order with its lists, one number proposal, filling the
// journal grid with the types and employees by name, and one save, against an independent plain
// write with fsync of the same seven files (bench/app/prostaja_zapis.h). Medians of five. Goals
// at 10,000: show under 30 ms, proposal under 5 ms, journal under 50 ms, all growing linearly;
// the save within 1.5 times the plain write at every size. The proposal and the save are checked
// against what the journal holds.
#include "app/main/startup.h"
#include "app/orders/form4.h"
#include "bench/app/generator.h"
#include "bench/app/prostaja_zapis.h"
#include "bench/app/zapusk.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using bench_generator::napisatTablicu;
using bench_generator::str;

constexpr int kTipov = 6;

// An installation with `sotrudnikov` employees, two history records each, and twice as many
// journal entries of the six types in turn, each with its detail record.
std::string ustanovka(int sotrudnikov)
{
    const std::string papka =
        (fs::temp_directory_path() / ("korvel-bench-orders-" + str(sotrudnikov))).string() + "/";
    fs::remove_all(papka);
    fs::create_directories(papka + "Bazy");
    const std::string b = papka + "Bazy/";
    const int zapisej = sotrudnikov * 2;
    auto kod = [=](int n) { return str((n - 1) % sotrudnikov + 1); };
    napisatTablicu(b + "Osnova.dbf",
                   "KOD%C(6)NOM%C(10)FIO%C(60)DOLZH%C(5)OTDEL%C(5)OKLAD%C(15)UVOLEN%C(1)",
                   sotrudnikov,
                   {{"KOD", [](int n) { return str(n); }},
                    {"FIO", [](int n) { return "Сотрудник Номер " + str(n) + " Петрович"; }},
                    {"DOLZH", [](int n) { return str(n % 50 + 1); }},
                    {"OTDEL", [](int n) { return str(n % 20 + 1); }},
                    {"OKLAD", [](int n) { return str(10000 + n % 5000); }},
                    {"UVOLEN", [](int) { return std::string("0"); }}});
    napisatTablicu(b + "otdel.dbf", "NOM%C(5)OTDEL%C(60)", 20,
                   {{"NOM", [](int n) { return str(n); }},
                    {"OTDEL", [](int n) { return "Отдел " + str(n); }}});
    napisatTablicu(b + "dolzh.dbf", "NOM%C(5)DOLZH%C(60)", 50,
                   {{"NOM", [](int n) { return str(n); }},
                    {"DOLZH", [](int n) { return "Должность " + str(n); }}});
    napisatTablicu(b + "trud.dbf",
                   "KOD%C(6)D_IZM%C(10)N_IZM%C(5)D_POST%C(10)OTDEL%C(5)DOLZH%C(5)OKLAD%C(15)"
                   "D_DOG%C(10)NOM_DOG%C(20)D_PRIL%C(10)NOM_PRIL%C(20)VID_RAB%C(1)D_UVOL%C(10)"
                   "PR_UVOL%C(200)ID_DOK%C(10)",
                   zapisej,
                   {{"KOD", kod},
                    {"N_IZM", [=](int n) { return str((n - 1) / sotrudnikov + 1); }},
                    {"D_POST", [](int) { return std::string("01.02.2020"); }},
                    {"D_DOG", [](int) { return std::string("01.02.2020"); }},
                    {"VID_RAB", [](int) { return std::string("0"); }}});
    napisatTablicu(b + "TipDok.dbf", "TIP_DOK%C(5)NAZ_DOK%C(60)TIP_UCH%C(1)", kTipov + 2,
                   {{"TIP_DOK", [](int n) { return str(n); }},
                    {"NAZ_DOK", [](int n) { return "Тип " + str(n); }},
                    {"TIP_UCH", [](int n) { return std::string(n <= kTipov ? "k" : "z"); }}});
    auto tip = [](int n) { return str((n - 1) % kTipov + 1); };
    napisatTablicu(b + "ZhurDok.dbf",
                   "ID_DOK%C(10)TIP_DOK%C(5)NOM_DOK%C(20)DATA_DOK%C(10)KOD%C(6)OSNOVAN%C(200)"
                   "D_NACH%C(10)D_KONC%C(10)",
                   zapisej,
                   {{"ID_DOK", [](int n) { return str(n); }},
                    {"TIP_DOK", tip},
                    {"NOM_DOK", [](int n) { return str((n - 1) / kTipov + 1); }},
                    {"DATA_DOK", [](int) { return std::string("01.03.2024"); }},
                    {"KOD", kod},
                    {"OSNOVAN", [](int) { return std::string("Заявление"); }}});
    // Each detail table holds the entries of its kinds.
    auto detali = [&](const char* imja, const std::string& polja, int dolja) {
        napisatTablicu(b + imja, polja, zapisej / dolja,
                       {{"ID_DOK", [=](int n) { return str(n * dolja); }}, {"KOD", kod}});
    };
    detali("Priem.dbf",
           "ID_DOK%C(10)KOD%C(6)OTDEL%C(5)DOLZH%C(5)VID_RAB%C(1)OKLAD%C(15)GRAFIK%C(10)"
           "HARAKT%C(10)REZHIM%C(10)KOMENT%C(200)",
           2);
    detali("Uvol.dbf", "ID_DOK%C(10)KOD%C(6)KOM_UDR%C(1)DN_KOM%C(10)DN_POS%C(10)KOMENT%C(200)", 6);
    detali("Otpusk.dbf",
           "ID_DOK%C(10)KOD%C(6)VID_OTP%C(1)OTP_OSN%C(10)OTP_DOP%C(10)OSN_RAS%C(1)DOP_RAS%C(1)"
           "RAB_OT%C(10)RAB_DO%C(10)KOMENT%C(200)",
           6);
    detali("Komand.dbf", "ID_DOK%C(10)KOD%C(6)KUDA%C(100)ORGAN%C(100)TSEL%C(200)KOMENT%C(200)", 6);
    for (const char* imja : {"semja.dbf", "passport.dbf", "obraz.dbf", "Voen.dbf", "dopoln.dbf"})
        napisatTablicu(b + imja, "KOD%C(6)", 0, {});
    return papka;
}

using bench_app::ms;

constexpr int kProgonov = 5;  // timed runs of each step, of which the median counts

struct Izmerenie {
    double pokaz = 0, sbros = 0, predlozhenie = 0, zhurnal = 0, sohranenie = 0, prostajaZapis = 0;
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
    TForm4 f(s);
    const int zapisej = sotrudnikov * 2;

    // The show handler (the five tables read, the identifier allocated), and the whole reset of
    // "На одного сотрудника" from hidden, with its four lists and the window shown; each the
    // median of five.
    r.pokaz = bench_app::mediana(kProgonov, [&] {
        s.tekIdDok = 0;
        f.FormShow(&f);
    });
    r.sbros = bench_app::mediana(kProgonov, [&] {
        f.Close();
        f.sbrosRedaktora();
    });
    r.verno =
        r.verno && s.tekIdDok == zapisej + 1 && f.DokumComboSotr->Items().Count() == sotrudnikov;

    int32_t nomer = 0;
    r.predlozhenie = bench_app::mediana(kProgonov, [&] {
        nomer = app::predlozhenieNomera(f.tablicy.tablZhurDok, app::kodTipa(s.tablTipDok, 2));
    });
    // Entries 3, 9, 15, ... are of type 3, numbered 1, 2, 3, ...
    r.verno = r.verno && nomer == (zapisej - 3) / kTipov + 2;

    // The journal grid filled from the journal in memory, as every showing of the journal does.
    f.ZhurPanel->setVisible(true);
    r.zhurnal = bench_app::mediana(kProgonov, [&] { f.zapolnenieZhurKadrDok(); });
    f.ZhurPanel->setVisible(false);
    // Entry n is of type (n - 1) % 6 + 1 for employee (n - 1) % employees + 1.
    const int poslednjaja = zapisej - 1;
    r.verno = r.verno && f.ZhurGrid->RowCount() == zapisej + 1
              && f.ZhurGrid->Cells(2, poslednjaja) == "Тип " + str((poslednjaja - 1) % kTipov + 1)
              && f.ZhurGrid->Cells(5, poslednjaja)
                     == "Сотрудник Номер " + str((poslednjaja - 1) % sotrudnikov + 1) + " Петрович";

    app::Prikaz p;
    p.vid = app::vdPeremeshchenie;
    p.kodSotrudnika = "17";
    p.nomer = str(nomer);
    p.data = p.dataNach = p.dataDog = p.dataSogl = "01.04.2024";
    p.nomOtdela = str(3);
    p.nomDolzhnosti = str(4);
    p.oklad = "25000";
    // The first save appends the order's records, the later ones overwrite them.
    r.sohranenie = bench_app::mediana(
        kProgonov, [&] { app::sohranenieDokumenta(s, f.tablicy, s.tekIdDok, p); });
    r.verno = r.verno && f.tablicy.tablZhurDok.baza().kolZapisej == zapisej + 1
              && s.tablTrud.baza().kolZapisej == zapisej + 1;

    r.prostajaZapis = bench_app::mediana(kProgonov, [&] {
        for (const app::Tablica* t :
             {&f.tablicy.tablZhurDok, &f.tablicy.tablPriem, &f.tablicy.tablUvol,
              &f.tablicy.tablOtpusk, &f.tablicy.tablKomand, &s.tablTrud, &s.tablOsnova})
            r.verno = bench_app::prostajaZapisTablicy(papka + "plain.dbf", t->baza(), t->dannye(),
                                                      t->baza().kolZapisej)
                      && r.verno;
    });
    fs::remove_all(papka);
    return r;
}

}  // namespace

int main(int argc, char** argv)
{
    bench_app::Zapusk zapusk(argc, argv);
    ScriptedDialogs& dialogi = zapusk.dialogi;
    std::printf("%10s %9s %10s %11s %14s %13s %10s %18s %13s\n", "employees", "entries", "show, ms",
                "reset, ms", "proposal, ms", "journal, ms", "save, ms", "plain write+fsync",
                "save / plain");
    bool verno = true;
    bool sohranenieVCeli = true;
    Izmerenie r10k;
    for (int sotrudnikov : {1000, 10000, 50000}) {
        const Izmerenie r = izmerit(sotrudnikov);
        const double dolja = r.sohranenie / r.prostajaZapis;
        std::printf("%10d %9d %10.1f %11.1f %14.2f %13.1f %10.1f %18.1f %12.2fx\n", sotrudnikov,
                    sotrudnikov * 2, r.pokaz, r.sbros, r.predlozhenie, r.zhurnal, r.sohranenie,
                    r.prostajaZapis, dolja);
        verno = verno && r.verno && dialogi.shown().empty();
        sohranenieVCeli = sohranenieVCeli && dolja <= 1.5;
        if (sotrudnikov == 10000)
            r10k = r;
    }
    const bool celi = r10k.pokaz < 30 && r10k.predlozhenie < 5 && r10k.zhurnal < 50;
    std::printf("goals at 10,000: show %.1f ms (< 30), proposal %.2f ms (< 5), journal %.1f ms "
                "(< 50): %s; save within 1.5x the plain write at every size: %s\n",
                r10k.pokaz, r10k.predlozhenie, r10k.zhurnal, celi ? "met" : "NOT met",
                sohranenieVCeli ? "met" : "NOT met");
    std::printf("numbers and records as the journal holds them: %s\n", verno ? "yes" : "NO");
    return verno ? 0 : 1;
}
