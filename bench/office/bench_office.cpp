// One print through the document layer: open a template, 300 zamena calls (most finding nothing,
// as the engines make them), 20 table cells written, save. Goal: under 20 ms for a 200 KB
// template, growing linearly with the template's size.
// The list export of 1,000 and 10,000 rows x 10 columns: time and file size, both linear in the
// rows; goal: 10,000 rows under 500 ms. A 50 MB template of plain text filled and saved: goal,
// a peak of memory under 6 times the template.
#include "app/printing/zamena.h"
#include "platform/office/word.h"
#include "platform/os/files.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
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

}  // namespace

int main()
{
    char folderName[] = "/tmp/korvel-bench-office-XXXXXX";
    if (::mkdtemp(folderName) == nullptr)
        return 1;
    const std::string folder = folderName;
    // Memory first, while the process holds nothing else.
    {
        constexpr size_t kTextMegabytes = 50;
        const std::string templatePath = folder + "/text.rtf";
        os::writeFileAtomically(templatePath, makeTextTemplate(kTextMegabytes << 20));
        const long before = peakResidentKilobytes();
        NoViewer viewer;
        auto start = std::chrono::steady_clock::now();
        {
            office::WordApplication word(viewer);
            word.Documents().Open(templatePath);
            for (int i = 0; i < kPresentFields; ++i)
                app::zamena(word, "<OSNOVA.F" + std::to_string(i) + ">",
                            "Значение " + std::to_string(i));
            word.ActiveDocument().SaveAs(folder + "/text-out.doc");
        }
        auto end = std::chrono::steady_clock::now();
        const double peak = static_cast<double>(peakResidentKilobytes() - before) / 1024;
        const double ratio = peak / static_cast<double>(kTextMegabytes);
        std::printf("%zu MB text template, %d zamena, save: %.0f ms, peak memory %.0f MB (%.1fx "
                    "the template)\n",
                    kTextMegabytes, kPresentFields,
                    std::chrono::duration<double, std::milli>(end - start).count(), peak, ratio);
        std::printf("goal: peak under 6x the template: %s\n", ratio < 6 ? "met" : "NOT met");
        os::deleteFile(templatePath);
        os::deleteFile(folder + "/text-out.doc");
    }

    std::printf("one print: open, %d zamena (%d finding something), 20 cells, save\n", kCalls,
                kPresentFields);
    double at200 = 0;
    for (size_t kilobytes : {100, 200, 400}) {
        std::string templatePath = folder + "/template" + std::to_string(kilobytes) + ".rtf";
        os::writeFileAtomically(templatePath, makeTemplate(kilobytes * 1024));
        std::vector<double> times;
        for (int run = 0; run < 7; ++run)
            times.push_back(printOnce(templatePath, folder + "/out.doc"));
        std::sort(times.begin(), times.end());
        double median = times[times.size() / 2];
        if (kilobytes == 200)
            at200 = median;
        std::printf("  %4zu KB template: %7.2f ms (median of 7), %.3f ms per 100 KB\n", kilobytes,
                    median, median * 100 / static_cast<double>(kilobytes));
        os::deleteFile(templatePath);
    }
    os::deleteFile(folder + "/out.doc");
    std::printf("goal: under 20 ms for 200 KB: %s\n", at200 < 20 ? "met" : "NOT met");

    std::printf("list export: rows x 10 columns, bold caption row, save\n");
    ExportResult small{}, large{};
    for (int rows : {1000, 10000}) {
        ExportResult result = exportList(rows, 10, folder + "/Perechen.doc");
        std::printf("  %6d rows: %8.2f ms, %9zu bytes, %.1f bytes per row\n", rows,
                    result.milliseconds, result.bytes, static_cast<double>(result.bytes) / rows);
        (rows == 1000 ? small : large) = result;
    }
    os::deleteFile(folder + "/Perechen.doc");
    ::rmdir(folderName);
    const double sizeGrowth = static_cast<double>(large.bytes) / static_cast<double>(small.bytes);
    const bool exportMet = large.milliseconds < 500 && sizeGrowth < 10.5;
    std::printf("goal: 10,000 rows under 500 ms, 10x the rows about 10x the size (%.2fx): %s\n",
                sizeGrowth, exportMet ? "met" : "NOT met");
    return 0;
}
