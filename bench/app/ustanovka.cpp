/*
 * Builds a throwaway installation for the list benchmarks and returns its program folder. The
 * folder sits under the temporary folder and is emptied and made anew. Its Bazy subfolder receives
 * the employee table and the related tables, all written by napisatTablicu. The settings tables
 * Stolb, Konstanty and Pechat, the picture and config.ini go in the program folder itself, and
 * config.ini's paths point back into both.
 */
#include "bench/app/ustanovka.h"

#include "bench/app/generator.h"
#include "korvel_kit_dir.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace bench_app {

namespace fs = std::filesystem;
using bench_generator::napisatTablicu;
using bench_generator::str;

std::string ustanovka(int sotrudnikov)
{
    // The process id and the employee count in the name give separate folders to two processes at
    // once, and to two sizes in one process.
    std::string papka =
        (fs::temp_directory_path()
         / ("korvel-bench-" + str(static_cast<int>(::getpid())) + "-" + str(sotrudnikov)))
            .string()
        + "/";
    // Clears what an earlier run with the same pid and size left, since fs::copy_file below throws
    // when its target already exists.
    fs::remove_all(papka);
    fs::create_directories(papka + "Bazy");
    const std::string b = papka + "Bazy/";
    const int otdelov = 20, dolzhnostej = 50;
    // Employee n: DOLZH is n % 53, so it runs 0..52, while dolzh.dbf holds only codes 1..50. OTDEL
    // is empty for every 11th employee and otherwise n % 20 + 1, one of otdel.dbf's 20 codes; n =
    // 33 gives 14. UVOLEN is "1" for every 9th employee. OBRAZ is n % 6 - 1, from -1 to 4. FOTO
    // stays blank.
    napisatTablicu(b + "Osnova.dbf",
                   "KOD%C(6)NOM%C(10)FIO%C(60)DOLZH%C(4)OTDEL%C(4)OKLAD%C(10)UVOLEN%C(1)"
                   "FOTO%C(100)OBRAZ%C(2)VOIN%C(1)",
                   sotrudnikov,
                   {{"KOD", [](int n) { return str(n); }},
                    {"NOM", [](int n) { return "Т" + str(n); }},
                    {"FIO", [](int n) { return bench_generator::fio(n); }},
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
    // There are seven history records per employee. Record n belongs to employee (n-1) %
    // sotrudnikov + 1 and is that employee's change (n-1) / sotrudnikov + 1. With 100 employees,
    // record 101 is employee 1's change 2.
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
    // There are two family records per employee by the same wrap of KOD. Odd records get "Сын" and
    // even ones "Жена".
    napisatTablicu(b + "semja.dbf",
                   "KOD%C(6)S_TIP%C(1)S_TIP_N%C(20)S_FIO%C(60)S_ADRES%C(80)S_ROZHD%C(10)",
                   sotrudnikov * 2,
                   {{"KOD", [=](int n) { return str((n - 1) % sotrudnikov + 1); }},
                    {"S_TIP_N", [](int n) { return n % 2 ? "Сын" : "Жена"; }}});
    // With sotrudnikov * 3 / 2 records, KOD wraps once more over the first half. With 100
    // employees, records 101..150 give employees 1..50 a second education record.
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
    // Only every second employee has a military record: record n has KOD 2n.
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
    // Each row is a list caption, a field name and, as text, the number written to NOMER_BAZY.
    const std::vector<std::vector<std::string>> kolonki = {
        {"Ф.И.О.", "FIO", "1"},        {"Должность", "DOLZH", "1"},
        {"Отдел", "OTDEL", "1"},       {"Образование", "OBRAZ", "1"},
        {"Паспорт", "PASSPORT", "2"},  {"Семья", "S_TIP_N", "3"},
        {"Оклад", "OKLAD", "4"},       {"Вид работы", "VID_RAB", "4"},
        {"Доп. поле", "DOPOLN1", "5"}, {"Звание", "ZVANIE", "6"}};
    // The lambdas capture kolonki by reference. This holds because napisatTablicu calls them
    // before returning. Record n reads row n-1, and every column is 20 wide and shown.
    napisatTablicu(papka + "Stolb",
                   "NOM%C(3)STOLB_GRID%C(40)SHIRINA%C(4)POLE_BAZY%C(10)NOMER_BAZY%C(2)POKAZ%C(1)",
                   static_cast<int>(kolonki.size()),
                   {{"NOM", [](int n) { return str(n); }},
                    {"STOLB_GRID", [&](int n) { return kolonki[n - 1][0]; }},
                    {"SHIRINA", [](int) { return std::string("20"); }},
                    {"POLE_BAZY", [&](int n) { return kolonki[n - 1][1]; }},
                    {"NOMER_BAZY", [&](int n) { return kolonki[n - 1][2]; }},
                    {"POKAZ", [](int) { return std::string("1"); }}});
    // Only the numbering field is filled, and the other fields stay blank.
    napisatTablicu(papka + "Konstanty", "N%C(3)PEREMEN%C(10)NAIMEN%C(60)ZNACHEN%C(100)", 8,
                   {{"N", [](int n) { return str(n); }}});
    napisatTablicu(papka + "Pechat", "NOM%C(3)SHABLON%C(60)FAIL%C(200)PRIM%C(20)", 3,
                   {{"NOM", [](int n) { return str(n); }}});
    // The picture the preview panel shows for an employee without a photo, as installed.
    fs::copy_file(fs::path(KORVEL_KIT_DIR) / "nonFoto.bmp", papka + "nonFoto.bmp");
    // The file is opened in binary mode so the CRLF line ends are written exactly as given. The
    // sections are the main table's path, the templates folder and the output folder, followed by
    // two fixed settings.
    std::FILE* konfig = std::fopen((papka + "config.ini").c_str(), "wb");
    std::fprintf(konfig,
                 "[PUT]\r\n%sOsnova.dbf\r\n[DOK]\r\n%sShablony/\r\n[VYVOD]\r\n%sVyhod/\r\n"
                 "[INTERFACE]\r\n0\r\n[VID]\r\n00\r\n",
                 b.c_str(), papka.c_str(), papka.c_str());
    std::fclose(konfig);
    return papka;
}

}  // namespace bench_app
