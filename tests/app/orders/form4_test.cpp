// The orders window through its controls: the reset, the type and employee choices, "O K",
// "Отмена", the card's entry point, the loading at each showing and the journal's showing.
#include "platform/os/dates.h"
#include "platform/os/files.h"
#include "tests/app/main/korvel_fixture.h"
#include "tests/app/orders/orders_fixture.h"
#include "tests/support/gui.h"

#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

using app::pole;
using app::prochitannajaTablica;
using app::Tablica;

using prikazy_test::UstanovkaPrikazov;
using prikazy_test::zapisi;

// Each Okno is a fresh setup with a Korvel built over it. f points at that Korvel's orders form,
// and the helpers drive the form the way a user does. Most tests call novyj first so the form is
// shown with a new order.
struct Okno {
    UstanovkaPrikazov u;
    // k is initialised from u, so u must stay declared before k. Members are built in declaration
    // order, and swapping them would hand Korvel an unbuilt setup.
    Korvel k{u};
    // The reference needs k built first, because it binds to the form that k owns.
    TForm4& f = *k.form4;

    // Clicking N6_1 opens the single-order editor with its fields reset. A second click while it
    // is shown resets it again, as the reset test checks.
    void novyj() { k.form1->N6_1->Click(); }
    // The user's choice in a list: the index, then the list's change handler.
    void tip(int vid)
    {
        f.DokumComboTipOper->setItemIndex(vid);
        f.DokumComboTipOperChange(f.DokumComboTipOper);
    }
    // Works like tip, for the employee list. punkt is the list index, so 0 is the first name,
    // Иванов.
    void sotrudnik(int punkt)
    {
        f.DokumComboSotr->setItemIndex(punkt);
        f.DokumComboSotrChange(f.DokumComboSotr);
    }
};

TEST(RedaktorPrikaza, SbrosDljaNovogoPrikaza)
{
    Okno o;
    // This first opening and the later one are both unsaved. The check at the end therefore still
    // expects identifier 1, the first one for an empty journal.
    o.novyj();
    TForm4& f = o.f;
    // Leave traces of a first order, then start a new one while the window is shown.
    o.tip(app::vdUvolnenie);
    f.DokumUvolRadio1->setChecked(true);
    f.DokumCheckBoxKonca->setChecked(true);
    f.DokumEdit5->setText("3");
    f.DokumEdit2->setText("Заявление");
    o.novyj();

    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(f.Caption(), "Кадровый приказ");
    EXPECT_EQ(f.DokumZagolovok->Caption(), "Выберите тип операции");
    EXPECT_TRUE(f.DokumPanel->Visible());
    EXPECT_FALSE(f.ZhurPanel->Visible());
    EXPECT_TRUE(f.DokumPanelOdin->Visible());
    EXPECT_FALSE(f.DokumPanelMnogo->Visible());
    // The single-order editor is 510 by 465; the journal view widens the form to 750.
    EXPECT_EQ(f.ClientWidth(), 510);
    EXPECT_EQ(f.ClientHeight(), 465);
    EXPECT_EQ(f.DokumComboTipOper->Items().toVector(),
              (std::vector<std::string>{"Приказ о приеме на работу", "Приказ об увольнении",
                                        "Приказ о переводе", "Приказ об изменении оклада",
                                        "Приказ о предоставлении отпуска",
                                        "Приказ о направлении в командировку"}));
    EXPECT_EQ(f.DokumComboSotr->Items().toVector(),
              (std::vector<std::string>{"Иванов Иван Иванович", "Петров Петр Петрович",
                                        "Сидорова Анна Павловна"}));
    EXPECT_EQ(f.DokumComboOtdel->Items().Count(), 2);
    EXPECT_EQ(f.DokumComboDolzh->Items().Count(), 3);
    // All four lists are back to no choice (-1), so nothing from the first order carries over into
    // the new one.
    for (TComboBox* c :
         {f.DokumComboTipOper, f.DokumComboSotr, f.DokumComboOtdel, f.DokumComboDolzh})
        EXPECT_EQ(c->ItemIndex(), -1);
    EXPECT_EQ(f.DokumEdit2->Text(), "");
    EXPECT_EQ(f.DokumEdit5->Text(), "");
    EXPECT_FALSE(f.DokumCheckBoxKonca->Checked());
    EXPECT_FALSE(f.DokumDataKonc->Visible());
    EXPECT_FALSE(f.DokumUvolRadio1->Checked());
    EXPECT_FALSE(f.DokumUvolRadio2->Checked());
    // The start date is reset to today, not left at an earlier pick.
    EXPECT_EQ(f.DokumDataNach->Date(), os::today());
    // Both openings gave identifier 1. The unsaved first one was not counted, so reopening did not
    // move to 2.
    EXPECT_EQ(o.k.s.tekIdDok, 1);
    EXPECT_TRUE(o.k.dialogi.errors().empty());
}

TEST(RedaktorPrikaza, VyborTipaPokazyvaetPodpanelINomer)
{
    Okno o;
    // The journal holds one order of type 3 numbered 4 and one of type 1 numbered 9. The numbers
    // checked below come from these two entries.
    o.u.tablicaPrikazov("ZhurDok.dbf", {{{"ID_DOK", "1"}, {"TIP_DOK", "3"}, {"NOM_DOK", "4"}},
                                        {{"ID_DOK", "2"}, {"TIP_DOK", "1"}, {"NOM_DOK", "9"}}});
    o.novyj();
    TForm4& f = o.f;
    // A hand-typed number is overwritten when the type is chosen.
    f.DokumEdit1->setText("77");
    o.tip(app::vdPeremeshchenie);
    EXPECT_EQ(f.DokumZagolovok->Caption(), "Приказ о переводе");
    // A transfer gets the next number within its own type: the highest number of type 3 is 4, so
    // this one is 5.
    EXPECT_EQ(f.DokumEdit1->Text(), "5");
    EXPECT_TRUE(f.DokumPanelPriem->Visible());
    // The shared subpanel is placed at (2, 80), under the header.
    EXPECT_EQ(f.DokumPanelPriem->Left(), 2);
    EXPECT_EQ(f.DokumPanelPriem->Top(), 80);
    // A transfer hides the hiring-only controls; choosing vdPriem below shows them again.
    EXPECT_FALSE(f.DokumComboRezTr->Visible());
    EXPECT_FALSE(f.DokumLabelRezTr->Visible());
    EXPECT_FALSE(f.DokumOsnMestRab->Visible());

    o.tip(app::vdPriem);
    // Hiring continues its own numbering: type 1 ends at 9, giving 10. The transfer's 4 plays no
    // part.
    EXPECT_EQ(f.DokumEdit1->Text(), "10");
    EXPECT_TRUE(f.DokumComboRezTr->Visible());
    EXPECT_TRUE(f.DokumOsnMestRab->Visible());

    // Each kind maps to the one subpanel it should show; a salary change reuses the hiring
    // subpanel.
    const struct {
        int vid;
        TPanel* panel;
    } paneli[] = {{app::vdUvolnenie, f.DokumPanelUvol},
                  {app::vdOtpusk, f.DokumPanelOtpusk},
                  {app::vdKomandirovka, f.DokumPanelKomand},
                  {app::vdIzmenenieOklada, f.DokumPanelPriem}};
    for (const auto& p : paneli) {
        o.tip(p.vid);
        // Exactly one of the four subpanels is visible for each kind, and it is the one from the
        // table.
        for (TPanel* drugaja :
             {f.DokumPanelPriem, f.DokumPanelUvol, f.DokumPanelOtpusk, f.DokumPanelKomand})
            EXPECT_EQ(drugaja->Visible(), drugaja == p.panel) << "kind " << p.vid;
        // None of these kinds has a journal entry, so each starts its numbering at 1.
        EXPECT_EQ(f.DokumEdit1->Text(), "1") << "kind " << p.vid;
    }
}

TEST(RedaktorPrikaza, VyborSotrudnikaZapolnjaetIzEgoZapisej)
{
    Okno o;
    o.novyj();
    TForm4& f = o.f;
    o.sotrudnik(0);  // Иванов: department 2, position 3, last history record N_IZM 4
    // In this data, department 2 is list index 1 and position 3 is index 2.
    EXPECT_EQ(f.DokumComboOtdel->ItemIndex(), 1);
    EXPECT_EQ(f.DokumComboDolzh->ItemIndex(), 2);
    // The salary, contract number and dates come from his latest history record.
    EXPECT_EQ(f.DokumEdit3->Text(), "30000");
    EXPECT_TRUE(f.DokumOsnMestRab->Checked());
    EXPECT_EQ(f.DokumEdit12->Text(), "7/2010");
    EXPECT_EQ(f.DokumEdit13->Text(), "3");
    EXPECT_EQ(f.DokumDataDog->Date(), (os::Date{2010, 2, 1}));
    EXPECT_EQ(f.DokumDataSogl->Date(), (os::Date{2015, 3, 4}));

    o.sotrudnik(1);  // Петров: no department, no history
    // With no department or history, the lists go back to no choice and the text fields are
    // emptied.
    EXPECT_EQ(f.DokumComboOtdel->ItemIndex(), -1);
    EXPECT_EQ(f.DokumComboDolzh->ItemIndex(), -1);
    EXPECT_EQ(f.DokumEdit3->Text(), "");
    EXPECT_FALSE(f.DokumOsnMestRab->Checked());
    EXPECT_EQ(f.DokumEdit12->Text(), "");
    EXPECT_EQ(f.DokumEdit13->Text(), "");
    EXPECT_EQ(f.DokumDataDog->Date(), (os::Date{2010, 2, 1}));  // kept

    o.sotrudnik(2);  // Сидорова: not the main place of work, no agreement date
    EXPECT_FALSE(f.DokumOsnMestRab->Checked());
    // Her department is index 0. Her contract date replaces Иванов's, while the agreement date
    // stays at his.
    EXPECT_EQ(f.DokumComboOtdel->ItemIndex(), 0);
    EXPECT_EQ(f.DokumDataDog->Date(), (os::Date{2005, 5, 5}));
    EXPECT_EQ(f.DokumDataSogl->Date(), (os::Date{2015, 3, 4}));
}

TEST(RedaktorPrikaza, OKSohranjaetIZakryvaet)
{
    Okno o;
    o.novyj();
    TForm4& f = o.f;
    // Nothing chosen: said so, nothing saved, the editor stays for the choice.
    runGuarded([&] { f.DokumButOK->Click(); });
    EXPECT_TRUE(f.Visible());
    // Exactly one error is shown, and it names the missing type.
    ASSERT_EQ(o.k.dialogi.errors().size(), 1u);
    EXPECT_NE(o.k.dialogi.errors()[0].find("Выберите тип операции"), std::string::npos);
    EXPECT_TRUE(zapisi(o.u.bazy("ZhurDok.dbf")).empty());
    // Clearing the recorded dialogs means the checks after the real save count only what that save
    // shows.
    o.k.dialogi.clear();

    o.tip(app::vdIzmenenieOklada);
    o.sotrudnik(0);
    f.DokumEdit3->setText("33000");
    // Ticking the end-date box shows the end-date picker. Its date, today, is what the save writes
    // as D_KONC.
    f.DokumCheckBoxKonca->setChecked(true);
    EXPECT_TRUE(f.DokumDataKonc->Visible());
    // The count before the click lets the check below require exactly one busy-cursor showing for
    // the save.
    const int zanjatDo = BusyCursor::TimesShown();
    f.DokumButOK->Click();

    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(BusyCursor::TimesShown(), zanjatDo + 1) << "the busy cursor while it writes";
    EXPECT_FALSE(BusyCursor::Shown());
    // A finished save frees the current identifier back to 0.
    EXPECT_EQ(o.k.s.tekIdDok, 0);
    const auto zhurnal = zapisi(o.u.bazy("ZhurDok.dbf"));
    ASSERT_EQ(zhurnal.size(), 1u);
    EXPECT_EQ(zhurnal[0].at("ID_DOK"), "1");
    // A salary change is saved as type 4. It is the first order of that type, so its number is 1.
    EXPECT_EQ(zhurnal[0].at("TIP_DOK"), "4");
    EXPECT_EQ(zhurnal[0].at("NOM_DOK"), "1");
    EXPECT_EQ(zhurnal[0].at("D_KONC"), os::formatShortDate(os::today()));
    // The order also rewrites the employee's main record. It appends a history record numbered 5,
    // one past his last, which is 4.
    EXPECT_EQ(zapisi(o.u.bazy("Osnova.dbf"))[0].at("OKLAD"), "33000");
    EXPECT_EQ(zapisi(o.u.bazy("trud.dbf")).back().at("N_IZM"), "5");
    EXPECT_TRUE(o.k.dialogi.messages().empty());

    // The next opening gives the next identifier.
    o.novyj();
    // The journal now holds identifier 1, so the next opening gives 2.
    EXPECT_EQ(o.k.s.tekIdDok, 2);
}

TEST(RedaktorPrikaza, RaspechatatSohranjaetNovyjPrikazOdinRaz)
{
    Okno o;
    o.novyj();
    TForm4& f = o.f;
    o.tip(app::vdPriem);
    o.sotrudnik(1);
    f.DokumComboOtdel->setItemIndex(0);
    // The yes answer is queued for the single question that the print button asks.
    o.k.dialogi.answerYesNo(true);
    runGuarded([&] { f.DokumButPech->Click(); });  // the template may be missing: printing fails
    ASSERT_EQ(o.k.dialogi.questions().size(), 1u);
    EXPECT_TRUE(f.Visible());
    // Printing saved the new order into the journal, but the window stays open.
    EXPECT_EQ(zapisi(o.u.bazy("ZhurDok.dbf")).size(), 1u);
    // Saved, the order keeps its type.
    EXPECT_FALSE(f.DokumComboTipOper->Enabled());
    f.DokumEdit3->setText("41000");
    // OK after printing updates the order already saved instead of adding a second one.
    f.DokumButOK->Click();
    EXPECT_FALSE(f.Visible());
    ASSERT_EQ(zapisi(o.u.bazy("ZhurDok.dbf")).size(), 1u);
    ASSERT_EQ(zapisi(o.u.bazy("Priem.dbf")).size(), 1u);
    EXPECT_EQ(zapisi(o.u.bazy("Priem.dbf"))[0].at("OKLAD"), "41000");
    // Six history records are the fixture's five plus one, so the second save added none.
    EXPECT_EQ(zapisi(o.u.bazy("trud.dbf")).size(), 6u);

    // A refused save prints nothing.
    o.novyj();
    o.tip(app::vdPriem);
    o.sotrudnik(1);
    f.DokumComboOtdel->setItemIndex(0);
    Tablica& otdel = o.k.s.tablOtdel;
    // Department record 1 is removed while the list still shows it as chosen, so the save cannot
    // find the department.
    otdel.udalenieZapisi(1);
    o.k.dialogi.clear();
    o.k.dialogi.answerYesNo(true);
    EXPECT_TRUE(f.DokumComboTipOper->Enabled()) << "a new order chooses its type again";
    // Here the click ends in failure, and the single error names the department number.
    EXPECT_FALSE(runGuarded([&] { f.DokumButPech->Click(); }));
    ASSERT_EQ(o.k.dialogi.errors().size(), 1u);
    EXPECT_NE(o.k.dialogi.errors()[0].find("Подразделения с номером 1"), std::string::npos);
    EXPECT_EQ(zapisi(o.u.bazy("ZhurDok.dbf")).size(), 1u);
    EXPECT_TRUE(f.DokumComboTipOper->Enabled()) << "not saved, the type can still change";
    // The output folder is absent or empty, so nothing was printed for the refused order.
    EXPECT_FALSE(os::folderExists(o.u / "Vyhod") && !os::listFolder(o.u / "Vyhod").empty());
}

TEST(RedaktorPrikaza, SpiskiSvjazanyKljuchom)
{
    Okno o;
    o.novyj();
    TForm4& f = o.f;
    o.tip(app::vdPriem);
    Tablica& osnova = o.k.s.tablOsnova;
    // Иванов leaves the main table while the editor is open: the later records move up.
    osnova.udalenieZapisi(1);
    // Record removal shifted Петров to the first record, but list index 1 still means him.
    o.sotrudnik(1);  // the item still names Петров
    f.DokumComboOtdel->setItemIndex(0);
    f.DokumButOK->Click();
    const auto zhurnal = zapisi(o.u.bazy("ZhurDok.dbf"));
    ASSERT_EQ(zhurnal.size(), 1u);
    // The order is tied to employee code 2, taken from the chosen item and not from a record
    // position.
    EXPECT_EQ(zhurnal[0].at("KOD"), "2");
    const auto glavnaja = zapisi(o.u.bazy("Osnova.dbf"));
    // Two main records remain. Петров's now holds department 1 from the order.
    ASSERT_EQ(glavnaja.size(), 2u);
    EXPECT_EQ(glavnaja[0].at("KOD"), "2");
    EXPECT_EQ(glavnaja[0].at("OTDEL"), "1");
    EXPECT_EQ(glavnaja[1].at("OTDEL"), "1");  // Сидорова's own, unchanged

    // The item of an employee who is gone: the save is refused and the window stays.
    o.novyj();
    o.tip(app::vdPriem);
    // Petrov is chosen, and his record is then removed, so the item names a code that is no longer
    // in the table.
    f.DokumComboSotr->setItemIndex(0);  // Петров
    osnova.udalenieZapisi(1);
    // This byte copy of the journal file proves the refused save wrote nothing.
    const std::string zhurnalDo = fixture::bajty(o.u.bazy("ZhurDok.dbf"));
    runGuarded([&] { f.DokumButOK->Click(); });
    EXPECT_TRUE(f.Visible());
    ASSERT_EQ(o.k.dialogi.errors().size(), 1u);
    EXPECT_NE(o.k.dialogi.errors()[0].find("кодом 2"), std::string::npos);
    EXPECT_EQ(fixture::bajty(o.u.bazy("ZhurDok.dbf")), zhurnalDo);
}

TEST(RedaktorPrikaza, OtmenaZakryvaetIliVozvrashchaetVZhurnal)
{
    Okno o;
    o.novyj();
    // Cancel on a plain new order hides the window and frees the identifier.
    o.f.DokumButOtmen->Click();
    EXPECT_FALSE(o.f.Visible());
    EXPECT_EQ(o.k.s.tekIdDok, 0);

    // N6_4 opens the journal and turns on journal mode.
    o.k.form1->N6_4->Click();
    EXPECT_TRUE(o.k.s.rezhimZhurnala);
    o.novyj();  // a new order started from the journal
    EXPECT_TRUE(o.f.DokumPanel->Visible());
    // Cancel on an order started from the journal goes back to the journal view instead of closing
    // the window.
    o.f.DokumButOtmen->Click();
    EXPECT_TRUE(o.f.Visible());
    EXPECT_TRUE(o.f.ZhurPanel->Visible());
    EXPECT_FALSE(o.f.DokumPanel->Visible());
    EXPECT_EQ(o.f.Caption(), "Журнал кадровых приказов");
    // Closing the window ends journal mode.
    o.f.Close();
    EXPECT_FALSE(o.k.s.rezhimZhurnala);
}

TEST(RedaktorPrikaza, ZabroshennyjIdentifikatorVydaetsjaSnova)
{
    Okno o;
    o.u.tablicaPrikazov("ZhurDok.dbf", {{{"ID_DOK", "3"}}});
    o.novyj();
    // The highest journal identifier is 3, so the new order gets 4.
    EXPECT_EQ(o.k.s.tekIdDok, 4);
    o.f.Close();
    EXPECT_EQ(o.k.s.tekIdDok, 0);
    o.novyj();
    // The unused 4 is given out again after the close.
    EXPECT_EQ(o.k.s.tekIdDok, 4);
}

TEST(RedaktorPrikaza, NovyjPrikazDljaSotrudnikaKartochki)
{
    Okno o;
    o.u.tablicaPrikazov("ZhurDok.dbf",
                        {{{"ID_DOK", "1"}, {"TIP_DOK", "3"}, {"NOM_DOK", "4"}, {"KOD", "2"}}});
    // With 1 as its second argument, the card's entry point opens a transfer with Иванов, the
    // first listed employee, already chosen.
    o.f.novyjPrikaz(app::vdPeremeshchenie, 1);
    TForm4& f = o.f;
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(f.DokumComboTipOper->ItemIndex(), 2);
    EXPECT_EQ(f.DokumZagolovok->Caption(), "Приказ о переводе");
    // The only type-3 entry is numbered 4 and belongs to employee 2, yet it still moves this
    // order's number to 5.
    EXPECT_EQ(f.DokumEdit1->Text(), "5");  // over the whole journal, other employees' orders too
    EXPECT_TRUE(f.DokumPanelPriem->Visible());
    EXPECT_FALSE(f.DokumOsnMestRab->Visible());
    EXPECT_EQ(f.DokumComboSotr->ItemIndex(), 0);
    EXPECT_EQ(f.DokumEdit3->Text(), "30000");
    // The journal's highest identifier is 1, so this order gets 2.
    EXPECT_EQ(o.k.s.tekIdDok, 2);
}

TEST(RedaktorPrikaza, NeZagruzhennyeTablicyNeZapisyvajutsja)
{
    Okno o;
    // With one order table removed, loading at the opening fails. It shows one error naming the
    // file, and the window still opens.
    std::filesystem::remove(o.u.bazy("Komand.dbf"));
    EXPECT_FALSE(runGuarded([&] { o.novyj(); }));
    EXPECT_TRUE(o.f.Visible());
    ASSERT_EQ(o.k.dialogi.errors().size(), 1u);
    EXPECT_NE(o.k.dialogi.errors()[0].find("Komand.dbf"), std::string::npos);
    o.tip(app::vdOtpusk);
    o.sotrudnik(0);
    const std::string zhurnalDo = fixture::bajty(o.u.bazy("ZhurDok.dbf"));
    o.k.dialogi.clear();
    // Any save is refused while a table failed to load. The error quotes the table's full path and
    // the journal stays byte-identical.
    EXPECT_FALSE(runGuarded([&] { o.f.DokumButOK->Click(); }));
    EXPECT_TRUE(o.f.Visible());
    ASSERT_EQ(o.k.dialogi.errors().size(), 1u);
    EXPECT_NE(o.k.dialogi.errors()[0].find("не были загружены"), std::string::npos);
    EXPECT_NE(o.k.dialogi.errors()[0].find(o.u.bazy("Komand.dbf")), std::string::npos)
        << o.k.dialogi.errors()[0];
    EXPECT_EQ(fixture::bajty(o.u.bazy("ZhurDok.dbf")), zhurnalDo);
    // The refused save did not create the table under a lower-case name either.
    EXPECT_FALSE(std::filesystem::exists(o.u.bazy("komand.dbf")));
}

TEST(RedaktorPrikaza, TipDokBezKadrovyhTipov)
{
    Okno o;
    o.u.dannye("TipDok.dbf", {{{"TIP_DOK", "7"}, {"NAZ_DOK", "Начисление"}, {"TIP_UCH", "z"}}});
    // A second Korvel is built after the data change so that its loading reads the one-entry
    // TipDok.dbf; the Okno's own one was built before the change.
    Korvel k(o.u);
    k.form1->N6_1->Click();
    // The only document type has TIP_UCH z, so the type list stays empty and a single message is
    // shown.
    EXPECT_EQ(k.form4->DokumComboTipOper->Items().Count(), 0);
    ASSERT_EQ(k.dialogi.messages().size(), 1u);
    EXPECT_NE(k.dialogi.messages()[0].find("нет кадровых приказов"), std::string::npos);
}

TEST(ZhurnalPrikazov, PokazyvaetTipISotrudnikaPoImeni)
{
    Okno o;
    // The first entry is complete. The other two carry an unknown or empty type and an unknown or
    // non-numeric employee code.
    o.u.tablicaPrikazov("ZhurDok.dbf",
                        {{{"ID_DOK", "1"},
                          {"TIP_DOK", "2"},
                          {"NOM_DOK", "4"},
                          {"KOD", "3"},
                          {"DATA_DOK", "01.03.2026"},
                          {"OSNOVAN", "Заявление"}},
                         {{"ID_DOK", "2"}, {"TIP_DOK", "99"}, {"NOM_DOK", "5"}, {"KOD", "42"}},
                         {{"ID_DOK", "3"}, {"TIP_DOK", ""}, {"NOM_DOK", "6"}, {"KOD", "x"}}});
    o.k.form1->N6_4->Click();
    TForm4& f = o.f;
    EXPECT_TRUE(f.Visible());
    EXPECT_TRUE(o.k.s.rezhimZhurnala);
    EXPECT_EQ(f.ClientWidth(), 750);
    TStringGrid& g = *f.ZhurGrid;
    // Three entries give four rows, counting the header row.
    ASSERT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.ColWidths(1), -1);
    EXPECT_EQ(g.Cells(2, 0), "Тип документа");
    // Type 2 is shown by its name, and code 3 by the employee's full name.
    EXPECT_EQ(g.Cells(2, 1), "Приказ об увольнении");
    EXPECT_EQ(g.Cells(5, 0), "Сотрудник");
    EXPECT_EQ(g.Cells(5, 1), "Сидорова Анна Павловна");
    EXPECT_EQ(g.Cells(3, 1), "4");
    EXPECT_EQ(g.Cells(6, 1), "Заявление");
    // Entries whose type or employee cannot be matched show empty cells, and no error is raised.
    for (int r : {2, 3}) {
        EXPECT_EQ(g.Cells(2, r), "") << r;
        EXPECT_EQ(g.Cells(5, r), "") << r;
    }
    EXPECT_TRUE(o.k.dialogi.errors().empty());
}

// A card left open while an order changes its employee's job data shows the data from before the
// order; its save must not write them back over the order.
TEST(RedaktorPrikaza, AnOpenCardOfTheOrdersEmployeeDoesNotUndoTheOrder)
{
    // A new salary change for the employee of list item punkt, saved with "O K".
    auto izmenenieOklada = [](int punkt, const char* oklad) {
        // Each factory returns a step that is run on a case's own Okno. Each case therefore begins
        // with fresh data.
        return [punkt, oklad](Okno& o) {
            o.novyj();
            o.tip(app::vdIzmenenieOklada);
            o.sotrudnik(punkt);
            o.f.DokumEdit3->setText(oklad);
            o.f.DokumButOK->Click();
        };
    };
    // The journal's first entry opened, given that salary and saved again.
    auto povtornoIzZhurnala = [](const char* oklad) {
        return [oklad](Okno& o) {
            o.k.form1->N6_4->Click();
            // A click selects the first entry's row and the double click opens it in the editor.
            // The ASSERT leaves only this lambda, so the case goes on.
            gui::clickCell(*o.f.ZhurGrid, 3, 1);
            gui::doubleClickCell(*o.f.ZhurGrid, 3, 1);
            ASSERT_TRUE(o.f.DokumPanel->Visible());
            o.f.DokumEdit3->setText(oklad);
            o.f.DokumButOK->Click();
        };
    };
    struct Case {
        const char* chto;
        std::function<void(Okno&)> doKarty;   // orders saved before the card is opened
        std::function<void(Okno&)> priKarte;  // orders saved while the card is open
        bool otkaz;                           // the card's save is refused
        const char* oklad;                    // employee 1's salary on disk after it all
    } cases[] = {
        {"an order of another employee", {}, izmenenieOklada(2, "55000"), false, "31000"},
        {"a salary change of the card's employee", {}, izmenenieOklada(0, "33000"), true, "33000"},
        {"the employee's order opened from the journal and saved again",
         izmenenieOklada(0, "33000"), povtornoIzZhurnala("34000"), true, "34000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chto);
        Okno o;
        // Only the third case saves an order before the card is opened; the first two leave the
        // step empty.
        if (c.doKarty)
            c.doKarty(o);
        // Row 1 of the main list is selected, then N1_10 opens that employee's card.
        o.k.form1->vyborStroki(1);  // Иванов
        o.k.form1->N1_10->Click();
        TForm2& karta = *o.k.form2;
        ASSERT_TRUE(karta.Visible());
        // This card salary can reach the disk only in the first case.
        karta.Edit3->setText("31000");
        c.priKarte(o);
        // Every step ends by saving with OK, so the orders window must be closed by now.
        ASSERT_FALSE(o.f.Visible());
        const app::Sostojanie& s = o.k.s;
        // The tables in memory and the history file are copied before the card's save. A refused
        // save must leave all three exactly as they were.
        const std::string osnovaDo = s.tablOsnova.dannye();
        const std::string trudDo = s.tablTrud.dannye();
        const std::string trudNaDiske = fixture::bajty(o.u.bazy("trud.dbf"));

        gui::click(*karta.Button2);  // "Сохранить"
        if (c.otkaz) {
            ASSERT_EQ(o.k.dialogi.errors().size(), 1u);
            EXPECT_NE(o.k.dialogi.errors()[0].find("изменены в другом окне"), std::string::npos)
                << o.k.dialogi.errors()[0];
            EXPECT_TRUE(karta.Visible());
            EXPECT_EQ(s.tablOsnova.dannye(), osnovaDo);
            EXPECT_EQ(s.tablTrud.dannye(), trudDo);
            EXPECT_EQ(fixture::bajty(o.u.bazy("trud.dbf")), trudNaDiske);
        } else {
            EXPECT_TRUE(o.k.dialogi.errors().empty());
            EXPECT_FALSE(karta.Visible());
        }
        const auto glavnaja = zapisi(o.u.bazy("Osnova.dbf"));
        EXPECT_EQ(glavnaja[0].at("OKLAD"), c.oklad);
        const auto istorija = zapisi(o.u.bazy("trud.dbf"));
        std::string poslednij;
        // The last history record with code 1 is the current one, and its salary must agree with
        // the main record.
        for (const auto& z : istorija)
            if (z.at("KOD") == "1")
                poslednij = z.at("OKLAD");
        EXPECT_EQ(poslednij, c.oklad) << "the employee's current history record";
    }
}

}  // namespace
