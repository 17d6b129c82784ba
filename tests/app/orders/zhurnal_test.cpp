// The journal's double click: which double clicks open an entry, what the editor shows of each
// kind, "Отмена" back to the journal and "O K" over the entry's own records.
#include "platform/os/dates.h"
#include "tests/app/main/korvel_fixture.h"
#include "tests/app/orders/orders_fixture.h"
#include "tests/support/gui.h"

#include <gtest/gtest.h>

namespace {

using prikazy_test::UstanovkaPrikazov;
using prikazy_test::Zapis;
using prikazy_test::zapisi;

// Rows from 1 are data rows and row 0 holds the captions. The empty journal has RowCount 2, and
// its caption double clicks open nothing. The same column serves clicking, double-clicking and
// reading the order number back.
constexpr int kStolbecNomera = 3;  // NOM_DOK, a shown column

// Holds one journal session for a test. Each test here fills its tables before calling otkryt, so
// the application opens over those tables. The form pointer stays null until otkryt runs.
struct Zhurnal {
    UstanovkaPrikazov u;
    std::unique_ptr<Korvel> k;
    TForm4* f = nullptr;

    // After the click on N6_4 the tests expect the journal panel shown and the document panel
    // hidden.
    void otkryt()
    {
        k = std::make_unique<Korvel>(u);
        f = k->form4.get();
        k->form1->N6_4->Click();
    }
    // The user opens journal row r: selects it, then double-clicks it.
    void otkrytZapis(int r)
    {
        // The single click comes first because a double click that reaches the handler with no
        // selection opens nothing. The click also sets tekStrokaZhur to r, as the first test
        // checks.
        gui::clickCell(*f->ZhurGrid, kStolbecNomera, r);
        gui::doubleClickCell(*f->ZhurGrid, kStolbecNomera, r);
    }
    // Both panels are checked because the editor counts as shown only when the document panel
    // replaces the journal panel, not when both are visible.
    bool redaktorPokazan() const { return f->DokumPanel->Visible() && !f->ZhurPanel->Visible(); }
};

// Builds one ZhurDok row with fixed dates and basis. NOM_DOK is "1" followed by the id, so id "2"
// gives "12", which the tests read back in DokumEdit1.
Zapis zhurnal(const char* id, const char* tip, const char* kod, Zapis dop = {})
{
    Zapis z = {{"ID_DOK", id},
               {"TIP_DOK", tip},
               {"KOD", kod},
               {"NOM_DOK", std::string("1") + id},
               {"DATA_DOK", "02.03.2026"},
               {"OSNOVAN", "Заявление"},
               {"D_NACH", "10.03.2026"}};
    // Entries in dop replace defaults of the same name or add fields. For example, {"DATA_DOK",
    // "31.02.2026"} overrides the default date, and D_KONC adds an end date.
    for (const auto& [pole, znachenie] : dop)
        z[pole] = znachenie;
    return z;
}

TEST(ZhurnalOtkrytie, PustojZhurnalINeVybrannajaStrokaNichegoNeOtkryvajut)
{
    {
        // No ZhurDok table is given, yet the grid still shows one blank data row under the
        // captions.
        Zhurnal z;
        z.otkryt();
        ASSERT_EQ(z.f->ZhurGrid->RowCount(), 2) << "one empty data row";
        EXPECT_EQ(z.f->ZhurGrid->Cells(kStolbecNomera, 1), "");
        // Double-clicking that blank row leaves the journal in place.
        z.otkrytZapis(1);
        EXPECT_TRUE(z.f->ZhurPanel->Visible());
        EXPECT_FALSE(z.f->DokumPanel->Visible());
    }
    Zhurnal z;
    // Two orders of type 6, numbered "11" and "12".
    z.u.tablicaPrikazov("ZhurDok.dbf", {zhurnal("1", "6", "1"), zhurnal("2", "6", "3")});
    z.otkryt();
    // A double click on the captions before and after a row was selected, and one that reaches
    // the handler without a selection, open nothing.
    gui::doubleClickCaption(*z.f->ZhurGrid, kStolbecNomera);
    // Calls the handler directly, as a double click does that arrives with nothing selected.
    z.f->ZhurGrid->OnDblClick(z.f->ZhurGrid);
    EXPECT_TRUE(z.f->ZhurPanel->Visible());
    // Even with row 2 now current, a caption double click keeps the journal.
    gui::clickCell(*z.f->ZhurGrid, kStolbecNomera, 2);
    EXPECT_EQ(z.f->tekStrokaZhur, 2);
    gui::doubleClickCaption(*z.f->ZhurGrid, kStolbecNomera);
    EXPECT_TRUE(z.f->ZhurPanel->Visible());
    EXPECT_FALSE(z.f->DokumPanel->Visible());
    EXPECT_TRUE(z.k->dialogi.errors().empty());
    EXPECT_TRUE(z.k->dialogi.messages().empty());

    // Only a double click on a data cell after its selection opens the order, here id 2 with
    // number "12".
    z.otkrytZapis(2);
    EXPECT_TRUE(z.redaktorPokazan());
    EXPECT_EQ(z.k->s.tekIdDok, 2);
    EXPECT_EQ(z.f->DokumEdit1->Text(), "12");
}

TEST(ZhurnalOtkrytie, KazhdyjVidPokazyvaetSvoiZapisi)
{
    Zhurnal z;
    // ZhurDok types "1", "2", "5", "6" and "4" go with the kinds vdPriem, vdUvolnenie, vdOtpusk,
    // vdKomandirovka and vdIzmenenieOklada in the cases below. Each detail table is joined by
    // ID_DOK.
    z.u.tablicaPrikazov("ZhurDok.dbf",
                        {zhurnal("1", "1", "3"), zhurnal("2", "2", "1", {{"D_KONC", "20.03.2026"}}),
                         zhurnal("3", "5", "1"), zhurnal("4", "6", "3"), zhurnal("5", "4", "1")});
    z.u.tablicaPrikazov("Priem.dbf", {{{"ID_DOK", "1"},
                                       {"KOD", "3"},
                                       {"OTDEL", "2"},
                                       {"DOLZH", "2"},
                                       {"OKLAD", "61000"},
                                       {"KOMENT", "по конкурсу"}},
                                      {{"ID_DOK", "5"},
                                       {"KOD", "1"},
                                       {"OTDEL", "1"},
                                       {"DOLZH", "1"},
                                       {"OKLAD", "35000"},
                                       {"KOMENT", "оклад"}}});
    z.u.tablicaPrikazov("Uvol.dbf", {{{"ID_DOK", "2"},
                                      {"KOD", "1"},
                                      {"KOM_UDR", "2"},
                                      {"DN_KOM", "4"},
                                      {"DN_POS", "14"},
                                      {"KOMENT", "по собственному"}}});
    z.u.tablicaPrikazov("Otpusk.dbf", {{{"ID_DOK", "3"},
                                        {"KOD", "1"},
                                        {"VID_OTP", "3"},
                                        {"OTP_OSN", "28"},
                                        {"OTP_DOP", "3"},
                                        {"OSN_RAS", "1"},
                                        {"DOP_RAS", "0"},
                                        {"RAB_OT", "01.06.2025"},
                                        {"RAB_DO", "31.05.2026"},
                                        {"KOMENT", "летний"}}});
    z.u.tablicaPrikazov("Komand.dbf", {{{"ID_DOK", "4"},
                                        {"KOD", "3"},
                                        {"KUDA", "Тула"},
                                        {"ORGAN", "Завод"},
                                        {"TSEL", "наладка"},
                                        {"KOMENT", "срочно"}}});
    z.otkryt();
    TForm4& f = *z.f;

    // Each case gives a journal row, the kind index the editor must show, the employee's text in
    // the list, and the checks for that kind's own fields.
    struct Sluchaj {
        int stroka;
        int vid;
        const char* sotrudnik;
        std::function<void()> proverka;
    };
    const Sluchaj sluchai[] = {
        {1, app::vdPriem, "Сидорова Анна Павловна",
         [&] {
             // Stored codes land one index lower in the lists: OTDEL "2" and DOLZH "2" give
             // ItemIndex 1.
             EXPECT_EQ(f.DokumComboOtdel->ItemIndex(), 1);
             EXPECT_EQ(f.DokumComboDolzh->ItemIndex(), 1);
             EXPECT_EQ(f.DokumEdit3->Text(), "61000");
             // No history record carries the order: the current one's contract data.
             EXPECT_FALSE(f.DokumOsnMestRab->Checked());
             EXPECT_EQ(f.DokumEdit12->Text(), "1/2005");
             EXPECT_EQ(f.DokumDataDog->Date(), (os::Date{2005, 5, 5}));
             EXPECT_EQ(f.DokumEdit4->Text(), "по конкурсу");
             EXPECT_TRUE(f.DokumPanelPriem->Visible());
         }},
        {2, app::vdUvolnenie, "Иванов Иван Иванович",
         [&] {
             // KOM_UDR "2" checks the second radio button. The last test shows that "1" checks the
             // first and "0" checks neither.
             EXPECT_FALSE(f.DokumUvolRadio1->Checked());
             EXPECT_TRUE(f.DokumUvolRadio2->Checked());
             EXPECT_EQ(f.DokumEdit5->Text(), "4");
             EXPECT_EQ(f.DokumEdit6->Text(), "14");
             EXPECT_EQ(f.DokumEdit4->Text(), "по собственному");
             // Only row 2 carries D_KONC, so here the end-date box is checked and its date shown.
             // Row 3 has neither.
             EXPECT_TRUE(f.DokumCheckBoxKonca->Checked());
             EXPECT_TRUE(f.DokumDataKonc->Visible());
             EXPECT_EQ(f.DokumDataKonc->Date(), (os::Date{2026, 3, 20}));
         }},
        {3, app::vdOtpusk, "Иванов Иван Иванович",
         [&] {
             // VID_OTP "3" gives index 2 and OSN_RAS "1" gives index 0, the same one-lower rule.
             EXPECT_EQ(f.DokumComboVidOtp->ItemIndex(), 2);
             EXPECT_EQ(f.DokumComboRaschOsn->ItemIndex(), 0);
             EXPECT_EQ(f.DokumComboRaschDop->ItemIndex(), -1) << "a stored 0 chooses nothing";
             EXPECT_EQ(f.DokumEdit7->Text(), "28");
             EXPECT_EQ(f.DokumEdit8->Text(), "3");
             EXPECT_EQ(f.DokumData1->Date(), (os::Date{2025, 6, 1}));
             EXPECT_EQ(f.DokumData2->Date(), (os::Date{2026, 5, 31}));
             EXPECT_EQ(f.DokumEdit4->Text(), "летний");
             EXPECT_FALSE(f.DokumCheckBoxKonca->Checked());
             EXPECT_FALSE(f.DokumDataKonc->Visible());
         }},
        {4, app::vdKomandirovka, "Сидорова Анна Павловна",
         [&] {
             EXPECT_EQ(f.DokumEdit9->Text(), "Тула");
             EXPECT_EQ(f.DokumEdit10->Text(), "Завод");
             EXPECT_EQ(f.DokumEdit11->Text(), "наладка");
             EXPECT_EQ(f.DokumEdit4->Text(), "срочно");
         }},
        {5, app::vdIzmenenieOklada, "Иванов Иван Иванович",
         [&] {
             EXPECT_EQ(f.DokumEdit3->Text(), "35000");
             EXPECT_EQ(f.DokumComboOtdel->ItemIndex(), 0);
             EXPECT_EQ(f.DokumEdit13->Text(), "3");
             EXPECT_FALSE(f.DokumOsnMestRab->Visible());
         }},
    };
    // Opens each row in turn from one journal. The "Отмена" at the end is needed to bring the
    // journal back, and the ASSERT stops the loop if it does not return.
    for (const Sluchaj& s : sluchai) {
        SCOPED_TRACE("row " + std::to_string(s.stroka));
        z.otkrytZapis(s.stroka);
        ASSERT_TRUE(z.redaktorPokazan());
        EXPECT_EQ(z.k->s.tekIdDok, s.stroka);
        EXPECT_TRUE(z.k->s.rezhimZhurnala);
        EXPECT_EQ(f.DokumComboTipOper->ItemIndex(), s.vid);
        // Opened from the journal, the kind is fixed and cannot be changed.
        EXPECT_FALSE(f.DokumComboTipOper->Enabled());
        EXPECT_EQ(f.DokumZagolovok->Caption(), f.DokumComboTipOper->Items()[s.vid]);
        // The stored number is shown as is, e.g. "14" for row 4.
        EXPECT_EQ(f.DokumEdit1->Text(), "1" + std::to_string(s.stroka)) << "no number proposed";
        EXPECT_EQ(f.DokumData->Date(), (os::Date{2026, 3, 2}));
        EXPECT_EQ(f.DokumEdit2->Text(), "Заявление");
        EXPECT_EQ(f.DokumDataNach->Date(), (os::Date{2026, 3, 10}));
        // Guards the indexing below against ItemIndex -1.
        ASSERT_GE(f.DokumComboSotr->ItemIndex(), 0);
        EXPECT_EQ(f.DokumComboSotr->Items()[f.DokumComboSotr->ItemIndex()], s.sotrudnik);
        s.proverka();
        f.DokumButOtmen->Click();  // back to the journal for the next row
        ASSERT_TRUE(f.ZhurPanel->Visible());
    }
    EXPECT_TRUE(z.k->dialogi.errors().empty());
}

TEST(ZhurnalOtkrytie, NeNajdennoeOstaetsjaKakPosleSbrosa)
{
    Zhurnal z;
    // Covers type "99", which has no kind; employee code "42", which is in no list; a vacation
    // with no Otpusk row; and a row with empty type and code.
    z.u.tablicaPrikazov("ZhurDok.dbf", {zhurnal("1", "99", "2"), zhurnal("2", "1", "42"),
                                        zhurnal("3", "5", "1"), zhurnal("4", "", "")});
    z.u.tablicaPrikazov(
        "Priem.dbf",
        {{{"ID_DOK", "2"}, {"KOD", "42"}, {"OTDEL", "7"}, {"DOLZH", "8"}, {"OKLAD", "1"}}});
    z.otkryt();
    TForm4& f = *z.f;
    // Set beforehand so the -1 checked for row 3 shows the reset really ran.
    f.DokumComboVidOtp->setItemIndex(1);  // left from an earlier order

    // Type of another class: no kind, no sub-panel change, and no save that would drop its type.
    z.otkrytZapis(1);
    ASSERT_TRUE(z.redaktorPokazan());
    EXPECT_EQ(f.DokumComboTipOper->ItemIndex(), -1);
    EXPECT_EQ(f.DokumZagolovok->Caption(), "Выберите тип операции");
    EXPECT_FALSE(f.DokumButOK->Enabled());
    // Employee code "2" gives index 1 by the one-lower rule.
    EXPECT_EQ(f.DokumComboSotr->ItemIndex(), 1);
    f.DokumButOtmen->Click();

    // Unknown employee, department and position: the lists choose nothing.
    z.otkrytZapis(2);
    EXPECT_EQ(f.DokumComboSotr->ItemIndex(), -1);
    EXPECT_EQ(f.DokumComboOtdel->ItemIndex(), -1);
    EXPECT_EQ(f.DokumComboDolzh->ItemIndex(), -1);
    // The salary is still copied even though the department and position lists choose nothing.
    EXPECT_EQ(f.DokumEdit3->Text(), "1");
    EXPECT_TRUE(f.DokumButOK->Enabled());
    f.DokumButOtmen->Click();

    // A vacation without its Otpusk record: the fields as the reset left them, lists empty.
    z.otkrytZapis(3);
    EXPECT_EQ(f.DokumComboTipOper->ItemIndex(), app::vdOtpusk);
    EXPECT_EQ(f.DokumComboVidOtp->ItemIndex(), -1);
    EXPECT_EQ(f.DokumEdit7->Text(), "");
    // The reset leaves today's date in the vacation period's start field.
    EXPECT_EQ(f.DokumData1->Date(), os::today());
    f.DokumButOtmen->Click();

    // An empty type and code still open the editor, with no error or message.
    z.otkrytZapis(4);
    EXPECT_TRUE(z.redaktorPokazan());
    EXPECT_EQ(f.DokumComboSotr->ItemIndex(), -1);
    EXPECT_TRUE(z.k->dialogi.errors().empty());
    EXPECT_TRUE(z.k->dialogi.messages().empty());
}

TEST(ZhurnalOtkrytie, NedopustimajaDataOstavljaetZhurnal)
{
    Zhurnal z;
    // February 31 cannot be parsed as a date.
    z.u.tablicaPrikazov("ZhurDok.dbf", {zhurnal("1", "6", "1", {{"DATA_DOK", "31.02.2026"}})});
    z.otkryt();
    z.otkrytZapis(1);
    EXPECT_TRUE(z.f->ZhurPanel->Visible());
    EXPECT_FALSE(z.f->DokumPanel->Visible());
    ASSERT_EQ(z.k->dialogi.errors().size(), 1u);
    // The single error names the field, DATA_DOK.
    EXPECT_NE(z.k->dialogi.errors()[0].find("DATA_DOK"), std::string::npos);
}

TEST(ZhurnalOtkrytie, UvolnenieSNulemPosleUvolnenijaSKompensaciej)
{
    Zhurnal z;
    // Both orders are dismissals. The first carries KOM_UDR "1", the second KOM_UDR "0".
    z.u.tablicaPrikazov("ZhurDok.dbf", {zhurnal("1", "2", "1"), zhurnal("2", "2", "3")});
    z.u.tablicaPrikazov("Uvol.dbf",
                        {{{"ID_DOK", "1"}, {"KOD", "1"}, {"KOM_UDR", "1"}},
                         {{"ID_DOK", "2"}, {"KOD", "3"}, {"KOM_UDR", "0"}, {"DN_POS", "2"}}});
    z.otkryt();
    // Opening the first order checks radio 1, so the second opening must clear it rather than
    // carry it over.
    z.otkrytZapis(1);
    EXPECT_TRUE(z.f->DokumUvolRadio1->Checked());
    z.f->DokumButOtmen->Click();
    z.otkrytZapis(2);
    EXPECT_FALSE(z.f->DokumUvolRadio1->Checked());
    EXPECT_FALSE(z.f->DokumUvolRadio2->Checked());
    // Saved unchanged, it keeps "neither".
    z.f->DokumButOK->Click();
    EXPECT_FALSE(z.f->Visible());
    const auto uvol = zapisi(z.u.bazy("Uvol.dbf"));
    // Still two rows, so the order is rewritten in place rather than appended.
    ASSERT_EQ(uvol.size(), 2u);
    EXPECT_EQ(uvol[1].at("KOM_UDR"), "0");
    EXPECT_EQ(uvol[1].at("DN_POS"), "2");
}

// A transfer of employee 1 saved as history record 5, after which a salary change made record 6.
TEST(ZhurnalOtkrytie, StaryjPerevodSohranjaetsjaPoverhSvoihZapisej)
{
    Zhurnal z;
    // Order 1 is a transfer with an end date, and order 2 is the later salary change.
    z.u.tablicaPrikazov("ZhurDok.dbf", {zhurnal("1", "3", "1", {{"D_KONC", "30.06.2026"}}),
                                        zhurnal("2", "4", "1")});
    z.u.tablicaPrikazov("Priem.dbf", {{{"ID_DOK", "1"},
                                       {"KOD", "1"},
                                       {"OTDEL", "1"},
                                       {"DOLZH", "2"},
                                       {"VID_RAB", "1"},
                                       {"OKLAD", "40000"}},
                                      {{"ID_DOK", "2"},
                                       {"KOD", "1"},
                                       {"OTDEL", "1"},
                                       {"DOLZH", "2"},
                                       {"VID_RAB", "0"},
                                       {"OKLAD", "45000"}}});
    // Starts from the existing history records so they are kept. Record 5 belongs to order 1 and
    // record 6 to order 2, each by ID_DOK.
    std::vector<Zapis> trud = zapisi(z.u.bazy("trud.dbf"));
    trud.push_back({{"KOD", "1"},
                    {"N_IZM", "5"},
                    {"D_IZM", "02.03.2026"},
                    {"OTDEL", "1"},
                    {"DOLZH", "2"},
                    {"OKLAD", "40000"},
                    {"VID_RAB", "1"},
                    {"NOM_DOG", "старый"},
                    {"D_DOG", "01.01.2020"},
                    {"NOM_PRIL", "5"},
                    {"D_PRIL", "02.03.2026"},
                    {"D_POST", "01.02.2010"},
                    {"ID_DOK", "1"}});
    trud.push_back({{"KOD", "1"},
                    {"N_IZM", "6"},
                    {"D_IZM", "03.04.2026"},
                    {"OTDEL", "1"},
                    {"DOLZH", "2"},
                    {"OKLAD", "45000"},
                    {"VID_RAB", "0"},
                    {"NOM_DOG", "новый"},
                    {"D_DOG", "01.04.2026"},
                    {"NOM_PRIL", "6"},
                    {"D_PRIL", "03.04.2026"},
                    {"D_POST", "01.02.2010"},
                    {"ID_DOK", "2"}});
    z.u.dannye("trud.dbf", trud);
    // The main record is brought to the salary change's values, 45000, which differ from the
    // transfer's 40000.
    std::vector<Zapis> osnova = zapisi(z.u.bazy("Osnova.dbf"));
    osnova[0]["OTDEL"] = "1";
    osnova[0]["DOLZH"] = "2";
    osnova[0]["OKLAD"] = "45000";
    z.u.dannye("Osnova.dbf", osnova);
    z.otkryt();
    TForm4& f = *z.f;

    // The editor shows record 5 of order 1, not the main record's later 45000.
    z.otkrytZapis(1);
    EXPECT_EQ(f.DokumEdit3->Text(), "40000");
    EXPECT_EQ(f.DokumEdit12->Text(), "старый") << "the order's own contract data";
    EXPECT_EQ(f.DokumDataDog->Date(), (os::Date{2020, 1, 1}));
    EXPECT_EQ(f.DokumEdit13->Text(), "5");
    EXPECT_FALSE(f.DokumOsnMestRab->Checked());
    EXPECT_TRUE(f.DokumCheckBoxKonca->Checked());
    // Only the basis is changed before saving.
    f.DokumEdit2->setText("Служебная записка");
    f.DokumButOK->Click();
    EXPECT_FALSE(f.Visible());

    const auto zhurnalPosle = zapisi(z.u.bazy("ZhurDok.dbf"));
    ASSERT_EQ(zhurnalPosle.size(), 2u);
    EXPECT_EQ(zhurnalPosle[0].at("OSNOVAN"), "Служебная записка");
    EXPECT_EQ(zhurnalPosle[0].at("D_KONC"), "30.06.2026") << "the end date is kept";
    const auto trudPosle = zapisi(z.u.bazy("trud.dbf"));
    ASSERT_EQ(trudPosle.size(), trud.size()) << "nothing appended";
    // Record 5 was pushed second to last, so it sits at trud.size() - 2. It keeps its number, date
    // and contract, which shows it was rewritten in place.
    const Zapis& svoja = trudPosle[trud.size() - 2];
    EXPECT_EQ(svoja.at("N_IZM"), "5");
    EXPECT_EQ(svoja.at("D_IZM"), "02.03.2026");
    EXPECT_EQ(svoja.at("NOM_DOG"), "старый");
    EXPECT_EQ(svoja.at("VID_RAB"), "1");
    EXPECT_EQ(trudPosle.back().at("N_IZM"), "6");
    EXPECT_EQ(trudPosle.back().at("NOM_DOG"), "новый");
    // No Priem row is added by the save.
    EXPECT_EQ(zapisi(z.u.bazy("Priem.dbf")).size(), 2u);
    // The main record keeps what the later salary change made of it.
    EXPECT_EQ(zapisi(z.u.bazy("Osnova.dbf"))[0].at("OKLAD"), "45000");
}

TEST(ZhurnalOtkrytie, OtmenaVozvrashchaetZhurnalSNyneshnimSoderzhimym)
{
    Zhurnal z;
    z.u.tablicaPrikazov("ZhurDok.dbf", {zhurnal("1", "6", "1")});
    z.otkryt();
    TForm4& f = *z.f;
    z.otkrytZapis(1);
    // An order saved meanwhile (as "Распечатать" does) is in the journal shown after "Отмена".
    f.tablicy.tablZhurDok.dobavlenieZapisi();
    f.tablicy.tablZhurDok.izmeneniePolja(2, "ID_DOK", "2");
    f.tablicy.tablZhurDok.izmeneniePolja(2, "NOM_DOK", "77");
    f.DokumButOtmen->Click();
    EXPECT_TRUE(f.Visible());
    EXPECT_TRUE(f.ZhurPanel->Visible());
    EXPECT_FALSE(f.DokumPanel->Visible());
    EXPECT_EQ(f.Caption(), "Журнал кадровых приказов");
    // Captions plus two data rows. The new order appears in row 2, so the journal is refilled from
    // the table on "Отмена".
    ASSERT_EQ(f.ZhurGrid->RowCount(), 3);
    EXPECT_EQ(f.ZhurGrid->Cells(kStolbecNomera, 2), "77");
    EXPECT_EQ(z.k->s.tekIdDok, 1) << "the journal keeps the identifier";
}

}  // namespace
