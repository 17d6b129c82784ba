// The card's "Сохранить", "Отмена" and dismissal button through the window, checked in the tables
// and in the files the save writes.
#include "app/model/tablica.h"
#include "platform/os/files.h"
#include "tests/app/card/form2_fixture.h"
#include "tests/support/unprivileged_user.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

using kartochka::Karta;
using kartochka::Pravki;
using Polja = std::map<std::string, std::string>;

// The seven files the save writes, in its order.
const char* const kSem[] = {"Osnova.dbf", "semja.dbf", "passport.dbf", "obraz.dbf",
                            "trud.dbf",   "Voen.dbf",  "dopoln.dbf"};

// A table as its file holds it now.
app::Tablica sDiska(const Karta& karta, const std::string& imja)
{
    // A fresh table read from the file on disk rather than the card's in-memory state, so each
    // check sees only what the save actually wrote.
    app::Tablica t;
    app::zagruzkaTablicy(t, karta.u.bazy(imja));
    return t;
}

// Bytes of every file of the data folder.
std::map<std::string, std::string> fajlyBaz(const Karta& karta)
{
    // Maps each file name in the data folder to its bytes. Two such snapshots compare equal only
    // if no file was rewritten, added or removed, which also catches a leftover temporary file.
    std::map<std::string, std::string> b;
    for (const auto& f : std::filesystem::directory_iterator(karta.u.bazy()))
        b[f.path().filename().string()] = fixture::bajty(f.path().string());
    return b;
}

// Records are numbered from 1: the tests read record kolZapisej() as the last one and loop n from
// 1 to kolZapisej().
std::string pole(const app::Tablica& t, int32_t n, const std::string& imja)
{
    return app::znachenie(t, n, imja);
}

// Each case builds a fresh card, runs the user's action, deletes the seven files, presses Button2
// and then reads the rewritten files. It checks the employee's main record, the history count and
// its last record, the passport and military records, and the other employees' salaries.
TEST(CardSave, WhatTheUserDidReachesTheFiles)
{
    using Dejstvie = std::function<void(TForm2&)>;
    // Aggregate initialisation is positional, so the case lists give chto, dejstvie, istorija,
    // osnova, trud, pravki, kod, vid, passport, voen in that order; trailing members fall back to
    // their defaults.
    struct Case {
        const char* chto;
        Dejstvie dejstvie;
        bool istorija;      // a history record appended
        Polja osnova = {};  // employee's main record on disk
        Polja trud = {};    // the appended history record on disk
        // Passed as the first argument of Karta before the card opens. The cases put main-record
        // fields in its first part and history-record fields in its third.
        Pravki pravki = {};
        // The employee whose card is opened and saved, and whose records are looked up by KOD
        // afterwards.
        int32_t kod = 1;
        // Third argument of Karta. The cases described as list mode pass "01"; the others keep
        // "00".
        std::string vid = "00";
        Polja passport = {};
        Polja voen = {};  // the employee's military record on disk
    } cases[] = {
        {"unchanged card, an empty appendix date shown as 01.01.1900",
         {},
         false,
         {{"OKLAD", "5000"}, {"UVOLEN", "0"}, {"POL", "m"}, {"OBRAZ", "-1"}}},
        {"empty contract date too", {}, false, {}, {}, {{}, {}, {{"D_DOG", ""}}}},
        {"salary typed with blanks around it",
         [](TForm2& f) { f.Edit3->setText(" 5000 "); },
         false,
         {{"OKLAD", "5000"}}},
        {"salary longer than its field",
         [](TForm2& f) { f.Edit3->setText("1234567890123456"); },
         true,
         {{"OKLAD", "123456789012345"}},
         {{"OKLAD", "123456789012345"}}},
        {"salary changed on a chosen date",
         [](TForm2& f) {
             // gui::type adds to the existing text, so the fixture's 5000 becomes 50000, the value
             // expected in both OKLAD fields.
             gui::type(*f.Edit3, "0");
             // The chosen date, 4 March 2026, is expected to reach the appended history record as
             // D_IZM "04.03.2026".
             f.SegodnjaData->setDate({2026, 3, 4});
         },
         true,
         {{"OKLAD", "50000"}},
         {{"KOD", "1"},
          {"D_IZM", "04.03.2026"},
          {"N_IZM", "3"},
          {"D_POST", "01.02.2010"},
          {"OTDEL", "1"},
          {"DOLZH", "2"},
          {"OKLAD", "50000"},
          {"D_DOG", "01.02.2010"},
          {"NOM_DOG", "7"},
          {"D_PRIL", "01.01.1900"},
          {"NOM_PRIL", ""},
          {"VID_RAB", "0"},
          {"D_UVOL", ""},
          {"PR_UVOL", "Востановлен"},
          {"ID_DOK", ""}}},
        {"department chosen",
         [](TForm2& f) { gui::choose(*f.ComboBox1, 1); },
         true,
         {{"OTDEL", "2"}},
         {{"OTDEL", "2"}}},
        {"deleted department, nothing chosen: saved empty, with a history record",
         {},
         true,
         {{"OTDEL", ""}},
         {{"OTDEL", ""}, {"DOLZH", "2"}, {"N_IZM", "3"}},
         {{{"OTDEL", "9"}}, {}, {{"OTDEL", "9"}}}},
        {"deleted position in list mode, nothing chosen: saved empty, with a history record",
         {},
         true,
         {{"DOLZH", ""}},
         {{"DOLZH", ""}, {"OTDEL", "1"}, {"N_IZM", "3"}},
         {{{"DOLZH", "99"}}, {}, {{"DOLZH", "99"}}},
         1,
         "01"},
        {"deleted position in picker mode: the stored number stays",
         {},
         false,
         {{"DOLZH", "99"}},
         {},
         {{{"DOLZH", "99"}}, {}, {{"DOLZH", "99"}}}},
        {"position chosen in list mode",
         [](TForm2& f) { gui::choose(*f.ComboBox6, 0); },
         true,
         {{"DOLZH", "1"}},
         {{"DOLZH", "1"}},
         {},
         1,
         "01"},
        {"text typed into the position box is never stored",
         [](TForm2& f) { f.Edit2->setText("Генеральный директор"); },
         false,
         {{"DOLZH", "2"}}},
        {"kind of work and contract",
         [](TForm2& f) {
             // Item 1 of ComboBox2 is expected to be stored as VID_RAB "1"; the contract number
             // and date go to NOM_DOG and D_DOG.
             gui::choose(*f.ComboBox2, 1);
             f.Edit18->setText("8");
             f.EditData4->setDate({2021, 5, 6});
         },
         true,
         {},
         {{"VID_RAB", "1"}, {"NOM_DOG", "8"}, {"D_DOG", "06.05.2021"}}},
        {"dismissed",
         [](TForm2& f) {
             // Button13 toggles dismissal on, giving UVOLEN "1". The date and reason typed
             // afterwards go to D_UVOL and PR_UVOL of the new history record.
             gui::click(*f.Button13);
             f.EditData7->setDate({2026, 3, 1});
             f.Edit10->setText("По собственному желанию");
         },
         true,
         {{"UVOLEN", "1"}},
         {{"D_UVOL", "01.03.2026"}, {"PR_UVOL", "По собственному желанию"}, {"N_IZM", "3"}}},
        {"dismissal pressed twice",
         [](TForm2& f) {
             // The second click undoes the first, so the card ends as loaded: UVOLEN stays "0" and
             // no history record is appended.
             gui::click(*f.Button13);
             gui::click(*f.Button13);
         },
         false,
         {{"UVOLEN", "0"}}},
        {"restored",
         [](TForm2& f) { gui::click(*f.Button13); },
         true,
         {{"UVOLEN", "0"}},
         {{"D_UVOL", ""}, {"PR_UVOL", "Востановлен"}},
         {{{"UVOLEN", "1"}}, {}, {{"D_UVOL", "01.01.2020"}, {"PR_UVOL", "Сокращение"}}}},
        {"not working ticked by hand",
         [](TForm2& f) { gui::click(*f.CheckBox1); },
         false,
         {{"UVOLEN", "1"}}},
        {"no history record yet",
         {},
         true,
         {},
         {{"KOD", "3"}, {"N_IZM", "1"}, {"D_POST", "01.01.1900"}},
         {},
         3},
        {"off the military register",
         [](TForm2& f) { gui::click(*f.CheckBox3); },
         false,
         {{"VOIN", "0"}},
         {},
         {},
         1,
         "00",
         {},
         {{"KOD", "1"}, {"ZVANIE", ""}, {"VUS", ""}}},
        {"onto the military register",
         [](TForm2& f) {
             // Case for employee 2, so the military record checked is KOD 2. Item 9 of ComboBox4
             // is expected to be saved as ZVANIE, and the typed "021" as VUS.
             gui::click(*f.CheckBox3);
             gui::choose(*f.ComboBox4, 9);
             f.Edit30->setText("021");
         },
         false,
         {{"VOIN", "1"}},
         {},
         {},
         2,
         "00",
         {},
         {{"KOD", "2"}, {"ZVANIE", "лейтенант"}, {"VUS", "021"}}},
        {"woman, visa and passport",
         [](TForm2& f) {
             // Radio item 1 is expected to give POL "f". The ticked CheckBox2 makes the visa date
             // stored as VIZA_DATA "02.01.2030".
             gui::click(*f.RadioGroup1, 1);
             gui::click(*f.CheckBox2);
             f.EditData8->setDate({2030, 1, 2});
             f.Edit5->setText("45 01 123456");
         },
         false,
         {{"POL", "f"}},
         {},
         {},
         1,
         "00",
         {{"VIZA_DATA", "02.01.2030"}, {"PASSPORT", "45 01 123456"}, {"PASS_DATA", "01.01.1900"}}},
    };
    // A new Karta per case keeps each case's data and files independent of the previous one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chto);
        Karta karta(c.pravki, {}, c.vid);
        karta.otkryt(c.kod);
        // An empty dejstvie means the card is saved exactly as it was loaded.
        if (c.dejstvie)
            c.dejstvie(karta.f());
        // History count in memory before the save, the base for the on-disk count checked below.
        const int32_t bylo = karta.k->s.tablTrud.kolZapisej();
        // Every one of the seven files is written, changed or not.
        for (const char* imja : kSem)
            std::filesystem::remove(karta.u.bazy(imja));
        // Button2, the save: a successful one shows no dialog and hides the card.
        gui::click(*karta.f().Button2);
        EXPECT_TRUE(karta.k->dialogi.shown().empty());
        EXPECT_FALSE(karta.f().Visible());
        for (const char* imja : kSem)
            EXPECT_TRUE(os::fileExists(karta.u.bazy(imja))) << imja;

        const app::Tablica osnova = sDiska(karta, "Osnova.dbf");
        // The employee's main record is found by KOD rather than by position. A result of 0 is
        // treated elsewhere in these tests as no record found.
        const int32_t zapis = app::pervajaPoKodu(osnova, "KOD", std::to_string(c.kod));
        for (const auto& [imja, znachenie] : c.osnova)
            EXPECT_EQ(pole(osnova, zapis, imja), znachenie) << imja;
        const app::Tablica trud = sDiska(karta, "trud.dbf");
        // Exactly one record is appended when istorija is set, none otherwise.
        EXPECT_EQ(trud.kolZapisej(), bylo + (c.istorija ? 1 : 0));
        for (const auto& [imja, znachenie] : c.trud)
            EXPECT_EQ(pole(trud, trud.kolZapisej(), imja), znachenie) << imja;
        const app::Tablica passport = sDiska(karta, "passport.dbf");
        for (const auto& [imja, znachenie] : c.passport)
            EXPECT_EQ(
                pole(passport, app::pervajaPoKodu(passport, "KOD", std::to_string(c.kod)), imja),
                znachenie)
                << imja;
        const app::Tablica voen = sDiska(karta, "Voen.dbf");
        for (const auto& [imja, znachenie] : c.voen)
            EXPECT_EQ(pole(voen, app::pervajaPoKodu(voen, "KOD", std::to_string(c.kod)), imja),
                      znachenie)
                << imja;
        // The others' records are as they were.
        for (int32_t kod : {1, 2, 3}) {
            if (kod != c.kod) {
                EXPECT_EQ(
                    pole(osnova, app::pervajaPoKodu(osnova, "KOD", std::to_string(kod)), "OKLAD"),
                    "5000");
            }
        }
    }
}

// The save takes the "(Применен фильтр)" suffix off the main window's caption and shows its grid
// again. It keeps the code list as it was, and puts the edited name in the grid.
TEST(CardSave, RestoresTheMainCaptionAndKeepsTheListsCodes)
{
    Karta karta;
    // With the list order 2 then 1, employee 1 is expected on grid row 2, which is where stroka(2)
    // reads the new name.
    karta.k->s.spisokKodov = "2,1,";
    karta.glavnoe().zapolnenieOsnovnojTablitsy(karta.k->s.spisokKodov);
    karta.glavnoe().setCaption("Перечень сотрудников (Применен фильтр)");
    karta.glavnoe().StringGrid1->setVisible(false);
    karta.otkryt(1);
    karta.f().Edit1->setText("Сотрудник Первый");
    // The busy cursor must be shown exactly once during the save and be gone afterwards.
    const int zanjatDo = BusyCursor::TimesShown();
    gui::click(*karta.f().Button2);
    EXPECT_EQ(BusyCursor::TimesShown(), zanjatDo + 1) << "the busy cursor while it writes";
    EXPECT_FALSE(BusyCursor::Shown());
    EXPECT_EQ(karta.glavnoe().Caption(), "Перечень сотрудников");
    EXPECT_TRUE(karta.glavnoe().StringGrid1->Visible());
    EXPECT_EQ(karta.k->s.spisokKodov, "2,1,");
    EXPECT_EQ(karta.glavnoe().StringGrid1->RowCount(), 3);
    EXPECT_EQ(karta.k->stroka(2), std::vector<std::string>{"Сотрудник Первый"});
}

// N1_4 opens a card for a new employee. The fixture has three, so the new one gets KOD 4.
TEST(CardSave, FirstSaveOfANewEmployeeFillsItsBlankRecordsOnDisk)
{
    Karta karta;
    karta.glavnoe().N1_4->Click();
    // Taken after N1_4, so the count already includes the blank history record made for the new
    // card. Its index is the record read below.
    const int32_t zapisejTruda = karta.k->s.tablTrud.kolZapisej();
    TForm2& f = karta.f();
    gui::type(*f.Edit1, "Новиков Олег Петрович");
    gui::choose(*f.ComboBox1, 0);
    gui::click(*f.Button2);
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(f.Caption(), "Карточка сотрудника");
    const app::Tablica osnova = sDiska(karta, "Osnova.dbf");
    ASSERT_EQ(osnova.kolZapisej(), 4);
    EXPECT_EQ(pole(osnova, 4, "KOD"), "4");
    EXPECT_EQ(pole(osnova, 4, "FIO"), "Новиков Олег Петрович");
    // The short name is built from the full one: "Новиков Олег Петрович" gives the initials of the
    // second and third words followed by the first word, "О.П. Новиков".
    EXPECT_EQ(pole(osnova, 4, "SOKR_FIO"), "О.П. Новиков");
    EXPECT_EQ(pole(osnova, 4, "OTDEL"), "1");
    const app::Tablica trud = sDiska(karta, "trud.dbf");
    // Equal counts mean the save filled the blank history record instead of appending a second
    // one.
    ASSERT_EQ(trud.kolZapisej(), zapisejTruda);  // the blank record filled, none appended
    const Polja ozhidaetsja = {
        {"KOD", "4"},     {"N_IZM", "1"},          {"D_IZM", os::formatShortDate(os::today())},
        {"OTDEL", "1"},   {"D_UVOL", ""},          {"PR_UVOL", "Востановлен"},
        {"VID_RAB", "0"}, {"D_POST", "01.01.1900"}};
    for (const auto& [imja, znachenie] : ozhidaetsja)
        EXPECT_EQ(pole(trud, zapisejTruda, imja), znachenie) << imja;
    // A nonzero result means a passport record with KOD 4 is on disk.
    EXPECT_NE(app::pervajaPoKodu(sDiska(karta, "passport.dbf"), "KOD", "4"), 0);
}

TEST(CardCancel, InEitherModeWritesNothingAndRemovesOnlyANewEmployeesRecords)
{
    {
        // An existing employee: the card closes, memory and files stay as they were.
        Karta karta;
        // Snapshot taken before the card opens, so any write made while it was open or on cancel
        // would show.
        const auto fajly = fajlyBaz(karta);
        karta.otkryt(1);
        karta.f().Edit3->setText("8000");
        // The salary edit and the dismissal toggle must both be discarded by Button3.
        gui::click(*karta.f().Button13);
        gui::click(*karta.f().Button3);
        EXPECT_FALSE(karta.f().Visible());
        EXPECT_EQ(pole(karta.k->s.tablOsnova, 1, "OKLAD"), "5000");
        EXPECT_EQ(pole(karta.k->s.tablOsnova, 1, "UVOLEN"), "0");
        EXPECT_EQ(karta.k->s.tablOsnova.kolZapisej(), 3);
        EXPECT_EQ(fajlyBaz(karta), fajly);
    }
    {
        // A new employee: its main, passport, history, family and education records go; its
        // additional-fields record and every other employee's records stay.
        Karta karta;
        const auto fajly = fajlyBaz(karta);
        // The new card adds one employee, which is why the grid is expected at 5 rows before the
        // cancel and 4 after.
        karta.glavnoe().N1_4->Click();
        const std::string kod = std::to_string(*karta.f().kodKarty());
        app::Sostojanie& s = karta.k->s;
        // Each table gets one record for employee 1 and two for the new code. The cancel must
        // remove every record with the new code, duplicates included, and keep employee 1's.
        for (app::Tablica* t : {&s.tablSemja, &s.tablObraz})
            for (const std::string& k : {std::string("1"), kod, kod}) {
                t->dobavlenieZapisi();
                t->izmeneniePolja(t->kolZapisej(), "KOD", k);
            }
        ASSERT_EQ(karta.glavnoe().StringGrid1->RowCount(), 5);
        gui::type(*karta.f().Edit1, "Новиков");
        gui::click(*karta.f().Button3);
        EXPECT_FALSE(karta.f().Visible());
        EXPECT_EQ(karta.f().Caption(), "Карточка сотрудника");
        for (const app::Tablica* t :
             {&s.tablOsnova, &s.tablPassport, &s.tablTrud, &s.tablSemja, &s.tablObraz})
            for (int32_t n = 1; n <= t->kolZapisej(); ++n)
                EXPECT_NE(pole(*t, n, "KOD"), kod) << t->fajl();
        EXPECT_EQ(s.tablOsnova.kolZapisej(), 3);
        EXPECT_EQ(s.tablPassport.kolZapisej(), 2);
        EXPECT_EQ(s.tablTrud.kolZapisej(), 3);
        EXPECT_EQ(s.tablSemja.kolZapisej(), 1);
        EXPECT_EQ(s.tablObraz.kolZapisej(), 1);
        // The additional-fields record of the new code stays after the cancel, unlike the other
        // tables' records.
        EXPECT_EQ(pole(s.tablDopoln, s.tablDopoln.kolZapisej(), "KOD"), kod);
        EXPECT_EQ(karta.glavnoe().StringGrid1->RowCount(), 4);
        // The cancel restores memory only; no file differs from the first snapshot.
        EXPECT_EQ(fajlyBaz(karta), fajly);
    }
}

// The card stays bound to the employee it was opened for, even after the list selection moves to
// another.
TEST(CardBinding, TheSaveActsOnTheCardsEmployeeWhereverTheListsSelectionMoved)
{
    Karta karta;
    karta.otkryt(1);
    // Moves the list selection to employee 2, so tekKod no longer matches the card's employee.
    karta.vybrat(2);
    ASSERT_EQ(karta.k->s.tekKod, 2);
    karta.f().Edit3->setText("7777");
    gui::click(*karta.f().Button2);
    EXPECT_TRUE(karta.k->dialogi.shown().empty());
    const app::Tablica osnova = sDiska(karta, "Osnova.dbf");
    // Only employee 1's record takes the new salary; employee 2 keeps 5000. The appended history
    // record carries KOD 1.
    EXPECT_EQ(pole(osnova, 1, "OKLAD"), "7777");
    EXPECT_EQ(pole(osnova, 1, "FIO"), "Сотрудник 1");
    EXPECT_EQ(pole(osnova, 2, "OKLAD"), "5000");
    EXPECT_EQ(pole(osnova, 2, "FIO"), "Сотрудник 2");
    const app::Tablica trud = sDiska(karta, "trud.dbf");
    EXPECT_EQ(pole(trud, trud.kolZapisej(), "KOD"), "1");
}

TEST(CardBinding, AnEmployeeDeletedWhileTheCardIsOpenIsNeitherSavedNorCancelled)
{
    struct Case {
        const char* chto;
        bool novyj;
        // Member pointer choosing which button of the card the case presses: Button2 (save) or
        // Button3 (cancel).
        TButton* TForm2::*knopka;
    } cases[] = {{"save", false, &TForm2::Button2},
                 {"cancel of a new card", true, &TForm2::Button3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chto);
        Karta karta;
        const auto fajly = fajlyBaz(karta);
        if (c.novyj)
            karta.glavnoe().N1_4->Click();
        else
            karta.otkryt(2);
        // Code of the employee on the card, read before that employee is deleted.
        const int32_t kod = *karta.f().kodKarty();
        karta.f().Edit3->setText("7777");
        karta.vybrat(kod);
        // The deletion asks for confirmation, and this pre-set yes lets N1_9 proceed.
        karta.k->dialogi.answerYesNo(true);
        karta.glavnoe().N1_9->Click();  // the deletion of that employee
        const app::Sostojanie& s = karta.k->s;
        // In-memory tables after the deletion, before the button is pressed.
        const std::vector<std::string> pered = {s.tablOsnova.dannye(), s.tablPassport.dannye(),
                                                s.tablTrud.dannye(), s.tablVoen.dannye(),
                                                s.tablDopoln.dannye()};
        // Clears earlier dialogs so that only those raised by the button are counted.
        karta.k->dialogi.clear();
        gui::click(*(karta.f().*c.knopka));
        ASSERT_EQ(karta.k->dialogi.errors().size(), 1u);
        // The single error must name the deleted employee's code.
        EXPECT_NE(karta.k->dialogi.errors()[0].find(std::to_string(kod)), std::string::npos);
        const std::vector<std::string> posle = {s.tablOsnova.dannye(), s.tablPassport.dannye(),
                                                s.tablTrud.dannye(), s.tablVoen.dannye(),
                                                s.tablDopoln.dannye()};
        // Neither the save nor the cancel may change memory or files once the employee is gone.
        EXPECT_EQ(posle, pered);
        EXPECT_EQ(fajlyBaz(karta), fajly);
    }
}

TEST(CardSave, AFailingWriteChangesNoFileAndKeepsTheCardOpen)
{
    // Permission bits do not stop the superuser, so the save runs as an ordinary user to make the
    // read-only file really fail to open for writing.
    UnprivilegedUser polzovatel;
    Karta karta;
    karta.otkryt(1);
    app::Sostojanie& s = karta.k->s;
    // Each of the seven tables gets something to write: the card's own fields, and a family,
    // an education and an additional-fields change made elsewhere.
    karta.f().Edit3->setText("6000");
    karta.f().Edit5->setText("99 9");
    karta.f().Edit30->setText("555");
    // The added family and education records and the changed additional field give semja, obraz
    // and dopoln something to write.
    for (app::Tablica* t : {&s.tablSemja, &s.tablObraz}) {
        t->dobavlenieZapisi();
        t->izmeneniePolja(t->kolZapisej(), "KOD", "1");
    }
    s.tablDopoln.izmeneniePolja(1, "DOPOLN1", "52");
    const auto bylo = fajlyBaz(karta);

    // The user owns the folders and files, so only the permission on trud.dbf stops the write.
    polzovatel.own(karta.u.papka());
    polzovatel.own(karta.u.bazy());
    for (const auto& f : std::filesystem::directory_iterator(karta.u.bazy()))
        polzovatel.own(f.path().string());
    // trud.dbf is fifth in the save order, after Osnova, semja, passport and obraz.
    ASSERT_EQ(::chmod(karta.u.bazy("trud.dbf").c_str(), 0444), 0);

    // Returns "open" or "closed" followed by each error, each one preceded by "|".
    const std::string itog = polzovatel.run([&] {
        gui::click(*karta.f().Button2);
        std::string tekst = karta.f().Visible() ? "open" : "closed";
        for (const std::string& o : karta.k->dialogi.errors())
            tekst += "|" + o;
        return tekst;
    });
    // "open|" shows that the card stayed open and that at least one error was raised.
    EXPECT_EQ(itog.substr(0, 5), "open|") << itog;
    EXPECT_NE(itog.find(karta.u.bazy("trud.dbf")), std::string::npos) << itog;

    EXPECT_NE(itog.find("Ни одна таблица не записана"), std::string::npos) << itog;

    // No file is replaced, those before it in the set neither; the card keeps what was typed,
    // and the next save, once the file may be written, writes it all.
    EXPECT_EQ(fajlyBaz(karta), bylo);
    // With write permission back, the same card's next save must succeed.
    ASSERT_EQ(::chmod(karta.u.bazy("trud.dbf").c_str(), 0644), 0);
    gui::click(*karta.f().Button2);
    const auto stalo = fajlyBaz(karta);
    // Each of these files now differs from the snapshot, which shows the typed values survived the
    // failed save.
    for (const char* imja : {"Osnova.dbf", "semja.dbf", "passport.dbf", "obraz.dbf", "dopoln.dbf"})
        EXPECT_NE(stalo.at(imja), bylo.at(imja)) << imja;
    EXPECT_EQ(pole(sDiska(karta, "Osnova.dbf"), 1, "OKLAD"), "6000");
    EXPECT_EQ(pole(sDiska(karta, "passport.dbf"), 1, "PASSPORT"), "99 9");
    EXPECT_EQ(sDiska(karta, "semja.dbf").kolZapisej(), 1);
    // Same file count as before: the failed save left no temporary file behind.
    EXPECT_EQ(stalo.size(), bylo.size());  // no temporary file left
}

}  // namespace
