// The card's save and cancel rules over the shared tables, without the window.
#include "app/card/karta.h"
#include "app/main/komandy.h"
#include "app/main/startup.h"
#include "tests/app/card/sotrudniki.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using app::DannyeKarty;
using app::Sostojanie;
using app::VidPolja;
using fixture::Ustanovka;
using fixture::Zapis;

// Each instance writes the fixture's employees to a folder of its own and loads them into a new
// Sostojanie. A test or case that builds its own Tablicy therefore never sees another's saves.
struct Tablicy {
    Ustanovka u;
    Sostojanie s;
    Tablicy()
    {
        kartochka::sotrudniki(u);
        s.papkaProgrammy = u.papka();
        // The configured path is Osnova.dbf inside the fixture's base folder.
        s.konfig.konfigPut = u.bazy("Osnova.dbf");
        app::zagruzkaBazDannyh(s);
    }
};

// The fields of the card that the rules read, as the bindings give them: each as the card shows
// its stored value, so an untouched card.
struct PoleKarty {
    // This selects which of the employee's records, from main, passport, military or job, holds
    // the field.
    int zapis;
    const char* imja;
    VidPolja vid;
    // These two values pass unchanged into app::PoleZapisi; only the two Indeks fields set them.
    int indeksPustogo = -1;
    int punktov = 0;
};
// The department and position are not listed here; the rules read them from DannyeKarty's otdel
// and dolzh.
const PoleKarty kPolja[] = {
    {app::kZapOsnova, "FIO", VidPolja::Tekst},
    {app::kZapOsnova, "OKLAD", VidPolja::Tekst},
    {app::kZapOsnova, "UVOLEN", VidPolja::Flag},
    {app::kZapOsnova, "VOIN", VidPolja::Flag},
    {app::kZapOsnova, "OBRAZ", VidPolja::Indeks, -1, 5},
    {app::kZapPassport, "PASSPORT", VidPolja::Tekst},
    {app::kZapPassport, "DATA_ROZHD", VidPolja::Data},
    {app::kZapVoen, "ZVANIE", VidPolja::Tekst},
    {app::kZapVoen, "VUS", VidPolja::Tekst},
    {app::kZapTrud, "D_POST", VidPolja::Data},
    {app::kZapTrud, "VID_RAB", VidPolja::Indeks, 0, 2},
    {app::kZapTrud, "NOM_DOG", VidPolja::Tekst},
    {app::kZapTrud, "D_DOG", VidPolja::Data},
    {app::kZapTrud, "NOM_PRIL", VidPolja::Tekst},
    {app::kZapTrud, "D_PRIL", VidPolja::Data},
};

// Each stored value goes through kakPokazyvaetsja, so the card holds the text it would display,
// and saving it unchanged must count as no change. dolzh is left as constructed; the cases below
// set it only for list mode, and leaving it unset keeps the stored position, as the picker-mode
// cases expect.
DannyeKarty netronutaja(Sostojanie& s, int32_t kod, bool novyj = false)
{
    const app::ZapisiSotrudnika z = app::zapisiSotrudnika(s, kod);
    DannyeKarty d;
    d.kod = kod;
    d.novyj = novyj;
    for (const PoleKarty& p : kPolja) {
        const app::PoleZapisi pole{p.zapis, p.imja, p.vid, p.indeksPustogo, p.punktov};
        const app::MestoZapisi m = app::mestoZapisi(s, z, p.zapis);
        d.polja.push_back(
            {pole, app::kakPokazyvaetsja(pole, app::znachenie(*m.tablica, m.nomer, p.imja)).tekst});
    }
    d.otdel = app::znachenie(s.tablOsnova, z.osnova, "OTDEL");
    d.zhenskij = false;
    const std::string uvolen = app::znachenie(s.tablTrud, z.trud, "D_UVOL");
    // The card counts as dismissed exactly when the employee's job record has a D_UVOL, and the
    // date is parsed only then.
    d.uvolen = !uvolen.empty();
    if (d.uvolen)
        d.dataUvolnenija = os::parseShortDate(uvolen);
    d.prichina = app::znachenie(s.tablTrud, z.trud, "PR_UVOL");
    // This fixed date is why every expected history record carries D_IZM "04.03.2026".
    d.dataIzmenenija = {2026, 3, 4};
    return d;
}

// FAIL records a failure and returns from this void helper when no field in kPolja matches the
// record and name.
void ustanovit(DannyeKarty& d, int zapis, const std::string& imja, const std::string& tekst)
{
    for (app::ZnachenieKontrola& z : d.polja)
        if (z.pole.zapis == zapis && z.pole.imja == imja) {
            z.tekst = tekst;
            return;
        }
    FAIL() << "no field " << imja;
}

std::string pole(const app::Tablica& t, int32_t n, const char* imja)
{
    return app::znachenie(t, n, imja);
}

// The history record the last save wrote, as the fields that matter.
std::map<std::string, std::string> poslednjajaIstorija(const Sostojanie& s)
{
    // kolZapisej is both the count and the 1-based number of the last record, so this reads the
    // table's last record.
    std::map<std::string, std::string> z;
    for (const char* imja :
         {"KOD", "D_IZM", "N_IZM", "D_POST", "OTDEL", "DOLZH", "OKLAD", "D_DOG", "NOM_DOG",
          "D_PRIL", "NOM_PRIL", "VID_RAB", "D_UVOL", "PR_UVOL", "ID_DOK"})
        z[imja] = pole(s.tablTrud, s.tablTrud.kolZapisej(), imja);
    return z;
}

// Each case starts from fresh tables, optionally edits them, then edits the untouched card. The
// save's return value must say whether a history record was appended, and the count must grow by
// exactly that. Only the fields listed in zapis and osnova are compared. In "salary changed" the
// new record copies the previous job data and its change number goes from 2 to 3.
TEST(CardSave, WritesAHistoryRecordExactlyWhenTheJobDataOrTheDismissalChanged)
{
    struct Case {
        const char* chto;
        int32_t kod;
        std::function<void(Sostojanie&)> tablicy;
        std::function<void(DannyeKarty&)> karta;
        bool istorija;
        std::map<std::string, std::string> zapis;   // fields of the new history record
        std::map<std::string, std::string> osnova;  // fields of the main record afterwards
    } cases[] = {
        {"unchanged card", 1, {}, {}, false, {}, {{"OKLAD", "5000"}, {"UVOLEN", "0"}}},
        {"blanks around the salary",
         1,
         {},
         [](DannyeKarty& d) { ustanovit(d, app::kZapOsnova, "OKLAD", " 5000 "); },
         false,
         {},
         {{"OKLAD", "5000"}}},
        {"salary changed",
         1,
         {},
         [](DannyeKarty& d) { ustanovit(d, app::kZapOsnova, "OKLAD", "6000"); },
         true,
         {{"KOD", "1"},
          {"D_IZM", "04.03.2026"},
          {"N_IZM", "3"},
          {"D_POST", "01.02.2010"},
          {"OTDEL", "1"},
          {"DOLZH", "2"},
          {"OKLAD", "6000"},
          {"D_DOG", "01.02.2010"},
          {"NOM_DOG", "7"},
          {"D_PRIL", "01.01.1900"},
          {"NOM_PRIL", ""},
          {"VID_RAB", "0"},
          {"D_UVOL", ""},
          {"PR_UVOL", "Востановлен"},
          {"ID_DOK", ""}},
         {{"OKLAD", "6000"}}},
        {"kind of work changed",
         1,
         {},
         [](DannyeKarty& d) { ustanovit(d, app::kZapTrud, "VID_RAB", "1"); },
         true,
         {{"VID_RAB", "1"}, {"N_IZM", "3"}},
         {}},
        {"appendix date picked",
         1,
         {},
         [](DannyeKarty& d) { ustanovit(d, app::kZapTrud, "D_PRIL", "05.05.2020"); },
         true,
         {{"D_PRIL", "05.05.2020"}},
         {}},
        {"department chosen",
         1,
         {},
         [](DannyeKarty& d) { d.otdel = "2"; },
         true,
         {{"OTDEL", "2"}},
         {{"OTDEL", "2"}}},
        {"position chosen in the list",
         1,
         {},
         [](DannyeKarty& d) { d.dolzh = "1"; },
         true,
         {{"DOLZH", "1"}},
         {{"DOLZH", "1"}}},
        {"position changed by the picker",
         1,
         [](Sostojanie& s) { s.tablOsnova.izmeneniePolja(1, "DOLZH", "1"); },
         {},
         true,
         {{"DOLZH", "1"}},
         {{"DOLZH", "1"}}},
        // A department or, in list mode, a position deleted from its book shows no item; the
        // save stores it empty, and the history, still holding the old number, gets a record.
        {"deleted department, nothing chosen",
         1,
         [](Sostojanie& s) {
             // Both the main record and the employee's last history record get 9, so they agree on
             // the deleted number before the save.
             s.tablOsnova.izmeneniePolja(1, "OTDEL", "9");
             s.tablTrud.izmeneniePolja(3, "OTDEL", "9");
         },
         [](DannyeKarty& d) { d.otdel.clear(); },
         true,
         {{"OTDEL", ""}, {"DOLZH", "2"}, {"N_IZM", "3"}},
         {{"OTDEL", ""}}},
        {"deleted position in list mode, nothing chosen",
         1,
         [](Sostojanie& s) {
             // The card's empty list choice is stored, and the history record copies the other job
             // fields, so OTDEL stays 1.
             s.tablOsnova.izmeneniePolja(1, "DOLZH", "99");
             s.tablTrud.izmeneniePolja(3, "DOLZH", "99");
         },
         [](DannyeKarty& d) { d.dolzh = ""; },
         true,
         {{"DOLZH", ""}, {"OTDEL", "1"}, {"N_IZM", "3"}},
         {{"DOLZH", ""}}},
        {"deleted position in picker mode: the picker's number stays",
         1,
         [](Sostojanie& s) {
             // The tables are the same as the list-mode case, but the card's dolzh stays as built.
             // The stored 99 is kept, nothing counts as changed and no record is added.
             s.tablOsnova.izmeneniePolja(1, "DOLZH", "99");
             s.tablTrud.izmeneniePolja(3, "DOLZH", "99");
         },
         {},
         false,
         {},
         {{"DOLZH", "99"}}},
        {"no department stored, none chosen",
         1,
         [](Sostojanie& s) {
             // Empty stored and empty shown is no change, so no record is added.
             s.tablOsnova.izmeneniePolja(1, "OTDEL", "");
             s.tablTrud.izmeneniePolja(3, "OTDEL", "");
         },
         {},
         false,
         {},
         {{"OTDEL", ""}}},
        {"dismissed",
         1,
         {},
         [](DannyeKarty& d) {
             // Ticking UVOLEN alone adds nothing, as "not working ticked by hand" shows. The
             // record comes from uvolnenieIzmeneno together with the date and the reason.
             ustanovit(d, app::kZapOsnova, "UVOLEN", "1");
             d.uvolen = true;
             d.uvolnenieIzmeneno = true;
             d.dataUvolnenija = {2026, 3, 1};
             d.prichina = "По собственному желанию";
         },
         true,
         {{"D_UVOL", "01.03.2026"}, {"PR_UVOL", "По собственному желанию"}, {"N_IZM", "3"}},
         {{"UVOLEN", "1"}}},
        {"dismissed and restored before the save",
         1,
         {},
         [](DannyeKarty& d) { d.uvolnenieIzmeneno = false; },
         false,
         {},
         {{"UVOLEN", "0"}}},
        {"restored",
         1,
         [](Sostojanie& s) {
             // The tables start dismissed: the last history record has a date and a reason, and
             // UVOLEN is 1.
             s.tablTrud.izmeneniePolja(3, "D_UVOL", "01.01.2020");
             s.tablTrud.izmeneniePolja(3, "PR_UVOL", "Сокращение");
             s.tablOsnova.izmeneniePolja(1, "UVOLEN", "1");
         },
         [](DannyeKarty& d) {
             ustanovit(d, app::kZapOsnova, "UVOLEN", "0");
             d.uvolen = false;
             d.uvolnenieIzmeneno = true;
         },
         true,
         {{"D_UVOL", ""}, {"PR_UVOL", "Востановлен"}},
         {{"UVOLEN", "0"}}},
        {"not working ticked by hand",
         1,
         {},
         [](DannyeKarty& d) { ustanovit(d, app::kZapOsnova, "UVOLEN", "1"); },
         false,
         {},
         {{"UVOLEN", "1"}}},
        {"no history record yet",
         3,
         {},
         {},
         true,
         {{"KOD", "3"}, {"N_IZM", "1"}, {"D_POST", "01.01.1900"}},
         {}},
        {"previous change number not an integer",
         1,
         [](Sostojanie& s) { s.tablTrud.izmeneniePolja(3, "N_IZM", "x"); },
         [](DannyeKarty& d) { ustanovit(d, app::kZapOsnova, "OKLAD", "7000"); },
         true,
         {{"N_IZM", "2"}, {"OKLAD", "7000"}},
         {}},
    };
    // A fresh Tablicy per case keeps earlier saves from shifting record numbers or counts.
    for (const Case& c : cases) {
        Tablicy t;
        if (c.tablicy)
            c.tablicy(t.s);
        DannyeKarty d = netronutaja(t.s, c.kod);
        if (c.karta)
            c.karta(d);
        // The count is taken after the case's table edits, so only the save's appends are
        // measured.
        const int32_t bylo = t.s.tablTrud.kolZapisej();
        EXPECT_EQ(app::sohranenieKarty(t.s, d), c.istorija) << c.chto;
        EXPECT_EQ(t.s.tablTrud.kolZapisej(), bylo + (c.istorija ? 1 : 0)) << c.chto;
        const std::map<std::string, std::string> zapis = poslednjajaIstorija(t.s);
        for (const auto& [imja, znachenie] : c.zapis)
            EXPECT_EQ(zapis.at(imja), znachenie) << c.chto << ": " << imja;
        // The main record is found again by code after the save.
        const int32_t osnova = app::zapisiSotrudnika(t.s, c.kod).osnova;
        for (const auto& [imja, znachenie] : c.osnova)
            EXPECT_EQ(pole(t.s.tablOsnova, osnova, imja.c_str()), znachenie)
                << c.chto << ": " << imja;
    }
}

// dobavlenieSotrudnika has already appended a blank history record. The first save fills that
// record instead of appending, so the count stays at bylo.
TEST(CardSave, FirstSaveOfANewEmployeeFillsItsBlankHistoryRecord)
{
    Tablicy t;
    const int32_t kod = app::dobavlenieSotrudnika(t.s);
    const int32_t bylo = t.s.tablTrud.kolZapisej();
    DannyeKarty d = netronutaja(t.s, kod, true);
    ustanovit(d, app::kZapOsnova, "FIO", "Новиков Олег Петрович");
    EXPECT_TRUE(app::sohranenieKarty(t.s, d));
    EXPECT_EQ(t.s.tablTrud.kolZapisej(), bylo);
    const std::map<std::string, std::string> zapis = poslednjajaIstorija(t.s);
    EXPECT_EQ(zapis.at("KOD"), std::to_string(kod));
    EXPECT_EQ(zapis.at("N_IZM"), "1");
    EXPECT_EQ(zapis.at("D_IZM"), "04.03.2026");
    EXPECT_EQ(zapis.at("D_UVOL"), "");
    EXPECT_EQ(zapis.at("PR_UVOL"), "Востановлен");
    // The new employee's main record is the table's last one.
    EXPECT_EQ(pole(t.s.tablOsnova, t.s.tablOsnova.kolZapisej(), "FIO"), "Новиков Олег Петрович");
}

TEST(CardSave, MilitaryRecordFollowsTheBox)
{
    {
        // Ticked for an employee without a record: one is appended under the employee's code.
        Tablicy t;
        // Employee 2 has no military record, so the appended one becomes record 2; employee 1 owns
        // record 1.
        DannyeKarty d = netronutaja(t.s, 2);
        ustanovit(d, app::kZapOsnova, "VOIN", "1");
        ustanovit(d, app::kZapVoen, "ZVANIE", "лейтенант");
        app::sohranenieKarty(t.s, d);
        ASSERT_EQ(t.s.tablVoen.kolZapisej(), 2);
        EXPECT_EQ(pole(t.s.tablVoen, 2, "KOD"), "2");
        EXPECT_EQ(pole(t.s.tablVoen, 2, "ZVANIE"), "лейтенант");
        EXPECT_EQ(pole(t.s.tablOsnova, 2, "VOIN"), "1");
    }
    {
        // Unticked for an employee with a record: its fields are emptied, the record stays.
        Tablicy t;
        DannyeKarty d = netronutaja(t.s, 1);
        ustanovit(d, app::kZapOsnova, "VOIN", "0");
        // The record keeps its KOD while ZVANIE and VUS are emptied.
        app::sohranenieKarty(t.s, d);
        ASSERT_EQ(t.s.tablVoen.kolZapisej(), 1);
        EXPECT_EQ(pole(t.s.tablVoen, 1, "KOD"), "1");
        EXPECT_EQ(pole(t.s.tablVoen, 1, "ZVANIE"), "");
        EXPECT_EQ(pole(t.s.tablVoen, 1, "VUS"), "");
        EXPECT_EQ(pole(t.s.tablOsnova, 1, "VOIN"), "0");
    }
}

TEST(CardSave, EmployeeWithoutPassportOrAdditionalRecordGetsThem)
{
    Tablicy t;
    DannyeKarty d = netronutaja(t.s, 2);
    ustanovit(d, app::kZapPassport, "PASSPORT", "22 2");
    // The first element of dopoln goes to DOPOLN1.
    d.dopoln = {"50"};
    app::sohranenieKarty(t.s, d);
    const app::ZapisiSotrudnika z = app::zapisiSotrudnika(t.s, 2);
    EXPECT_EQ(pole(t.s.tablPassport, z.passport, "PASSPORT"), "22 2");
    EXPECT_EQ(pole(t.s.tablDopoln, z.dopoln, "DOPOLN1"), "50");
    // The others' records are untouched.
    EXPECT_EQ(pole(t.s.tablPassport, 1, "PASSPORT"), "11 1");
    EXPECT_EQ(pole(t.s.tablDopoln, 1, "DOPOLN1"), "48");
}

// Each case breaks the tables or the choice after the card was built. The save must throw
// OtkazKarty and leave all five tables' data exactly as before.
TEST(CardSave, RefusesAndChangesNothingWhenItsEmployeeOrChoiceIsGone)
{
    struct Case {
        const char* chto;
        std::function<void(Sostojanie&, DannyeKarty&)> pered;
    } cases[] = {
        {"employee deleted", [](Sostojanie& s, DannyeKarty&) { s.tablOsnova.udalenieZapisi(1); }},
        {"chosen department deleted",
         [](Sostojanie& s, DannyeKarty& d) {
             d.otdel = "2";
             s.tablOtdel.udalenieZapisi(2);
         }},
        {"chosen position deleted",
         [](Sostojanie& s, DannyeKarty& d) {
             d.dolzh = "1";
             s.tablDolzh.udalenieZapisi(1);
         }},
    };
    for (const Case& c : cases) {
        Tablicy t;
        DannyeKarty d = netronutaja(t.s, 1);
        // The salary change means the save would otherwise write both the main record and a
        // history record.
        ustanovit(d, app::kZapOsnova, "OKLAD", "9000");
        c.pered(t.s, d);
        // The snapshot is taken after the case's edit, so only the save's effect is compared.
        const std::vector<std::string> pered = {t.s.tablOsnova.dannye(), t.s.tablPassport.dannye(),
                                                t.s.tablTrud.dannye(), t.s.tablVoen.dannye(),
                                                t.s.tablDopoln.dannye()};
        EXPECT_THROW(app::sohranenieKarty(t.s, d), app::OtkazKarty) << c.chto;
        const std::vector<std::string> posle = {t.s.tablOsnova.dannye(), t.s.tablPassport.dannye(),
                                                t.s.tablTrud.dannye(), t.s.tablVoen.dannye(),
                                                t.s.tablDopoln.dannye()};
        EXPECT_EQ(posle, pered) << c.chto;
    }
}

// After adding a new employee, the family and education tables each get one record under code 1
// and two under the new code. Cancel must remove every record with the new code and keep the one
// under code 1, leaving a count of 1.
TEST(CardCancel, RemovesOnlyTheNewEmployeesRecords)
{
    Tablicy t;
    const int32_t kod = app::dobavlenieSotrudnika(t.s);
    const std::string novyj = std::to_string(kod);
    for (app::Tablica* tab : {&t.s.tablSemja, &t.s.tablObraz})
        for (const std::string& k : {std::string("1"), novyj, novyj}) {
            tab->dobavlenieZapisi();
            tab->izmeneniePolja(tab->kolZapisej(), "KOD", k);
        }
    app::otmenaNovogoSotrudnika(t.s, kod);
    for (const app::Tablica* tab :
         {&t.s.tablOsnova, &t.s.tablPassport, &t.s.tablTrud, &t.s.tablSemja, &t.s.tablObraz})
        for (int32_t n = 1; n <= tab->kolZapisej(); ++n)
            EXPECT_NE(pole(*tab, n, "KOD"), novyj);
    EXPECT_EQ(t.s.tablOsnova.kolZapisej(), 3);
    EXPECT_EQ(t.s.tablTrud.kolZapisej(), 3);
    EXPECT_EQ(t.s.tablSemja.kolZapisej(), 1);
    EXPECT_EQ(t.s.tablObraz.kolZapisej(), 1);
    // The additional-fields record made for the new employee stays.
    EXPECT_EQ(pole(t.s.tablDopoln, t.s.tablDopoln.kolZapisej(), "KOD"), novyj);
    // The employee no longer exists, so a second cancel is refused.
    EXPECT_THROW(app::otmenaNovogoSotrudnika(t.s, kod), app::OtkazKarty);
}

}  // namespace
