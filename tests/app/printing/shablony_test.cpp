// The templates the kit ships: in an installation laid out from the kit, every template of Pechat
// printed for every employee and every order template printed for an order of its kind leaves no
// placeholder unfilled, and the personal card's tables hold the employee's history and family.
#include "app/printing/jazyk.h"
#include "app/printing/pechat_prikaza.h"
#include "korvel_kit_dir.h"
#include "platform/office/rtf_document.h"
#include "platform/os/files.h"
#include "tests/app/main/korvel_fixture.h"
#include "tests/office/office_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>

namespace {

namespace fs = std::filesystem;
using app::pole;
using app::Sostojanie;
using app::Tablica;
using app::zagruzkaTablicy;
using app::znachenie;
using tables::dobavlenieZapisi;
using tables::izmeneniePolja;

// The placeholders left in a document's text.
std::vector<std::string> ostavshiesja(const std::string& tekst)
{
    // An angle-bracketed name of letters and underscores, optionally followed by dot-separated
    // parts that may also hold digits. "<OSNOVA.OBRAZ_N>" matches; "<5>" and "< A>" do not.
    static const std::regex zapolnitel("<[A-Za-z_]+(\\.[A-Za-z_0-9]+)*>");
    std::vector<std::string> najdeno;
    // Walks every non-overlapping match from left to right.
    for (auto it = std::sregex_iterator(tekst.begin(), tekst.end(), zapolnitel);
         it != std::sregex_iterator(); ++it)
        najdeno.push_back(it->str());
    return najdeno;
}

// An installation copied from the kit into a temporary folder, with the scripted dialogs installed
// for its lifetime. Members are destroyed in reverse order, so form1 goes before the state, the
// dialog service and the folder.
struct Ustanovka {
    TempFolder papka;
    ScriptedDialogs dialogi;
    ScopedDialogService podmena{dialogi};
    office_test::RecordingViewer prosmotr;
    Sostojanie s;
    std::unique_ptr<TForm1> form1;

    Ustanovka()
    {
        // Recursive copy of the whole kit.
        fs::copy(KORVEL_KIT_DIR, papka.path(), fs::copy_options::recursive);
#ifdef KORVEL_ZENTAF
        // With KORVEL_ZENTAF, that program is copied in and run inside the installation folder.
        // Its output is discarded and it must exit with status 0.
        fs::copy_file(KORVEL_ZENTAF, papka / "zentaf");
        EXPECT_EQ(std::system(("cd '" + papka.path() + "' && ./zentaf >/dev/null").c_str()), 0);
#else
        // Otherwise config.ini is written with CRLF line ends. Its PUT, DOK and VYVOD sections
        // point at the copied base, the templates folder and the output folder.
        fixture::zapisatBajty(papka / "config.ini", "[PUT]\r\n" + papka / "Bazy/Osnova.dbf"
                                                        + "\r\n[DOK]\r\n" + papka / "Shablony/"
                                                        + "\r\n[VYVOD]\r\n" + papka / "Vyhod/"
                                                        + "\r\n");
#endif
        prilozhenie();
        // Set before the form is built from s.
        s.papkaProgrammy = papka.path();
        s.prosmotrDokumentov = &prosmotr;
        form1 = std::make_unique<TForm1>(s);
#ifndef KORVEL_ZENTAF
        // Sets each print record's FAIL to the copied templates folder joined with that record's
        // PRIM.
        for (int32_t n = 1; n <= s.tablPechat.baza.kolZapisej; ++n)
            izmeneniePolja(s.tablPechat.baza, n, pole(s.tablPechat, "FAIL"),
                           papka / ("Shablony/" + znachenie(s.tablPechat, n, "PRIM")),
                           s.tablPechat.dannye);
#endif
    }
};

TEST(ShippedTemplates, EveryRegisteredTemplateIsFilledWholeForEveryEmployee)
{
    Ustanovka u;
    // The kit registers exactly three print templates.
    ASSERT_EQ(u.s.tablPechat.kolZapisej(), 3);
    // The grid's row count minus its header row is the number of employees.
    const int sotrudnikov = u.form1->StringGrid1->RowCount() - 1;
    ASSERT_GT(sotrudnikov, 10);
    for (int r = 1; r <= sotrudnikov; ++r) {
        // Selecting a row sets tekZapOsnova, which the FIO below reads.
        u.form1->vyborStroki(r);
        const std::string fio = znachenie(u.s.tablOsnova, u.s.tekZapOsnova, "FIO");
        for (int32_t n = 1; n <= 3; ++n) {
            const std::string shablon = znachenie(u.s.tablPechat, n, "FAIL");
            SCOPED_TRACE(fio + ", " + shablon);
            u.form1->pechat(shablon, "");
            // Any dialog fails the test and reports the text of the first one.
            ASSERT_TRUE(u.dialogi.shown().empty()) << u.dialogi.shown().front().text;
            // Every print of an employee writes the same FIO-named file, so it is checked right
            // after its own print.
            const office::RtfDocument dokument =
                office::RtfDocument::open(u.papka / ("Vyhod/" + fio + ".doc"));
            EXPECT_EQ(ostavshiesja(dokument.text()), std::vector<std::string>{});
            // The part of FIO before the first space, the surname, must appear.
            EXPECT_NE(dokument.text().find(fio.substr(0, fio.find(' '))), std::string::npos)
                << "the surname";
        }
    }
    // Three shown documents per employee.
    EXPECT_EQ(u.prosmotr.shown.size(), static_cast<size_t>(3 * sotrudnikov));
}

TEST(ShippedTemplates, PersonalCardListsTheHistoryAndTheFamily)
{
    Ustanovka u;
    u.form1->vyborStroki(1);
    const int32_t kod = std::stoi(znachenie(u.s.tablOsnova, u.s.tekZapOsnova, "KOD"));
    const std::vector<int32_t> trud = app::zapisiSotrudnika(u.s.tablTrud, kod);
    const std::vector<int32_t> semja = app::zapisiSotrudnika(u.s.tablSemja, kod);
    // At least two history records and one family record, so the card's tables have more than one
    // data row to check.
    ASSERT_GE(trud.size(), 2u);
    ASSERT_GE(semja.size(), 1u);

    // Print record 3 is the personal card, here the only shown document.
    u.form1->pechat(znachenie(u.s.tablPechat, 3, "FAIL"), "");
    const std::string put = u.prosmotr.shown.at(0);
    const office::RtfDocument d = office::RtfDocument::open(put);
    // Table 12 is the family table and table 20 the history table, known by their header cells.
    // Data rows start at row 3, so record p sits in row p+3.
    EXPECT_EQ(d.cellText(12, 1, 1), "Степень родства (ближайшие родственники)");
    EXPECT_EQ(d.cellText(20, 1, 1), "Дата");
    for (size_t p = 0; p < semja.size(); ++p)
        EXPECT_EQ(d.cellText(12, static_cast<int>(p + 3), 2),
                  znachenie(u.s.tablSemja, semja[p], "S_FIO"));
    for (size_t p = 0; p < trud.size(); ++p) {
        EXPECT_EQ(d.cellText(20, static_cast<int>(p + 3), 1),
                  znachenie(u.s.tablTrud, trud[p], "D_IZM"));
        EXPECT_EQ(d.cellText(20, static_cast<int>(p + 3), 3),
                  app::imjaDolzhnosti(u.s, znachenie(u.s.tablTrud, trud[p], "DOLZH")));
    }
    // Checked only where unrtf is installed.
    if (office_test::unrtfInstalled()) {
        const std::string tekst = office_test::unrtfText(put);
        EXPECT_NE(tekst.find("ЛИЧНАЯ КАРТОЧКА"), std::string::npos);
        EXPECT_NE(tekst.find(znachenie(u.s.tablSemja, semja[0], "S_FIO")), std::string::npos);
    }
}

// The table of the document holding a cell with that text, 0 when none does.
int tablicaSJachejkoj(const office::RtfDocument& d, const std::string& tekst)
{
    // Tables, rows and cells count from 1. The first table in order holding an exactly equal cell
    // wins.
    for (int t = 1; t <= d.tableCount(); ++t)
        for (int r = 1; r <= d.rowCount(t); ++r)
            for (int c = 1; c <= d.cellCount(t, r); ++c)
                if (d.cellText(t, r, c) == tekst)
                    return t;
    return 0;
}

// Texts the kit's templates once stated whatever the data said.
const char* const kNeverdnyeUtverzhdenija[] = {
    "Работа по настоящему договору является для Работника основной",
    "Договор заключен на неопределенный срок",
    "пятидневная рабочая неделя продолжительностью 40 часов",
    "Компенсация (удержание) за отпуск",
};

TEST(ShippedTemplates, EveryOrderTemplateIsFilledWholeWithEachValueInItsPlace)
{
    Ustanovka u;
    // Loaded fresh from the copied Bazy folder, apart from the tables in s.
    Tablica zhurDok, priem, komand, uvol, otpusk;
    for (auto [t, imja] : {std::pair{&zhurDok, "ZhurDok.dbf"},
                           {&priem, "Priem.dbf"},
                           {&komand, "Komand.dbf"},
                           {&uvol, "Uvol.dbf"},
                           {&otpusk, "Otpusk.dbf"}})
        zagruzkaTablicy(*t, u.papka / ("Bazy/" + std::string(imja)));
    // Appends a record and sets the named fields of the new last record.
    auto zapis = [](Tablica& t, const std::vector<std::pair<const char*, std::string>>& polja) {
        t.dobavlenieZapisi();
        for (const auto& [imja, tekst] : polja)
            t.izmeneniePolja(t.kolZapisej(), imja, tekst);
    };
    const app::TablicyPrikazov tablicy{zhurDok, priem, komand, uvol, otpusk};
    // Two employees with the coded values of their orders told apart: the vacation kind, and
    // compensation or deduction for vacation at the dismissal.
    struct Sotrudnik {
        int32_t zapis;
        const char* vidOtpuska;
        const char* komUdr;
    };
    // Records 2 and 3 of the main table, with different codes for VID_OTP and KOM_UDR, so each
    // code must print as given.
    for (const Sotrudnik& sotrudnik : {Sotrudnik{2, "1", "1"}, Sotrudnik{3, "3", "2"}}) {
        const std::string kod = znachenie(u.s.tablOsnova, sotrudnik.zapis, "KOD");
        const std::string fio = znachenie(u.s.tablOsnova, sotrudnik.zapis, "FIO");
        for (int vid = 0; vid <= 5; ++vid) {
            SCOPED_TRACE(fio + ", kind " + std::to_string(vid));
            // 100 × record + kind, so record 3's kind 4 is 304. Each employee and kind gets its
            // own id, used as both ID_DOK and NOM_DOK; TIP_DOK is the kind plus one.
            const std::string id = std::to_string(100 * sotrudnik.zapis + vid);
            zapis(zhurDok, {{"ID_DOK", id},
                            {"TIP_DOK", std::to_string(vid + 1)},
                            {"NOM_DOK", id},
                            {"DATA_DOK", "01.12.2026"},
                            {"KOD", kod},
                            {"OSNOVAN", "заявление работника"},
                            {"D_NACH", "02.12.2026"},
                            {"D_KONC", vid >= 4 ? "15.12.2026" : ""}});
            // Kinds 0, 2 and 3 get a priem record, 1 an uvol record, 4 an otpusk record and 5 a
            // komand record.
            if (vid == 0 || vid == 2 || vid == 3)
                zapis(priem, {{"ID_DOK", id},
                              {"KOD", kod},
                              {"OTDEL", "2"},
                              {"DOLZH", "3"},
                              {"VID_RAB", "0"},
                              {"OKLAD", "50000"},
                              {"KOMENT", "производственная необходимость"}});
            if (vid == 1)
                zapis(uvol, {{"ID_DOK", id},
                             {"KOD", kod},
                             {"KOM_UDR", sotrudnik.komUdr},
                             {"DN_KOM", "3"},
                             {"DN_POS", "0"},
                             {"KOMENT",
                              "по собственному желанию, пункт 3 части первой статьи 77 ТК РФ"}});
            if (vid == 4)
                zapis(otpusk, {{"ID_DOK", id},
                               {"KOD", kod},
                               {"VID_OTP", sotrudnik.vidOtpuska},
                               {"OTP_OSN", "14"},
                               {"OTP_DOP", "4"},
                               {"RAB_OT", "01.03.2026"},
                               {"RAB_DO", "28.02.2027"}});
            if (vid == 5)
                zapis(komand, {{"ID_DOK", id},
                               {"KOD", kod},
                               {"KUDA", "г. Екатеринбург"},
                               {"ORGAN", "АО «Уралмаш»"},
                               {"TSEL", "приемка оборудования"}});
            // The current order is the one just written to the journal, so the save callback must
            // not run.
            u.s.tekIdDok = std::stoi(id);
            const std::string put = app::raspechatatPrikaz(u.s, tablicy, vid, sotrudnik.zapis,
                                                           [] { FAIL() << "the order is saved"; });
            ASSERT_FALSE(put.empty())
                << (u.dialogi.shown().empty() ? "" : u.dialogi.shown().front().text);
            const office::RtfDocument d = office::RtfDocument::open(put);
            const std::string tekst = d.text();
            EXPECT_EQ(ostavshiesja(tekst), std::vector<std::string>{});
            // The order number stands alone on its own line.
            EXPECT_NE(tekst.find("\n" + id + "\n"), std::string::npos);
            EXPECT_NE(tekst.find(fio), std::string::npos);
            for (const char* utverzhdenie : kNeverdnyeUtverzhdenija)
                EXPECT_EQ(tekst.find(utverzhdenie), std::string::npos) << utverzhdenie;
            // What the placeholders give stands in its place; what they do not give is a line
            // to fill in by hand.
            if (vid == 1) {
                // The dismissal prints KOM_UDR as its code, then DN_KOM's 3 days.
                EXPECT_NE(tekst.find("Расчет за отпуск:\n" + std::string(sotrudnik.komUdr)
                                     + "\nза\n3\nкалендарных дней"),
                          std::string::npos);
            }
            if (vid == 2 || vid == 3) {
                // In the salary table, row 4 column 2 holds the previous salary, left as a blank
                // line, and column 3 holds the new OKLAD.
                const int t = tablicaSJachejkoj(d, "тарифная ставка (оклад), руб.");
                ASSERT_GT(t, 0);
                EXPECT_EQ(d.cellText(t, 4, 2), "____________________") << "the previous salary";
                EXPECT_EQ(d.cellText(t, 4, 3), "50000");
            }
            if (vid == 4) {
                // The vacation kind prints as its code. Item A's day count is empty, OTP_DOP's 4
                // appears after "на", and item В shows OTP_OSN's 14.
                EXPECT_NE(tekst.find("вид отпуска\n" + std::string(sotrudnik.vidOtpuska) + "\n"),
                          std::string::npos);
                EXPECT_NE(tekst.find("А. ежегодный основной оплачиваемый отпуск на\n\n"),
                          std::string::npos);
                EXPECT_NE(tekst.find("\nна\n4\nкалендарных дней"), std::string::npos);
                EXPECT_NE(tekst.find("В. Всего отпуск на\n14\nкалендарных дней"),
                          std::string::npos);
            }
        }
    }
}

// The labour contract and the personal card say the kind of work the history holds, for a
// main-job employee and an external part-timer alike, and state no contract term or hours.
TEST(ShippedTemplates, TheContractAndThePersonalCardSayTheKindOfWorkTheHistoryHolds)
{
    Ustanovka u;
    for (const char* vidRaboty : {"0", "1"}) {
        SCOPED_TRACE(vidRaboty);
        // Code "0" uses the first grid row, "1" the second.
        const int r = vidRaboty == std::string("0") ? 1 : 2;
        u.form1->vyborStroki(r);
        // Changes VID_RAB in the selected employee's current history record in memory, before
        // printing.
        u.s.tablTrud.izmeneniePolja(u.s.tekZapTrud, "VID_RAB", vidRaboty);
        const std::string fio = znachenie(u.s.tablOsnova, u.s.tekZapOsnova, "FIO");
        std::map<std::string, std::string> fajly;
        for (int32_t n = 1; n <= u.s.tablPechat.kolZapisej(); ++n) {
            const std::string shablon = znachenie(u.s.tablPechat, n, "FAIL");
            u.form1->pechat(shablon, "");
            // Every print writes the same FIO-named file, so each is opened right after its own
            // print. The map is keyed by template file name.
            fajly[os::fileNameOf(shablon)] = u.papka / ("Vyhod/" + fio + ".doc");
            const office::RtfDocument d = office::RtfDocument::open(fajly[os::fileNameOf(shablon)]);
            for (const char* utverzhdenie : kNeverdnyeUtverzhdenija)
                EXPECT_EQ(d.text().find(utverzhdenie), std::string::npos) << shablon;
            // TD.rtf states the kind code and leaves blank lines for the term and the hours.
            if (os::fileNameOf(shablon) == "TD.rtf") {
                EXPECT_NE(d.text().find("1.2. Вид работы (0 — основная работа, 1 — внешнее "
                                        "совместительство): "
                                        + std::string(vidRaboty) + "."),
                          std::string::npos);
                EXPECT_NE(d.text().find("Срок действия договора: ____"), std::string::npos);
                EXPECT_NE(d.text().find("Режим рабочего времени Работника: ____"),
                          std::string::npos);
            }
            // In т-2.rtf, column 7 of the table with that heading holds the code in row 2.
            if (os::fileNameOf(shablon) == "т-2.rtf") {
                const std::string zagolovok = "Вид работы (0 — основная, 1 — по совместительству)";
                const int t = tablicaSJachejkoj(d, zagolovok);
                ASSERT_GT(t, 0);
                EXPECT_EQ(d.cellText(t, 1, 7), zagolovok);
                EXPECT_EQ(d.cellText(t, 2, 7), vidRaboty);
            }
        }
        // Three different template file names were printed.
        EXPECT_EQ(fajly.size(), 3u);
    }
}

}  // namespace
