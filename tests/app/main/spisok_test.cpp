// The employee list: cell rules, the marker, the row selection with the status bar and the
// preview panel, the keys and clicks, and the preview toggle.
#include "tests/app/main/korvel_fixture.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <filesystem>
#include <functional>

#include "platform/os/errors.h"

namespace {

using fixture::Ustanovka;
using fixture::Zapis;

// Three employees with every kind of record, and the references they point into.
void troeSotrudnikov(Ustanovka& u)
{
    u.dannye(
        "Osnova.dbf",
        {{{"KOD", "1"},
          {"FIO", "Иванов Иван"},
          {"DOLZH", "1"},
          {"OTDEL", "2"},
          {"OBRAZ", "3"},
          {"OKLAD", "5000"},
          {"UVOLEN", "0"}},
         {{"KOD", "2"}, {"FIO", "Петрова Анна"}, {"DOLZH", "9"}, {"OBRAZ", "-1"}, {"UVOLEN", "1"}},
         {{"KOD", "3"}, {"FIO", "Сидоров Олег"}, {"OTDEL", "7"}, {"OBRAZ", "9"}}});
    u.dannye("dolzh.dbf", {{{"NOM", "1"}, {"DOLZH", "Инженер"}}});
    u.dannye("otdel.dbf",
             {{{"NOM", "1"}, {"OTDEL", "Цех"}}, {{"NOM", "2"}, {"OTDEL", "Бухгалтерия"}}});
    u.dannye("semja.dbf", {{{"KOD", "1"}, {"S_TIP_N", "Сын"}},
                           {{"KOD", "3"}, {"S_TIP_N", "Жена"}},
                           {{"KOD", "1"}, {"S_TIP_N", "Дочь"}}});
    u.dannye("trud.dbf", {{{"KOD", "1"}, {"OKLAD", "100"}, {"VID_RAB", "0"}},
                          {{"KOD", "3"}, {"OKLAD", "700"}, {"VID_RAB", "0"}},
                          {{"KOD", "1"}, {"OKLAD", "200"}, {"VID_RAB", "0"}},
                          {{"KOD", "1"}, {"OKLAD", "300"}, {"VID_RAB", "1"}}});
    u.dannye("passport.dbf",
             {{{"KOD", "1"}, {"PASSPORT", "4500 123456"}}, {{"KOD", "3"}, {"PASSPORT", "4501"}}});
    u.dannye("dopoln.dbf",
             {{{"KOD", "1"}, {"DOPOLN1", "синий"}}, {{"KOD", "1"}, {"DOPOLN1", "второй"}}});
    u.dannye("Voen.dbf", {{{"KOD", "2"}, {"ZVANIE", "рядовой"}}});
}

struct CellCase {
    const char* pole;
    const char* nomerBazy;
    std::vector<std::string> yachejki;  // rows 1..3
};

TEST(List, CellRules)
{
    const CellCase cases[] = {
        {"FIO", "1", {"Иванов Иван", "Петрова Анна", "Сидоров Олег"}},
        {"DOLZH", "1", {"Инженер", "должность удалена", "должность не указана"}},
        {"OTDEL", "1", {"Бухгалтерия", "отдел не указан", "отдел удален"}},
        {"OBRAZ", "1", {"Высшее", "Не указано", "9"}},
        {"S_TIP_N", "3", {" Сын Дочь", "", " Жена"}},
        {"S_TIP_N", "1", {" Сын Дочь", "", " Жена"}},  // whatever the table number
        {"OKLAD", "4", {"300", "", "700"}},            // the last history record
        {"VID_RAB", "4", {"Внешний совместитель", "Не указан", "Постоянный сотрудник"}},
        {"PASSPORT", "2", {"4500 123456", "", "4501"}},
        {"DOPOLN1", "5", {"синий", "", ""}},  // the first additional-fields record
        {"ZVANIE", "6", {"", "рядовой", ""}},
        {"NET_POLJA", "1", {"", "", ""}},
        {"FIO", "8", {"", "", ""}},  // a table number the list does not know
    };
    Ustanovka u;
    troeSotrudnikov(u);
    std::vector<Zapis> stolb;
    for (const CellCase& c : cases)
        stolb.push_back(
            fixture::stolbecSpiska(c.pole, c.nomerBazy, "30", std::string("К ") + c.pole));
    stolb.push_back({{"STOLB_GRID", "Скрытая"},
                     {"SHIRINA", "5"},
                     {"POLE_BAZY", "FIO"},
                     {"NOMER_BAZY", "1"},
                     {"POKAZ", "0"}});
    u.stolb(stolb);
    Korvel k(u);
    TStringGrid& g = *k.form1->StringGrid1;
    ASSERT_EQ(g.ColCount(), static_cast<int>(std::size(cases)) + 1);  // the hidden one left out
    ASSERT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.ColWidths(0), 10);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const int c = static_cast<int>(i + 1);
        EXPECT_EQ(g.Cells(c, 0), std::string("К ") + cases[i].pole);
        EXPECT_EQ(g.ColWidths(c), 90);
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(g.Cells(c, r), cases[i].yachejki[r - 1])
                << cases[i].pole << " " << cases[i].nomerBazy << " row " << r;
    }
}

TEST(List, AFillOverBadCodesFailsAtTheFirstCellThatMeetsOne)
{
    // Twelve employees with a history and a family record each, employee 2 in position 7. A
    // code field that is not an integer fails the look-up of every code it contains (a position
    // number that is not one, that of the positions it contains): the fill raises the error that
    // a look-up cell by cell, in rows by code and columns in order, meets first, whatever rows
    // after it would also fail.
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> stolbcy;  // field, table number
        std::vector<std::pair<const char*, int>> plohie;  // table, record given "Nx" (N: its own)
        const char* tablica;                              // the table the error names
    };
    const Case cases[] = {
        {"the position of an earlier row",
         {{"FIO", "1"}, {"DOLZH", "1"}, {"OKLAD", "4"}},
         {{"trud", 9}, {"dolzh", 7}},
         "dolzh"},
        {"the family record of an earlier row",
         {{"FIO", "1"}, {"S_TIP_N", "3"}, {"OKLAD", "4"}},
         {{"trud", 9}, {"semja", 3}},
         "semja"},
        {"the history alone",
         {{"DOLZH", "1"}, {"S_TIP_N", "3"}, {"OKLAD", "4"}},
         {{"trud", 9}},
         "trud"},
        {"in one row, the earlier column",
         {{"OKLAD", "4"}, {"FIO", "1"}, {"S_TIP_N", "3"}},
         {{"trud", 5}, {"semja", 5}},
         "trud"},
        {"in one row, the earlier column, the other way",
         {{"S_TIP_N", "3"}, {"VID_RAB", "4"}, {"OKLAD", "4"}},
         {{"trud", 5}, {"semja", 5}},
         "semja"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ustanovka u;
        std::vector<Zapis> osnova, trud, semja, dolzh;
        for (int kod = 1; kod <= 12; ++kod) {
            const std::string k = std::to_string(kod);
            osnova.push_back(
                {{"KOD", k}, {"FIO", "Сотрудник " + k}, {"DOLZH", kod == 2 ? "7" : ""}});
            trud.push_back({{"KOD", k}, {"OKLAD", k + "00"}, {"VID_RAB", "0"}});
            semja.push_back({{"KOD", k}, {"S_TIP_N", "Сын"}});
            dolzh.push_back({{"NOM", k}, {"DOLZH", "Должность " + k}});
        }
        u.dannye("Osnova.dbf", osnova);
        u.dannye("trud.dbf", trud);
        u.dannye("semja.dbf", semja);
        u.dannye("dolzh.dbf", dolzh);
        std::vector<Zapis> stolb;
        for (const auto& [pole, nomer] : c.stolbcy)
            stolb.push_back(fixture::stolbecSpiska(pole, nomer));
        u.stolb(stolb);
        Korvel k(u);
        ASSERT_EQ(k.form1->StringGrid1->RowCount(), 13);
        ASSERT_TRUE(k.dialogi.shown().empty());
        for (const auto& [imja, zapis] : c.plohie) {
            app::Tablica& t = std::string(imja) == "trud"    ? k.s.tablTrud
                              : std::string(imja) == "semja" ? k.s.tablSemja
                                                             : k.s.tablDolzh;
            t.izmeneniePolja(zapis, t.fajl().find("dolzh") != std::string::npos ? "NOM" : "KOD",
                             std::to_string(zapis) + "x");
        }
        try {
            k.form1->zapolnenieOsnovnojTablitsy("-1");
            ADD_FAILURE() << "the fill raised nothing";
        } catch (const os::ConversionError& oshibka) {
            const std::string tekst = oshibka.what();
            EXPECT_NE(tekst.find(c.tablica), std::string::npos) << tekst;
        }
    }
}

TEST(List, AListWrittenInPartsOnSeveralThreadsEqualsOneWrittenInOne)
{
    // Sixty employees with records of every kind, some missing, listed out of order with repeats;
    // written in parts of every size the fill allows, the cells and their buffer are those of a
    // fill in one part, and a failing look-up raises the error the fill in one part raises.
    Ustanovka u;
    std::vector<Zapis> osnova, trud, semja, passport, dopoln, voen, dolzh, otdel;
    for (int kod = 1; kod <= 60; ++kod) {
        const std::string k = std::to_string(kod);
        osnova.push_back({{"KOD", k},
                          {"FIO", "Сотрудник " + k},
                          {"DOLZH", kod % 7 == 0 ? "" : std::to_string(kod % 9)},
                          {"OTDEL", std::to_string(kod % 4)},
                          {"OBRAZ", std::to_string(kod % 6 - 1)}});
        for (int i = 0; i < kod % 3; ++i)
            trud.push_back({{"KOD", k}, {"OKLAD", k + std::to_string(i)}, {"VID_RAB", "1"}});
        if (kod % 2 == 0)
            semja.push_back({{"KOD", k}, {"S_TIP_N", "Сын " + k}});
        if (kod % 5 != 0)
            passport.push_back({{"KOD", k}, {"PASSPORT", "45 " + k}});
        dopoln.push_back({{"KOD", k}, {"DOPOLN1", "доп " + k}});
        if (kod % 4 == 1)
            voen.push_back({{"KOD", k}, {"ZVANIE", "рядовой"}});
        if (kod <= 8)
            dolzh.push_back({{"NOM", k}, {"DOLZH", "Должность " + k}});
        if (kod <= 3)
            otdel.push_back({{"NOM", k}, {"OTDEL", "Отдел " + k}});
    }
    for (const auto& [fajl, zapisi] : {std::pair{"Osnova.dbf", &osnova},
                                       {"trud.dbf", &trud},
                                       {"semja.dbf", &semja},
                                       {"passport.dbf", &passport},
                                       {"dopoln.dbf", &dopoln},
                                       {"Voen.dbf", &voen},
                                       {"dolzh.dbf", &dolzh},
                                       {"otdel.dbf", &otdel}})
        u.dannye(fajl, *zapisi);
    std::vector<Zapis> stolb;
    for (const auto& [pole, nomer] : {std::pair{"FIO", "1"},
                                      {"DOLZH", "1"},
                                      {"OTDEL", "1"},
                                      {"OBRAZ", "1"},
                                      {"S_TIP_N", "3"},
                                      {"OKLAD", "4"},
                                      {"VID_RAB", "4"},
                                      {"PASSPORT", "2"},
                                      {"DOPOLN1", "5"},
                                      {"ZVANIE", "6"}})
        stolb.push_back(fixture::stolbecSpiska(pole, nomer));
    u.stolb(stolb);
    Korvel k(u);
    std::vector<std::string> kody;
    for (int i = 0; i < 75; ++i)
        kody.push_back(std::to_string((i * 37) % 60 + 1));
    kody.push_back("99");  // listed, in no table

    auto vOdnojChasti = [&] {
        app::YachejkiSpiska y;
        y.zapolnit(k.s, kody, SIZE_MAX);
        return y;
    };
    const app::YachejkiSpiska odna = vOdnojChasti();
    ASSERT_EQ(odna.stolbcov(), stolb.size());
    EXPECT_EQ(odna.tekst(0, 0), "Сотрудник 1");
    for (size_t strokVChasti : {size_t{1}, size_t{5}, size_t{19}, size_t{38}}) {
        SCOPED_TRACE(strokVChasti);
        app::YachejkiSpiska y;
        y.zapolnit(k.s, kody, strokVChasti);
        EXPECT_EQ(y.tekstVsego(), odna.tekstVsego());
        EXPECT_EQ(y.granicy(), odna.granicy());
        // A refill of the same list in parts of another size leaves nothing of the one before.
        y.zapolnit(k.s, kody, strokVChasti * 2);
        EXPECT_EQ(y.tekstVsego(), odna.tekstVsego());
    }

    // Code fields that are not integers, met by rows visited in different parts: a field fails
    // the look-up of every code it contains, and of the codes 31 to 60 "55x" holds only 55.
    struct Plohie {
        const char* what;
        std::vector<std::pair<app::Tablica app::Sostojanie::*, const char*>> polja;  // record 1's
    };
    const Plohie plohie[] = {
        {"a row of the last part", {{&app::Sostojanie::tablSemja, "55x"}}},
        {"a row of the last part and one of the first",
         {{&app::Sostojanie::tablSemja, "55x"}, {&app::Sostojanie::tablTrud, "32x"}}},
        {"rows of two middle parts",
         {{&app::Sostojanie::tablPassport, "47x"}, {&app::Sostojanie::tablTrud, "41x"}}},
    };
    std::vector<std::string> starshie;
    for (int i = 0; i < 30; ++i)
        starshie.push_back(std::to_string((i * 7) % 30 + 31));
    for (const Plohie& p : plohie) {
        SCOPED_TRACE(p.what);
        Korvel kp(u);
        for (const auto& [tablica, tekst] : p.polja)
            (kp.s.*tablica).izmeneniePolja(1, "KOD", tekst);
        auto oshibka = [&](size_t strokVChasti) {
            app::YachejkiSpiska y;
            try {
                y.zapolnit(kp.s, starshie, strokVChasti);
            } catch (const os::ConversionError& e) {
                return std::string(e.what());
            }
            return std::string("no error");
        };
        const std::string vOdnoj = oshibka(SIZE_MAX);
        EXPECT_NE(vOdnoj.find(p.polja.back().second), std::string::npos) << vOdnoj;
        for (size_t strokVChasti : {size_t{1}, size_t{4}, size_t{10}})
            EXPECT_EQ(oshibka(strokVChasti), vOdnoj) << strokVChasti;
    }
}

TEST(List, EmptyMainTableListsTheCodeZero)
{
    Ustanovka u;
    u.stolb({{{"STOLB_GRID", "Должность"},
              {"SHIRINA", "10"},
              {"POLE_BAZY", "DOLZH"},
              {"NOMER_BAZY", "1"},
              {"POKAZ", "1"}},
             {{"STOLB_GRID", "Вид"},
              {"SHIRINA", "10"},
              {"POLE_BAZY", "VID_RAB"},
              {"NOMER_BAZY", "4"},
              {"POKAZ", "1"}}});
    Korvel k(u);
    k.form1->zapolnenieOsnovnojTablitsy("-1");
    EXPECT_EQ(k.stroka(1), (std::vector<std::string>{"должность не указана", "Не указан"}));
    EXPECT_EQ(k.form1->StringGrid1->RowCount(), 2);
}

TEST(List, ACodeListedTwiceGivesTwoEqualRowsWithEqualMarkers)
{
    Ustanovka u;
    troeSotrudnikov(u);
    Korvel k(u);
    k.s.spisokKodov = "2,1,2,";
    k.form1->zapolnenieOsnovnojTablitsy(k.s.spisokKodov);
    ASSERT_EQ(k.form1->StringGrid1->RowCount(), 4);
    EXPECT_EQ(k.stroka(1), std::vector<std::string>{"Петрова Анна"});
    EXPECT_EQ(k.stroka(3), k.stroka(1));
    EXPECT_EQ(k.form1->cvetMarkera(1), clRed);
    EXPECT_EQ(k.form1->cvetMarkera(3), clRed);
    EXPECT_EQ(k.form1->cvetMarkera(2), clBtnFace);
}

TEST(List, MarkerFollowsTheMainTableWithoutARefill)
{
    Ustanovka u;
    troeSotrudnikov(u);
    Korvel k(u);
    TForm1& f = *k.form1;
    EXPECT_EQ(std::vector<TColor>({f.cvetMarkera(1), f.cvetMarkera(2), f.cvetMarkera(3)}),
              std::vector<TColor>({clBtnFace, clRed, clBtnFace}));  // "0", "1", blank
    app::Tablica& osnova = k.s.tablOsnova;
    osnova.izmeneniePolja(3, "UVOLEN", "1");
    osnova.izmeneniePolja(2, "UVOLEN", "0");
    EXPECT_EQ(f.cvetMarkera(3), clRed);
    EXPECT_EQ(f.cvetMarkera(2), clBtnFace);
    // The records move (employee 1 removed in memory): the marker still finds employee 3.
    osnova.udalenieZapisi(1);
    osnova.dobavlenieZapisi();
    EXPECT_EQ(f.cvetMarkera(3), clRed);
    EXPECT_EQ(f.cvetMarkera(1), clBtnFace);  // no main record for code 1
    EXPECT_EQ(f.cvetMarkera(4), clBtnFace);  // a row without a code
    // A code that stops being an integer: the marker raises the conversion error, which the
    // list shows once for its paint and not again at every repaint.
    osnova.izmeneniePolja(1, "KOD", "2a");
    EXPECT_THROW(f.cvetMarkera(2), os::ConversionError);
    for (int paint = 0; paint < 3; ++paint) {
        QImage image(f.StringGrid1->widget()->size(), QImage::Format_RGB32);
        f.StringGrid1->widget()->render(&image);
        QApplication::processEvents();
    }
    EXPECT_EQ(k.dialogi.errors(),
              std::vector<std::string>{"В таблице " + u.bazy("Osnova.dbf")
                                       + ", запись 1, поле KOD: «2a» не является целым числом"});
}

class Selection : public testing::Test {
protected:
    Ustanovka u;
    void SetUp() override
    {
        std::vector<Zapis> sotrudniki;
        for (int i = 1; i <= 10; ++i)
            sotrudniki.push_back({{"KOD", std::to_string(i * 10)},
                                  {"FIO", "Сотрудник " + std::to_string(i)},
                                  {"OKLAD", std::to_string(1000 * i)},
                                  {"DOLZH", i == 3 ? "1" : "5"},
                                  {"OTDEL", i == 3 ? "2" : ""}});
        sotrudniki[3]["FOTO"] = u / "net-takogo.jpg";
        u.dannye("Osnova.dbf", sotrudniki);
        u.dannye("dolzh.dbf", {{{"NOM", "1"}, {"DOLZH", "Инженер"}}});
        u.dannye("otdel.dbf", {{{"NOM", "2"}, {"OTDEL", "Цех"}}});
        u.dannye("passport.dbf", {{{"KOD", "30"}}});
        u.konfigNastroek("0", "10");
    }
};

TEST_F(Selection, AListOfItsMarkerColumnAloneSelectsByClickAndKeys)
{
    std::filesystem::remove(u / "Stolb");  // no shown column
    Korvel k(u);
    TForm1& f = *k.form1;
    ASSERT_EQ(f.StringGrid1->ColCount(), 1);
    ASSERT_EQ(f.StringGrid1->RowCount(), 11);
    f.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.widget()));
    QWidget* viewport = static_cast<QAbstractScrollArea*>(f.StringGrid1->widget())->viewport();
    struct Case {
        const char* what;
        std::function<void()> act;
        int row;
    };
    const Case cases[] = {
        {"a click on row 6's marker",
         [&] {
             const TRect r = f.StringGrid1->CellRect(0, 6);
             QTest::mouseClick(viewport, Qt::LeftButton, {},
                               viewport->mapFrom(f.StringGrid1->widget(),
                                                 QPoint(r.Left + 3, (r.Top + r.Bottom) / 2)));
         },
         6},
        {"the down arrow", [&] { QTest::keyClick(f.StringGrid1->widget(), Qt::Key_Down); }, 7},
        {"the up arrow", [&] { QTest::keyClick(f.StringGrid1->widget(), Qt::Key_Up); }, 6},
        {"code", [&] { f.StringGrid1->setRow(9); }, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.StringGrid1->widget()->setFocus();
        c.act();
        EXPECT_EQ(f.StringGrid1->Row(), c.row);
        EXPECT_EQ(k.s.tekKod, c.row * 10);
        EXPECT_EQ(k.s.tekZapOsnova, c.row);
        EXPECT_EQ(f.StatusBar->PanelText(), "Строка № " + std::to_string(c.row) + " из 10");
    }
}

TEST_F(Selection, SetsTheCurrentEmployeeTheStatusBarAndThePanel)
{
    Korvel k(u);
    TForm1& f = *k.form1;
    f.StringGrid1->setRow(3);
    EXPECT_EQ(k.s.tekKod, 30);
    EXPECT_EQ(k.s.tekZapOsnova, 3);
    EXPECT_EQ(k.s.tekZapPassport, 1);
    EXPECT_EQ(k.s.tekZapTrud, 0);
    EXPECT_EQ(f.StatusBar->PanelText(), "Строка № 3 из 10");
    EXPECT_EQ(f.StaticText1->Caption(), "Сотрудник 3");
    EXPECT_EQ(f.StaticText2->Caption(), "Должность: Инженер");
    EXPECT_EQ(f.StaticText3->Caption(), "Оклад: 3000 рублей");
    EXPECT_EQ(f.StaticText4->Caption(), "Отдел: Цех");
    EXPECT_FALSE(f.Foto1->Picture().Empty());  // nonFoto.bmp for an empty FOTO

    f.StringGrid1->setRow(2);
    EXPECT_EQ(f.StaticText2->Caption(), "Должность удалена");
    EXPECT_EQ(f.StaticText4->Caption(), "");
    EXPECT_TRUE(k.dialogi.errors().empty());
}

// A photo that cannot be read stops nothing: the employee is made current, the no-photo picture
// stands in its place, and the file is told once, however often the employee is shown again.
TEST_F(Selection, AMissingPhotoIsToldOnceAndNoOtherPhotoStays)
{
    Korvel k(u);
    TForm1& f = *k.form1;
    f.StringGrid1->setRow(3);
    bool mozhno = true;
    f.StringGrid1SelectCell(f.StringGrid1, 1, 4, mozhno);
    EXPECT_EQ(k.s.tekKod, 40);
    EXPECT_EQ(f.StaticText1->Caption(), "Сотрудник 4");
    EXPECT_FALSE(f.Foto1->Picture().Empty());  // nonFoto.bmp, not employee 3's picture
    ASSERT_EQ(k.dialogi.errors().size(), 1u);
    EXPECT_NE(k.dialogi.errors()[0].find(u / "net-takogo.jpg"), std::string::npos)
        << k.dialogi.errors()[0];
    f.StringGrid1SelectCell(f.StringGrid1, 1, 4, mozhno);
    EXPECT_EQ(k.dialogi.errors().size(), 1u) << "the same photo is told once";

    // Another employee's photo shown in between: the missing one is told again.
    f.StringGrid1SelectCell(f.StringGrid1, 1, 5, mozhno);
    f.StringGrid1SelectCell(f.StringGrid1, 1, 4, mozhno);
    EXPECT_EQ(k.dialogi.errors().size(), 2u);
}

// Without nonFoto.bmp in the program folder the panel shows an empty picture, and that is no error.
TEST_F(Selection, AMissingNoPhotoPictureLeavesThePictureEmptyWithoutAnError)
{
    std::filesystem::remove(u / "nonFoto.bmp");
    Korvel k(u);
    TForm1& f = *k.form1;
    f.StringGrid1->setRow(2);
    f.StringGrid1->setRow(3);
    EXPECT_EQ(k.s.tekKod, 30);
    EXPECT_TRUE(f.Foto1->Picture().Empty());
    EXPECT_TRUE(k.dialogi.errors().empty()) << k.dialogi.errors().front();
    // An employee whose own photo is missing: his file is told, and only it.
    f.StringGrid1->setRow(4);
    EXPECT_TRUE(f.Foto1->Picture().Empty());
    ASSERT_EQ(k.dialogi.errors().size(), 1u);
    EXPECT_NE(k.dialogi.errors()[0].find("net-takogo.jpg"), std::string::npos);
}

// A fill that cuts the current row off selects the new last row; a photo that fails there is
// told, and the list still shows the codes of the fill.
TEST_F(Selection, AFailingPhotoDoesNotInterruptTheFill)
{
    Korvel k(u);
    TForm1& f = *k.form1;
    f.StringGrid1->setRow(8);
    k.s.spisokKodov = "20,40,";  // employee 4's photo is missing
    f.zapolnenieOsnovnojTablitsy(k.s.spisokKodov);
    ASSERT_EQ(f.StringGrid1->RowCount(), 3);
    EXPECT_EQ(k.stroka(1), std::vector<std::string>{"Сотрудник 2"});
    EXPECT_EQ(k.stroka(2), std::vector<std::string>{"Сотрудник 4"});
    EXPECT_EQ(k.s.tekKod, 40);
    EXPECT_EQ(k.dialogi.errors().size(), 1u);
}

// The deletion's refill selects an employee whose photo is missing; the deletion is made, told
// about the photo once, and still offered for writing at the exit.
TEST_F(Selection, ADeletionWhoseRefillShowsAMissingPhotoIsStillWrittenAtTheExit)
{
    Korvel k(u);
    TForm1& f = *k.form1;
    app::Tablica& osnova = k.s.tablOsnova;
    osnova.izmeneniePolja(9, "FOTO", u / "net-takogo.jpg");
    f.StringGrid1->setRow(10);
    k.dialogi.answerYesNo(true);
    f.N1_9Click(f.N1_9);  // row 9 becomes current: its photo fails
    EXPECT_EQ(osnova.kolZapisej(), 9);
    EXPECT_TRUE(k.s.flagUdalenija);
    EXPECT_EQ(k.s.tekKod, 90);
    EXPECT_EQ(k.dialogi.errors().size(), 1u);
}

TEST_F(Selection, PreviewToggleMakesRowOneCurrent)
{
    u.konfigNastroek("0", "00");
    Korvel k(u);
    TForm1& f = *k.form1;
    f.StringGrid1->setRow(5);
    EXPECT_FALSE(f.Panel1->Visible());
    f.SpeedButton14->Click();  // the panel's button clicks the menu item
    EXPECT_TRUE(f.Panel1->Visible());
    EXPECT_EQ(f.N2_9->Caption(), "Убрать панель предпросмотра");
    EXPECT_EQ(k.s.tekKod, 10);
    EXPECT_EQ(f.StringGrid1->Row(), 1);
    EXPECT_EQ(f.StaticText1->Caption(), "Сотрудник 1");
    f.N2_9->Click();
    EXPECT_FALSE(f.Panel1->Visible());
    EXPECT_EQ(f.N2_9->Caption(), "Показать панель предпросмотра");
}

TEST_F(Selection, EnterAndDoubleClickOpenTheCardInTheOfficersInterfaceOnly)
{
    for (const char* interfejs : {"0", "1"}) {
        u.konfigNastroek(interfejs, "00");
        Korvel k(u);
        TForm1& f = *k.form1;
        f.StringGrid1->setRow(2);
        // The payroll clerk's unfilled list shows nobody, so its rows select nobody.
        EXPECT_EQ(k.s.tekKod.has_value(), interfejs == std::string("0"));
        char enter = 13;
        f.StringGrid1->OnKeyPress(f.StringGrid1, enter);
        EXPECT_EQ(k.form2->Visible(), interfejs == std::string("0")) << interfejs;
        k.form2->Hide();
        f.StringGrid1->OnDblClick(f.StringGrid1);
        EXPECT_EQ(k.form2->Visible(), interfejs == std::string("0")) << interfejs;
        EXPECT_EQ(k.s.tablOsnova.kolZapisej(), 10);  // no new employee
    }
}

TEST(List, CardOpensOnlyForACurrentEmployee)
{
    Ustanovka u;
    troeSotrudnikov(u);
    Korvel k(u);
    k.form1->N1_10->Click();  // nothing selected since the start
    EXPECT_FALSE(k.form2->Visible());
    k.form1->StringGrid1->setRow(2);
    k.form1->SpeedButton1->Click();
    EXPECT_TRUE(k.form2->Visible());
}

TEST(List, DoubleClickOnAnEmptyMainTableStartsANewEmployee)
{
    Ustanovka u;
    Korvel k(u);
    k.form1->StringGrid1->OnDblClick(k.form1->StringGrid1);
    EXPECT_EQ(k.s.tablOsnova.kolZapisej(), 1);
    EXPECT_TRUE(k.form2->Visible());
    EXPECT_EQ(k.form2->Caption(), "Карточка нового сотрудника");
}

}  // namespace
