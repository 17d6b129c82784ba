// The card engine: the placeholder language filled for one employee, the personal card's tables,
// the output names and the guards.
#include "app/printing/pechat.h"
#include "app/printing/vyvod.h"
#include "platform/office/rtf_document.h"
#include "platform/os/dates.h"
#include "platform/os/errors.h"
#include "platform/os/files.h"
#include "tests/app/printing/pechat_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

using namespace pechat_test;

// Splits on newlines; getline adds no empty element after a final newline, so there is one element
// per paragraph, which is what lets the count be compared with kSluchai.size().
std::vector<std::string> stroki(const std::string& tekst)
{
    std::vector<std::string> out;
    std::stringstream potok(tekst);
    for (std::string stroka; std::getline(potok, stroka);)
        out.push_back(stroka);
    return out;
}

// Employee 7 with every personal table filled (three history records, two family, two education
// records), employee 17 beside him (whose code holds "7"), employee 8 with the main record only,
// and the reference books and constants the placeholders look up.
struct Sotrudniki : Pechat {
    Sotrudniki()
    {
        // Employee 17 comes first, so the record numbers are 17 → 1, 7 → 2 and 8 → 3. Employee 7's
        // salary and photo path hold spaces, a comma, backslashes and braces that must come
        // through unchanged.
        tablica(s.tablOsnova, fixture::kOsnova,
                {{{"KOD", "17"},
                  {"FIO", "Сидоров Семён Ильич"},
                  {"SOKR_FIO", "С.И. Сидоров"},
                  {"FIO_KOGO", "Сидорова С.И."},
                  {"DOLZH", "1"},
                  {"OKLAD", "90000"}},
                 {{"KOD", "7"},
                  {"NOM", "1007"},
                  {"FIO", "Петров Пётр Петрович"},
                  {"SOKR_FIO", "П.П. Петров"},
                  {"DOLZH", "2"},
                  {"OTDEL", "3"},
                  {"OKLAD", "15 000,50"},
                  {"OBRAZ", "3"},
                  {"FOTO", "C:\\Фото\\{петров}.jpg"}},
                 {{"KOD", "8"}, {"FIO", "Ёлкина Анна"}, {"OBRAZ", "-1"}}});
        // 17's passport comes before 7's, so the lookup has to match the code rather than take the
        // first record.
        tablica(s.tablPassport, fixture::kPassport,
                {{{"KOD", "17"}, {"PASSPORT", "11 11 111111"}},
                 {{"KOD", "7"}, {"PASSPORT", "65 07 123456"}}});
        // 7's records are interleaved with 17's. The last one, N_IZM 3, is what <TRUD.N_IZM> and
        // <TRUD.OKLAD> give. Its DOLZH 99 and the second record's OTDEL 9 are missing from the
        // reference books.
        tablica(s.tablTrud, fixture::kTrud,
                {{{"KOD", "7"},
                  {"N_IZM", "1"},
                  {"D_IZM", "01.02.2010"},
                  {"OTDEL", "3"},
                  {"DOLZH", "2"},
                  {"OKLAD", "10000"}},
                 {{"KOD", "17"},
                  {"N_IZM", "1"},
                  {"D_IZM", "01.01.2005"},
                  {"OTDEL", "1"},
                  {"DOLZH", "1"}},
                 {{"KOD", "7"},
                  {"N_IZM", "2"},
                  {"D_IZM", "01.03.2015"},
                  {"OTDEL", "9"},
                  {"DOLZH", "2"},
                  {"OKLAD", "12000"}},
                 {{"KOD", "7"},
                  {"N_IZM", "3"},
                  {"D_IZM", "01.04.2020"},
                  {"OTDEL", "3"},
                  {"DOLZH", "99"},
                  {"OKLAD", "15000"}}});
        tablica(s.tablSemja, fixture::kSemja,
                {{{"KOD", "7"},
                  {"S_TIP_N", "жена"},
                  {"S_FIO", "Петрова Ольга"},
                  {"S_ROZHD", "03.03.1980"}},
                 {{"KOD", "17"}, {"S_TIP_N", "сын"}, {"S_FIO", "Сидоров Илья"}},
                 {{"KOD", "7"},
                  {"S_TIP_N", "дочь"},
                  {"S_FIO", "Петрова Мария"},
                  {"S_ROZHD", "04.04.2005"}}});
        // Two education records for 7; <OBRAZ.UCHEB> and <OBRAZ.DOK_N> take the second, where DOK
        // 1 is shown as Диплом.
        tablica(s.tablObraz, fixture::kObraz,
                {{{"KOD", "7"}, {"UCHEB", "Школа № 5"}, {"DOK", "0"}},
                 {{"KOD", "7"}, {"UCHEB", "Горный институт"}, {"DOK", "1"}}});
        tablica(s.tablDopoln, fixture::kDopoln, {{{"KOD", "7"}, {"DOPOLN1", "52"}}});
        tablica(s.tablVoen, fixture::kVoen, {{{"KOD", "7"}, {"ZVANIE", "рядовой"}}});
        tablica(s.tablDolzh, fixture::kDolzh,
                {{{"NOM", "1"},
                  {"DOLZH", "Директор"},
                  {"DOLZH_KOGO", "Директора"},
                  {"DOLZH_KOMU", "Директору"}},
                 {{"NOM", "2"},
                  {"DOLZH", "Инженер"},
                  {"DOLZH_KOGO", "Инженера"},
                  {"DOLZH_KOMU", "Инженеру"}}});
        tablica(s.tablOtdel, fixture::kOtdel,
                {{{"NOM", "1"}, {"OTDEL", "Дирекция"}}, {{"NOM", "3"}, {"OTDEL", "Отдел кадров"}}});
        // DIREKTOR holds 17, so <KONST.DIREKTOR.FIO> and its neighbours read employee 17's record.
        // GL_BUH has no value and KADROVIK holds a code no employee has, and the cases expect
        // different results for the two.
        tablica(s.tablKonstanty, fixture::kKonstanty,
                {{{"PEREMEN", "DIREKTOR"}, {"ZNACHEN", "17"}},
                 {{"PEREMEN", "GL_BUH"}},
                 {{"PEREMEN", "KADROVIK"}, {"ZNACHEN", "99"}},
                 {{"PEREMEN", "ORGANIZ"}, {"ZNACHEN", "ООО \"Ромашка\""}},
                 {{"PEREMEN", "DOPOLN1"}, {"ZNACHEN", "Размер одежды"}}});
    }
    int32_t zapis(const std::string& kod) const { return pervajaZapis(kod); }
    // Returns the 1-based number of the first main record whose KOD equals kod as a whole string,
    // or 0 if there is none. So "7" gives 2 and never matches "17".
    int32_t pervajaZapis(const std::string& kod) const
    {
        for (int32_t n = 1; n <= s.tablOsnova.kolZapisej(); ++n)
            if (app::znachenie(s.tablOsnova, n, "KOD") == kod)
                return n;
        return 0;
    }
};

// One placeholder and the text it should become for each of the two employees.
struct Sluchaj {
    std::string zapolnitel;
    std::string dlja7;  // employee 7, every table filled
    std::string dlja8;  // employee 8, the main record only
};

// Every placeholder kind of the language, with what it becomes; one paragraph each.
const std::vector<Sluchaj> kSluchai = {
    {"<OSNOVA.FIO>", "Петров Пётр Петрович", "Ёлкина Анна"},
    {"<OSNOVA.KOD>", "7", "8"},
    {"<OSNOVA.DOLZH>", "2", ""},
    {"<OSNOVA.OKLAD>", "15 000,50", ""},
    {"<OSNOVA.FOTO>", "C:\\Фото\\{петров}.jpg", ""},
    {"<osnova.fio>", "Петров Пётр Петрович", "Ёлкина Анна"},
    {"<OSNOVA.OKLAD_PROPIS>", "пятнадцать тысяч рублей", "<OSNOVA.OKLAD_PROPIS>"},
    {"<OSNOVA.OBRAZ_N>", "Высшее", ""},
    {"<PASSPORT.PASSPORT>", "65 07 123456", ""},
    {"<TRUD.N_IZM>", "3", ""},
    {"<TRUD.OKLAD>", "15000", ""},
    {"<TRUD>", "<TRUD>", ""},
    {"<SEMJA>", "<SEMJA>", ""},
    {"<SEMJA.S_FIO>", "<SEMJA.S_FIO>", "<SEMJA.S_FIO>"},
    {"<OBRAZ.UCHEB>", "Горный институт", ""},
    {"<OBRAZ.DOK_N>", "Диплом", ""},
    {"<DOPOLN.DOPOLN1>", "52", ""},
    {"<VOEN.ZVANIE>", "рядовой", ""},
    {"<FAM><IMJA><OTCH>", "Петров Пётр Петрович", "Ёлкина Анна"},
    {"<OTCH>", "Петрович", ""},
    {"<BUKVA>", "П", "Ё"},
    {"<DATA>", os::formatShortDate(os::today()), os::formatShortDate(os::today())},
    {"<DOLZH.DOLZH>", "Инженер", ""},
    {"<DOLZH.DOLZH_KOMU>", "Инженеру", ""},
    {"<OTDEL.OTDEL>", "Отдел кадров", ""},
    {"<OTDEL.NOM>", "3", ""},
    {"<KONST.ORGANIZ>", "ООО \"Ромашка\"", "ООО \"Ромашка\""},
    {"<KONST.DIREKTOR>", "17", "17"},
    {"<KONST.DIREKTOR.FIO>", "Сидоров Семён Ильич", "Сидоров Семён Ильич"},
    {"<KONST.DIREKTOR.SOKR_FIO>", "С.И. Сидоров", "С.И. Сидоров"},
    {"<KONST.DIREKTOR.FIO_KOGO>", "Сидорова С.И.", "Сидорова С.И."},
    {"<KONST.DIREKTOR.DOLZH>", "Директор", "Директор"},
    {"<KONST.DIREKTOR.DOLZH_KOGO>", "Директора", "Директора"},
    {"<KONST.DIREKTOR.DOLZH_KOMU>", "Директору", "Директору"},
    {"<KONST.GL_BUH>", "", ""},
    {"<KONST.GL_BUH.FIO>", "<KONST.GL_BUH.FIO>", "<KONST.GL_BUH.FIO>"},
    {"<KONST.KADROVIK.FIO>", "", ""},
    {"<KONST.KADROVIK.DOLZH>", "", ""},
    {"<KONST.DOPOLN1>", "Размер одежды", "Размер одежды"},
    {"<DALEE>", "", ""},
    {"<NE_ZNAJU>", "<NE_ZNAJU>", "<NE_ZNAJU>"},
};

// One template with every placeholder is printed for employees 7 and 8. Each print must save under
// the employee's name, fill every paragraph as kSluchai says, be shown once, and raise no dialog.
TEST(PechatSotrudnika, EveryPlaceholderOfTheLanguageGetsItsValue)
{
    Sotrudniki p;
    std::vector<std::string> abzacy;
    // The brackets keep an empty value visible as [] and leave one matchable line per placeholder.
    for (const Sluchaj& sluchaj : kSluchai)
        abzacy.push_back("[" + sluchaj.zapolnitel + "]");
    const std::string shablon = p.shablon("spravka.rtf", rtf(abzacy));

    for (const std::string kod : {"7", "8"}) {
        SCOPED_TRACE("employee " + kod);
        // The empty third argument is the text that <DALEE> becomes.
        const std::string put = app::pechatSotrudnika(p.s, shablon, "", p.zapis(kod));
        ASSERT_EQ(put, p.vyvod(kod == "7" ? "Петров Пётр Петрович.doc" : "Ёлкина Анна.doc"));
        const std::vector<std::string> tekst = stroki(Pechat::tekst(put));
        ASSERT_EQ(tekst.size(), kSluchai.size());
        std::string ozhidaemoe;
        for (size_t i = 0; i < kSluchai.size(); ++i) {
            const std::string& znachenie = kod == "7" ? kSluchai[i].dlja7 : kSluchai[i].dlja8;
            EXPECT_EQ(tekst[i], "[" + znachenie + "]") << kSluchai[i].zapolnitel;
            // The expectation for unrtf joins the paragraphs with blanks and is normalized the
            // same way as the converter's output.
            ozhidaemoe += "[" + znachenie + "] ";
        }
        // The second check, through the external unrtf converter, runs only where unrtf is
        // installed.
        if (office_test::unrtfInstalled()) {
            EXPECT_EQ(office_test::unrtfText(put), office_test::normalizeBlanks(ozhidaemoe));
        }
    }
    // The viewer records the saved paths in print order, employee 7's first.
    EXPECT_EQ(p.prosmotr.shown, (std::vector<std::string>{p.vyvod("Петров Пётр Петрович.doc"),
                                                          p.vyvod("Ёлкина Анна.doc")}));
    EXPECT_TRUE(p.dialogi.shown().empty());
}

// Covers salary in words, education level and document kind from odd inputs. Spaces and a comma
// decimal are accepted and kopecks dropped, and a dot decimal works too. Text, a minus sign or
// several commas leave the salary placeholder as it is. Out-of-range or non-numeric codes give
// empty text, while an empty DOK leaves <OBRAZ.DOK_N> unfilled.
TEST(PechatSotrudnika, OddValuesOfSalaryEducationAndDocumentKind)
{
    struct Sluchaj {
        std::string oklad, obraz, dok;
        std::string propis, uroven, dokument;
    };
    const std::vector<Sluchaj> sluchai = {
        {"15000", "0", "0", "пятнадцать тысяч рублей", "Начальное", "Аттестат"},
        {" 1 234,99 ", "4", "2", "одна тысяча двести тридцать четыре рубля", "Ученая степень",
         "Удостоверение"},
        {"1234.5", "", "", "одна тысяча двести тридцать четыре рубля", "", "<OBRAZ.DOK_N>"},
        {"12 000 руб.", "-1", "-1", "<OSNOVA.OKLAD_PROPIS>", "", ""},
        {"-5", "5", "3", "<OSNOVA.OKLAD_PROPIS>", "", ""},
        {"1,2,3", "x", "x", "<OSNOVA.OKLAD_PROPIS>", "", ""},
    };
    for (const Sluchaj& sluchaj : sluchai) {
        SCOPED_TRACE("OKLAD «" + sluchaj.oklad + "», OBRAZ «" + sluchaj.obraz + "», DOK «"
                     + sluchaj.dok + "»");
        // A fresh fixture for each case, so every case starts with empty tables and an empty
        // output folder.
        Pechat p;
        p.tablica(p.s.tablOsnova, fixture::kOsnova,
                  {{{"KOD", "1"},
                    {"FIO", "Иванов"},
                    {"OKLAD", sluchaj.oklad},
                    {"OBRAZ", sluchaj.obraz}}});
        p.tablica(p.s.tablObraz, fixture::kObraz, {{{"KOD", "1"}, {"DOK", sluchaj.dok}}});
        const std::string put = app::pechatSotrudnika(
            p.s, p.shablon("t.rtf", rtf({"<OSNOVA.OKLAD_PROPIS>|<OSNOVA.OBRAZ_N>|<OBRAZ.DOK_N>"})),
            "", 1);
        // The three placeholders share one paragraph separated by |, which gives one line ending
        // in a newline.
        EXPECT_EQ(Pechat::tekst(put),
                  sluchaj.propis + "|" + sluchaj.uroven + "|" + sluchaj.dokument + "\n");
    }
}

TEST(PechatSotrudnika, ExtraTextAndPlaceholderTextInsideValues)
{
    Pechat p;
    // A value that holds a later placeholder gets it filled; one that holds an earlier one keeps it.
    p.tablica(p.s.tablOsnova, fixture::kOsnova,
              {{{"KOD", "1"},
                {"FIO", "Иванов Иван"},
                {"IN_JAZ", "на <DATA>"},
                {"UROVEN", "<OSNOVA.FIO>"}}});
    // The extra text fills <DALEE>, and its braces come out as plain text.
    const std::string put = app::pechatSotrudnika(
        p.s, p.shablon("t.rtf", rtf({"<OSNOVA.IN_JAZ>|<OSNOVA.UROVEN>|<DALEE>"})),
        "Иванов {примечание}", 1);
    EXPECT_EQ(Pechat::tekst(put),
              "на " + os::formatShortDate(os::today()) + "|<OSNOVA.FIO>|Иванов {примечание}\n");
}

TEST(PechatSotrudnika, PersonalCardFillsItsTablesAndAddsRows)
{
    Sotrudniki p;
    // Twenty tables: the 12th for the family with one empty row, the 20th for the history with two.
    std::string tablicy;
    // Tables 12 and 20 have a caption row and a numbering row, followed by one blank row (family)
    // or two (history). Every other table holds only its own number.
    for (int n = 1; n <= 21; ++n) {
        if (n == 12)
            tablicy += rtfTablica({{"Родство", "ФИО", "Рождение"}, {"1", "2", "3"}, {"", "", ""}});
        else if (n == 20)
            tablicy += rtfTablica({{"Дата", "Отдел", "Должность", "Оклад"},
                                   {"1", "2", "3", "4"},
                                   {"", "", "", ""},
                                   {"", "", "", ""}});
        else
            tablicy += rtfTablica({{"таблица " + std::to_string(n)}});
    }
    // The tables are passed as posle after the placeholder paragraph, so they go in as raw markup.
    const std::string soderzhimoe = rtf({"<TRUD>|<SEMJA>|<TRUD.N_IZM>|<OSNOVA.FIO>"}, tablicy);

    // Both letter cases of the extension count as the personal card.
    for (const std::string imja : {"т-2.rtf", "т-2.RTF"}) {
        SCOPED_TRACE(imja);
        const std::string put =
            app::pechatSotrudnika(p.s, p.shablon(imja, soderzhimoe), "", p.zapis("7"));
        office::RtfDocument d = office::RtfDocument::open(put);
        // On the card, <TRUD> and <SEMJA> become empty, while <TRUD.N_IZM> still gives the last
        // record, 3.
        EXPECT_EQ(d.text().substr(0, d.text().find('\n')), "||3|Петров Пётр Петрович");
        ASSERT_EQ(d.tableCount(), 21);
        // The two family records fill blank row 3 and one added row 4, below the untouched caption
        // and numbering rows.
        ASSERT_EQ(d.rowCount(12), 4);
        EXPECT_EQ(d.cellText(12, 1, 1), "Родство");
        EXPECT_EQ(d.cellText(12, 2, 3), "3");
        const std::vector<std::vector<std::string>> semja = {
            {"жена", "Петрова Ольга", "03.03.1980"}, {"дочь", "Петрова Мария", "04.04.2005"}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(d.cellText(12, r + 3, c + 1), semja[r][c]) << "family row " << r + 3;
        // Three history records fill the two blank rows and need one more. The missing OTDEL 9 and
        // DOLZH 99 appear as removed.
        ASSERT_EQ(d.rowCount(20), 5) << "one row added for the third history record";
        const std::vector<std::vector<std::string>> trud = {
            {"01.02.2010", "Отдел кадров", "Инженер", "10000"},
            {"01.03.2015", "подразделение удалено", "Инженер", "12000"},
            {"01.04.2020", "Отдел кадров", "должность удалена", "15000"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(d.cellText(20, r + 3, c + 1), trud[r][c]) << "history row " << r + 3;
        EXPECT_EQ(d.cellText(20, 1, 4), "Оклад");
        // The tables around the filled ones keep their own text.
        for (int n : {11, 13, 19, 21})
            EXPECT_EQ(d.cellText(n, 1, 1), "таблица " + std::to_string(n));
    }

    // Not the personal card: the tables stay as they are and <TRUD>, <SEMJA> stay in the text.
    for (const std::string imja : {"Т-2.rtf", "т-20.rtf"}) {
        SCOPED_TRACE(imja);
        // Uppercase Т and т-20 are not the personal card. Single-field placeholders are still
        // filled, but <TRUD>, <SEMJA> and the blank table rows stay as they are.
        const std::string put =
            app::pechatSotrudnika(p.s, p.shablon(imja, soderzhimoe), "", p.zapis("7"));
        office::RtfDocument d = office::RtfDocument::open(put);
        EXPECT_EQ(d.text().substr(0, d.text().find('\n')), "<TRUD>|<SEMJA>|3|Петров Пётр Петрович");
        EXPECT_EQ(d.rowCount(20), 4);
        EXPECT_EQ(d.cellText(20, 3, 1), "");
        EXPECT_EQ(d.cellText(12, 3, 2), "");
    }
}

// The expectations show that the folder part does not matter and the letter must be the lowercase
// Cyrillic т. A suffix after .rtf still counts, while т-20, a Latin t and an empty path do not.
TEST(PechatSotrudnika, PersonalCardRecognisedByItsPath)
{
    const std::vector<std::pair<std::string, bool>> sluchai = {{"/opt/Шаблоны/т-2.rtf", true},
                                                               {"т-2.RTF", true},
                                                               {"/x/Т-2.rtf", false},
                                                               {"т-20.rtf", false},
                                                               {"т-2.rtf.old", true},
                                                               {"t-2.rtf", false},
                                                               {"", false}};
    for (const auto& [put, kartochka] : sluchai)
        EXPECT_EQ(app::etoLichnajaKartochka(put), kartochka) << put;
}

TEST(PechatSotrudnika, GuardsWriteNothing)
{
    Sotrudniki p;
    const std::string shablon = p.shablon("t.rtf", rtf({"<OSNOVA.FIO>"}));
    // The main table is replaced: record 1 has KOD 7 and record 2 has no KOD. So record 0, record
    // 2 and record 3, which is past the end, have no employee.
    p.tablica(p.s.tablOsnova, fixture::kOsnova,
              {{{"KOD", "7"}, {"FIO", "Петров"}}, {{"FIO", "Без кода"}}});
    struct Sluchaj {
        std::string shablon;
        int32_t zapis;
        std::string soobshchenie;
    };
    // A missing file or an empty path is reported as no template; the three record cases are
    // reported as no employee.
    const std::vector<Sluchaj> sluchai = {
        {p.papka / "Shablony/net.rtf", 1, app::kNetShablona},
        {"", 1, app::kNetShablona},
        {shablon, 0, app::kNetSotrudnika},
        {shablon, 2, app::kNetSotrudnika},
        {shablon, 3, app::kNetSotrudnika},
    };
    for (const Sluchaj& sluchaj : sluchai) {
        SCOPED_TRACE(sluchaj.shablon + ", record " + std::to_string(sluchaj.zapis));
        // The dialogs are cleared for each case, so each case leaves only its own message.
        p.dialogi.clear();
        EXPECT_EQ(app::pechatSotrudnika(p.s, sluchaj.shablon, "", sluchaj.zapis), "");
        EXPECT_EQ(p.dialogi.messages(), std::vector<std::string>{sluchaj.soobshchenie});
    }
    // None of the guard cases wrote into the output folder or reached the viewer.
    EXPECT_TRUE(os::listFolder(p.papka / "Vyhod").empty());
    EXPECT_TRUE(p.prosmotr.shown.empty());

    // A template that is not RTF: the layer's error, and still nothing written.
    const std::string neRtf = p.shablon("dogovor.rtf", "PK\x03\x04 a zip file");
    EXPECT_THROW(app::pechatSotrudnika(p.s, neRtf, "", 1), os::FormatError);
    EXPECT_TRUE(os::listFolder(p.papka / "Vyhod").empty());
}

// As the expectations give them, separators and reserved characters in the FIO become _, and
// leading dots are dropped. With sohranjatDokumenty off or an empty result, the name is temp.doc.
// For example, ../../etc/x becomes .._.._etc_x and then _.._etc_x.doc.
TEST(PechatSotrudnika, OutputNamesStayInTheOutputFolder)
{
    struct Sluchaj {
        std::string fio;
        bool sohranjat;
        std::string fajl;
    };
    const std::vector<Sluchaj> sluchai = {
        {"Петров Пётр", true, "Петров Пётр.doc"},
        {"Петров Пётр", false, "temp.doc"},
        {"Иванов/../x", true, "Иванов_.._x.doc"},
        {"../../etc/x", true, "_.._etc_x.doc"},
        {"", true, "temp.doc"},
        {"..", true, "temp.doc"},
        {".скрытый", true, "скрытый.doc"},
        {"a:b*c?d\"e<f>g|h\\i", true, "a_b_c_d_e_f_g_h_i.doc"},
        {"Иванов {}", true, "Иванов {}.doc"},
    };
    for (const Sluchaj& sluchaj : sluchai) {
        SCOPED_TRACE("«" + sluchaj.fio + "»");
        Pechat p;
        p.s.sohranjatDokumenty = sluchaj.sohranjat;
        p.tablica(p.s.tablOsnova, fixture::kOsnova, {{{"KOD", "1"}, {"FIO", sluchaj.fio}}});
        const std::string put =
            app::pechatSotrudnika(p.s, p.shablon("t.rtf", rtf({"<OSNOVA.FIO>"})), "", 1);
        EXPECT_EQ(put, p.vyvod(sluchaj.fajl));
        // Exactly one file is in the output folder, so no name led the document into another
        // folder.
        EXPECT_EQ(os::listFolder(p.papka / "Vyhod"), std::vector<std::string>{sluchaj.fajl});
        // Only the file name is altered; the document keeps the FIO as it was given.
        EXPECT_EQ(Pechat::tekst(put), sluchaj.fio + "\n");
    }
    // An empty folder gives the program folder, a relative one is placed under it with a trailing
    // slash, and an absolute one is kept as it is.
    EXPECT_EQ(app::papkaPodProgrammoj("", "/p/"), "/p/");
    EXPECT_EQ(app::papkaPodProgrammoj("Vyhod", "/p/"), "/p/Vyhod/");
    EXPECT_EQ(app::papkaPodProgrammoj("/srv/docs/", "/p/"), "/srv/docs/");
}

TEST(PechatSotrudnika, FailedSaveRaisesAndShowsNothing)
{
    Sotrudniki p;
    // An absolute output folder that does not exist: saving raises os::IoError, nothing is shown,
    // and the folder is not created.
    p.s.konfig.konfigVyvod = p.papka / "net/";
    EXPECT_THROW(
        app::pechatSotrudnika(p.s, p.shablon("t.rtf", rtf({"<OSNOVA.FIO>"})), "", p.zapis("7")),
        os::IoError);
    EXPECT_TRUE(p.prosmotr.shown.empty());
    EXPECT_FALSE(std::filesystem::exists(p.papka / "net"));
}

}  // namespace
