// Saving an order, checked on the tables written to disk.
#include "app/orders/sohranenie.h"
#include "platform/os/errors.h"
#include "platform/os/files.h"
#include "tests/app/orders/orders_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace {

using app::pole;
using app::prochitannajaTablica;
using app::Tablica;

using app::Prikaz;
using prikazy_test::Sostojanie_s_prikazami;
using prikazy_test::UstanovkaPrikazov;
using prikazy_test::Zapis;
using prikazy_test::zapisi;

// Passed to every save as the order's identifier, so the written records carry ID_DOK "5".
constexpr int32_t kId = 5;

// A hiring of employee 2 (no history) into department 1, position 2.
Prikaz priem()
{
    // Order data for each save case; the fields a case does not set keep these values.
    Prikaz p;
    p.vid = app::vdPriem;
    p.kodSotrudnika = "2";
    p.nomer = "15";
    p.data = "10.03.2026";
    p.osnovanie = "Заявление";
    p.dataNach = "11.03.2026";
    p.kommentarij = "Испытательный срок";
    p.nomOtdela = "1";
    p.nomDolzhnosti = "2";
    // A main place of work is written as VID_RAB "0", and a secondary one as "1" (see dljaIvanova
    // and the transfer case).
    p.osnovnoeMesto = true;
    p.oklad = "45000";
    p.nomDog = "12/2026";
    p.dataDog = "10.03.2026";
    // nomSogl stays blank on purpose.
    p.nomSogl = "";
    p.dataSogl = "10.03.2026";
    return p;
}

// An order of that kind for employee 1, whose last history record has N_IZM 4.
Prikaz dljaIvanova(int vid)
{
    // Starts from the hiring data and changes only the kind, the employee and the place-of-work
    // flag.
    Prikaz p = priem();
    p.vid = vid;
    p.kodSotrudnika = "1";
    // Secondary work, so these orders write VID_RAB "1".
    p.osnovnoeMesto = false;
    return p;
}

// Subset check: every named field of the record has the value.
void sovpadaet(const Zapis& zapis, const Zapis& ozhidaetsja, const std::string& gde)
{
    // Fields not named in ozhidaetsja are not checked. ASSERT_NE returns only from this helper, so
    // the remaining checks of the case still run.
    for (const auto& [pole, znachenie] : ozhidaetsja) {
        auto it = zapis.find(pole);
        ASSERT_NE(it, zapis.end()) << gde << ": no field " << pole;
        EXPECT_EQ(it->second, znachenie) << gde << ", field " << pole;
    }
}

std::vector<Zapis> spisokPoId(const std::vector<Zapis>& vse, const std::string& id)
{
    std::vector<Zapis> s;
    // at() throws std::out_of_range for a record without ID_DOK. Records read by zapisi carry
    // every field of the table, so this cannot happen with them.
    std::copy_if(vse.begin(), vse.end(), std::back_inserter(s),
                 [&](const Zapis& z) { return z.at("ID_DOK") == id; });
    return s;
}

// Keeps the bytes of trud.dbf and Osnova.dbf as they were before any save, so cases that must not
// touch the employee can compare them byte for byte.
struct Sohranenie {
    UstanovkaPrikazov u;
    std::string trudDo, osnovaDo;

    Sohranenie()
    {
        trudDo = fixture::bajty(u.bazy("trud.dbf"));
        osnovaDo = fixture::bajty(u.bazy("Osnova.dbf"));
    }
    // Reads the file anew on each call, so it shows what is on disk, not what is in memory.
    std::vector<Zapis> tablica(const char* imja) const { return zapisi(u.bazy(imja)); }
};

struct SluchajSohranenija {
    const char* chto;
    Prikaz prikaz;
    std::function<void(const Sohranenie&)> proverka;
};

TEST(SohranenieDokumenta, KazhdyjVidPishetSvoiZapisi)
{
    Prikaz uvolnenie = dljaIvanova(app::vdUvolnenie);
    // Checked in the Uvol record as KOM_UDR "1".
    uvolnenie.kompensacija = 1;
    uvolnenie.dnKom = "5";
    uvolnenie.dnPos = "14";
    uvolnenie.kommentarij = "По собственному желанию";
    Prikaz otpusk = dljaIvanova(app::vdOtpusk);
    otpusk.vidOtpuska = 2;
    otpusk.otpOsn = "28";
    otpusk.otpDop = "3";
    otpusk.raschOsn = 1;
    otpusk.rabOt = "01.02.2025";
    otpusk.rabDo = "31.01.2026";
    // A copy that differs from the vacation only in its end date.
    Prikaz otpuskSKoncom = otpusk;
    otpuskSKoncom.dataKonc = "24.03.2026";
    Prikaz komandirovka = dljaIvanova(app::vdKomandirovka);
    komandirovka.kuda = "Самара";
    komandirovka.organ = "ООО «Волга»";
    komandirovka.cel = "Наладка станков";

    // Used by the kinds that must leave the employee's history and main record unchanged.
    auto neIzmenjaetSotrudnika = [](const Sohranenie& s) {
        EXPECT_EQ(fixture::bajty(s.u.bazy("trud.dbf")), s.trudDo);
        EXPECT_EQ(fixture::bajty(s.u.bazy("Osnova.dbf")), s.osnovaDo);
    };

    const std::vector<SluchajSohranenija> sluchai = {
        {"first hiring of an employee without history", priem(),
         [](const Sohranenie& s) {
             // TIP_DOK "1" is the kit's hiring code. D_KONC stays blank because no end date is
             // set.
             sovpadaet(s.tablica("ZhurDok.dbf").at(0),
                       {{"ID_DOK", "5"},
                        {"TIP_DOK", "1"},
                        {"NOM_DOK", "15"},
                        {"DATA_DOK", "10.03.2026"},
                        {"KOD", "2"},
                        {"OSNOVAN", "Заявление"},
                        {"D_NACH", "11.03.2026"},
                        {"D_KONC", ""}},
                       "journal");
             // GRAFIK, HARAKT and REZHIM are written as "0" although the order does not set them.
             sovpadaet(s.tablica("Priem.dbf").at(0),
                       {{"ID_DOK", "5"},
                        {"KOD", "2"},
                        {"OTDEL", "1"},
                        {"DOLZH", "2"},
                        {"VID_RAB", "0"},
                        {"OKLAD", "45000"},
                        {"GRAFIK", "0"},
                        {"HARAKT", "0"},
                        {"REZHIM", "0"},
                        {"KOMENT", "Испытательный срок"}},
                       "Priem");
             const std::vector<Zapis> trud = s.tablica("trud.dbf");
             // The five records of the installation plus the new one.
             ASSERT_EQ(trud.size(), 6u);
             // Employee 2 had no history, so the new record starts the numbering at N_IZM 1.
             // D_POST takes the order's start date, and D_IZM takes the order's date.
             sovpadaet(trud.back(),
                       {{"KOD", "2"},
                        {"D_IZM", "10.03.2026"},
                        {"N_IZM", "1"},
                        {"D_POST", "11.03.2026"},
                        {"OTDEL", "1"},
                        {"DOLZH", "2"},
                        {"OKLAD", "45000"},
                        {"D_DOG", "10.03.2026"},
                        {"NOM_DOG", "12/2026"},
                        {"VID_RAB", "0"},
                        {"D_UVOL", ""},
                        {"ID_DOK", "5"}},
                       "history");
             // Record 1 (0-based) is employee 2; the main record takes the new department,
             // position and salary.
             sovpadaet(s.tablica("Osnova.dbf").at(1),
                       {{"KOD", "2"},
                        {"OTDEL", "1"},
                        {"DOLZH", "2"},
                        {"OKLAD", "45000"},
                        {"UVOLEN", "0"}},
                       "main");
             EXPECT_TRUE(s.tablica("Uvol.dbf").empty());
         }},
        {"transfer after change number 4", dljaIvanova(app::vdPeremeshchenie),
         [](const Sohranenie& s) {
             EXPECT_EQ(s.tablica("ZhurDok.dbf").at(0).at("TIP_DOK"), "3");
             // dljaIvanova's secondary place of work appears here as VID_RAB "1".
             sovpadaet(s.tablica("Priem.dbf").at(0), {{"KOD", "1"}, {"VID_RAB", "1"}}, "Priem");
             // Numbered 5, after the last history number 4. D_POST keeps the start date of the
             // earlier records instead of taking the order's start date.
             sovpadaet(s.tablica("trud.dbf").back(),
                       {{"KOD", "1"},
                        {"N_IZM", "5"},
                        {"D_POST", "01.02.2010"},
                        {"OTDEL", "1"},
                        {"DOLZH", "2"},
                        {"OKLAD", "45000"},
                        {"VID_RAB", "1"},
                        {"ID_DOK", "5"}},
                       "history");
             sovpadaet(s.tablica("Osnova.dbf").at(0),
                       {{"OTDEL", "1"}, {"DOLZH", "2"}, {"OKLAD", "45000"}}, "main");
         }},
        {"salary change", dljaIvanova(app::vdIzmenenieOklada),
         [](const Sohranenie& s) {
             // The kit's code for a salary change is 4.
             EXPECT_EQ(s.tablica("ZhurDok.dbf").at(0).at("TIP_DOK"), "4");
             sovpadaet(s.tablica("trud.dbf").back(),
                       {{"N_IZM", "5"}, {"D_POST", "01.02.2010"}, {"OKLAD", "45000"}}, "history");
         }},
        {"dismissal", uvolnenie,
         [](const Sohranenie& s) {
             EXPECT_EQ(s.tablica("ZhurDok.dbf").at(0).at("TIP_DOK"), "2");
             sovpadaet(s.tablica("Uvol.dbf").at(0),
                       {{"ID_DOK", "5"},
                        {"KOD", "1"},
                        {"KOM_UDR", "1"},
                        {"DN_KOM", "5"},
                        {"DN_POS", "14"},
                        {"KOMENT", "По собственному желанию"}},
                       "Uvol");
             // The dismissal copies the last history record (N_IZM 4: department 2, position 3,
             // salary 20000 + 4 * 2500 = 30000, NOM_PRIL "3") into record 5. Only D_IZM, D_UVOL
             // (the order's start date), PR_UVOL (the order's comment) and ID_DOK come from the
             // order.
             sovpadaet(s.tablica("trud.dbf").back(),
                       {{"KOD", "1"},
                        {"N_IZM", "5"},
                        {"D_IZM", "10.03.2026"},
                        {"OTDEL", "2"},
                        {"DOLZH", "3"},
                        {"OKLAD", "30000"},
                        {"D_DOG", "01.02.2010"},
                        {"NOM_DOG", "7/2010"},
                        {"D_PRIL", "04.03.2015"},
                        {"NOM_PRIL", "3"},
                        {"VID_RAB", "0"},
                        {"D_POST", "01.02.2010"},
                        {"D_UVOL", "11.03.2026"},
                        {"PR_UVOL", "По собственному желанию"},
                        {"ID_DOK", "5"}},
                       "history");
             // Only UVOLEN changes; the department, position and salary the order carries are not
             // applied.
             sovpadaet(s.tablica("Osnova.dbf").at(0),
                       {{"UVOLEN", "1"}, {"OTDEL", "2"}, {"DOLZH", "3"}, {"OKLAD", "30000"}},
                       "main");
             EXPECT_TRUE(s.tablica("Priem.dbf").empty());
         }},
        {"vacation", otpusk,
         [&](const Sohranenie& s) {
             // vidOtpuska 2 and raschOsn 1 are written as digits; DOP_RAS is "0" since it is never
             // set. KOMENT comes from the hiring data's comment.
             sovpadaet(s.tablica("Otpusk.dbf").at(0),
                       {{"ID_DOK", "5"},
                        {"KOD", "1"},
                        {"VID_OTP", "2"},
                        {"OTP_OSN", "28"},
                        {"OTP_DOP", "3"},
                        {"OSN_RAS", "1"},
                        {"DOP_RAS", "0"},
                        {"RAB_OT", "01.02.2025"},
                        {"RAB_DO", "31.01.2026"},
                        {"KOMENT", "Испытательный срок"}},
                       "Otpusk");
             EXPECT_EQ(s.tablica("ZhurDok.dbf").at(0).at("D_KONC"), "");
             neIzmenjaetSotrudnika(s);
         }},
        {"end date written when the box is ticked", otpuskSKoncom,
         [](const Sohranenie& s) {
             // Only the copy with dataKonc fills D_KONC.
             EXPECT_EQ(s.tablica("ZhurDok.dbf").at(0).at("D_KONC"), "24.03.2026");
         }},
        {"business trip", komandirovka,
         [&](const Sohranenie& s) {
             sovpadaet(s.tablica("Komand.dbf").at(0),
                       {{"ID_DOK", "5"},
                        {"KOD", "1"},
                        {"KUDA", "Самара"},
                        {"ORGAN", "ООО «Волга»"},
                        {"TSEL", "Наладка станков"}},
                       "Komand");
             // The kit's code for a business trip is 6.
             EXPECT_EQ(s.tablica("ZhurDok.dbf").at(0).at("TIP_DOK"), "6");
             neIzmenjaetSotrudnika(s);
         }},
    };

    for (const SluchajSohranenija& sluchaj : sluchai) {
        SCOPED_TRACE(sluchaj.chto);
        // A fresh installation for each case, so every case starts from empty order tables.
        Sohranenie s;
        Sostojanie_s_prikazami p(s.u);
        // An empty result means the save went through.
        EXPECT_TRUE(app::sohranenieDokumenta(p.s, p.t, kId, sluchaj.prikaz).empty());
        EXPECT_EQ(s.tablica("ZhurDok.dbf").size(), 1u);
        sluchaj.proverka(s);
        // The lower-case names the save spells reach the files the folder holds.
        const std::vector<std::string> fajly = os::listFolder(s.u.bazy());
        // The save must reach the files under their mixed-case names. Creating a lower-case second
        // copy would leave two files for one table.
        for (const char* vtoroj :
             {"zhurdok.dbf", "priem.dbf", "uvol.dbf", "otpusk.dbf", "komand.dbf"})
            EXPECT_EQ(std::count(fajly.begin(), fajly.end(), vtoroj), 0) << vtoroj;
        // The folder must hold exactly 15 files after the save.
        EXPECT_EQ(fajly.size(), 15u);
    }
}

TEST(SohranenieDokumenta, PovtornoeSohranenieObnovljaetTeZheZapisi)
{
    Sohranenie s;
    Sostojanie_s_prikazami p(s.u);
    app::sohranenieDokumenta(p.s, p.t, kId, priem());  // "Распечатать" on a new order
    Prikaz vtoroe = priem();
    vtoroe.oklad = "47000";
    vtoroe.data = "12.03.2026";
    vtoroe.nomer = "16";
    app::sohranenieDokumenta(p.s, p.t, kId, vtoroe);  // then "O K"

    // The second save with the same identifier replaces the first one's records instead of adding
    // to them.
    ASSERT_EQ(s.tablica("ZhurDok.dbf").size(), 1u);
    sovpadaet(s.tablica("ZhurDok.dbf")[0], {{"NOM_DOK", "16"}, {"DATA_DOK", "12.03.2026"}},
              "journal");
    ASSERT_EQ(s.tablica("Priem.dbf").size(), 1u);
    EXPECT_EQ(s.tablica("Priem.dbf")[0].at("OKLAD"), "47000");
    // Only the history records of this order, which must still number one.
    const std::vector<Zapis> trud = spisokPoId(s.tablica("trud.dbf"), "5");
    ASSERT_EQ(trud.size(), 1u);
    // The change number and date stay those of the first save.
    sovpadaet(trud[0], {{"N_IZM", "1"}, {"D_IZM", "10.03.2026"}, {"OKLAD", "47000"}}, "history");
    // Still the installation's five records plus one.
    EXPECT_EQ(s.tablica("trud.dbf").size(), 6u);
    // The main record follows the second save's salary.
    EXPECT_EQ(s.tablica("Osnova.dbf")[1].at("OKLAD"), "47000");
}

TEST(SohranenieDokumenta, OtkrytajaZapisBezIzmenenijPishetsjaTakZhe)
{
    Sohranenie s;
    Sostojanie_s_prikazami p(s.u);
    Prikaz otpusk = dljaIvanova(app::vdOtpusk);
    otpusk.vidOtpuska = 1;
    otpusk.otpOsn = "14";
    // The first save, from the state loaded at the start.
    app::sohranenieDokumenta(p.s, p.t, kId, otpusk);
    std::vector<std::string> posle;
    for (const char* imja : {"ZhurDok.dbf", "Otpusk.dbf", "trud.dbf", "Osnova.dbf"})
        posle.push_back(fixture::bajty(s.u.bazy(imja)));

    Sostojanie_s_prikazami snova(s.u);  // the window shown again reads the tables anew
    // A second save of the same order from freshly read tables must produce the same bytes, so
    // re-saving an unchanged order leaves the files as they were.
    app::sohranenieDokumenta(snova.s, snova.t, kId, otpusk);
    size_t i = 0;
    for (const char* imja : {"ZhurDok.dbf", "Otpusk.dbf", "trud.dbf", "Osnova.dbf"})
        EXPECT_EQ(fixture::bajty(s.u.bazy(imja)), posle[i++]) << imja;
}

TEST(SohranenieDokumenta, SmenaTipaPosleSohranenijaOtklonjaetsja)
{
    // Saved once (as "Распечатать" does), then another type chosen: the order keeps its type,
    // and no detail or history record of the second kind is added beside the first's.
    Sohranenie s;
    Sostojanie_s_prikazami p(s.u);
    app::sohranenieDokumenta(p.s, p.t, kId, priem());
    const std::vector<std::string> naDiskeDo = {
        fixture::bajty(s.u.bazy("ZhurDok.dbf")), fixture::bajty(s.u.bazy("Priem.dbf")),
        fixture::bajty(s.u.bazy("Uvol.dbf")), fixture::bajty(s.u.bazy("trud.dbf"))};
    Prikaz uvolnenie = priem();
    uvolnenie.vid = app::vdUvolnenie;
    uvolnenie.kompensacija = 2;
    // The order already saved as a hiring refuses to become a dismissal.
    EXPECT_THROW(app::sohranenieDokumenta(p.s, p.t, kId, uvolnenie), app::Otkaz);
    // None of the four files it could touch has changed.
    EXPECT_EQ((std::vector<std::string>{
                  fixture::bajty(s.u.bazy("ZhurDok.dbf")), fixture::bajty(s.u.bazy("Priem.dbf")),
                  fixture::bajty(s.u.bazy("Uvol.dbf")), fixture::bajty(s.u.bazy("trud.dbf"))}),
              naDiskeDo);
    ASSERT_EQ(s.tablica("ZhurDok.dbf").size(), 1u);
    EXPECT_EQ(s.tablica("ZhurDok.dbf")[0].at("TIP_DOK"), "1");
    EXPECT_TRUE(s.tablica("Uvol.dbf").empty());
    // Employee 2 is not marked dismissed.
    EXPECT_EQ(s.tablica("Osnova.dbf")[1].at("UVOLEN"), "0");

    // The same type saved again still overwrites its records.
    Prikaz snova = priem();
    snova.oklad = "46000";
    // A refusal does not block later saves of the original type.
    app::sohranenieDokumenta(p.s, p.t, kId, snova);
    ASSERT_EQ(s.tablica("Priem.dbf").size(), 1u);
    EXPECT_EQ(s.tablica("Priem.dbf")[0].at("OKLAD"), "46000");
}

TEST(SohranenieDokumenta, PustojNomerIzmenenijaSchitaetsjaNulem)
{
    UstanovkaPrikazov u;
    // A new employee whose card was never saved has a blank history record.
    u.dannye("trud.dbf", {{{"KOD", "2"}}});
    Sostojanie_s_prikazami p(u);
    // The blank N_IZM counts as 0, so the new record gets 1.
    app::sohranenieDokumenta(p.s, p.t, kId, priem());
    const std::vector<Zapis> trud = zapisi(u.bazy("trud.dbf"));
    ASSERT_EQ(trud.size(), 2u);
    // The earlier blank record is kept as it was.
    EXPECT_EQ(trud[0].at("N_IZM"), "");
    EXPECT_EQ(trud[1].at("N_IZM"), "1");
}

// Contents of every table the save could change, in memory.
std::vector<std::string> vPamjati(const Sostojanie_s_prikazami& p)
{
    // The in-memory data of the five order tables and of the history and main tables.
    return {p.t.tablZhurDok.dannye(), p.t.tablPriem.dannye(),  p.t.tablUvol.dannye(),
            p.t.tablOtpusk.dannye(),  p.t.tablKomand.dannye(), p.s.tablTrud.dannye(),
            p.s.tablOsnova.dannye()};
}

std::vector<std::string> naDiske(const fixture::Ustanovka& u)
{
    std::vector<std::string> b;
    // Pairs each file name with its bytes and sorts the pairs, so the order of the folder listing
    // does not matter and an added or removed file shows up.
    for (const std::string& imja : os::listFolder(u.bazy()))
        b.push_back(imja + "\n" + fixture::bajty(u.bazy(imja)));
    std::sort(b.begin(), b.end());
    return b;
}

// doZagruzki changes the installation before the tables are read. posleZagruzki changes the loaded
// state or the order afterwards. The message is matched as a substring. id is 0 only in the
// no-identifier case.
struct SluchajOtkaza {
    const char* chto;
    std::function<void(UstanovkaPrikazov&)> doZagruzki;
    std::function<void(Sostojanie_s_prikazami&, Prikaz&)> posleZagruzki;
    const char* vSoobshchenii;
    int32_t id = kId;
};

TEST(SohranenieDokumenta, OtkazNichegoNeMenjaet)
{
    // A generic lambda that ignores its arguments, so one value fits both std::function
    // signatures.
    const auto nichego = [](auto&...) {};
    const std::vector<SluchajOtkaza> sluchai = {
        {"hiring without employee", nichego,
         [](Sostojanie_s_prikazami&, Prikaz& pr) { pr.kodSotrudnika.clear(); },
         "Выберите сотрудника"},
        {"dismissal without employee", nichego,
         [](Sostojanie_s_prikazami&, Prikaz& pr) {
             pr.vid = app::vdUvolnenie;
             pr.kodSotrudnika.clear();
         },
         "Выберите сотрудника"},
        {"previous change number not an integer",
         [](UstanovkaPrikazov& u) {
             // Replaces the whole history with one record for employee 2 whose change number is
             // not an integer. The message must quote the value.
             u.dannye("trud.dbf", {{{"KOD", "2"}, {"N_IZM", "3а"}}});
         },
         nichego, "«3а»"},
        {"employee no longer in the main table", nichego,
         [](Sostojanie_s_prikazami& p, Prikaz&) { p.s.tablOsnova.udalenieZapisi(2); }, "кодом 2"},
        {"department no longer in its table", nichego,
         [](Sostojanie_s_prikazami& p, Prikaz&) { p.s.tablOtdel.izmeneniePolja(1, "NOM", "9"); },
         "Подразделения с номером 1"},
        {"order saved before for another employee",
         [](UstanovkaPrikazov& u) {
             // Identifier 5 is already used for employee 1 with the vacation code 5. The order is
             // turned into a vacation, so the types match and only the employee differs.
             u.tablicaPrikazov("ZhurDok.dbf", {{{"ID_DOK", "5"}, {"TIP_DOK", "5"}, {"KOD", "1"}}});
         },
         [](Sostojanie_s_prikazami&, Prikaz& pr) { pr.vid = app::vdOtpusk; },
         "сотрудника с кодом 1"},
        {"history record of the order belongs to another employee",
         [](UstanovkaPrikazov& u) {
             // The history holds a record of order 5 for employee 1, while the order is for
             // employee 2.
             u.dannye("trud.dbf", {{{"KOD", "1"}, {"N_IZM", "1"}, {"ID_DOK", "5"}}});
         },
         nichego, "сотрудника с кодом 1"},
        {"order tables not loaded", nichego,
         [](Sostojanie_s_prikazami& p, Prikaz&) { p.t.zagruzheny = false; }, "не были загружены"},
        {"history table not loaded", nichego,
         [](Sostojanie_s_prikazami& p, Prikaz&) { p.s.tablTrud = Tablica(p.s.tablTrud.fajl()); },
         "Не загружена таблица"},
        {"journal identifier not an integer",
         [](UstanovkaPrikazov& u) {
             u.tablicaPrikazov("ZhurDok.dbf", {{{"ID_DOK", "5а"}}});
         },
         nichego, "ID_DOK"},
        {"detail table without a field the save writes",
         [](UstanovkaPrikazov& u) {
             // Every field the save writes to Priem except HARAKT.
             u.dannyeSPoljami("Priem.dbf",
                              "ID_DOK%C(10)KOD%C(6)OTDEL%C(5)DOLZH%C(5)VID_RAB%C(1)"
                              "OKLAD%C(15)GRAFIK%C(10)REZHIM%C(10)KOMENT%C(200)",
                              {});
         },
         nichego, "нет поля HARAKT"},
        {"no identifier", nichego, nichego, "нет идентификатора", 0},
        {"no type chosen", nichego,
         [](Sostojanie_s_prikazami&, Prikaz& pr) { pr.vid = app::vdNet; }, "Выберите тип операции"},
        {"no type chosen, no employee either", nichego,
         [](Sostojanie_s_prikazami&, Prikaz& pr) {
             // With both missing, the message about the type comes first.
             pr.vid = app::vdNet;
             pr.kodSotrudnika.clear();
         },
         "Выберите тип операции"},
        {"a kind TipDok has no personnel type for", nichego,
         [](Sostojanie_s_prikazami& p, Prikaz& pr) {
             // Changing TIP_UCH of type 6 to "z" leaves the business trip without a personnel
             // type, so it is refused as if no type were chosen.
             pr.vid = app::vdKomandirovka;
             for (int32_t n = 1; n <= p.s.tablTipDok.kolZapisej(); ++n)
                 if (app::znachenie(p.s.tablTipDok, n, "TIP_DOK") == "6")
                     p.s.tablTipDok.izmeneniePolja(n, "TIP_UCH", "z");
         },
         "Выберите тип операции"},
        {"order saved before with another type",
         [](UstanovkaPrikazov& u) {
             // Identifier 5 is already saved as type 6, while the order is a hiring.
             u.tablicaPrikazov("ZhurDok.dbf", {{{"ID_DOK", "5"}, {"TIP_DOK", "6"}, {"KOD", "2"}}});
         },
         nichego, "с другим типом"},
    };

    for (const SluchajOtkaza& sluchaj : sluchai) {
        SCOPED_TRACE(sluchaj.chto);
        UstanovkaPrikazov u;
        // Runs before the tables are read, so it changes the files the state loads.
        sluchaj.doZagruzki(u);
        Sostojanie_s_prikazami p(u);
        Prikaz pr = priem();
        sluchaj.posleZagruzki(p, pr);
        // Snapshots taken after every change of the case, so the comparison covers only the save.
        const std::vector<std::string> pamjatDo = vPamjati(p);
        const std::vector<std::string> diskDo = naDiske(u);
        try {
            app::sohranenieDokumenta(p.s, p.t, sluchaj.id, pr);
            ADD_FAILURE() << "the save must be refused";
        } catch (const app::Otkaz& otkaz) {
            EXPECT_NE(std::string(otkaz.what()).find(sluchaj.vSoobshchenii), std::string::npos)
                << otkaz.what();
        }
        // A refused save must leave memory and disk exactly as they were.
        EXPECT_EQ(vPamjati(p), pamjatDo);
        EXPECT_EQ(naDiske(u), diskDo);
    }
}

TEST(SohranenieDokumenta, NeudachnajaZapisNazyvaetFajlyIPovtorZavershaet)
{
    UstanovkaPrikazov u;
    Sostojanie_s_prikazami p(u);
    std::filesystem::remove(u.bazy("Uvol.dbf"));
    // A folder in place of Uvol.dbf makes writing that one file fail.
    std::filesystem::create_directory(u.bazy("Uvol.dbf"));
    try {
        app::sohranenieDokumenta(p.s, p.t, kId, priem());
        FAIL() << "writing over a folder must fail";
    } catch (const os::IoError& e) {
        const std::string tekst = e.what();
        // The message names the file that failed and states that no table was written.
        EXPECT_NE(tekst.find("Не удалось записать файл " + u.bazy("Uvol.dbf")), std::string::npos)
            << tekst;
        EXPECT_NE(tekst.find("Ни одна таблица не записана"), std::string::npos) << tekst;
    }
    // Journal and Priem come before Uvol in the set, and they too are as they were.
    EXPECT_EQ(zapisi(u.bazy("ZhurDok.dbf")).size(), 0u);
    EXPECT_EQ(zapisi(u.bazy("Priem.dbf")).size(), 0u);
    // The history keeps its five records.
    EXPECT_EQ(zapisi(u.bazy("trud.dbf")).size(), 5u);

    // With the folder gone, the same state retries the save, and it completes.
    std::filesystem::remove(u.bazy("Uvol.dbf"));
    EXPECT_TRUE(app::sohranenieDokumenta(p.s, p.t, kId, priem()).empty());
    EXPECT_EQ(zapisi(u.bazy("ZhurDok.dbf")).size(), 1u);
    EXPECT_EQ(zapisi(u.bazy("Priem.dbf")).size(), 1u);
    EXPECT_EQ(zapisi(u.bazy("trud.dbf")).size(), 6u);
    // Uvol.dbf is written anew, with no records, since a hiring adds none there.
    EXPECT_EQ(zapisi(u.bazy("Uvol.dbf")).size(), 0u);
}

}  // namespace
