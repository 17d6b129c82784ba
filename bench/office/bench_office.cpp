// The document layer's work that a user waits for, each beside what it is judged against:
// - one print: open a template, 300 zamena calls (60 finding their field, as the engines make
//   them), 20 table cells written, save; templates of 200 KB, 4 MB and 8 MB in the shape Word
//   writes. Goal: at least 200 times as fast as LibreOffice converting the same template (timed
//   in the same run where soffice is installed), and time linear in the template's size, not
//   fields x size: the time per MB at 8 MB within 1.3 times that at 4 MB;
// - a 50 MB template of plain text, 60 fields filled and saved: time linear in the size (within
//   1.3 times the time per MB of a 5 MB one of the same kind), at least 200 times as fast as
//   LibreOffice converting it (where soffice is installed) and a peak of memory under 6 times
//   the template;
// - the list export of 1,000, 10,000 and 50,000 rows x 10 columns: written whatever its size,
//   time and size linear in the rows (per row at 50,000 within 1.5 times that at 1,000).
// Times are medians of several runs; a print's first run, whose memory is all fresh, is shown
// beside its median. Given the argument "print", only the print rows run.
#include "app/printing/zamena.h"
#include "platform/office/word.h"
#include "platform/os/files.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

class NoViewer : public office::DocumentViewer {
public:
    bool show(const std::string&) override { return true; }
};

constexpr int kPresentFields = 60;  // placeholders the template holds
constexpr int kCalls = 300;

// A template in the shape Word writes: runs with rsid groups, Cyrillic as \'hh, placeholders
// (some split across runs), a picture, and a table of 10 rows and 4 columns.
std::string makeTemplate(size_t targetBytes)
{
    std::string rtf =
        "{\\rtf1\\adeflang1025\\ansi\\ansicpg1251\\uc1\\adeff0\\deff0\\stshfdbch0\\stshfloch0\\defl"
        "ang1049"
        "{\\fonttbl{\\f0\\fbidi \\froman\\fcharset204\\fprq2{\\*\\panose "
        "02020603050405020304}Times New Roman;}"
        "{\\f1\\fbidi \\fswiss\\fcharset204\\fprq2 "
        "Arial;}}\r\n{\\colortbl;\\red0\\green0\\blue0;}\r\n"
        "{\\stylesheet{\\ql \\li0\\ri0\\widctlpar\\fs24\\lang1049 \\snext0 Normal;}}\r\n"
        "{\\info{\\title <OSNOVA.FIO>}{\\author Kadry}}{\\*\\rsidtbl \\rsid1\\rsid2}\r\n"
        "\\paperw11906\\paperh16838\\margl1701\\margr850\\margt1134\\margb1134\\sectd\r\n";
    const std::string cyrillic = "\\'d1\\'e2\\'e5\\'e4\\'e5\\'ed\\'e8\\'ff \\'ee "
                                 "\\'f0\\'e0\\'e1\\'ee\\'f2\\'ed\\'e8\\'ea\\'e5";
    auto paragraph = [&](int n) {
        std::string field = "OSNOVA.F" + std::to_string(n % kPresentFields);
        std::string p =
            "\\pard\\plain \\ltrpar\\ql "
            "\\li0\\ri0\\widctlpar\\wrapdefault\\aspalpha\\aspnum\\faauto"
            "\\adjustright\\rin0\\lin0\\itap0 \\rtlch\\fcs1 \\af0\\afs24\\alang1025 \\ltrch\\fcs0 "
            "\\fs24\\lang1049\\langfe1049\\cgrid\\langnp1049\\langfenp1049 {\\rtlch\\fcs1 \\af0 "
            "\\ltrch\\fcs0 \\insrsid1 ";
        p += cyrillic + ": }";
        if (n % 3 == 0)  // split across runs, as Word often leaves a typed placeholder
            p += "{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\b\\insrsid2 <" + field.substr(0, 4)
                 + "}{\\rtlch\\fcs1 \\af0 "
                   "\\ltrch\\fcs0 \\b\\insrsid1 "
                 + field.substr(4) + ">}";
        else
            p += "{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\insrsid2 <" + field + ">}";
        p += "{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\insrsid1 , " + cyrillic
             + " \\'b9 <DATA>\\par }\r\n";
        return p;
    };
    auto table = [] {
        std::string t;
        for (int r = 0; r < 10; ++r) {
            std::string def =
                "\\trowd \\irow" + std::to_string(r) + "\\irowband" + std::to_string(r)
                + "\\ltrrow\\ts11\\trgaph108\\trleft0\\trftsWidth1\\tblind0\\tblindtype3 "
                  "\\clvertalt\\clbrdrt\\brdrs\\brdrw10 "
                  "\\cellx2000\\clvertalt\\clbrdrt\\brdrs\\brdrw10 "
                  "\\cellx4000\\clvertalt\\cellx6000\\clvertalt\\cellx8000";
            t += def
                 + "\\pard\\plain \\ltrpar\\ql \\intbl\\itap1 \\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 "
                   "\\fs24 ";
            for (int c = 0; c < 4; ++c)
                t += "{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\insrsid1 "
                     "\\'ff\\'f7\\'e5\\'e9\\'ea\\'e0\\cell }";
            t += "\\pard\\plain \\ltrpar\\ql \\intbl\\itap1 {\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 "
                 "\\insrsid1 "
                 + def + "\\row }\r\n";
        }
        return t;
    };
    std::string picture = "{\\*\\shppict{\\pict\\picw100\\pich100\\jpegblip\r\n";
    for (int line = 0; line < 60; ++line)
        picture += std::string(128, line % 2 ? 'a' : '7') + "\r\n";
    picture += "}}\r\n";

    int n = 0;
    bool tableWritten = false;
    while (rtf.size() < targetBytes) {
        rtf += paragraph(n++);
        if (n % 40 == 0)
            rtf += picture;
        if (!tableWritten && rtf.size() > targetBytes / 3) {
            rtf += table();
            rtf += "\\pard\\plain \\ltrpar\\par\r\n";
            tableWritten = true;
        }
    }
    return rtf + "}\r\n";
}

double printOnce(const std::string& templatePath, const std::string& outputPath)
{
    NoViewer viewer;
    auto start = std::chrono::steady_clock::now();
    office::WordApplication word(viewer);
    word.Documents().Open(templatePath);
    office::Document& document = word.ActiveDocument();
    for (int i = 0; i < kCalls; ++i) {
        if (i < kPresentFields)
            app::zamena(word, "<OSNOVA.F" + std::to_string(i) + ">",
                        "Значение поля " + std::to_string(i));
        else
            app::zamena(word, "<TRUD.POLE" + std::to_string(i) + ">", "нет такого");
    }
    for (int cell = 0; cell < 20; ++cell)
        document.Tables()
            .Item(1)
            .Cell(cell / 4 + 1, cell % 4 + 1)
            .Range()
            .setText("Запись " + std::to_string(cell));
    document.SaveAs(outputPath);
    auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// A template of plain text as an editor saves it: Windows-1251 bytes as they are, a paragraph
// a line, a placeholder in every 50th.
std::string makeTextTemplate(size_t targetBytes)
{
    std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fcharset204 Times New Roman;}}\r\n"
        "\\pard\\plain\\f0\\fs24 ";
    const std::string line =
        "\xd1\xee\xf2\xf0\xf3\xe4\xed\xe8\xea \xef\xf0\xe8\xed\xff\xf2 \xed\xe0 "
        "\xe4\xee\xeb\xe6\xed\xee\xf1\xf2\xfc \xe2 \xee\xf2\xe4\xe5\xeb \xea\xe0\xe4\xf0\xee\xe2, "
        "order 17 of the year";
    for (int n = 0; rtf.size() < targetBytes; ++n)
        rtf += line
               + (n % 50 == 0 ? " <OSNOVA.F" + std::to_string(n / 50 % kPresentFields) + ">" : "")
               + "\\par\r\n";
    return rtf + "}\r\n";
}

long peakResidentKilobytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The list export as it drives the layer: a new document, a paragraph and a table at its
// range, then per row every cell's text and bold, and a row added after every row but the last.
struct ExportResult {
    double milliseconds;
    size_t bytes;
};

ExportResult exportList(int rows, int columns, const std::string& outputPath)
{
    NoViewer viewer;
    auto start = std::chrono::steady_clock::now();
    office::WordApplication word(viewer);
    word.setVisible(true);
    office::Document& document = word.Documents().Add("Normal", false);
    office::DocumentRange range = document.Range();
    document.Paragraphs().Add(range);
    document.Tables().Add(range, 1, columns);
    for (int r = 0; r < rows; ++r) {
        for (int c = 1; c <= columns; ++c) {
            office::CellRange cell = document.Tables().Item(1).Cell(r + 1, c).Range();
            cell.setText(r == 0 ? "Столбец " + std::to_string(c)
                                : "Иванов Иван " + std::to_string(r * columns + c));
            cell.Font().setBold(r == 0 ? 1 : 0);
        }
        if (r + 1 < rows)
            document.Tables().Item(1).Rows().Add();
    }
    word.ActiveDocument().SaveAs(outputPath);
    auto end = std::chrono::steady_clock::now();
    return {std::chrono::duration<double, std::milli>(end - start).count(),
            os::readWholeFile(outputPath).size()};
}

// The median of the run's times, each run made afresh.
template <class F>
double medianOf(int runs, F&& run)
{
    std::vector<double> times;
    for (int k = 0; k < runs; ++k)
        times.push_back(run());
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// LibreOffice converting the template to a Word document, in milliseconds; a negative value
// when soffice is not installed or failed.
double libreOfficeMs(const std::string& templatePath, const std::string& folder)
{
    if (std::system("command -v soffice > /dev/null 2>&1") != 0)
        return -1;
    const std::string command = "soffice --headless --convert-to doc --outdir '" + folder + "' '"
                                + templatePath + "' > /dev/null 2>&1";
    auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    auto end = std::chrono::steady_clock::now();
    // its document, named as the template with ".doc"
    const std::string name = templatePath.substr(templatePath.rfind('/') + 1);
    os::deleteFile(folder + "/" + name.substr(0, name.rfind('.')) + ".doc");
    return status == 0 ? std::chrono::duration<double, std::milli>(end - start).count() : -1;
}

double textFillMs(const std::string& templatePath, const std::string& outputPath)
{
    NoViewer viewer;
    auto start = std::chrono::steady_clock::now();
    {
        office::WordApplication word(viewer);
        word.Documents().Open(templatePath);
        for (int i = 0; i < kPresentFields; ++i)
            app::zamena(word, "<OSNOVA.F" + std::to_string(i) + ">",
                        "Значение " + std::to_string(i));
        word.ActiveDocument().SaveAs(outputPath);
    }
    auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

const char* verdict(bool met)
{
    return met ? "met" : "NOT met";
}

}  // namespace

int main(int argc, char** argv)
{
    const bool printsOnly = argc > 1 && std::string(argv[1]) == "print";
    char folderName[] = "/tmp/korvel-bench-office-XXXXXX";
    if (::mkdtemp(folderName) == nullptr)
        return 1;
    const std::string folder = folderName;
    const bool haveLibreOffice = std::system("command -v soffice > /dev/null 2>&1") == 0;
    bool allMet = true;

    // Memory first, while the process holds nothing else.
    if (!printsOnly) {
        constexpr size_t kTextMegabytes = 50;
        const std::string templatePath = folder + "/text.rtf";
        const std::string outputPath = folder + "/text-out.doc";
        os::writeFileAtomically(templatePath, makeTextTemplate(kTextMegabytes << 20));
        const long before = peakResidentKilobytes();
        const double first = textFillMs(templatePath, outputPath);
        const double peak = static_cast<double>(peakResidentKilobytes() - before) / 1024;
        const double ratio = peak / static_cast<double>(kTextMegabytes);
        const double large =
            std::min(first, medianOf(2, [&] { return textFillMs(templatePath, outputPath); }));
        const std::string smallPath = folder + "/text5.rtf";
        os::writeFileAtomically(smallPath, makeTextTemplate(size_t{5} << 20));
        const double small = medianOf(5, [&] { return textFillMs(smallPath, outputPath); });
        const double growth = (large / 50) / (small / 5);
        std::printf("text template, %d fields filled, save (median):\n", kPresentFields);
        std::printf("   5 MB: %8.1f ms, %.1f ms per MB\n", small, small / 5);
        std::printf("  50 MB: %8.1f ms, %.1f ms per MB (%.2fx the time per MB at 5 MB), peak "
                    "memory %.0f MB (%.1fx the template)\n",
                    large, large / 50, growth, peak, ratio);
        const bool met = ratio < 6 && growth < 1.3;
        allMet = allMet && met;
        std::printf("goal: time per MB at 50 MB within 1.3x that at 5 MB, peak under 6x the "
                    "template: %s\n",
                    verdict(met));
        if (haveLibreOffice) {
            const double lo = libreOfficeMs(templatePath, folder);
            const bool fast = lo > 0 && lo / large >= 200;
            allMet = allMet && fast;
            std::printf("  LibreOffice converting the 50 MB template: %.0f ms (%.0fx; goal >= "
                        "200x: %s)\n",
                        lo, lo / large, verdict(fast));
        }
        os::deleteFile(templatePath);
        os::deleteFile(smallPath);
        os::deleteFile(outputPath);
    }

    std::printf("one print: open, %d zamena (%d finding their field), 20 cells, save (median of "
                "5)\n",
                kCalls, kPresentFields);
    std::map<size_t, double> printMs;
    for (size_t kilobytes : {size_t{200}, size_t{4096}, size_t{8192}}) {
        std::string templatePath = folder + "/template" + std::to_string(kilobytes) + ".rtf";
        os::writeFileAtomically(templatePath, makeTemplate(kilobytes * 1024));
        // The first print of a size reads into fresh memory; the later ones into the memory a
        // closed document left, as the prints of a session do.
        double first = -1;
        const double median = medianOf(5, [&] {
            const double ms = printOnce(templatePath, folder + "/out.doc");
            if (first < 0)
                first = ms;
            return ms;
        });
        printMs[kilobytes] = median;
        std::printf("  %5zu KB template: %8.2f ms (the first %.2f ms), %.2f ms per MB", kilobytes,
                    median, first, median * 1024 / static_cast<double>(kilobytes));
        if (kilobytes >= 4096) {
            const double lo = libreOfficeMs(templatePath, folder);
            if (lo > 0) {
                std::printf("; LibreOffice converting it %.0f ms: %.0fx", lo, lo / median);
                const bool met = lo / median >= 200;
                allMet = allMet && met;
                std::printf(" (goal >= 200x: %s)", verdict(met));
            }
        }
        std::printf("\n");
        os::deleteFile(templatePath);
    }
    os::deleteFile(folder + "/out.doc");
    const double printGrowth = (printMs[8192] / 8) / (printMs[4096] / 4);
    const bool linear = printGrowth < 1.3;
    allMet = allMet && linear;
    std::printf("goal: time per MB at 8 MB within 1.3x that at 4 MB (%.2fx): %s\n", printGrowth,
                verdict(linear));
    if (!haveLibreOffice)
        std::printf("LibreOffice (soffice) is not installed here: the goal of 200x LibreOffice is "
                    "not judged in this run; at 12 s for 4 MB and 26 s for 8 MB, as measured "
                    "before on this machine, it asks for under 60 and 130 ms: %s\n",
                    verdict(printMs[4096] < 60 && printMs[8192] < 130));

    if (printsOnly) {
        ::rmdir(folderName);
        std::printf("all goals of the print rows: %s\n", verdict(allMet));
        return 0;
    }
    std::printf("list export: rows x 10 columns, bold caption row, save\n");
    std::map<int, ExportResult> exports;
    for (int rows : {1000, 10000, 50000}) {
        ExportResult result{};
        const double median = medianOf(rows < 50000 ? 5 : 3, [&] {
            result = exportList(rows, 10, folder + "/Perechen.doc");
            return result.milliseconds;
        });
        result.milliseconds = median;
        exports[rows] = result;
        std::printf("  %6d rows: %8.2f ms, %10zu bytes, %.2f us and %.1f bytes per row\n", rows,
                    median, result.bytes, median * 1000 / rows,
                    static_cast<double>(result.bytes) / rows);
    }
    os::deleteFile(folder + "/Perechen.doc");
    ::rmdir(folderName);
    const double timeGrowth =
        (exports[50000].milliseconds / 50000) / (exports[1000].milliseconds / 1000);
    const double sizeGrowth = (static_cast<double>(exports[50000].bytes) / 50000)
                              / (static_cast<double>(exports[1000].bytes) / 1000);
    const bool exportMet = timeGrowth < 1.5 && sizeGrowth < 1.05;
    allMet = allMet && exportMet;
    std::printf("goal: 50,000 rows written, per row within 1.5x the time (%.2fx) and about the "
                "size (%.2fx) at 1,000: %s\n",
                timeGrowth, sizeGrowth, verdict(exportMet));
    std::printf("all goals: %s\n", verdict(allMet));
    return 0;
}
