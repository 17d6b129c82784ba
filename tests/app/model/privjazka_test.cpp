// Fields shown and saved by one rule: how a stored text shows, when a control's value equals the
// stored one, and what a save writes.
#include "app/model/privjazka.h"
#include "platform/os/errors.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/table_file.h"

#include <gtest/gtest.h>

namespace {

using app::PoleZapisi;
using app::VidPolja;
using app::ZnachenieKontrola;

// One record of a table with a short text field, a date, two indexes and a flag.
struct Zapis {
    TempFolder papka;
    app::Tablica t;
    explicit Zapis(const ValuesByName& znachenija)
    {
        const std::string put = papka / "t.dbf";
        writeTableByName(put, "OKLAD%C(6)D_POST%C(10)VID_RAB%C(2)OBRAZ%C(2)VOIN%C(1)",
                         {znachenija});
        app::zagruzkaTablicy(t, put);
    }
};

const PoleZapisi kOklad{1, "OKLAD", VidPolja::Tekst};
const PoleZapisi kData{1, "D_POST", VidPolja::Data};
const PoleZapisi kVid{1, "VID_RAB", VidPolja::Indeks, 0, 2};
const PoleZapisi kObraz{1, "OBRAZ", VidPolja::Indeks, -1, 5};
const PoleZapisi kVoin{1, "VOIN", VidPolja::Flag};

TEST(Binding, StoredTextShowsInItsKind)
{
    struct Case {
        PoleZapisi pole;
        std::string hranimoe;
        std::string pokazano;
        bool chitaemo;
    } cases[] = {
        {kOklad, "5000", "5000", true},
        {kData, "", "01.01.1900", true},
        {kData, "5.3.2020", "05.03.2020", true},
        {kData, "31.02.2020", "01.01.1900", false},
        {kData, "вчера", "01.01.1900", false},
        {kVid, "", "0", true},
        {kVid, "1", "1", true},
        {kVid, "2", "-1", false},
        {kVid, "x", "-1", false},
        {kVid, "-2", "-1", false},
        {kObraz, "", "-1", true},
        {kObraz, "4", "4", true},
        {kObraz, "5", "-1", false},
        // "-1" is what a save stores for no item chosen: it shows none and is no error, in a
        // list whose empty text selects an item as in one whose empty text selects none.
        {kVid, "-1", "-1", true},
        {kObraz, "-1", "-1", true},
        {kVoin, "1", "1", true},
        {kVoin, "", "0", true},
        {kVoin, "д", "0", true},
    };
    for (const Case& c : cases) {
        const app::Pokazannoe p = app::kakPokazyvaetsja(c.pole, c.hranimoe);
        EXPECT_EQ(p.tekst, c.pokazano) << c.pole.imja << " «" << c.hranimoe << "»";
        EXPECT_EQ(p.chitaemo, c.chitaemo) << c.pole.imja << " «" << c.hranimoe << "»";
    }
}

TEST(Binding, ValueEqualsTheStoredTextAsTheFieldWouldHoldIt)
{
    struct Case {
        ValuesByName zapis;
        ZnachenieKontrola znachenie;
        bool ravno;
    } cases[] = {
        {{{"OKLAD", "5000"}}, {kOklad, "5000"}, true},
        {{{"OKLAD", "5000"}}, {kOklad, " 5000 "}, true},     // blanks go when stored
        {{{"OKLAD", "123456"}}, {kOklad, "1234567"}, true},  // cut to the field's 6 bytes
        {{{"OKLAD", "5000"}}, {kOklad, "5001"}, false},
        {{{"OKLAD", "Оклад"}}, {kOklad, "оклад"}, false},  // letter case counts
        {{}, {kData, "01.01.1900"}, true},                 // an empty date shows 01.01.1900
        {{}, {kData, "02.01.1900"}, false},
        {{{"D_POST", "5.3.2020"}}, {kData, "05.03.2020"}, true},
        {{{"D_POST", "31.02.2020"}}, {kData, "01.01.1900"}, true},  // unreadable, untouched
        {{{"D_POST", "31.02.2020"}}, {kData, "01.03.2020"}, false},
        {{}, {kVid, "0"}, true},  // an empty kind of work is item 0
        {{}, {kVid, "1"}, false},
        {{{"VID_RAB", "1"}}, {kVid, "1"}, true},
        {{{"VID_RAB", "-1"}}, {kVid, "-1"}, true},  // still none chosen
        {{{"VID_RAB", "-1"}}, {kVid, "0"}, false},  // an item chosen since
        {{{"OBRAZ", "-1"}}, {kObraz, "-1"}, true},
        {{}, {kObraz, "-1"}, true},  // an empty level selects none
        {{{"OBRAZ", "-1"}}, {kObraz, "3"}, false},
        {{}, {kVoin, "0"}, true},
        {{}, {kVoin, "1"}, false},
    };
    for (const Case& c : cases) {
        Zapis z(c.zapis);
        EXPECT_EQ(app::ravnoHranimomu(c.znachenie, z.t, 1), c.ravno)
            << c.znachenie.pole.imja << " «" << c.znachenie.tekst << "»";
    }
}

TEST(Binding, MissingRecordReadsAsEmptyTexts)
{
    Zapis z({{"OKLAD", "5000"}, {"D_POST", "01.02.2003"}});
    EXPECT_TRUE(app::ravnoHranimomu({kOklad, ""}, z.t, 0));
    EXPECT_TRUE(app::ravnoHranimomu({kData, "01.01.1900"}, z.t, 0));
    EXPECT_FALSE(app::ravnoHranimomu({kOklad, "5000"}, z.t, 0));
}

TEST(Binding, SaveKeepsATextItCouldNotShowUntilTheUserChangesIt)
{
    struct Case {
        std::string hranimoe;
        ZnachenieKontrola znachenie;
        std::string zapisano;
    } cases[] = {
        {"31.02.2020", {kData, "01.01.1900"}, "31.02.2020"},
        {"31.02.2020", {kData, "01.03.2020"}, "01.03.2020"},
        {"", {kData, "01.01.1900"}, "01.01.1900"},  // an empty date is stored as shown
        {"9", {kVid, "-1"}, "9"},
        {"9", {kVid, "0"}, "0"},
        {"-1", {kObraz, "-1"}, "-1"},
        {"-1", {kObraz, "2"}, "2"},
        {"3", {kObraz, "-1"}, "-1"},  // a readable level unchosen by the user becomes none
    };
    for (const Case& c : cases) {
        Zapis z(ValuesByName{{c.znachenie.pole.imja, c.hranimoe}});
        app::zapisatZnachenie(c.znachenie, z.t, 1);
        EXPECT_EQ(app::znachenie(z.t, 1, c.znachenie.pole.imja), c.zapisano) << c.hranimoe;
    }
}

TEST(Binding, WriteIntoNoRecordIsRefusedAndAFieldTheTableLacksIsLeftAlone)
{
    Zapis z(ValuesByName{{"OKLAD", "5000"}});
    const std::string pered = z.t.dannye();
    EXPECT_THROW(app::zapisatZnachenie({kOklad, "1"}, z.t, 0), os::RangeError);
    EXPECT_THROW(app::zapisatZnachenie({kOklad, "1"}, z.t, 2), os::RangeError);
    app::zapisatZnachenie({{1, "NET_POLJA", VidPolja::Tekst}, "1"}, z.t, 1);
    EXPECT_EQ(z.t.dannye(), pered);
}

}  // namespace
