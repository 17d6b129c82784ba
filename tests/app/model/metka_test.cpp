// A table put back to a mark: every kind of change undone byte for byte, marks held one inside
// another, and marks that hold nothing once what they would put back is gone.
#include "app/model/indeks_kodov.h"
#include "app/model/tablica.h"
#include "platform/os/errors.h"
#include "tests/app/main/fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using fixture::Zapis;

// What a table holds, as the program writes and reads it: the header, the area and the file.
struct Snimok {
    std::string zagolovok, dannye, fajl;
    bool zagruzhena;
    bool operator==(const Snimok&) const = default;
};

Snimok snimok(const app::Tablica& t)
{
    return {tables::zagolovokBazy(t.baza(), t.kolZapisej()), t.dannye(), t.fajl(), t.zagruzhena()};
}

class MarkTest : public testing::Test {
protected:
    TempFolder papka;
    std::string tablica(const std::string& imja, const std::vector<std::string>& kody)
    {
        std::vector<Zapis> zapisi;
        for (const std::string& kod : kody)
            zapisi.push_back({{"KOD", kod}, {"FIO", "Сотрудник " + kod}});
        writeTableByName(papka / imja, "KOD%C(6)FIO%C(30)", zapisi);
        return papka / imja;
    }
    app::Tablica prochitat(const std::string& imja, const std::vector<std::string>& kody)
    {
        app::Tablica t;
        app::zagruzkaTablicy(t, tablica(imja, kody));
        return t;
    }
};

TEST_F(MarkTest, EveryKindOfChangeIsPutBackByteForByte)
{
    const std::string drugojFajl = tablica("drugaja.dbf", {"9", "8"});
    using Izmenenie = std::function<void(app::Tablica&)>;
    auto pole = [](int32_t n, const char* tekst) {
        return Izmenenie([=](app::Tablica& t) { t.izmeneniePolja(n, "FIO", tekst); });
    };
    // The list's look-ups follow a changed code, so the put-back must not leave them so.
    const Izmenenie kod = [](app::Tablica& t) { t.izmeneniePolja(3, "KOD", "33"); };
    const Izmenenie dobavit = [](app::Tablica& t) { t.dobavlenieZapisi(); };
    auto udalit = [](int32_t n) {
        return Izmenenie([=](app::Tablica& t) { t.udalenieZapisi(n); });
    };
    const Izmenenie naoborot = [](app::Tablica& t) {
        t.izmenenie([](tables::TBaza& baza, std::string& dannye) {
            const size_t d = size_t(baza.dlinaZapisi);
            std::string novye;
            for (size_t n = size_t(baza.kolZapisej); n-- > 0;)
                novye += dannye.substr(n * d, d);
            dannye = novye + dannye.substr(size_t(baza.kolZapisej) * d);
        });
    };
    // An incomplete record made in memory at the area's end, which an appended record replaces.
    const Izmenenie obryvok = [](app::Tablica& t) {
        t.izmenenie([](tables::TBaza&, std::string& dannye) {
            if (!dannye.empty() && dannye.back() == 0x1A)
                dannye.pop_back();
            dannye += "77";
        });
    };
    const Izmenenie perechitat = [&](app::Tablica& t) { app::zagruzkaTablicy(t, drugojFajl); };
    const Izmenenie prisvoit = [&](app::Tablica& t) { t = prochitat("tretja.dbf", {"1"}); };
    const Izmenenie skopirovat = [&](app::Tablica& t) {
        const app::Tablica kopija = prochitat("chetv.dbf", {"4", "5", "6"});
        t = kopija;
    };
    // Out of the table: raises and changes nothing, and the steps stay as they were.
    const Izmenenie mimo = [](app::Tablica& t) {
        EXPECT_THROW(t.izmeneniePolja(99, "FIO", "x"), os::RangeError);
        EXPECT_THROW(t.udalenieZapisi(0), os::RangeError);
        EXPECT_THROW(t.udalenieZapisi(t.kolZapisej() + 1), os::RangeError);
    };
    struct Case {
        const char* name;
        std::vector<Izmenenie> izmenenija;
    } cases[] = {
        {"fields", {pole(1, "Первый"), kod, pole(3, "Третий"), pole(1, "Снова первый")}},
        {"appended", {dobavit, pole(4, "Новый"), dobavit}},
        {"removed", {udalit(1), udalit(2), udalit(1)}},
        {"appended and removed", {dobavit, udalit(4), dobavit, pole(4, "Ещё"), udalit(2)}},
        {"any other change", {pole(2, "До"), naoborot, pole(2, "После")}},
        {"incomplete record", {obryvok, dobavit, pole(4, "Целая")}},
        {"reload", {pole(1, "До"), perechitat, pole(1, "После"), dobavit}},
        {"assigned", {prisvoit, dobavit, skopirovat, udalit(1)}},
        {"failed changes", {pole(2, "Один"), mimo, udalit(3), mimo, dobavit}},
    };
    for (const Case& c : cases) {
        app::Tablica t = prochitat("t.dbf", {"1", "2", "3"});
        const Snimok prezhde = snimok(t);
        const uint64_t schetchik = t.schetchik();
        ASSERT_EQ(t.indeksPolja("KOD").pervaja("3"), 3);
        {
            app::Tablica::Metka metka(t);
            for (const Izmenenie& izmenit : c.izmenenija)
                izmenit(t);
            EXPECT_NE(snimok(t), prezhde) << c.name;
            metka.vernut();
        }
        EXPECT_EQ(snimok(t), prezhde) << c.name;
        EXPECT_NE(t.schetchik(), schetchik) << c.name;
        // The look-ups by code are built again over the table put back.
        EXPECT_EQ(t.indeksPolja("KOD").pervaja("3"), 3) << c.name;
        EXPECT_EQ(t.indeksPolja("KOD").pervaja("33"), 0) << c.name;
    }
}

TEST_F(MarkTest, MarksInsideOneAnotherEachPutBackTheirOwnMoment)
{
    app::Tablica t = prochitat("t.dbf", {"1", "2", "3"});
    const Snimok nachalo = snimok(t);
    auto vneshnjaja = std::make_unique<app::Tablica::Metka>(t);
    t.izmeneniePolja(1, "FIO", "Внешняя");
    t.dobavlenieZapisi();
    const Snimok seredina = snimok(t);
    {
        app::Tablica::Metka vnutrennjaja(t);
        t.udalenieZapisi(2);
        t.izmeneniePolja(1, "FIO", "Внутренняя");
        vnutrennjaja.vernut();
    }
    EXPECT_EQ(snimok(t), seredina);
    {
        // Kept: the outer mark still puts back what the inner one saw.
        app::Tablica::Metka prinjataja(t);
        t.udalenieZapisi(1);
    }
    t.izmeneniePolja(2, "FIO", "После");
    vneshnjaja->vernut();
    EXPECT_EQ(snimok(t), nachalo);

    // An outer mark put back first leaves the inner one nothing to put back.
    app::Tablica::Metka pervaja(t);
    t.izmeneniePolja(1, "FIO", "A");
    app::Tablica::Metka vtoraja(t);
    t.izmeneniePolja(1, "FIO", "B");
    pervaja.vernut();
    vtoraja.vernut();
    EXPECT_EQ(snimok(t), nachalo);
}

TEST_F(MarkTest, ChangesStandOnceTheMarkIsGoneAndAMarkOutlivesItsTable)
{
    app::Tablica t = prochitat("t.dbf", {"1", "2"});
    {
        app::Tablica::Metka metka(t);
        t.izmeneniePolja(2, "FIO", "Принято");
    }
    EXPECT_EQ(app::znachenie(t, 2, "FIO"), "Принято");

    auto vremennaja = std::make_unique<app::Tablica>(prochitat("v.dbf", {"1"}));
    app::Tablica::Metka metka(*vremennaja);
    vremennaja->dobavlenieZapisi();
    vremennaja.reset();
    metka.vernut();  // holds nothing: the table is gone
}

}  // namespace
