// Korvel's printers over 10,000 employees: the personal card of the kit for one employee with 20
// history records, an order print, and the list export of 1,000 to 40,000 rows. Goals: the card
// and the order under 20 ms each, the export of 10,000 rows under 500 ms and growing linearly
// (the time per row at 40,000 rows within 1.5 times that at 10,000). Where soffice is installed,
// the same filled card converted by `soffice --headless --convert-to rtf` is timed beside it, and
// the ratio printed.
#include "app/printing/pechat.h"
#include "app/printing/pechat_prikaza.h"
#include "app/printing/perechen.h"
#include "korvel_kit_dir.h"
#include "platform/office/rtf_document.h"
#include "platform/os/files.h"
#include "platform/vcl/scripted_dialogs.h"
#include "tests/support/table_file.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A document viewer that returns true from show and displays nothing. The card, the order and the
// export can then open their results during timed runs without any window appearing.
class NoViewer : public office::DocumentViewer {
public:
    bool show(const std::string&) override { return true; }
};

// Decimal text of an int. It builds every code, number and name in the generated tables.
std::string str(int v)
{
    return std::to_string(v);
}

// Median milliseconds of `runs` calls.
double median(int runs, const std::function<void()>& f)
{
    // One wall-clock time per call, in milliseconds, measured with the monotonic steady_clock.
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        f();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    // After sorting, the middle element is taken. For 9 runs that is index 4, the fifth smallest.
    // For an even count it would be the upper of the two middle values. This code only ever calls
    // it with 9 or 3 runs.
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// A table of `records` records, each made by make(n), loaded into `t`.
void table(app::Tablica& t, const std::string& folder, const std::string& name,
           const std::string& fields, int records, const std::function<ValuesByName(int)>& make)
{
    // make is called for n = 1 to records, so row n is the n-th record. A count of 0 gives a table
    // with the fields but no records.
    std::vector<ValuesByName> rows;
    rows.reserve(static_cast<size_t>(records));
    for (int n = 1; n <= records; ++n)
        rows.push_back(make(n));
    // folder already ends in "/", so the file name is appended directly.
    const std::string path = folder + name;
    writeTableByName(path, fields, rows);
    app::zagruzkaTablicy(t, path);
}

constexpr int kEmployees = 10000;
// Even, so employee 5000 also gets a Voen record, since that table only covers even codes.
constexpr int kTarget = 5000;  // the employee printed, with 20 history records

}  // namespace

int main()
{
    ScriptedDialogs dialogs;
    ScopedDialogService scoped(dialogs);
    NoViewer viewer;
    // Trailing "/" is required because table() and the output paths concatenate names onto folder.
    const std::string folder = (fs::temp_directory_path() / "korvel-bench-pechat").string() + "/";
    // Clears any earlier run's files so stale tables and prints are never read.
    fs::remove_all(folder);
    // Vyhod is both the configured output folder and the export target, so it must exist before
    // any print.
    fs::create_directories(folder + "Vyhod");

    app::Sostojanie s;
    s.papkaProgrammy = folder;
    s.konfig.konfigVyvod = folder + "Vyhod/";
    // Both templates, the card "т-2.rtf" and the order "т-1.RTF", are read from the kit directory.
    s.konfig.konfigDok = std::string(KORVEL_KIT_DIR) + "/Shablony/";
    s.prosmotrDokumentov = &viewer;
    // Every table stores an employee's code as the same decimal text, so records match across
    // tables by KOD.
    auto kod = [](int n) { return str(n); };
    table(s.tablOsnova, folder, "Osnova.dbf",
          "KOD%C(6)NOM%C(10)FIO%C(60)SOKR_FIO%C(40)FIO_KOGO%C(60)DOLZH%C(5)OTDEL%C(5)OKLAD%C(15)"
          "INN%C(12)"
          "STRAH_SVID%C(14)UVOLEN%C(1)OBRAZ%C(2)IN_JAZ%C(30)UROVEN%C(40)",
          kEmployees, [&](int n) {
              // Only these fields get values. DOLZH cycles through 1..50 and OTDEL through 1..20,
              // so every number refers to an existing record of the 50-row dolzh.dbf and the
              // 20-row otdel.dbf.
              return ValuesByName{{"KOD", kod(n)},
                                  {"NOM", "Т" + str(n)},
                                  {"FIO", "Сотрудник" + str(n) + " Иван Петрович"},
                                  {"SOKR_FIO", "И.П. Сотрудник" + str(n)},
                                  {"DOLZH", str(n % 50 + 1)},
                                  {"OTDEL", str(n % 20 + 1)},
                                  {"OKLAD", str(30000 + n)},
                                  {"OBRAZ", str(n % 5)}};
          });
    table(s.tablPassport, folder, "passport.dbf",
          "KOD%C(6)PASSPORT%C(20)DATA_ROZHD%C(10)ADRESS%C(100)", kEmployees, [&](int n) {
              return ValuesByName{{"KOD", kod(n)},
                                  {"PASSPORT", "65 00 " + str(100000 + n)},
                                  {"DATA_ROZHD", "01.01.1980"}};
          });
    // Three history records per employee, twenty for the one printed.
    std::vector<int> trudKod;
    // Builds the owner of each history record in file order. That gives 9,999 × 3 + 20 = 30,017
    // records, with employee 5000 owning records 14,998 to 15,017.
    for (int n = 1; n <= kEmployees; ++n)
        for (int i = 0; i < (n == kTarget ? 20 : 3); ++i)
            trudKod.push_back(n);
    table(s.tablTrud, folder, "trud.dbf",
          "KOD%C(6)D_IZM%C(10)N_IZM%C(5)D_POST%C(10)OTDEL%C(5)DOLZH%C(5)OKLAD%C(15)D_DOG%C(10)NOM_"
          "DOG%C(20)"
          "D_PRIL%C(10)NOM_PRIL%C(20)VID_RAB%C(1)D_UVOL%C(10)PR_UVOL%C(200)ID_DOK%C(10)",
          static_cast<int>(trudKod.size()), [&](int n) {
              // n starts at 1, so n − 1 indexes trudKod. Record 4 belongs to employee trudKod[3] =
              // 2.
              const int k = trudKod[static_cast<size_t>(n - 1)];
              return ValuesByName{{"KOD", kod(k)},
                                  {"D_IZM", "01.01.2010"},
                                  {"N_IZM", str(n)},
                                  {"OTDEL", str(n % 20 + 1)},
                                  {"DOLZH", str(n % 50 + 1)},
                                  {"OKLAD", str(20000 + n)},
                                  {"VID_RAB", "0"},
                                  {"ID_DOK", str(n)}};
          });
    table(s.tablSemja, folder, "semja.dbf",
          "KOD%C(6)S_TIP%C(1)S_TIP_N%C(20)S_FIO%C(60)S_ADRES%C(100)S_ROZHD%C(10)", 2 * kEmployees,
          [&](int n) {
              // Two relatives per employee, because (n + 1) / 2 maps n = 1, 2 to code 1 and n = 3,
              // 4 to code 2. That makes 20,000 records.
              return ValuesByName{{"KOD", kod((n + 1) / 2)},
                                  {"S_TIP_N", "сын"},
                                  {"S_FIO", "Родственник " + str(n)}};
          });
    table(s.tablObraz, folder, "obraz.dbf",
          "KOD%C(6)UCHEB%C(100)SPEC%C(100)KVALIFIK%C(60)GOD_OKON%C(4)DOK%C(2)DOK_SER%C(10)DOK_NOM%"
          "C(20)",
          kEmployees, [&](int n) {
              return ValuesByName{{"KOD", kod(n)}, {"UCHEB", "Университет"}, {"DOK", "1"}};
          });
    table(s.tablDopoln, folder, "dopoln.dbf", "KOD%C(6)DOPOLN1%C(50)DOPOLN2%C(50)DOPOLN3%C(50)",
          kEmployees, [&](int n) {
              return ValuesByName{{"KOD", kod(n)}};
          });
    table(s.tablVoen, folder, "Voen.dbf",
          "KOD%C(6)KATEGOR%C(10)ZVANIE%C(30)SOSTAV%C(20)VUS%C(10)GODN%C(10)VOENKOM%C(100)",
          kEmployees / 2, [&](int n) {
              // 5,000 records for the even codes only: n = 1 gives code 2 and n = 5000 gives code
              // 10000.
              return ValuesByName{{"KOD", kod(2 * n)}, {"ZVANIE", "рядовой"}};
          });
    table(s.tablDolzh, folder, "dolzh.dbf", "NOM%C(5)DOLZH%C(60)DOLZH_KOGO%C(60)DOLZH_KOMU%C(60)",
          50, [&](int n) {
              return ValuesByName{{"NOM", str(n)}, {"DOLZH", "Должность " + str(n)}};
          });
    table(s.tablOtdel, folder, "otdel.dbf", "NOM%C(5)OTDEL%C(60)", 20, [&](int n) {
        return ValuesByName{{"NOM", str(n)}, {"OTDEL", "Отдел " + str(n)}};
    });
    const std::vector<std::pair<std::string, std::string>> konstanty = {
        {"DIREKTOR", "1"},          {"GL_BUH", "2"},           {"KADROVIK", "3"},
        {"ORGANIZ", "ООО «Завод»"}, {"ADRES_ORG", "г. Город"}, {"INN_ORG", "6600000000"},
        {"OKPO", "12345678"},       {"DOPOLN1", "Размер"},     {"DOPOLN2", "Группа"},
        {"DOPOLN3", "Примечание"}};
    table(s.tablKonstanty, folder, "Konstanty", "N%C(3)PEREMEN%C(20)NAIMEN%C(60)ZNACHEN%C(100)",
          static_cast<int>(konstanty.size()), [&](int n) {
              // Record n takes the n-th pair from konstanty, giving N = 1 to 10.
              return ValuesByName{{"N", str(n)},
                                  {"PEREMEN", konstanty[static_cast<size_t>(n - 1)].first},
                                  {"ZNACHEN", konstanty[static_cast<size_t>(n - 1)].second}};
          });

    int status = 0;
    const std::string card = s.konfig.konfigDok + "т-2.rtf";
    std::string cardOutput;
    // cardOutput keeps the path returned by the last of the nine runs; the row check below
    // inspects that file.
    const double cardMs =
        median(9, [&] { cardOutput = app::pechatSotrudnika(s, card, "", kTarget); });
    // The check expects 22 rows in the history table for the printed employee's 20 records. An
    // empty path also counts as a failure.
    if (cardOutput.empty()
        || office::RtfDocument::open(cardOutput).rowCount(app::kTablicaTrudovojDejatelnosti)
               != 22) {
        std::fprintf(stderr, "the personal card was not printed with its 20 history rows\n");
        // Exits before the timing report and before the temporary folder is removed.
        return 1;
    }
    std::printf("personal card, %d employees, one with 20 history records: %.2f ms (median of 9)\n",
                kEmployees, cardMs);
    std::printf("goal: under 20 ms: %s\n", cardMs < 20 ? "met" : "NOT met");
    // Every missed goal sets the same bit, so an exit status of 1 does not say which goal failed.
    status |= cardMs < 20 ? 0 : 1;

    // The shell's command -v returns 0 only when soffice is found on PATH.
    if (std::system("command -v soffice >/dev/null 2>&1") == 0) {
        const std::string outDir = folder + "soffice/";
        // Both paths are wrapped in single quotes so spaces in the temporary directory do not
        // split the arguments.
        const std::string command = "soffice --headless --convert-to rtf --outdir '" + outDir
                                    + "' '" + cardOutput + "' >/dev/null 2>&1";
        // Only three runs, since each one starts an external process. A failed conversion is
        // reported but its time still counts toward the median.
        const double sofficeMs = median(3, [&] {
            if (std::system(command.c_str()) != 0)
                std::fprintf(stderr, "soffice failed\n");
        });
        // Ratio of the two medians. For example, 600 ms for soffice against 4 ms for the card
        // prints "150x".
        std::printf("the same card converted by soffice --headless --convert-to rtf: %.0f ms, "
                    "%.0fx our print\n",
                    sofficeMs, sofficeMs / cardMs);
    } else {
        std::printf("soffice is not installed: the conversion beside the card print is skipped\n");
    }

    // An order: the hiring order of the printed employee, among a journal of one order per employee.
    app::Tablica zhurDok, priem, komand, uvol, otpusk;
    // Order n has ID_DOK, NOM_DOK and KOD all equal to n, so order 5000 belongs to employee 5000.
    table(zhurDok, folder, "ZhurDok.dbf",
          "ID_DOK%C(10)TIP_DOK%C(5)NOM_DOK%C(20)DATA_DOK%C(10)KOD%C(6)OSNOVAN%C(200)D_NACH%C(10)D_"
          "KONC%C(10)",
          kEmployees, [&](int n) {
              return ValuesByName{
                  {"ID_DOK", str(n)}, {"TIP_DOK", "1"}, {"NOM_DOK", str(n)}, {"KOD", kod(n)}};
          });
    table(priem, folder, "Priem.dbf",
          "ID_DOK%C(10)KOD%C(6)OTDEL%C(5)DOLZH%C(5)VID_RAB%C(1)OKLAD%C(15)GRAFIK%C(10)HARAKT%C(10)"
          "REZHIM%C(10)KOMENT%C(200)",
          kEmployees, [&](int n) {
              // Every hiring record names department 1, so the printed order should contain that
              // department's name "Отдел 1" from otdel.dbf.
              return ValuesByName{{"ID_DOK", str(n)},
                                  {"KOD", kod(n)},
                                  {"OTDEL", "1"},
                                  {"DOLZH", "1"},
                                  {"OKLAD", "30000"}};
          });
    // The business-trip, dismissal and leave tables are created with their fields but no records.
    table(komand, folder, "Komand.dbf",
          "ID_DOK%C(10)KOD%C(6)KUDA%C(100)ORGAN%C(100)TSEL%C(200)KOMENT%C(200)", 0,
          [](int) { return ValuesByName{}; });
    table(uvol, folder, "Uvol.dbf",
          "ID_DOK%C(10)KOD%C(6)KOM_UDR%C(1)DN_KOM%C(10)DN_POS%C(10)KOMENT%C(200)", 0,
          [](int) { return ValuesByName{}; });
    table(otpusk, folder, "Otpusk.dbf",
          "ID_DOK%C(10)KOD%C(6)VID_OTP%C(1)OTP_OSN%C(10)OTP_DOP%C(10)OSN_RAS%C(1)DOP_RAS%C(1)RAB_"
          "OT%C(10)RAB_DO%C(10)KOMENT%C(200)",
          0, [](int) { return ValuesByName{}; });
    const app::TablicyPrikazov tablicy{zhurDok, priem, komand, uvol, otpusk};
    std::string orderOutput;
    const double orderMs = median(9, [&] {
        // kTarget is passed twice. Since each order's ID_DOK equals its employee's KOD, both
        // values refer to the same order and employee.
        orderOutput =
            app::pechatPrikaza(s, tablicy, s.konfig.konfigDok + "т-1.RTF", kTarget, kTarget);
    });
    if (orderOutput.empty()
        || office::RtfDocument::open(orderOutput).text().find("Отдел 1") == std::string::npos) {
        std::fprintf(stderr, "the hiring order was not printed with its own records\n");
        return 1;
    }
    std::printf("hiring order, %d employees and orders: %.2f ms (median of 9)\n", kEmployees,
                orderMs);
    std::printf("goal: under 20 ms: %s\n", orderMs < 20 ? "met" : "NOT met");
    status |= orderMs < 20 ? 0 : 1;

    // The list export: a caption row and one row per employee in six columns.
    std::printf("list export: rows x 6 columns, bold caption row, save\n");
    // One value per size, in loop order: perRow[1] is the 10,000-row time and back() the
    // 40,000-row time.
    std::vector<double> perRow;
    double at10000 = 0;
    for (int rows : {1000, 10000, 20000, 40000}) {
        app::StrokiPerechnja stroki;
        // The caption row is why the exported table must have rows + 1 rows.
        stroki.push_back({"Ф.И.О.", "Таб. №", "Отдел", "Должность", "Оклад", "Дата рождения"});
        for (int n = 1; n <= rows; ++n)
            stroki.push_back({"Сотрудник" + str(n) + " Иван Петрович", "Т" + str(n),
                              "Отдел " + str(n % 20 + 1), "Должность " + str(n % 50 + 1),
                              str(30000 + n), "01.01.1980"});
        // The same file is overwritten by every run of every size.
        const std::string put = folder + "Vyhod/Perechen.doc";
        const double ms = median(3, [&] { app::eksportPerechnja(stroki, put, viewer); });
        if (office::RtfDocument::open(put).rowCount(1) != rows + 1) {
            std::fprintf(stderr, "the export of %d rows lost rows\n", rows);
            return 1;
        }
        std::printf("  %6d rows: %8.2f ms, %.4f ms per row\n", rows, ms, ms / rows);
        perRow.push_back(ms / rows);
        // Keeps the total, not the per-row time, for the 500 ms goal.
        if (rows == 10000)
            at10000 = ms;
    }
    // For example, 200 ms at 10,000 rows is 0.02 ms per row, and 960 ms at 40,000 is 0.024 ms per
    // row, giving a growth of 1.2, which is under 1.5 and meets the goal.
    const double growth = perRow.back() / perRow[1];
    std::printf(
        "goal: 10,000 rows under 500 ms, linear (time per row at 40,000 / at 10,000 = %.2f): %s\n",
        growth, at10000 < 500 && growth < 1.5 ? "met" : "NOT met");
    status |= at10000 < 500 && growth < 1.5 ? 0 : 1;
    // Removes the generated tables and printed files before returning.
    fs::remove_all(folder);
    // 0 when every goal was met. 1 when any goal was missed, which is the same value the failed
    // result checks return earlier.
    return status;
}
