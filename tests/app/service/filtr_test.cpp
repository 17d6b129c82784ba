// The filter rules over one small installation: every rule kind, chaining, the mends of the
// chaining, and failures; each result is also checked against a plain re-reading of the rules
// over the same tables, record by record.
#include "app/main/startup.h"
#include "app/service/filtr.h"
#include "platform/os/errors.h"
#include "platform/os/numbers.h"
#include "platform/vcl/scripted_dialogs.h"
#include "tests/app/main/fixture.h"
#include "tests/app/service/ustanovka_filtrov.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using app::OknoFiltra;
using app::Sostojanie;
using app::Tablica;
using fixture::Ustanovka;

// Loads configuration, settings and bases for the installation with scripted dialogs that last
// only for this call. Any dialog fails the test.
void zagruzka(Sostojanie& s, const Ustanovka& u)
{
    s.papkaProgrammy = u.papka();
    ScriptedDialogs dialogi;
    ScopedDialogService podmena(dialogi);
    app::chtenieKonfiguracii(s);
    app::zagruzkaNastroek(s);
    ASSERT_TRUE(app::zagruzkaBazDannyh(s));
    EXPECT_TRUE(dialogi.shown().empty());
}

// ----- The rules read again, plainly: each table as rows of field texts, nested loops. -----

using Stroka = std::map<std::string, std::string>;
using Rows = std::vector<Stroka>;

// One map per record, in table order, from field name to field text.
Rows stroki(const Tablica& t)
{
    Rows rows;
    for (int32_t n = 1; n <= t.kolZapisej(); ++n) {
        Stroka r;
        for (int k = 1; k <= tables::kolichestvoPolej(t.baza()); ++k) {
            std::string imja = t.baza().imjaPolja[static_cast<size_t>(k)];
            // Field names are padded with '\0'; only the part before it is the name.
            imja = imja.substr(0, imja.find('\0'));
            r[imja] = tables::znacheniePolja(t.baza(), t.dannye(), n, k);
        }
        rows.push_back(r);
    }
    return rows;
}

// An empty text is never contained, so an empty criterion matches nothing.
bool soderzhit(const std::string& pole, const std::string& tekst)
{
    return !tekst.empty() && pole.find(tekst) != std::string::npos;
}

// Both containment and integer equality are needed. Field "05" matches code "5", but field "5"
// does not match code "05", and field "2" does not match code "02".
bool totZheKod(const std::string& kodZapisi, const std::string& kod)
{
    return soderzhit(kodZapisi, kod) && os::parseInteger(kodZapisi) == os::parseInteger(kod);
}

// For each code in list order, every matching record in table order; a repeated code repeats its
// records.
Rows poKodam(const Rows& t, const std::vector<std::string>& kody)
{
    Rows w;
    for (const std::string& kod : kody)
        for (const Stroka& r : t)
            if (totZheKod(r.at("KOD"), kod))
                w.push_back(r);
    return w;
}

// Boxes are taken in order and unset ones are skipped. R is the code list so far and is absent
// before the first set box. Each box works on its table's records, narrowed to R's codes when R
// exists, and its codes replace R. At the end only codes with a main-table employee are kept, in
// order, with repeats.
std::vector<std::string> oracle(const Sostojanie& s, const std::array<OknoFiltra, 3>& okna)
{
    std::optional<std::vector<std::string>> R;
    for (const OknoFiltra& o : okna) {
        if (o.pole < 0)
            continue;
        const Rows t = stroki(app::tablicaPolyaFiltra(s, o.pole));
        const Rows w = R ? poKodam(t, *R) : t;
        const std::string F = app::imjaPoljaFiltra(o.pole);
        const std::string& C = o.kriterij;
        std::vector<std::string> r;
        // A field the table lacks, or an empty table, gives no codes.
        const bool estjPole = !t.empty() && t.front().count(F);
        if (!estjPole) {
        } else if (o.pole == 1 || o.pole == 2) {
            // Reference rows are taken in their own order when their name contains the box's text,
            // and then the records whose F equals that row's NOM. The codes therefore come grouped
            // by reference order.
            const Rows sprav = stroki(o.pole == 1 ? s.tablDolzh : s.tablOtdel);
            for (const Stroka& d : sprav)
                if (soderzhit(d.at(F), o.tekst))
                    for (const Stroka& z : w)
                        if (z.at(F) == d.at("NOM"))
                            r.push_back(z.at("KOD"));
        } else if (o.pole == 13) {
            // Each ticked letter narrows the previous one. "rs" takes the codes of records with r,
            // then, among those employees' records, the codes of records with s. An empty
            // criterion leaves r empty.
            Rows a = w;
            for (char bukva : C) {
                r.clear();
                for (const Stroka& z : a)
                    if (soderzhit(z.at(F), std::string(1, bukva)))
                        r.push_back(z.at("KOD"));
                a = poKodam(w, r);
            }
        } else if (o.pole == 16 && R && C.empty()) {
            r = *R;  // an empty kind after an earlier box narrows nothing
        } else if (o.pole == 16) {
            // Every main-table employee, judged by the last record W holds for them; after an
            // earlier box W holds only the records of the employees it found.
            for (const Stroka& g : stroki(s.tablOsnova)) {
                const std::string& k = g.at("KOD");
                // Ends as F of the last record in w for that employee, or empty when there is
                // none, so an empty kind picks employees without history.
                std::string vid;
                for (const Stroka& z : w)
                    if (totZheKod(z.at("KOD"), k))
                        vid = z.at(F);
                if (vid == C)
                    r.push_back(k);
            }
        } else if (app::poleDaty(o.pole)) {
            // '=' is a substring match on the text after it, with no date read. '<' and '>' parse
            // both dates and read an empty field as 01.01.1900. Any other first character matches
            // nothing.
            const char znak = C.empty() ? ' ' : C[0];
            for (const Stroka& z : w) {
                if (znak == '=' && soderzhit(z.at(F), C.substr(1)))
                    r.push_back(z.at("KOD"));
                if (znak != '<' && znak != '>')
                    continue;
                const os::Date d = os::parseShortDate(z.at(F).empty() ? "01.01.1900" : z.at(F));
                const os::Date g = os::parseShortDate(C.substr(1));
                if (znak == '<' ? d < g : d > g)
                    r.push_back(z.at("KOD"));
            }
        } else {
            for (const Stroka& z : w)
                if (soderzhit(z.at(F), C))
                    r.push_back(z.at("KOD"));
        }
        R = r;
    }
    std::vector<std::string> kody;
    // With no box set, no codes are returned.
    for (const std::string& kod : R ? *R : std::vector<std::string>{})
        for (const Stroka& g : stroki(s.tablOsnova))
            if (totZheKod(g.at("KOD"), kod)) {
                kody.push_back(kod);
                break;
            }
    return kody;
}

// Each code followed by a comma, the format primenenieFiltrov returns; no codes give "".
std::string spisok(const std::vector<std::string>& kody)
{
    std::string s;
    for (const std::string& k : kody)
        s += k + ",";
    return s;
}

class Filters : public testing::Test {
protected:
    void SetUp() override
    {
        ustanovkaFiltrov(u);
        zagruzka(s, u);
    }
    Ustanovka u;
    Sostojanie s;
};

OknoFiltra okno(int pole, std::string kriterij, std::string tekst = "")
{
    return {pole, std::move(kriterij), std::move(tekst)};
}
// An unset box, as OknoFiltra's default value.
const OknoFiltra kNet{};

TEST_F(Filters, EachRuleAndChainingGiveTheExpectedCodes)
{
    // Each case holds the three boxes and the expected comma list, codes repeated as often as
    // their records match.
    struct Case {
        const char* imja;
        std::array<OknoFiltra, 3> okna;
        const char* ozhidaetsja;
    } cases[] = {
        {"text contains", {okno(0, "ов"), kNet, kNet}, "1,2,3,4,5,"},
        {"text is case-sensitive", {okno(0, "иванов"), kNet, kNet}, ""},
        {"salary contains", {okno(5, "100"), kNet, kNet}, "1,2,"},
        {"radio: women", {okno(7, "f"), kNet, kNet}, "2,4,"},
        {"radio: working (a blank UVOLEN is neither)", {okno(6, "0"), kNet, kNet}, "1,2,5,"},
        {"radio: dismissed", {okno(6, "1"), kNet, kNet}, "3,"},
        {"radio: military", {okno(17, "1"), kNet, kNet}, "1,5,"},
        {"passport text", {okno(9, "Москва"), kNet, kNet}, "1,3,"},
        {"position: capital", {okno(1, "", "Инженер"), kNet, kNet}, "1,4,"},
        {"position: small letters match only the other name",
         {okno(1, "", "инженер"), kNet, kNet},
         "3,5,"},
        {"position: grouped in positions order", {okno(1, "", "е"), kNet, kNet}, "1,4,3,5,2,"},
        {"position: empty text", {okno(1, "Инженер", ""), kNet, kNet}, ""},
        {"department: two matches in departments order",
         {okno(2, "", "Цех"), kNet, kNet},
         "3,4,1,5,"},
        {"family: children", {okno(13, "d"), kNet, kNet}, "2,4,2,"},
        {"family: parents and spouse", {okno(13, "rs"), kNet, kNet}, "2,2,"},
        {"family: none ticked", {okno(13, ""), kNet, kNet}, ""},
        {"work kind judged by the last record", {okno(16, "1"), kNet, kNet}, "5,"},
        {"work kind permanent", {okno(16, "0"), kNet, kNet}, "1,2,3,"},
        {"work kind empty: those without history", {okno(16, ""), kNet, kNet}, "4,"},
        {"birth before: empty counts as 1900", {okno(8, "<01.01.1960"), kNet, kNet}, "1,3,"},
        {"birth after", {okno(8, ">01.01.1960"), kNet, kNet}, "4,5,"},
        {"birth equal", {okno(8, "=01.01.1960"), kNet, kNet}, "2,"},
        {"passport date, two-digit year", {okno(11, ">01.01.2002"), kNet, kNet}, "4,"},
        {"date: other operator", {okno(8, "!01.01.1960"), kNet, kNet}, ""},
        {"date: nothing stored", {okno(8, ""), kNet, kNet}, ""},
        {"changed after: once per history record",
         {okno(15, ">01.01.2006"), kNet, kNet},
         "3,5,3,2,"},
        {"hired before", {okno(14, "<01.01.2006"), kNet, kNet}, "1,3,3,3,"},
        {"additional field: the orphan code is dropped", {okno(18, "синий"), kNet, kNet}, "1,"},
        {"additional field the table lacks", {okno(25, "синий"), kNet, kNet}, ""},
        {"women with children", {okno(7, "f"), okno(13, "d"), kNet}, "2,2,4,"},
        {"men in a workshop", {okno(7, "m"), okno(2, "", "Цех"), kNet}, "3,1,5,"},
        {"three boxes", {okno(7, "m"), okno(6, "0"), okno(15, ">01.01.2011")}, "5,"},
        {"chained history repeats", {okno(15, ">01.01.2006"), okno(7, "m"), kNet}, "3,5,3,"},
        {"box 1 unset: box 2 works on all", {kNet, okno(7, "m"), kNet}, "1,3,5,"},
        {"only box 3", {kNet, kNet, okno(6, "1")}, "3,"},
        {"an empty work kind after a box narrows nothing",
         {okno(7, "m"), okno(16, ""), kNet},
         "1,3,5,"},
        {"an empty work kind keeps the order and repeats it was given",
         {okno(13, "d"), kNet, okno(16, "")},
         "2,4,2,"},
        {"a work kind after a box judges only those it found",
         {okno(7, "f"), okno(16, "0"), kNet},
         "2,"},
        {"work kind after the family", {okno(13, "d"), okno(16, "0"), kNet}, "2,"},
        {"no match", {okno(0, "Xyz"), okno(7, "m"), kNet}, ""},
        {"no box", {kNet, kNet, kNet}, ""},
    };
    for (const Case& c : cases) {
        const std::string poluchen = app::primenenieFiltrov(s, c.okna);
        EXPECT_EQ(poluchen, c.ozhidaetsja) << c.imja;
        // Each result must also equal the oracle's reading of the same boxes.
        EXPECT_EQ(poluchen, spisok(oracle(s, c.okna))) << c.imja << " (against the plain reading)";
    }
}

// The look-ups by code come from indexes kept over the shared tables between applies; an apply
// after a change must see the tables as they are now.
TEST_F(Filters, AnApplyAfterAChangeSeesTheChangedTables)
{
    // Only box 3, work kind 1; muzhchiny adds men in box 1 before it.
    const std::array<OknoFiltra, 3> vneshnie = {kNet, kNet, okno(16, "1")};
    const std::array<OknoFiltra, 3> muzhchiny = {okno(7, "m"), kNet, okno(16, "1")};
    ASSERT_EQ(app::primenenieFiltrov(s, vneshnie), "5,");
    ASSERT_EQ(app::primenenieFiltrov(s, muzhchiny), "5,");

    // Employee 1 gets a newer history record of the other kind.
    Tablica& trud = s.tablTrud;
    // The appended record becomes employee 1's last, so employee 1's kind is now 1.
    trud.dobavlenieZapisi();
    trud.izmeneniePolja(trud.kolZapisej(), "KOD", "1");
    trud.izmeneniePolja(trud.kolZapisej(), "VID_RAB", "1");
    EXPECT_EQ(app::primenenieFiltrov(s, vneshnie), "1,5,");
    EXPECT_EQ(app::primenenieFiltrov(s, muzhchiny), "1,5,");

    // Employee 5's only record is removed, and employee 1 becomes a woman.
    trud.udalenieZapisi(4);
    s.tablOsnova.izmeneniePolja(1, "POL", "f");
    EXPECT_EQ(app::primenenieFiltrov(s, vneshnie), "1,");
    EXPECT_EQ(app::primenenieFiltrov(s, muzhchiny), "");
    for (const auto& okna : {vneshnie, muzhchiny})
        EXPECT_EQ(app::primenenieFiltrov(s, okna), spisok(oracle(s, okna)));
}

// An employee's code may be written differently in two tables ("05" and "5"): a later box judges
// the records that the earlier box's codes bring in, in the order of those codes, and the work
// kind reads the last of them, not the employee's last record in the whole table.
TEST_F(Filters, AWorkKindReadsTheRecordsTheCodesFoundSoFarBringIn)
{
    // The same employee appears as "05" and "5"; per totZheKod, code "5" brings in both, code "05"
    // only "05".
    u.dannye("dopoln.dbf", {{{"KOD", "05"}, {"DOPOLN1", "алый красный"}},
                            {{"KOD", "5"}, {"DOPOLN1", "красный розовый"}},
                            {{"KOD", "05"}, {"DOPOLN1", "розовый"}}});
    u.dannye("trud.dbf", {{{"KOD", "1"}, {"VID_RAB", "0"}},
                          {{"KOD", "5"}, {"VID_RAB", "1"}},
                          {{"KOD", "05"}, {"VID_RAB", "0"}},
                          {{"KOD", "5"}, {"VID_RAB", "1"}}});
    // A separate state loaded after the files were rewritten.
    Sostojanie raznye;
    zagruzka(raznye, u);
    struct Case {
        const char* imja;
        std::array<OknoFiltra, 3> okna;
        const char* ozhidaetsja;
    } cases[] = {
        {"alone: the last record of the table", {okno(16, "1"), kNet, kNet}, "5,"},
        {"after 05: the records holding 05", {okno(18, "алый"), okno(16, "0"), kNet}, "5,"},
        {"after 05: not the table's last", {okno(18, "алый"), okno(16, "1"), kNet}, ""},
        {"after 05 and 5: the records of 5 come last",
         {okno(18, "красный"), okno(16, "1"), kNet},
         "5,"},
        {"after 5 and 05: the records of 05 come last",
         {okno(18, "розовый"), okno(16, "0"), kNet},
         "5,"},
        {"after 5 and 05, the other kind", {okno(18, "розовый"), okno(16, "1"), kNet}, ""},
    };
    for (const Case& c : cases) {
        const std::string poluchen = app::primenenieFiltrov(raznye, c.okna);
        EXPECT_EQ(poluchen, c.ozhidaetsja) << c.imja;
        EXPECT_EQ(poluchen, spisok(oracle(raznye, c.okna)))
            << c.imja << " (against the plain reading)";
    }
}

TEST_F(Filters, ListRoutines)
{
    const Tablica& semja = s.tablSemja;
    // kodyZapisej lists each record's KOD in table order; nomeraZapisej lists NOM.
    EXPECT_EQ(app::kodyZapisej(semja.baza(), semja.dannye()), "2,2,1,2,2,4,2,");
    EXPECT_EQ(app::nomeraZapisej(s.tablOtdel.baza(), s.tablOtdel.dannye()), "1,2,3,4,");
    // Codes in list order, each code's records in table order, repeats repeated, unknown nothing.
    const std::string vyborka =
        app::vyborkaPoSpiskuKodov(semja.baza(), semja.dannye(), "4,1,4,77,");
    EXPECT_EQ(app::kodyZapisej(semja.baza(), vyborka), "4,1,4,");
    // A code matches a field that contains its text and equals it as an integer, so "02" finds
    // no "2"; text after the last comma is no code.
    EXPECT_EQ(app::vyborkaPoSpiskuKodov(semja.baza(), semja.dannye(), "02,1"), "");
    const Tablica& osnova = s.tablOsnova;
    // DOLZH value 2 is listed first, so the employees holding position 2 (3 and 5) come before
    // those holding 1 (1 and 4). A field the table lacks gives "".
    EXPECT_EQ(app::kodyZapisej(osnova.baza(), app::vyborkaPoSpiskuZnachenij(
                                                  osnova.baza(), osnova.dannye(), "2,1,", "DOLZH")),
              "3,5,1,4,");
    EXPECT_EQ(app::vyborkaPoSpiskuZnachenij(osnova.baza(), osnova.dannye(), "2,", "NET"), "");
}

TEST_F(Filters, AFailureNamesTheFileAndFieldAndChangesNoTable)
{
    // An impossible date and an empty one in passport.dbf, and a code that is not a number in
    // trud.dbf.
    u.dannye("passport.dbf",
             {{{"KOD", "1"}, {"DATA_ROZHD", "31.02.1990"}}, {{"KOD", "2"}, {"DATA_ROZHD", ""}}});
    u.dannye("trud.dbf", {{{"KOD", "1"}, {"VID_RAB", "0"}}, {{"KOD", "1а"}}});
    Sostojanie plohoe;
    zagruzka(plohoe, u);
    // Kept so that the check below shows the failures changed no table.
    const std::string passport = plohoe.tablPassport.dannye();
    struct Case {
        std::array<OknoFiltra, 3> okna;
        std::vector<std::string> vSoobshchenii;
    } cases[] = {
        {{okno(8, "<01.01.2000"), kNet, kNet},
         {"Фильтр № 1", "passport.dbf", "DATA_ROZHD", "31.02.1990"}},
        {{kNet, okno(8, ">01.01.2000"), kNet}, {"Фильтр № 2", "passport.dbf", "DATA_ROZHD"}},
        {{okno(7, "m"), okno(16, "0"), kNet}, {"Фильтр № 2", "trud.dbf", "KOD", "1а"}},
    };
    for (const Case& c : cases) {
        // Each case must throw os::ConversionError whose message names the box number, the file
        // and the field, and for two cases the bad value.
        try {
            app::primenenieFiltrov(plohoe, c.okna);
            ADD_FAILURE() << "no error for " << c.vSoobshchenii.front();
        } catch (const os::ConversionError& e) {
            for (const std::string& chast : c.vSoobshchenii)
                EXPECT_NE(std::string(e.what()).find(chast), std::string::npos) << e.what();
        }
    }
    // "=" reads no date, and the bad one is no match.
    EXPECT_EQ(app::primenenieFiltrov(plohoe, {okno(8, "=31.02"), kNet, kNet}), "1,");
    EXPECT_EQ(plohoe.tablPassport.dannye(), passport);
}

TEST(FilterFields, CaptionsOfTheAdditionalFields)
{
    Ustanovka u;
    std::vector<fixture::Zapis> konstanty;
    for (const char* imja : {"DIREKTOR", "GL_BUH", "KADROVIK", "ORG", "ORG_ADRES", "INN", "OKPO"})
        konstanty.push_back({{"PEREMEN", imja}, {"ZNACHEN", "значение " + std::string(imja)}});
    // The first additional field has its record, the second none (its caption stays empty and is
    // never taken from record 1), the third comes first in the table.
    konstanty.push_back({{"PEREMEN", "DOPOLN3"}, {"ZNACHEN", "Размер обуви"}});
    // DOPOLN1's record comes after DOPOLN3's, and NET names no field.
    konstanty.push_back({{"PEREMEN", "DOPOLN1"}, {"ZNACHEN", "Табельный номер"}});
    konstanty.push_back({{"PEREMEN", "NET"}, {"ZNACHEN", "—"}});
    u.nastrojka("Konstanty", konstanty);
    Sostojanie s;
    zagruzka(s, u);
    // Three additional fields are counted.
    ASSERT_EQ(s.chisloDopPolej, 3);
    const std::vector<std::string> z = app::zagolovkiPolejFiltra(s);
    // Eighteen fixed captions plus three. Index 18 is DOPOLN1, 19 is DOPOLN2 without a record, 20
    // is DOPOLN3.
    ASSERT_EQ(z.size(), 21u);
    EXPECT_EQ(z[0], "Фамилия, Имя, Отчество");
    EXPECT_EQ(z[17], "Находится на воинском учете");
    EXPECT_EQ(z[18], "Табельный номер");
    EXPECT_EQ(z[19], "");
    EXPECT_EQ(z[20], "Размер обуви");

    // More additional fields than a criterion set holds are not offered.
    s.chisloDopPolej = 150;
    EXPECT_EQ(app::zagolovkiPolejFiltra(s).size(), static_cast<size_t>(app::kPolejFiltra));
    s.chisloDopPolej = -4;
    EXPECT_EQ(app::zagolovkiPolejFiltra(s).size(), 18u);
    // Index 18 is DOPOLN1, so 116 is DOPOLN99 and 117 has no name.
    EXPECT_EQ(app::imjaPoljaFiltra(116), "DOPOLN99");
    EXPECT_EQ(app::imjaPoljaFiltra(117), "");
}

TEST(FilterFields, CriterionTexts)
{
    // Operator 0 gives '>', 1 '=', 2 '<', and −1 also '<'; the date is written dd.mm.yyyy.
    EXPECT_EQ(app::kriterijDaty(0, {2020, 3, 5}), ">05.03.2020");
    EXPECT_EQ(app::kriterijDaty(1, {2020, 3, 5}), "=05.03.2020");
    EXPECT_EQ(app::kriterijDaty(2, {2020, 3, 5}), "<05.03.2020");
    EXPECT_EQ(app::kriterijDaty(-1, {1900, 1, 1}), "<01.01.1900");
    // Ticked boxes give r, s and d, always in that order.
    EXPECT_EQ(app::kriterijSemji(true, false, true), "rd");
    EXPECT_EQ(app::kriterijSemji(true, true, true), "rsd");
    EXPECT_EQ(app::kriterijSemji(false, false, false), "");
}

}  // namespace
