// The card's window: what a show puts into each control, the commands that open it, the reload
// for another employee, and the single controls' behaviour.
#include "tests/app/card/form2_fixture.h"

#include <gtest/gtest.h>

namespace {

using kartochka::Karta;
using kartochka::pokazano;
using kartochka::Pravki;
using Pokaz = std::map<std::string, std::string>;

// Today's date in the short form, taken once when the tests load; controls that default to today
// are compared with it.
const std::string kSegodnja = os::formatShortDate(os::today());

// Employee 1 as the card tests' installation stores it, in picker mode.
const Pokaz kObychno = {
    {"Edit22", ""},
    {"Edit1", "Сотрудник 1"},
    {"Edit16", ""},
    {"Edit2", "Кладовщик"},
    {"ComboBox6.v", "0"},
    {"ComboBox1", "0"},
    {"LabelOtdelUdalen.v", "0"},
    {"LabelDolzhnostUdalena.v", "0"},
    {"Edit3", "5000"},
    {"CheckBox1", "0"},
    {"CheckBox1.red", "0"},
    {"RadioGroup1", "0"},
    {"Edit5", "11 1"},
    {"EditData1", "01.01.1900"},
    {"EditData2", "01.01.1900"},
    {"CheckBox2", "0"},
    {"EditData8", kSegodnja},
    {"EditData8.v", "0"},
    {"RadioGroup3", "-1"},
    {"CheckBox3", "1"},
    {"GroupBox6.v", "1"},
    {"ComboBox4", "капитан"},
    {"Edit30", "1"},
    {"EditData3", "01.02.2010"},
    {"ComboBox2", "0"},
    {"Edit18", "7"},
    {"EditData4", "01.02.2010"},
    {"Edit19", ""},
    {"EditData5", "01.01.1900"},
    {"EditData7", kSegodnja},
    {"EditData7.v", "0"},
    {"Label28.v", "0"},
    {"Edit10", ""},
    {"Edit10.v", "0"},
    {"Button13", "Уволить"},
    {"LabelUvol", "LU"},
};

// Each case builds a fresh installation with its edits, opens one employee's card and checks every
// control in the merged expectation, then the error box, the page shown and today's date.
TEST(CardShow, EachControlShowsItsStoredValue)
{
    struct Case {
        const char* chto;
        // Edits to the installation's stored records, given in the cases as three groups of field
        // values.
        Pravki pravki;
        Pokaz ozhidaetsja;  // over kObychno
        // The employee whose card is opened; employees 2 and 3 serve the cases without a passport
        // or history record.
        int32_t kod = 1;
        // The view line passed to Karta; "01" is the list mode, where ComboBox6 is shown.
        std::string vid = "00";
        // Extra table setup, run after the edits and before Korvel starts.
        std::function<void(fixture::Ustanovka&)> esche = {};
        // Empty means no error box may appear at all.
        std::vector<std::string> oshibki = {};  // fields named in the one error box
    } cases[] = {
        {"as stored", {}, {}},
        {"texts trimmed, dates in the short form",
         {{{"FIO", " Петров Пётр Петрович"},
           {"SOKR_FIO", "П.П. Петров"},
           {"NOM", "17"},
           {"INN", "7701"},
           {"IN_JAZ", "английский"},
           {"UROVEN", "со словарём"},
           {"ST_OB_LET", "12"},
           {"ST_NP_DN", "5"},
           {"OBRAZ", "3"}},
          {{"PASS_DATA", "5.3.2001"},
           {"DATA_ROZHD", "01.01.1980"},
           {"PASS_KEM", "ОВД"},
           {"GRAZHD", "РФ"},
           {"ADRESS", "ул. Мира, 1"},
           {"TELEFON", "22-33"}},
          {{"NOM_PRIL", "3"}, {"D_PRIL", "01.06.2015"}, {"VID_RAB", "1"}}},
         {{"Edit1", "Петров Пётр Петрович"},
          {"Edit16", "П.П. Петров"},
          {"Edit22", "17"},
          {"Edit12", "7701"},
          {"Edit25", "английский"},
          {"Edit26", "со словарём"},
          {"Edit33", "12"},
          {"Edit38", "5"},
          {"RadioGroup3", "3"},
          {"EditData1", "05.03.2001"},
          {"EditData2", "01.01.1980"},
          {"Edit9", "ОВД"},
          {"Edit8", "РФ"},
          {"Edit6", "ул. Мира, 1"},
          {"Edit7", "22-33"},
          {"Edit19", "3"},
          {"EditData5", "01.06.2015"},
          {"ComboBox2", "1"}}},
        {"a woman ticked as not working by hand",
         {{{"POL", "f"}, {"UVOLEN", "1"}}, {}, {}},
         {{"RadioGroup1", "1"}, {"CheckBox1", "1"}, {"CheckBox1.red", "1"}}},
        {"sex neither m nor f", {{{"POL", "x"}}, {}, {}}, {{"RadioGroup1", "0"}}},
        {"dismissed in the current history record",
         {{}, {}, {{"D_UVOL", "01.03.2020"}, {"PR_UVOL", "Сокращение"}}},
         {{"EditData7", "01.03.2020"},
          {"EditData7.v", "1"},
          {"Label28.v", "1"},
          {"Edit10", "Сокращение"},
          {"Edit10.v", "1"},
          {"Button13", "Востановить"}}},
        {"a reason without a dismissal date is not shown",
         {{}, {}, {{"PR_UVOL", "Сокращение"}}},
         {{"Edit10", ""}, {"Button13", "Уволить"}}},
        {"visa",
         {{}, {{"VIZA_DATA", "01.05.2030"}}, {}},
         {{"CheckBox2", "1"}, {"EditData8", "01.05.2030"}, {"EditData8.v", "1"}}},
        {"off the register although a military record exists",
         {{{"VOIN", "0"}}, {}, {}},
         {{"CheckBox3", "0"}, {"GroupBox6.v", "0"}, {"ComboBox4", ""}, {"Edit30", ""}}},
        {"position deleted", {{{"DOLZH", "9"}}, {}, {}}, {{"Edit2", "должность удалена"}}},
        {"position not given", {{{"DOLZH", ""}}, {}, {}}, {{"Edit2", "должность не указана"}}},
        {"department deleted",
         {{{"OTDEL", "9"}}, {}, {}},
         {{"ComboBox1", "-1"}, {"LabelOtdelUdalen.v", "1"}}},
        {"department not given", {{{"OTDEL", ""}}, {}, {}}, {{"ComboBox1", "-1"}}},
        {"list mode", {}, {{"ComboBox6.v", "1"}, {"ComboBox6", "1"}, {"Edit2", ""}}, 1, "01"},
        {"list mode, position deleted",
         {{{"DOLZH", "9"}}, {}, {}},
         {{"ComboBox6.v", "1"},
          {"ComboBox6", "-1"},
          {"LabelDolzhnostUdalena.v", "1"},
          {"Edit2", ""}},
         1,
         "01"},
        {"departments differing in case only: the stored one",
         {{{"OTDEL", "3"}}, {}, {}},
         {{"ComboBox1", "2"}},
         1,
         "00",
         [](fixture::Ustanovka& u) {
             // Two departments whose names differ only in case; the expected index 2 is the third
             // entry, stored number 3, not the earlier "склад".
             u.dannye("otdel.dbf", {{{"NOM", "1"}, {"OTDEL", "Бухгалтерия"}},
                                    {{"NOM", "2"}, {"OTDEL", "склад"}},
                                    {{"NOM", "3"}, {"OTDEL", "СКЛАД"}}});
         }},
        {"no education level chosen, as the card stores it",
         {{{"OBRAZ", "-1"}}, {}, {}},
         {{"RadioGroup3", "-1"}}},
        {"values the card cannot show",
         {{{"OBRAZ", "9"}}, {{"PASS_DATA", "31.02.2020"}}, {{"VID_RAB", "7"}}},
         // Every other control is still loaded.
         {{"RadioGroup3", "-1"}, {"EditData1", "01.01.1900"}, {"ComboBox2", "-1"}},
         1,
         "00",
         {},
         {"OBRAZ", "PASS_DATA", "VID_RAB"}},
        {"no passport record",
         {},
         {{"Edit1", "Сотрудник 2"},
          {"Edit5", ""},
          {"CheckBox3", "0"},
          {"GroupBox6.v", "0"},
          {"ComboBox4", ""},
          {"Edit30", ""}},
         2},
        {"no history record",
         {},
         {{"Edit1", "Сотрудник 3"},
          {"Edit5", "11 3"},
          {"EditData3", "01.01.1900"},
          {"ComboBox2", "0"},
          {"Edit18", ""},
          {"EditData4", "01.01.1900"},
          {"CheckBox3", "0"},
          {"GroupBox6.v", "0"},
          {"ComboBox4", ""},
          {"Edit30", ""}},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chto);
        // A new Karta per case, so no edit or typed value carries into the next case.
        Karta karta(c.pravki, c.esche, c.vid);
        karta.otkryt(c.kod);
        ASSERT_TRUE(karta.f().Visible());
        Pokaz ozhidaetsja = kObychno;
        // Case values override the baseline by control key and may add keys kObychno lacks.
        for (const auto& [imja, znachenie] : c.ozhidaetsja)
            ozhidaetsja[imja] = znachenie;
        const Pokaz est = pokazano(karta.f());
        for (const auto& [imja, znachenie] : ozhidaetsja)
            EXPECT_EQ(est.at(imja), znachenie) << imja;
        const std::vector<std::string> oshibki = karta.k->dialogi.errors();
        // With no expected fields no error box may appear; otherwise exactly one must, naming each
        // field as "Поле <name>".
        if (c.oshibki.empty()) {
            EXPECT_TRUE(oshibki.empty());
        } else {
            ASSERT_EQ(oshibki.size(), 1u);
            for (const std::string& imja : c.oshibki)
                EXPECT_NE(oshibki[0].find("Поле " + imja), std::string::npos) << oshibki[0];
        }
        // Whatever the employee or mode, the card opens on its main page.
        EXPECT_EQ(karta.f().PageControl1->ActivePage(), karta.f().OsnovnList);
        EXPECT_EQ(kartochka::data(karta.f().SegodnjaData), kSegodnja);
    }
}

TEST(CardShow, AdditionalFieldsShowTheirCaptionsAndValues)
{
    Karta karta({}, [](fixture::Ustanovka& u) {
        // Seven constants without values, then two additional-field entries: one with a caption
        // and one without.
        std::vector<fixture::Zapis> konstanty;
        for (const char* imja :
             {"DIREKTOR", "GL_BUH", "KADROVIK", "ORG", "ORG_ADRES", "INN", "OKPO"})
            konstanty.push_back({{"PEREMEN", imja}});
        konstanty.push_back({{"PEREMEN", "DOPOLN1"}, {"ZNACHEN", "Размер одежды"}});
        konstanty.push_back({{"PEREMEN", "DOPOLN2"}});
        u.nastrojka("Konstanty", konstanty);
    });
    karta.otkryt(1);
    const TStringGrid& g = *karta.f().StringGrid4;
    // A header row plus one row per DOPOLN entry.
    EXPECT_EQ(g.RowCount(), 3);
    EXPECT_EQ(g.Cells(0, 0), "Параметр");
    EXPECT_EQ(g.Cells(1, 0), "Значение");
    EXPECT_EQ(g.Cells(0, 1), "Размер одежды");
    // The value comes from the installation's stored data for employee 1.
    EXPECT_EQ(g.Cells(1, 1), "48");
    EXPECT_EQ(g.Cells(0, 2), "");  // a caption left empty stays empty
    EXPECT_EQ(g.Cells(1, 2), "");
}

TEST(CardOpens, FromEveryCommandOfTheListForItsEmployee)
{
    struct Case {
        const char* chto;
        std::function<void(TForm1&)> komanda;
    } cases[] = {
        {"Показать данные сотрудника", [](TForm1& f) { f.N1_10->Click(); }},
        {"its tool button", [](TForm1& f) { f.SpeedButton1->Click(); }},
        {"Enter in the list",
         [](TForm1& f) {
             // 13 is the carriage-return code that Enter produces.
             char enter = 13;
             f.StringGrid1->OnKeyPress(f.StringGrid1, enter);
         }},
        {"double click in the list", [](TForm1& f) { f.StringGrid1->OnDblClick(f.StringGrid1); }},
    };
    for (const Case& c : cases) {
        Karta karta;
        // Employee 2 is selected, so kodKarty shows the command followed the selection.
        karta.vybrat(2);
        c.komanda(karta.glavnoe());
        EXPECT_TRUE(karta.f().Visible()) << c.chto;
        EXPECT_EQ(karta.f().Caption(), "Карточка сотрудника") << c.chto;
        EXPECT_EQ(karta.f().kodKarty(), 2) << c.chto;
        EXPECT_EQ(karta.f().Edit1->Text(), "Сотрудник 2") << c.chto;
    }
}

TEST(CardOpens, ReloadsForAnotherEmployeeOrANewOneButNotForTheSame)
{
    Karta karta;
    karta.otkryt(1);
    // Set directly, without going through a save.
    karta.f().Edit3->setText("9999");
    karta.otkryt(1);  // only brought forward: the typed salary stays
    EXPECT_EQ(karta.f().Edit3->Text(), "9999");
    karta.otkryt(2);
    EXPECT_EQ(karta.f().kodKarty(), 2);
    EXPECT_EQ(karta.f().Edit1->Text(), "Сотрудник 2");
    // Reloading for employee 2 replaces the typed salary with the stored one.
    EXPECT_EQ(karta.f().Edit3->Text(), "5000");
    karta.glavnoe().N1_4->Click();  // "Новый сотрудник" while the card is shown
    EXPECT_TRUE(karta.f().Visible());
    EXPECT_EQ(karta.f().Caption(), "Карточка нового сотрудника");
    // The blank card carries code 4, with no name, no position and no department chosen.
    EXPECT_EQ(karta.f().kodKarty(), 4);
    EXPECT_EQ(karta.f().Edit1->Text(), "");
    EXPECT_EQ(karta.f().Edit2->Text(), "должность не указана");
    EXPECT_EQ(karta.f().ComboBox1->ItemIndex(), -1);
}

TEST(CardControls, ShortNamesVisaMilitaryAndDismissedBoxFollowTheUser)
{
    Karta karta;
    karta.otkryt(1);
    TForm2& f = karta.f();
    // Cleared first so the typed name is the box's whole text.
    f.Edit1->setText("");
    gui::type(*f.Edit1, "Иванов Иван Петрович");
    // Both short forms follow the typed name: initials before the surname and after it.
    EXPECT_EQ(f.Edit16->Text(), "И.П. Иванов");
    EXPECT_EQ(f.Edit17->Text(), "Иванов И.П.");

    EXPECT_FALSE(f.GroupBox3->Visible());
    // Button6 toggles GroupBox3, placing it at 8, 64, and flips its glyph between top and bottom.
    gui::click(*f.Button6);
    EXPECT_TRUE(f.GroupBox3->Visible());
    EXPECT_EQ(f.GroupBox3->Left(), 8);
    EXPECT_EQ(f.GroupBox3->Top(), 64);
    EXPECT_EQ(f.Button6->Layout(), blGlyphTop);
    gui::click(*f.Button6);
    EXPECT_FALSE(f.GroupBox3->Visible());
    EXPECT_EQ(f.Button6->Layout(), blGlyphBottom);

    // The visa date shows only while CheckBox2 is ticked; unticking CheckBox3, ticked for employee
    // 1, hides the military group.
    gui::click(*f.CheckBox2);
    EXPECT_TRUE(f.EditData8->Visible());
    gui::click(*f.CheckBox2);
    EXPECT_FALSE(f.EditData8->Visible());
    gui::click(*f.CheckBox3);
    EXPECT_FALSE(f.GroupBox6->Visible());
    // The not-working tick turns its caption red, and unticking restores the window text colour.
    gui::click(*f.CheckBox1);
    EXPECT_EQ(f.CheckBox1->Font().Color(), clRed);
    gui::click(*f.CheckBox1);
    EXPECT_EQ(f.CheckBox1->Font().Color(), clWindowText);
    // None of these toggles opens a dialog.
    EXPECT_TRUE(karta.k->dialogi.shown().empty());
}

TEST(CardControls, EscInATextBoxClosesTheCardUnsavedAndTheCloseResetsItsPanels)
{
    Karta karta;
    // A new employee's card, so its blank records exist before anything is saved.
    karta.glavnoe().N1_4->Click();
    TForm2& f = karta.f();
    const int32_t kod = *f.kodKarty();
    // Button6 and Button19 open panels so the close can be seen to hide them.
    gui::click(*f.Button6);
    gui::click(*f.Button19);
    ASSERT_TRUE(f.GroupBox5->Visible());
    gui::type(*f.Edit3, "7");
    // Escape in a text box closes the card without saving the typed salary.
    gui::press(*f.Edit3, Qt::Key_Escape);
    EXPECT_FALSE(f.Visible());
    // The close restores the caption of an existing employee's card.
    EXPECT_EQ(f.Caption(), "Карточка сотрудника");
    for (const TControl* c :
         {static_cast<TControl*>(f.GroupBox2), static_cast<TControl*>(f.GroupBox3),
          static_cast<TControl*>(f.GroupBox4), static_cast<TControl*>(f.GroupBox5),
          static_cast<TControl*>(f.GroupBox6)})
        EXPECT_FALSE(c->Visible());
    // After the close, PanelObraz shows again and Button6 returns to its bottom glyph.
    EXPECT_TRUE(f.PanelObraz->Visible());
    EXPECT_EQ(f.Button6->Layout(), blGlyphBottom);
    // The new employee's blank records stay, unsaved.
    const int32_t zapis = app::pervajaPoKodu(karta.k->s.tablOsnova, "KOD", std::to_string(kod));
    // Zero would mean no record with the new code was found.
    ASSERT_NE(zapis, 0);
    // The typed 7 never reached the table.
    EXPECT_EQ(app::znachenie(karta.k->s.tablOsnova, zapis, "OKLAD"), "");
}

}  // namespace
