// The shared state: code lists, lookups by code, new codes, the current employee bound to its code,
// and the loaded flags that keep a table that failed to load from being written.
#include "app/main/startup.h"
#include "app/model/indeks_kodov.h"
#include "app/model/sostojanie.h"
#include "platform/os/errors.h"
#include "platform/vcl/scripted_dialogs.h"
#include "tables/select.h"
#include "tests/app/main/fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

namespace {

using fixture::Zapis;

class StateTest : public testing::Test {
protected:
    TempFolder papka;
    // A table of KOD values (and FIO) read back as the program holds it.
    app::Tablica kody(const std::vector<std::string>& znachenija, const std::string& imja = "t.dbf")
    {
        std::vector<Zapis> zapisi;
        for (const std::string& z : znachenija)
            zapisi.push_back({{"KOD", z}, {"FIO", "N" + z}});
        writeTableByName(papka / imja, "KOD%C(6)FIO%C(20)", zapisi);
        app::Tablica t;
        app::zagruzkaTablicy(t, papka / imja);
        return t;
    }
};

TEST_F(StateTest, CodeListsExpandAsTheListReadsThem)
{
    app::Tablica osnova = kody({"3", "", "7"});
    struct Case {
        std::string spisok;
        std::vector<std::string> kody;
    } cases[] = {
        {"-1", {"3", "7"}},  // an empty KOD is not listed
        {"", {"3", "7"}},
        {"5,2,5,", {"5", "2", "5"}},  // a code may stand twice
        {"5,2", {"5"}},               // text after the last comma is ignored
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::kodySpiska(c.spisok, osnova), c.kody) << c.spisok;
    EXPECT_EQ(app::kodySpiska("-1", kody({}, "empty.dbf")), std::vector<std::string>{"0"});
}

TEST_F(StateTest, CodeIndexAnswersAsTheNumericSelection)
{
    app::Tablica t = kody({"12", "012", "112", "120", "7", "", "007", "-07", "+7", "12"});
    app::IndeksKodov indeks(t, "KOD");
    const int k = app::pole(t, "KOD");
    for (const char* tekst : {"12", "012", "7", "07", "-7", "-07", "0", "5", "", "1a", "abc"}) {
        tables::TIndex ozhidaemo;
        tables::otborChisloIndeks(t.baza(), t.dannye(), k, tekst, ozhidaemo);
        EXPECT_EQ(indeks.zapisi(tekst),
                  std::vector<int32_t>(ozhidaemo.begin() + 1, ozhidaemo.end()))
            << tekst;
    }
    EXPECT_EQ(app::nomerstrokipokodu(t, 7), 5);  // "7"; "007" and "+7" come later
    EXPECT_EQ(app::nomerstrokipokodu(t, 12), 1);
    EXPECT_EQ(app::nomerstrokipokodu(t, 17), 0);
}

TEST_F(StateTest, NonIntegerCodeRaisesWhereTheSelectionDoes)
{
    app::Tablica t = kody({"3", "7a", "10"});
    app::IndeksKodov indeks(t, "KOD");
    for (const char* tekst : {"7", "a", "3", "10", "1"}) {
        tables::TIndex ozhidaemo;
        bool oshibka = false;
        try {
            tables::otborChisloIndeks(t.baza(), t.dannye(), app::pole(t, "KOD"), tekst, ozhidaemo);
        } catch (const os::ConversionError&) {
            oshibka = true;
        }
        if (oshibka)
            EXPECT_THROW(indeks.zapisi(tekst), os::ConversionError) << tekst;
        else
            EXPECT_EQ(indeks.zapisi(tekst),
                      std::vector<int32_t>(ozhidaemo.begin() + 1, ozhidaemo.end()))
                << tekst;
    }
    EXPECT_THROW(app::nomerstrokipokodu(t, 7), os::ConversionError);
    EXPECT_EQ(app::nomerstrokipokodu(t, 3), 1);  // "7a" does not contain "3"
}

// The single look-ups scan the table and stop at the answer; they answer as the numeric selection
// (the first or the last of its records).
TEST_F(StateTest, ScansByCodeAnswerAsTheNumericSelection)
{
    app::Tablica t = kody({"12", "012", "112", "120", "7", "", "007", "-07", "+7", "12", "x"});
    const int k = app::pole(t, "KOD");
    for (const char* tekst : {"12", "012", "7", "07", "-7", "-07", "0", "5", "", "120"}) {
        tables::TIndex indeks;
        tables::otborChisloIndeks(t.baza(), t.dannye(), k, tekst, indeks);
        const std::vector<int32_t> ozhidaemo(indeks.begin() + 1, indeks.end());
        EXPECT_EQ(app::zapisiPoKodu(t, "KOD", tekst), ozhidaemo) << tekst;
        EXPECT_EQ(app::pervajaPoKodu(t, "KOD", tekst), ozhidaemo.empty() ? 0 : ozhidaemo.front())
            << tekst;
        EXPECT_EQ(app::poslednjajaPoKodu(t, "KOD", tekst), ozhidaemo.empty() ? 0 : ozhidaemo.back())
            << tekst;
    }
    EXPECT_EQ(app::pervajaPoKodu(t, "NET", "12"), 0);  // a field the table lacks

    // A field that is not an integer but contains the code raises where the scan meets it: the
    // first-record scan stops before "7a" when "7" comes first, the last-record scan meets it.
    app::Tablica plohaja = kody({"7", "7a", "3"});
    EXPECT_EQ(app::pervajaPoKodu(plohaja, "KOD", "7"), 1);
    EXPECT_THROW(app::poslednjajaPoKodu(plohaja, "KOD", "7"), os::ConversionError);
    EXPECT_THROW(app::zapisiPoKodu(plohaja, "KOD", "7"), os::ConversionError);
    EXPECT_EQ(app::poslednjajaPoKodu(plohaja, "KOD", "3"), 3);
    // A text that is not an integer: as the selection (a field containing it raises).
    EXPECT_THROW(app::pervajaPoKodu(plohaja, "KOD", "a"), os::ConversionError);
    EXPECT_EQ(app::pervajaPoKodu(plohaja, "KOD", "b"), 0);
}

// The look-ups by code answer from an index of the table kept between changes, built anew after a
// removal, a change of the whole area or a load, and kept up to date by an append or a field
// change. Each change below comes after look-ups that built the index, and the answers after it
// are those of the table as it now stands; -1 stands for the conversion error of a non-integer
// field met on the way.
TEST_F(StateTest, LookUpsByCodeFollowEveryChangeOfTheTable)
{
    struct Otvet {
        const char* kod;
        int32_t pervaja;
        int32_t poslednjaja;
    };
    struct Case {
        const char* chto;
        std::function<void(app::Tablica&)> izmenit;
        std::vector<Otvet> otvety;
    };
    const Case cases[] = {
        {"as read: 5 7 5 12", nullptr, {{"5", 1, 3}, {"7", 2, 2}, {"9", 0, 0}, {"12", 4, 4}}},
        {"a code changed: 5 9 5 12",
         [](app::Tablica& t) { t.izmeneniePolja(2, "KOD", "9"); },
         {{"7", 0, 0}, {"9", 2, 2}, {"5", 1, 3}}},
        {"a record appended: 5 9 5 12 7",
         [](app::Tablica& t) {
             t.dobavlenieZapisi();
             t.izmeneniePolja(5, "KOD", "7");
         },
         {{"7", 5, 5}, {"5", 1, 3}, {"12", 4, 4}}},
        {"the first record removed: 9 5 12 7",
         [](app::Tablica& t) { t.udalenieZapisi(1); },
         {{"5", 2, 2}, {"9", 1, 1}, {"7", 4, 4}, {"12", 3, 3}}},
        {"the area changed in place: 7 5 12 7",
         [](app::Tablica& t) {
             t.izmenenie([](tables::TBaza&, std::string& dannye) { dannye[1] = '7'; });
         },
         {{"7", 1, 4}, {"9", 0, 0}, {"5", 2, 2}}},
        {"read again: 5 7 5 12",
         [&](app::Tablica& t) { app::zagruzkaTablicy(t, papka / "t.dbf"); },
         {{"5", 1, 3}, {"7", 2, 2}, {"9", 0, 0}}},
        {"a code that is not a number: 5 7a 5 12",
         [](app::Tablica& t) { t.izmeneniePolja(2, "KOD", "7a"); },
         {{"5", 1, 3}, {"7", -1, -1}, {"12", 4, 4}}},
        {"and the number back: 5 7 5 12",
         [](app::Tablica& t) { t.izmeneniePolja(2, "KOD", "7"); },
         {{"7", 2, 2}, {"5", 1, 3}}},
        {"another field changed: 5 7 5 12",
         [](app::Tablica& t) { t.izmeneniePolja(1, "FIO", "N12"); },
         {{"7", 2, 2}, {"5", 1, 3}, {"12", 4, 4}}},
        {"a code blanked, then one set where there was none: 5 7 _ 12 5",
         [](app::Tablica& t) {
             t.izmeneniePolja(3, "KOD", "");
             t.dobavlenieZapisi();
             EXPECT_EQ(app::pervajaPoKodu(t, "KOD", "5"), 1);
             EXPECT_EQ(app::poslednjajaPoKodu(t, "KOD", "5"), 1);
             t.izmeneniePolja(5, "KOD", "5");
         },
         {{"5", 1, 5}, {"7", 2, 2}, {"12", 4, 4}}},
        {"a refused change changes no answer",
         [](app::Tablica& t) { EXPECT_THROW(t.izmeneniePolja(9, "KOD", "7"), os::RangeError); },
         {{"5", 1, 5}, {"7", 2, 2}}},
    };
    auto otvet = [](const std::function<int32_t()>& poisk) {
        try {
            return poisk();
        } catch (const os::ConversionError&) {
            return -1;
        }
    };
    app::Tablica t = kody({"5", "7", "5", "12"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chto);
        for (const char* kod : {"5", "7", "9", "12"}) {  // the index as it was, built
            otvet([&] { return app::pervajaPoKodu(t, "KOD", kod); });
            otvet([&] { return app::poslednjajaPoKodu(t, "KOD", kod); });
        }
        if (c.izmenit)
            c.izmenit(t);
        for (const Otvet& o : c.otvety) {
            EXPECT_EQ(otvet([&] { return app::pervajaPoKodu(t, "KOD", o.kod); }), o.pervaja)
                << o.kod;
            EXPECT_EQ(otvet([&] { return app::poslednjajaPoKodu(t, "KOD", o.kod); }), o.poslednjaja)
                << o.kod;
        }
    }

    // Between two changes the index is built once; a copy changed on its own has its own.
    const app::IndeksKodov* indeks = &t.indeksPolja("KOD");
    EXPECT_EQ(app::pervajaPoKodu(t, "KOD", "12"), 4);
    EXPECT_EQ(&t.indeksPolja("KOD"), indeks);
    app::Tablica kopija = t;  // 5 7 _ 12 5
    kopija.izmeneniePolja(1, "KOD", "9");
    EXPECT_EQ(app::pervajaPoKodu(kopija, "KOD", "5"), 5);
    EXPECT_EQ(app::pervajaPoKodu(kopija, "KOD", "9"), 1);
    EXPECT_EQ(app::pervajaPoKodu(t, "KOD", "5"), 1);
    EXPECT_EQ(app::pervajaPoKodu(t, "KOD", "9"), 0);
    EXPECT_NE(&kopija.indeksPolja("KOD"), &t.indeksPolja("KOD"));
}

// Many field changes, with codes written plainly and otherwise ("01", "+1"), blanked, not numbers,
// and codes that come and go: after each round of changes the index kept up to date answers as
// the numeric selection over the table as it now stands.
TEST_F(StateTest, AnIndexKeptThroughManyChangesAnswersAsTheSelection)
{
    const std::vector<std::string> teksty = {"1",  "01", "001", "+1", "2", "02", "12",
                                             "21", "-1", "-01", "",   "0", "7",  "70"};
    std::vector<std::string> nachalo;
    for (int i = 0; i < 40; ++i)
        nachalo.push_back(std::to_string(100 + i));  // codes the changes take away one by one
    app::Tablica t = kody(nachalo);
    const int k = app::pole(t, "KOD");
    uint32_t sluchaj = 12345;
    auto sledujushchee = [&] { return sluchaj = sluchaj * 1103515245u + 12345u; };
    std::vector<std::string> proby = teksty;
    proby.insert(proby.end(), {"100", "139", "3", "001", "0"});
    for (int raund = 0; raund < 30; ++raund) {
        t.indeksPolja("KOD");  // built before the changes, then kept up to date by them
        for (int i = 0; i < 8; ++i) {
            const int32_t zapis = 1 + static_cast<int32_t>(sledujushchee() >> 8) % t.kolZapisej();
            t.izmeneniePolja(zapis, "KOD", teksty[(sledujushchee() >> 8) % teksty.size()]);
        }
        if (raund % 5 == 4) {
            t.dobavlenieZapisi();
            t.izmeneniePolja(t.kolZapisej(), "KOD", std::to_string(200 + raund));
        }
        for (const std::string& tekst : proby) {
            tables::TIndex ozhidaemo;
            tables::otborChisloIndeks(t.baza(), t.dannye(), k, tekst, ozhidaemo);
            const std::vector<int32_t> nomera(ozhidaemo.begin() + 1, ozhidaemo.end());
            const app::IndeksKodov& indeks = t.indeksPolja("KOD");
            ASSERT_EQ(indeks.zapisi(tekst), nomera) << "round " << raund << ", " << tekst;
            EXPECT_EQ(indeks.pervaja(tekst), nomera.empty() ? 0 : nomera.front()) << tekst;
            EXPECT_EQ(indeks.poslednjaja(tekst), nomera.empty() ? 0 : nomera.back()) << tekst;
        }
    }
}

// An index built over a table of some size, whose codes stand in runs (an employee's history)
// and interleaved (records added over the years), many records to a code, with codes written
// otherwise, blanks and a non-number among them, answers as the numeric selection, and so does
// it after changes that take a code's first record, add to a code that has many and bring in
// codes it did not hold.
TEST_F(StateTest, AnIndexBuiltOverALargerTableAnswersAsTheSelection)
{
    std::vector<std::string> znachenija;
    for (int kod = 1; kod <= 300; ++kod)  // in runs: 1 1 1 2 2 2 ...
        for (int i = 0; i < 3; ++i)
            znachenija.push_back(std::to_string(kod));
    for (int i = 0; i < 5; ++i)  // interleaved: 1 2 ... 300 1 2 ... 300 ...
        for (int kod = 1; kod <= 300; ++kod)
            znachenija.push_back(kod % 97 == 0 ? "0" + std::to_string(kod) : std::to_string(kod));
    znachenija.insert(znachenija.begin() + 500,
                      {"", "+5", "5x", "-5", "", "-0", "+0", "00", "-05"});
    app::Tablica t = kody(znachenija);
    const int k = app::pole(t, "KOD");
    const std::vector<std::string> proby = {"1",  "5",   "97", "097", "194", "300", "-5", "+5",
                                            "05", "301", "30", "0",   "150", "777", "-0", "00"};
    auto sverka = [&](const std::string& kogda) {
        const app::IndeksKodov& indeks = t.indeksPolja("KOD");
        for (const std::string& tekst : proby) {
            tables::TIndex ozhidaemo;
            bool oshibka = false;
            try {
                tables::otborChisloIndeks(t.baza(), t.dannye(), k, tekst, ozhidaemo);
            } catch (const os::ConversionError&) {
                oshibka = true;
            }
            if (oshibka) {
                EXPECT_THROW(indeks.zapisi(tekst), os::ConversionError) << kogda << ", " << tekst;
                continue;
            }
            const std::vector<int32_t> nomera(ozhidaemo.begin() + 1, ozhidaemo.end());
            ASSERT_EQ(indeks.zapisi(tekst), nomera) << kogda << ", " << tekst;
            EXPECT_EQ(indeks.pervaja(tekst), nomera.empty() ? 0 : nomera.front()) << tekst;
            EXPECT_EQ(indeks.poslednjaja(tekst), nomera.empty() ? 0 : nomera.back()) << tekst;
        }
    };
    sverka("built");
    EXPECT_GT(t.indeksPolja("KOD").zapisi("150").size(), 5u);
    t.izmeneniePolja(1, "KOD", "777");    // the first record of code 1
    t.izmeneniePolja(900, "KOD", "150");  // another record for a code with many
    t.izmeneniePolja(2000, "KOD", "301");
    t.dobavlenieZapisi();
    t.izmeneniePolja(t.kolZapisej(), "KOD", "1");
    sverka("changed");

    // Codes spread far apart, each on several records apart from one another.
    std::vector<std::string> redkie;
    for (int raz = 0; raz < 3; ++raz)
        for (int i = -20; i <= 20; ++i)
            redkie.push_back(std::to_string(i * 50000017));
    t = kody(redkie, "redkie.dbf");
    for (const char* tekst : {"0", "50000017", "-100000034", "1000000340", "17", "5"}) {
        tables::TIndex ozhidaemo;
        tables::otborChisloIndeks(t.baza(), t.dannye(), k, tekst, ozhidaemo);
        EXPECT_EQ(t.indeksPolja("KOD").zapisi(tekst),
                  std::vector<int32_t>(ozhidaemo.begin() + 1, ozhidaemo.end()))
            << tekst;
    }
}

// Every change through the table's own routines, every load and a reload give a counter never
// seen before, so that a cache compares one number; a copy has its original's counter.
TEST_F(StateTest, ChangeCounterMovesWithEveryChange)
{
    app::Tablica t = kody({"1", "2"});
    app::Tablica drugaja = kody({"1", "2"}, "u.dbf");
    std::set<uint64_t> vidennye = {t.schetchik(), drugaja.schetchik()};
    EXPECT_EQ(vidennye.size(), 2u);
    const std::pair<const char*, std::function<void(app::Tablica&)>> izmenenija[] = {
        {"append", [](app::Tablica& x) { x.dobavlenieZapisi(); }},
        {"field by number", [](app::Tablica& x) { x.izmeneniePolja(1, 2, "N9"); }},
        {"field by name", [](app::Tablica& x) { x.izmeneniePolja(1, "FIO", "N8"); }},
        {"same value again", [](app::Tablica& x) { x.izmeneniePolja(1, "FIO", "N8"); }},
        {"removal", [](app::Tablica& x) { x.udalenieZapisi(3); }},
        {"whole area",
         [](app::Tablica& x) { x.izmenenie([](tables::TBaza&, std::string& d) { d[1] = '5'; }); }},
        {"reload", [&](app::Tablica& x) { app::zagruzkaTablicy(x, papka / "t.dbf"); }},
        {"replaced by a table read anew",
         [&](app::Tablica& x) { x = app::prochitannajaTablica(papka / "u.dbf"); }},
    };
    for (const auto& [imja, izmenit] : izmenenija) {
        izmenit(t);
        EXPECT_TRUE(vidennye.insert(t.schetchik()).second) << imja;
    }
    const app::Tablica kopija = t;
    EXPECT_EQ(kopija.schetchik(), t.schetchik());

    // Changes the engine refuses change nothing and name the table.
    const std::string prezhnie = t.dannye();
    for (auto izmenit : {std::function<void()>([&] { t.izmeneniePolja(9, "FIO", "x"); }),
                         std::function<void()>([&] { t.izmeneniePolja(1, "NET", "x"); }),
                         std::function<void()>([&] { t.udalenieZapisi(0); })}) {
        try {
            izmenit();
            ADD_FAILURE() << "no range error";
        } catch (const os::RangeError& oshibka) {
            EXPECT_NE(std::string(oshibka.what()).find(papka / "u.dbf"), std::string::npos)
                << oshibka.what();
        }
    }
    EXPECT_EQ(t.dannye(), prezhnie);
}

// A table remembers the file it was read from, found without regard to case, also when the read
// failed; a save writes there and never makes a second file.
TEST_F(StateTest, ATableIsSavedToTheFileItWasReadFrom)
{
    kody({"1"}, "Lichnye.DBF");
    app::Tablica t;
    app::zagruzkaTablicy(t, papka / "lichnye.dbf");
    EXPECT_EQ(t.fajl(), papka / "Lichnye.DBF");
    t.dobavlenieZapisi();
    EXPECT_TRUE(app::zapisTablic({&t}).empty());
    EXPECT_FALSE(std::filesystem::exists(papka / "lichnye.dbf"));
    EXPECT_EQ(app::prochitannajaTablica(papka / "Lichnye.DBF").kolZapisej(), 2);

    app::Tablica net;
    EXPECT_THROW(app::zagruzkaTablicy(net, papka / "net.dbf"), os::FileOpenError);
    EXPECT_FALSE(net.zagruzhena());
    EXPECT_EQ(net.fajl(), papka / "net.dbf");
    EXPECT_EQ(app::zapisTablic({&net}), std::vector<std::string>{papka / "net.dbf"});
    EXPECT_FALSE(std::filesystem::exists(papka / "net.dbf"));
}

TEST_F(StateTest, SelectionByCodesGivesOneRecordPerCode)
{
    app::Tablica t = kody({"2", "5", "5"});
    std::string vyborka = app::vyborkaPoKodam(t, "5,9,2,5,");
    const size_t dlina = static_cast<size_t>(t.baza().dlinaZapisi);
    ASSERT_EQ(vyborka.size(), 4 * dlina);
    std::vector<std::string> fio;
    for (int n = 1; n <= 4; ++n)
        fio.push_back(tables::znacheniePolja(t.baza(), vyborka, n, app::pole(t, "FIO")));
    EXPECT_EQ(fio, (std::vector<std::string>{"N5", "", "N2", "N5"}));
    EXPECT_EQ(app::vyborkaPoKodam(t, "5,2").size(), dlina);
}

TEST_F(StateTest, LargestCodes)
{
    app::Tablica osnova = kody({"3", "41", "7"});
    app::Sostojanie s;
    s.tablOsnova = osnova;
    s.tablOsnova.dobavlenieZapisi();
    EXPECT_EQ(app::maxPolja(s, app::pole(s.tablOsnova, "KOD")),
              41);  // the blank last record is left out

    app::Sostojanie pustoe;
    pustoe.tablOsnova = kody({}, "empty.dbf");
    pustoe.tablOsnova.dobavlenieZapisi();
    EXPECT_EQ(app::maxPolja(pustoe, app::pole(pustoe.tablOsnova, "KOD")), 0);

    app::Sostojanie novyj;
    novyj.tablOsnova = kody({"3", "7", "41"});
    EXPECT_EQ(app::kodNovogoSotrudnika(novyj), 42);
    novyj.tablDopoln = kody({"3", "50"}, "dopoln.dbf");  // records of a deleted employee 50
    EXPECT_EQ(app::kodNovogoSotrudnika(novyj), 51);
    novyj.tablVoen = kody({"60"}, "voen.dbf");
    EXPECT_EQ(app::kodNovogoSotrudnika(novyj), 61);
    novyj.tablOsnova = kody({"3", "x"}, "bad.dbf");
    EXPECT_THROW(app::kodNovogoSotrudnika(novyj), os::ConversionError);
    // The value that is no code is named with its table, record and field.
    novyj.tablOsnova = kody({"3", "7"});
    novyj.tablVoen = kody({"60", "яяяяяя"}, "voen.dbf");
    try {
        app::kodNovogoSotrudnika(novyj);
        ADD_FAILURE() << "no error";
    } catch (const os::ConversionError& e) {
        EXPECT_EQ(std::string(e.what()), "В таблице " + novyj.tablVoen.fajl()
                                             + ", запись 2, поле KOD: «яяяяяя» не является целым "
                                               "числом");
    }
}

TEST_F(StateTest, CurrentEmployeeIsBoundToItsCode)
{
    app::Sostojanie s;
    s.tablOsnova = kody({"1", "7", "9"}, "o.dbf");
    s.tablPassport = kody({"9", "7"}, "p.dbf");
    s.tablTrud = kody({"7", "9", "7", "7"}, "tr.dbf");
    s.tablDopoln = kody({"7", "7"}, "d.dbf");

    app::ustanovkaTekushchego(s, 7);
    EXPECT_EQ(s.tekKod, 7);
    EXPECT_EQ(
        std::vector<int32_t>({s.tekZapOsnova, s.tekZapPassport, s.tekZapTrud, s.tekZapDopoln}),
        std::vector<int32_t>({2, 2, 4, 1}));  // last history record, first dopoln record
    app::ustanovkaTekushchego(s, 1);
    EXPECT_EQ(
        std::vector<int32_t>({s.tekZapOsnova, s.tekZapPassport, s.tekZapTrud, s.tekZapDopoln}),
        std::vector<int32_t>({1, 0, 0, 0}));

    // Records moved under the current employee: it is looked up again by its code.
    app::ustanovkaTekushchego(s, 9);
    s.tablOsnova.udalenieZapisi(1);
    s.tablTrud.udalenieZapisi(1);
    ASSERT_TRUE(app::proverkaTekushchego(s));
    EXPECT_EQ(s.tekZapOsnova, 2);
    EXPECT_EQ(s.tekZapTrud, 1);

    // The employee is gone: no current employee.
    s.tablOsnova.udalenieZapisi(2);
    EXPECT_FALSE(app::proverkaTekushchego(s));
    EXPECT_FALSE(s.tekKod.has_value());
    EXPECT_EQ(s.tekZapOsnova, 0);

    app::Sostojanie nikogo;
    EXPECT_FALSE(app::proverkaTekushchego(nikogo));
}

TEST_F(StateTest, UnloadedTablesAreNeverWritten)
{
    app::Tablica zagruzhena = kody({"1"}, "a.dbf");
    writeTableByName(papka / "b.dbf", "KOD%C(6)", {{{"KOD", "5"}}});
    app::Tablica nezagruzhena(papka / "b.dbf");
    const std::string prezhnee = fixture::bajty(papka / "b.dbf");
    zagruzhena.dobavlenieZapisi();

    std::vector<std::string> ostavleny = app::zapisTablic({&nezagruzhena, &zagruzhena});
    EXPECT_EQ(ostavleny, std::vector<std::string>{papka / "b.dbf"});
    EXPECT_EQ(fixture::bajty(papka / "b.dbf"), prezhnee);
    app::Tablica prochitana;
    app::zagruzkaTablicy(prochitana, papka / "a.dbf");
    EXPECT_EQ(prochitana.kolZapisej(), 2);
    EXPECT_NE(app::tekstNezapisannyh(ostavleny).find(papka / "b.dbf"), std::string::npos);
}

TEST_F(StateTest, DataTablesLoadInOrderAndStopAtTheFirstThatFails)
{
    fixture::Ustanovka ust;
    app::Sostojanie s;
    s.papkaProgrammy = ust.papka();
    s.konfig.konfigPut = ust.bazy("Osnova.dbf");
    fixture::zapisatBajty(ust.bazy("trud.dbf"), std::string(40, 'x'));  // not a table
    ScriptedDialogs dialogi;
    ScopedDialogService podmena(dialogi);
    EXPECT_THROW(app::zagruzkaBazDannyh(s), os::FormatError);
    EXPECT_TRUE(s.tablOsnova.zagruzhena());
    EXPECT_TRUE(s.tablSemja.zagruzhena());
    for (const app::Tablica* t : {&s.tablTrud, &s.tablPassport, &s.tablObraz, &s.tablTipDok})
        EXPECT_FALSE(t->zagruzhena());
    EXPECT_EQ(app::zapisPriVyhode(s),
              (std::vector<std::string>{ust.bazy("passport.dbf"), ust.bazy("obraz.dbf"),
                                        ust.bazy("trud.dbf")}));

    app::Sostojanie bezPuti;
    EXPECT_FALSE(app::zagruzkaBazDannyh(bezPuti));
    EXPECT_EQ(dialogi.messages(),
              std::vector<std::string>{"Не найдены базы! Настройте программу."});
}

}  // namespace
