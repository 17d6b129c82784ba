// Every save of the officer's daily work, with a file of its set that cannot be written (the
// writer refuses it as it refuses a file this user may not write): the message names the file,
// every table in memory is byte for byte what it was before the save, no file on disk changes,
// the window stays open with its values, and after "Отмена" a save of an employee's card writes
// exactly what it writes where the failed save was never tried: nothing of the failed change.
#include "app/model/reestr.h"
#include "platform/os/files.h"
#include "tables/dbf.h"
#include "tests/app/main/korvel_fixture.h"
#include "tests/reliability/damaged_installation.h"
#include "tests/reliability/dejstvija.h"
#include "tests/support/failing_writer.h"
#include "tests/support/gui.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using fixture::Ustanovka;
namespace p = povrezhdenija;

// The user's click: run in the guard, as the control layer runs it.
template <class Element>
void klik(Element* c)
{
    runGuarded([c] { c->Click(); });
}

using dejstvija::vybrat;

// The one-employee editor with a salary change of Петров (code 1, salary 30000) to 155000.
void prikazOklada(Korvel& k)
{
    dejstvija::prikazOklada(k, "155000");
}

// The several-employees page with a salary change for both employees.
void prikazyOklada(Korvel& k)
{
    klik(k.form1->N6_2);
    TForm4& f = *k.form4;
    f.DokumComboTipOper->setItemIndex(app::vdIzmenenieOklada);
    f.DokumComboTipOperChange(f.DokumComboTipOper);
    TStringGrid& g = *f.DokumGrid;
    const std::vector<std::vector<std::string>> stroki = {
        {"Петров Пётр Петрович", "01.03.2026", "155000"},
        {"Сидорова Анна Ивановна", "01.03.2026", "45000"}};
    g.setRowCount(3);
    for (size_t r = 0; r < stroki.size(); ++r)
        for (size_t c = 0; c < stroki[r].size(); ++c)
            g.setCells(static_cast<int>(c) + 1, static_cast<int>(r) + 1, stroki[r][c]);
}

// The journal's first entry (a vacation of Петров) opened again, its ground changed.
void zapisZhurnala(Korvel& k)
{
    klik(k.form1->N6_4);
    TForm4& f = *k.form4;
    gui::clickCell(*f.ZhurGrid, 3, 1);
    gui::doubleClickCell(*f.ZhurGrid, 3, 1);
    f.DokumEdit2->setText("Изменено");
}

// The settings with one more additional field.
void nastrojki(Korvel& k)
{
    klik(k.form1->N2_1);
    k.form3->SpinEdit1->setText(std::to_string(std::max(k.s.chisloDopPolej, 2) + 1));
}

// The departments book with the first department renamed.
void spravochnik(Korvel& k)
{
    klik(k.form1->N2_3);
    TStringGrid& g = *k.form3->StringGrid1;
    g.setCells(2, 1, "Бухгалтерия и касса");
    g.OnSetEditText(&g, 2, 1, "Бухгалтерия и касса");
}

// The column choice with the first column unticked.
void vyborStolbcov(Korvel& k)
{
    klik(k.form1->N2_7);
    TCheckListBox& spisok = *k.form3->CheckListBox1;
    spisok.setChecked(0, false);
    k.form3->CheckListBox1ClickCheck(&spisok);
}

// The bulk change of the salary column: 155000 for every listed employee.
void massovoe(Korvel& k)
{
    klik(k.form1->N1_8);
    TForm3& f = *k.form3;
    gui::choose(*f.ComboBox4, 2);
    for (int r = 1; r < f.ValueList->RowCount(); ++r)
        f.ValueList->setCells(1, r, "155000");
}

// Сидорова (code 2) deleted; the exit offers the write.
void udalenie(Korvel& k)
{
    ASSERT_TRUE(vybrat(k, "2"));
    k.dialogi.answerYesNo(true);
    klik(k.form1->N1_9);
}

void vyhod(Korvel& k)
{
    k.dialogi.answerYesNo(true);
    runGuarded([&] { k.form1->Close(); });
}

// Петров's card with his salary changed.
void kartaOklada(Korvel& k)
{
    ASSERT_TRUE(vybrat(k, "1"));
    klik(k.form1->N1_10);
    k.form2->Edit3->setText("155000");
}

// The card save that follows: the first listed employee's card, saved as it shows him.
void sohranitKartu(Korvel& k)
{
    TStringGrid& g = *k.form1->StringGrid1;
    ASSERT_GT(g.RowCount(), 1);
    ASSERT_TRUE(vybrat(k, *k.form1->kodStroki(1)));
    klik(k.form1->N1_10);
    ASSERT_TRUE(k.form2->Visible());
    klik(k.form2->Button2);
    ASSERT_FALSE(k.form2->Visible()) << "the card save itself must succeed";
}

struct Sluchaj {
    std::string imja;
    // The file the writer refuses.
    std::string fajl;
    // The window opened and filled in as the user does before the save.
    std::function<void(Korvel&)> podgotovka;
    // The save.
    std::function<void(Korvel&)> sohranenie;
    // The window still open with what was typed (nothing to check for the exit).
    std::function<bool(Korvel&)> oknoOtkryto;
    // The user gives up: "Отмена" (nothing for the exit).
    std::function<void(Korvel&)> otmena;
};

void PrintTo(const Sluchaj& c, std::ostream* out)
{
    *out << c.imja;
}

std::vector<Sluchaj> sluchai()
{
    auto redaktorOtkryt = [](Korvel& k) {
        return k.form4->Visible() && k.form4->DokumPanel->Visible()
               && k.form4->DokumEdit3->Text() == "155000";
    };
    auto servis = [](Korvel& k) { return k.form3->Visible(); };
    auto nastrojkiOtkryty = [](Korvel& k) {
        return k.form3->Visible() && k.form3->PanelNastr->Visible()
               && k.form3->SpinEdit1->Text() != std::to_string(k.s.chisloDopPolej);
    };
    auto massovoeOtkryto = [](Korvel& k) {
        return k.form3->Visible() && k.form3->ValueList->Cells(1, 1) == "155000";
    };
    auto ok4 = [](Korvel& k) { klik(k.form4->DokumButOK); };
    auto otmena4 = [](Korvel& k) { klik(k.form4->DokumButOtmen); };
    auto ok3 = [](Korvel& k) { klik(k.form3->Button4); };
    auto otmena3 = [](Korvel& k) { klik(k.form3->Button5); };
    auto ok17 = [](Korvel& k) { klik(k.form3->Button17); };
    auto otmena18 = [](Korvel& k) { klik(k.form3->Button18); };
    return {
        {"OrderForOneEmployee", "trud.dbf", prikazOklada, ok4, redaktorOtkryt, otmena4},
        {"OrderForOneEmployeeMainTable", "Osnova.dbf", prikazOklada, ok4, redaktorOtkryt, otmena4},
        {"OrderForSeveralEmployees", "trud.dbf", prikazyOklada, ok4,
         [](Korvel& k) {
             return k.form4->Visible() && k.form4->DokumGrid->Cells(3, 1) == "155000";
         },
         otmena4},
        {"JournalEntrySavedAgain", "ZhurDok.dbf", zapisZhurnala, ok4,
         [](Korvel& k) { return k.form4->Visible() && k.form4->DokumEdit2->Text() == "Изменено"; },
         otmena4},
        {"SettingsOk", "Konstanty", nastrojki, ok3, nastrojkiOtkryty, otmena3},
        {"SettingsOkConfigIni", "config.ini", nastrojki, ok3, nastrojkiOtkryty, otmena3},
        {"DepartmentsBook", "otdel.dbf", spravochnik, [](Korvel& k) { klik(k.form3->Button10); },
         servis, [](Korvel& k) { klik(k.form3->Button11); }},
        {"ColumnChoice", "Stolb", vyborStolbcov, [](Korvel& k) { klik(k.form3->Button15); },
         [](Korvel& k) { return k.form3->Visible() && !k.form3->CheckListBox1->Checked(0); },
         [](Korvel& k) { klik(k.form3->Button16); }},
        {"BulkChange", "trud.dbf", massovoe, ok17, massovoeOtkryto, otmena18},
        {"BulkChangeTarget", "Osnova.dbf", massovoe, ok17, massovoeOtkryto, otmena18},
        {"DeletionWrittenAtTheExit", "trud.dbf", udalenie, vyhod, nullptr, nullptr},
        {"Card", "trud.dbf", kartaOklada, [](Korvel& k) { klik(k.form2->Button2); },
         [](Korvel& k) { return k.form2->Visible() && k.form2->Edit3->Text() == "155000"; },
         [](Korvel& k) { klik(k.form2->Button3); }},
    };
}

// Every table held in memory, as the bytes a write would give it, with
// its file and whether it is loaded; and the values that go with the tables.
std::map<std::string, std::string> pamjat(const Korvel& k)
{
    std::map<std::string, std::string> tablicy;
    auto dobavit = [&](const std::string& imja, const app::Tablica& t) {
        tablicy[imja] = t.fajl() + (t.zagruzhena() ? ":loaded:" : ":not loaded:")
                        + tables::zagolovokBazy(t.baza(), t.kolZapisej()) + t.dannye();
    };
    for (const app::TablicaReestra& t : app::reestrTablic())
        dobavit(t.imja, k.s.*t.tablica);
    std::string stolbcy;
    for (const app::Stolbec_otobrazhenija& st : k.s.stolbcy)
        stolbcy += st.stolbGrid + "|" + std::to_string(st.shirinaStolbca) + "|" + st.poleBazy + "|"
                   + st.nomerBazy + "|" + st.pokazStolbca + ";";
    tablicy["stolbcy"] = stolbcy;
    tablicy["chisloDopPolej"] = std::to_string(k.s.chisloDopPolej);
    tablicy["konfig"] = k.s.konfig.konfigPut + "|" + k.s.konfig.konfigDok + "|"
                        + k.s.konfig.konfigVyvod + "|" + std::to_string(k.s.konfig.konfigInterfejs);
    return tablicy;
}

// The files a card save writes, as they are on disk.
std::map<std::string, std::string> fajlyKarty(const Ustanovka& u)
{
    std::map<std::string, std::string> fajly;
    for (const char* imja : {"Osnova.dbf", "semja.dbf", "passport.dbf", "obraz.dbf", "trud.dbf",
                             "Voen.dbf", "dopoln.dbf"})
        fajly[imja] = fixture::bajty(os::resolveFileName(u.bazy(imja)));
    return fajly;
}

class FailedSave : public testing::TestWithParam<Sluchaj> {};

TEST_P(FailedSave, LeavesMemoryAndFilesAsTheyWereAndALaterCardSaveWritesNothingOfIt)
{
    const Sluchaj& c = GetParam();

    // Where the failed save is never tried: the same steps, "Отмена", the card save.
    Ustanovka bez;
    p::zapolnenie(bez);
    {
        Korvel k(bez);
        c.podgotovka(k);
        if (c.otmena)
            c.otmena(k);
        sohranitKartu(k);
        k.s.flagUdalenija = false;
    }
    const auto ozhidaetsja = fajlyKarty(bez);

    Ustanovka u;
    p::zapolnenie(u);
    Korvel k(u);
    c.podgotovka(k);
    ASSERT_TRUE(k.dialogi.errors().empty()) << k.dialogi.errors().front();
    const auto pamjatDo = pamjat(k);
    const auto fajlyDo = p::snimok(u);
    const size_t pokazanoDo = k.dialogi.shown().size();
    std::vector<std::string> otkazano;
    {
        FailingWriter pisatel({c.fajl});
        c.sohranenie(k);
        otkazano = pisatel.refused();
    }
    ASSERT_FALSE(otkazano.empty()) << "the save did not try to write " << c.fajl;

    // (a) The message names the file.
    std::string pokazano;
    bool nazvan = false;
    for (size_t i = pokazanoDo; i < k.dialogi.shown().size(); ++i) {
        const auto& s = k.dialogi.shown()[i];
        if (s.kind == ScriptedDialogs::Kind::Question)
            continue;
        pokazano += "\n  " + s.text;
        nazvan = nazvan || s.text.find(otkazano.front()) != std::string::npos;
    }
    EXPECT_TRUE(nazvan) << "no message names " << otkazano.front() << "; shown:" << pokazano;
    // (b) Memory as it was, byte for byte.
    EXPECT_EQ(p::razlichija(pamjatDo, pamjat(k)), std::vector<std::string>{});
    // (c) Every file as it was, and nothing left beside them.
    EXPECT_EQ(p::razlichija(fajlyDo, p::snimok(u)), std::vector<std::string>{});
    EXPECT_EQ(p::vremennyeFajly(u.bazy()), std::vector<std::string>{});
    EXPECT_EQ(p::vremennyeFajly(u.papka()), std::vector<std::string>{});
    if (c.oknoOtkryto) {
        EXPECT_TRUE(c.oknoOtkryto(k)) << "the window must stay open with its values";
    }

    // (d) "Отмена", then the card: it writes what it writes without the failed save.
    if (c.otmena)
        c.otmena(k);
    sohranitKartu(k);
    const auto fajly = fajlyKarty(u);
    for (const auto& [imja, bajty] : ozhidaetsja)
        EXPECT_TRUE(fajly.at(imja) == bajty) << imja << " holds part of the failed save";
    k.s.flagUdalenija = false;
}

INSTANTIATE_TEST_SUITE_P(Saves, FailedSave, testing::ValuesIn(sluchai()),
                         [](const testing::TestParamInfo<Sluchaj>& info) {
                             return info.param.imja;
                         });

// A display step after a successful save or filter: the current employee's photo is missing and
// the list's preview panel shows it. The window closes after one write, and the photo is told at
// most once.
struct SluchajFoto {
    std::string imja;
    std::function<void(Korvel&)> dejstvie;
    // History records the action adds, per employee listed.
    int32_t novyhZapisejIstorii;
    // The list's codes afterwards.
    std::string spisokKodov;
};

void PrintTo(const SluchajFoto& c, std::ostream* out)
{
    *out << c.imja;
}

class MissingPhoto : public testing::TestWithParam<SluchajFoto> {};

TEST_P(MissingPhoto, ClosesTheWindowAfterOneWriteAndTellsThePhotoAtMostOnce)
{
    const SluchajFoto& c = GetParam();
    Ustanovka u;
    p::zapolnenie(u);
    const std::string foto = u / "foto10.jpg";
    p::izmenitPole(u.bazy("Osnova.dbf"), 1, "FOTO", foto);
    p::izmenitPole(u.bazy("Osnova.dbf"), 2, "UVOLEN", "1");
    Korvel k(u);
    k.form1->pokazPaneliProsmotra(true);
    ASSERT_TRUE(vybrat(k, "1"));
    ASSERT_EQ(k.dialogi.errors().size(), 1u) << "the photo is told when shown";
    const int32_t istorija = k.s.tablTrud.kolZapisej();

    c.dejstvie(k);
    EXPECT_FALSE(k.form3->Visible()) << "the window must close after its work";
    EXPECT_LE(k.dialogi.errors().size(), 2u);
    for (const std::string& oshibka : k.dialogi.errors())
        EXPECT_NE(oshibka.find(foto), std::string::npos) << oshibka;
    EXPECT_EQ(k.s.spisokKodov, c.spisokKodov);
    EXPECT_EQ(app::prochitannajaTablica(u.bazy("trud.dbf")).kolZapisej(),
              istorija + 2 * c.novyhZapisejIstorii);
    EXPECT_EQ(k.s.tablTrud.kolZapisej(), istorija + 2 * c.novyhZapisejIstorii);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, MissingPhoto,
    testing::Values(SluchajFoto{"BulkChange",
                                [](Korvel& k) {
                                    massovoe(k);
                                    klik(k.form3->Button17);
                                },
                                1, "-1"},
                    SluchajFoto{"ShowTheWorking", [](Korvel& k) { klik(k.form1->N1_6); }, 0, "1,"},
                    SluchajFoto{"ShowTheDismissed", [](Korvel& k) { klik(k.form1->N1_7); }, 0,
                                "2,"}),
    [](const testing::TestParamInfo<SluchajFoto>& info) { return info.param.imja; });

}  // namespace
