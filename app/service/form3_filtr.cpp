// The filter panel and the application of its filters.
#include "app/main/form1.h"
#include "app/service/form3.h"

// The filter panel: three boxes of the same controls, the field choice that shows the value
// controls of the field, and the handlers that store each box's criteria; the opener in the main
// menu. The apply and the cancel follow.

namespace {

// The field list and its label on the left, the value controls to the right of the label's text
// (which is wider than the list), up to the box's right edge.
constexpr int kShirinaSpiska = 200;
// The label over the field list is kLevoZnachenija - 10 = 222 wide, so it ends 10 pixels before
// the value controls begin.
constexpr int kLevoZnachenija = 232;
// Value controls span 232 to 447, inside the box's 455 width; the text edit is 215 - 28 = 187
// wide, leaving room for the 26-wide "..." button at 232 + 215 - 26 = 421.
constexpr int kShirinaZnachenija = 215;

}  // namespace

// Builds the panel and its three boxes, copies each box's controls into the form's named fields,
// and wires every control to the handler for its box. The named fields and okna_ refer to the same
// controls.
void TForm3::postroenieFiltra()
{
    PanelFiltr = place<TPanel>(this, {0, 0, 460, 300});
    paneli_.push_back(PanelFiltr);

    // Each box is 84 high with a 2-pixel gap: tops 2, 88 and 174; the third ends at 258, above the
    // buttons at 264.
    okna_[0] = postroenieOknaFiltra(1, 2);
    okna_[1] = postroenieOknaFiltra(2, 88);
    okna_[2] = postroenieOknaFiltra(3, 174);
    FiltrBox1 = okna_[0].box, FiltrBox2 = okna_[1].box, FiltrBox3 = okna_[2].box;
    Label3 = okna_[0].vyborPolja, Label13 = okna_[1].vyborPolja, Label15 = okna_[2].vyborPolja;
    Label4 = okna_[0].znachenie, Label14 = okna_[1].znachenie, Label16 = okna_[2].znachenie;
    ComboBox2 = okna_[0].polja, ComboBox5 = okna_[1].polja, ComboBox7 = okna_[2].polja;
    Edit2 = okna_[0].tekst, Edit10 = okna_[1].tekst, Edit11 = okna_[2].tekst;
    ComboBox3 = okna_[0].spisok, ComboBox6 = okna_[1].spisok, ComboBox8 = okna_[2].spisok;
    RadioGroup3 = okna_[0].para, RadioGroup5 = okna_[1].para, RadioGroup7 = okna_[2].para;
    RadioGroup4 = okna_[0].sposob, RadioGroup6 = okna_[1].sposob, RadioGroup8 = okna_[2].sposob;
    FiltrData1 = okna_[0].data, FiltrData2 = okna_[1].data, FiltrData3 = okna_[2].data;
    CheckListBoxSemja1 = okna_[0].semja, CheckListBoxSemja2 = okna_[1].semja,
    CheckListBoxSemja3 = okna_[2].semja;
    Button14 = okna_[0].dolzhnosti, Button19 = okna_[1].dolzhnosti, Button20 = okna_[2].dolzhnosti;

    Button3 = place<TButton>(PanelFiltr, "Отфильтровать!", {16, 264, 200, 28});
    Button3->OnClick = handler(this, &TForm3::Button3Click);
    Button9 = place<TButton>(PanelFiltr, "Отменить фильтры", {244, 264, 200, 28});
    Button9->OnClick = handler(this, &TForm3::Button9Click);
    for (TButton* b : {Button3, Button9})
        b->Font().setBold(true);

    using Sobytie = void (TForm3::*)(TObject*);
    // Row i holds box i's handlers in the fixed order polja, tekst, spisok, para, semja, sposob,
    // data, which the loop below reads by index 0 to 6.
    const std::array<std::array<Sobytie, 7>, 3> obrabotchiki = {{
        {&TForm3::ComboBox2Change, &TForm3::Edit2Change, &TForm3::ComboBox3Change,
         &TForm3::RadioGroup3Click, &TForm3::CheckListBoxSemja1ClickCheck,
         &TForm3::RadioGroup4Click, &TForm3::FiltrData1Change},
        {&TForm3::ComboBox5Change, &TForm3::Edit10Change, &TForm3::ComboBox6Change,
         &TForm3::RadioGroup5Click, &TForm3::CheckListBoxSemja2ClickCheck,
         &TForm3::RadioGroup6Click, &TForm3::FiltrData2Change},
        {&TForm3::ComboBox7Change, &TForm3::Edit11Change, &TForm3::ComboBox8Change,
         &TForm3::RadioGroup7Click, &TForm3::CheckListBoxSemja3ClickCheck,
         &TForm3::RadioGroup8Click, &TForm3::FiltrData3Change},
    }};
    for (size_t i = 0; i < okna_.size(); ++i) {
        const KontrolyOkna& o = okna_[i];
        const auto& h = obrabotchiki[i];
        o.polja->OnChange = handler(this, h[0]);
        o.tekst->OnChange = handler(this, h[1]);
        o.spisok->OnChange = handler(this, h[2]);
        o.para->OnClick = handler(this, h[3]);
        o.semja->OnClickCheck = handler(this, h[4]);
        o.sposob->OnClick = handler(this, h[5]);
        o.data->OnChange = handler(this, h[6]);
        // All three boxes share the first box's key handlers; both pass Button3, so the box a key
        // comes from makes no difference.
        o.polja->OnKeyPress = handler(this, &TForm3::ComboBox2KeyPress);
        o.tekst->OnKeyPress = handler(this, &TForm3::Edit2KeyPress);
    }
}

// Lays every value control of one box in the same area right of the field list, all hidden;
// vyborPolja later shows the ones that fit the chosen field.
TForm3::KontrolyOkna TForm3::postroenieOknaFiltra(int nomer, int verh)
{
    KontrolyOkna o{};
    o.box = place<TGroupBox>(PanelFiltr, "Фильтр № " + std::to_string(nomer), {2, verh, 455, 84});

    o.vyborPolja = new TLabel(o.box);
    o.vyborPolja->setCaption("Выберите поле для задания фильтра");
    o.vyborPolja->SetBounds(8, 20, kLevoZnachenija - 10, 16);
    o.polja = place<TComboBox>(o.box, {8, 42, kShirinaSpiska, 24});
    o.polja->setStyle(csDropDownList);

    o.znachenie = new TLabel(o.box);
    o.znachenie->setCaption("Задайте значение для фильтра");
    o.znachenie->SetBounds(kLevoZnachenija, 20, kShirinaZnachenija, 16);

    o.tekst = place<TEdit>(o.box, {kLevoZnachenija, 42, kShirinaZnachenija - 28, 24});
    // The "..." button's right edge is 232 + 215 = 447, the same edge as the list and radio groups
    // below.
    o.dolzhnosti =
        place<TButton>(o.box, "...", {kLevoZnachenija + kShirinaZnachenija - 26, 42, 26, 24});

    o.spisok = place<TComboBox>(o.box, {kLevoZnachenija, 42, kShirinaZnachenija, 24});
    o.spisok->setStyle(csDropDown);

    o.para = place<TRadioGroup>(o.box, {kLevoZnachenija, 36, kShirinaZnachenija, 40});
    o.para->setColumns(2);

    o.sposob = place<TRadioGroup>(o.box, {kLevoZnachenija, 34, 112, 44});
    o.sposob->setCaption("Способ");
    o.sposob->setColumns(3);
    o.sposob->Items().Assign({">", "=", "<"});
    o.data =
        place<TDateTimePicker>(o.box, {kLevoZnachenija + 118, 46, kShirinaZnachenija - 118, 24});

    o.semja = place<TCheckListBox>(o.box, {kLevoZnachenija, 36, kShirinaZnachenija, 44});
    o.semja->Items().Assign({"Родители", "Супруг(а)", "Дети"});

    // Only the field label and the field list start visible; the value label appears once a field
    // is chosen.
    o.znachenie->setVisible(false);
    for (TControl* c : std::initializer_list<TControl*>{o.tekst, o.dolzhnosti, o.spisok, o.para,
                                                        o.sposob, o.data, o.semja})
        c->setVisible(false);
    return o;
}

void TForm3::zapolnenieSpiskovPolej()
{
    // A box shows no field after the refill, so it shows no value control either: one left
    // from the field chosen before would take text that no criterion receives.
    const std::vector<std::string> zagolovki = app::zagolovkiPolejFiltra(sost);
    // Each box gets the same headers; the criteria already stored in filtrZnach stay as they were.
    for (size_t i = 0; i < okna_.size(); ++i) {
        okna_[i].polja->Items().Assign(zagolovki);
        okna_[i].znachenie->setVisible(false);
        skrytieZnachenij(static_cast<int>(i));
    }
}

// The steps run in this order: place the panel, refill and reset the boxes, then show the window.
// predustanovka relies on this reset before it picks a field in box 1.
void TForm1::N1_3Click(TObject*)
{
    TForm3& f = *sost.okna.servis();
    f.razmeshcheniePaneli(f.PanelFiltr);
    f.zapolnenieSpiskovPolej();
    f.pokazOkna("Фильтр");
}

// Hides only the value controls; callers show or hide the value label themselves.
void TForm3::skrytieZnachenij(int okno)
{
    const KontrolyOkna& o = okna_[static_cast<size_t>(okno)];
    for (TControl* c : std::initializer_list<TControl*>{o.tekst, o.dolzhnosti, o.spisok, o.para,
                                                        o.sposob, o.data, o.semja})
        c->setVisible(false);
}

// The switch treats the list's index as the field's pf constant. Any field without a case,
// including no choice (-1), gets the plain text edit.
void TForm3::vyborPolja(int okno)
{
    const KontrolyOkna& o = okna_[static_cast<size_t>(okno)];
    const int pole = o.polja->ItemIndex();
    o.znachenie->setVisible(true);
    skrytieZnachenij(okno);
    switch (pole) {
    case app::pfDolzhnost:
        o.dolzhnosti->setVisible(true);
        o.tekst->setVisible(true);
        break;
    // The departments are read again on every choice from tablOtdel's records 1 to kolZapisej, in
    // table order.
    case app::pfOtdel: {
        o.spisok->setVisible(true);
        std::vector<std::string> otdely;
        for (int32_t n = 1; n <= sost.tablOtdel.kolZapisej(); ++n)
            otdely.push_back(znachenie(sost.tablOtdel, n, "OTDEL"));
        o.spisok->Items().Assign(otdely);
        break;
    }
    case app::pfVidRaboty:
        o.spisok->setVisible(true);
        // izmenenieSpiska stores the position of the shown text in these items. "Постоянный
        // сотрудник" becomes "0", "Внешний совместитель" becomes "1", and typed text that matches
        // neither becomes "-1".
        o.spisok->Items().Assign({"Постоянный сотрудник", "Внешний совместитель"});
        break;
    case app::pfUvolen:
    case app::pfPol:
    case app::pfVoin:
        // The item order matters: vyborPary stores the first item as "m" or "0" and the second as
        // "f" or "1".
        o.para->Items().Assign(pole == app::pfUvolen
                                   ? std::vector<std::string>{"Работает", "Не работает"}
                               : pole == app::pfPol ? std::vector<std::string>{"Мужской", "Женский"}
                                                    : std::vector<std::string>{"Нет", "Да"});
        // No choice is shown after a field change, so a criterion is stored only after the user
        // clicks one.
        o.para->setItemIndex(-1);
        o.para->setVisible(true);
        break;
    case app::pfDataRozhd:
    case app::pfPassData:
    case app::pfDataPost:
    case app::pfDataIzm:
        o.sposob->setVisible(true);
        // The picker is reset to today. Nothing is stored until the way or the date changes.
        o.data->setDate(os::today());
        o.data->setVisible(true);
        break;
    case app::pfSemja:
        o.semja->setItemIndex(-1);
        o.semja->setVisible(true);
        break;
    default:
        o.tekst->setVisible(true);
        break;
    }
}

// filtrZnach keeps one string per box and per field. For example, choosing "Женский" in box 2 on
// pfPol sets filtrZnach[1][pfPol] to "f".
void TForm3::sohranenieKriterija(int okno, const std::string& kriterij)
{
    const int pole = okna_[static_cast<size_t>(okno)].polja->ItemIndex();
    // A box that shows no chosen field stores nothing.
    if (pole < 0 || pole >= app::kPolejFiltra)
        return;
    filtrZnach[static_cast<size_t>(okno)][static_cast<size_t>(pole)] = kriterij;
}

void TForm3::izmenenieTeksta(int okno)
{
    sohranenieKriterija(okno, okna_[static_cast<size_t>(okno)].tekst->Text());
}

void TForm3::izmenenieSpiska(int okno)
{
    const KontrolyOkna& o = okna_[static_cast<size_t>(okno)];
    // Only the work-kind field stores an index; a department is stored by its text.
    if (o.polja->ItemIndex() == app::pfVidRaboty)
        sohranenieKriterija(okno, std::to_string(o.spisok->Items().IndexOf(o.spisok->Text())));
    else
        sohranenieKriterija(okno, o.spisok->Text());
}

void TForm3::vyborPary(int okno)
{
    const KontrolyOkna& o = okna_[static_cast<size_t>(okno)];
    const int pole = o.polja->ItemIndex();
    const bool pervyj = o.para->ItemIndex() == 0;
    if (pole == app::pfPol)
        sohranenieKriterija(okno, pervyj ? "m" : "f");
    else if (pole == app::pfUvolen || pole == app::pfVoin)
        sohranenieKriterija(okno, pervyj ? "0" : "1");
}

void TForm3::izmenenieSemji(int okno)
{
    const TCheckListBox& semja = *okna_[static_cast<size_t>(okno)].semja;
    sohranenieKriterija(okno,
                        app::kriterijSemji(semja.Checked(0), semja.Checked(1), semja.Checked(2)));
}

// Both the way group and the date picker call this, and each call stores the pair as it currently
// stands, so they can be set in either order. The way is >, = and < at indices 0, 1 and 2.
void TForm3::izmenenieDaty(int okno)
{
    const KontrolyOkna& o = okna_[static_cast<size_t>(okno)];
    sohranenieKriterija(okno, app::kriterijDaty(o.sposob->ItemIndex(), o.data->Date()));
}

// Each named handler only passes its box index (0 to 2) to the shared method.
void TForm3::ComboBox2Change(TObject*)
{
    vyborPolja(0);
}
void TForm3::ComboBox5Change(TObject*)
{
    vyborPolja(1);
}
void TForm3::ComboBox7Change(TObject*)
{
    vyborPolja(2);
}
void TForm3::Edit2Change(TObject*)
{
    izmenenieTeksta(0);
}
void TForm3::Edit10Change(TObject*)
{
    izmenenieTeksta(1);
}
void TForm3::Edit11Change(TObject*)
{
    izmenenieTeksta(2);
}
void TForm3::ComboBox3Change(TObject*)
{
    izmenenieSpiska(0);
}
void TForm3::ComboBox6Change(TObject*)
{
    izmenenieSpiska(1);
}
void TForm3::ComboBox8Change(TObject*)
{
    izmenenieSpiska(2);
}
void TForm3::RadioGroup3Click(TObject*)
{
    vyborPary(0);
}
void TForm3::RadioGroup5Click(TObject*)
{
    vyborPary(1);
}
void TForm3::RadioGroup7Click(TObject*)
{
    vyborPary(2);
}
void TForm3::CheckListBoxSemja1ClickCheck(TObject*)
{
    izmenenieSemji(0);
}
void TForm3::CheckListBoxSemja2ClickCheck(TObject*)
{
    izmenenieSemji(1);
}
void TForm3::CheckListBoxSemja3ClickCheck(TObject*)
{
    izmenenieSemji(2);
}
void TForm3::RadioGroup4Click(TObject*)
{
    izmenenieDaty(0);
}
void TForm3::RadioGroup6Click(TObject*)
{
    izmenenieDaty(1);
}
void TForm3::RadioGroup8Click(TObject*)
{
    izmenenieDaty(2);
}
void TForm3::FiltrData1Change(TObject*)
{
    izmenenieDaty(0);
}
void TForm3::FiltrData2Change(TObject*)
{
    izmenenieDaty(1);
}
void TForm3::FiltrData3Change(TObject*)
{
    izmenenieDaty(2);
}
// Key is passed by reference, so klavishaPaneli may change or consume it before the control sees
// it.
void TForm3::ComboBox2KeyPress(TObject*, char& Key)
{
    klavishaPaneli(Key, Button3);
}
void TForm3::Edit2KeyPress(TObject*, char& Key)
{
    klavishaPaneli(Key, Button3);
}

// Applying and cancelling the filters, and the two presets of the main menu that drive the
// filter panel as a user would.

std::array<app::OknoFiltra, 3> TForm3::okna() const
{
    // Collects one entry per box for app::primenenieFiltrov. A box with no field chosen gets pole
    // -1 and no criterion.
    std::array<app::OknoFiltra, 3> dannye;
    for (size_t i = 0; i < okna_.size(); ++i) {
        const KontrolyOkna& o = okna_[i];
        app::OknoFiltra& okno = dannye[i];
        okno.pole = o.polja->ItemIndex();
        if (okno.pole < 0 || okno.pole >= app::kPolejFiltra) {
            okno.pole = -1;
            continue;
        }
        // Only the criterion stored under the box's current field is used; values stored under
        // other fields of that box are ignored.
        okno.kriterij = filtrZnach[i][static_cast<size_t>(okno.pole)];
        // The position and the department are read from what the box shows.
        if (okno.pole == app::pfDolzhnost)
            okno.tekst = o.tekst->Text();
        else if (okno.pole == app::pfOtdel)
            okno.tekst = o.spisok->Text();
    }
    return dannye;
}

void TForm3::Button3Click(TObject*)
{
    // The result is worked out before anything changes: a failed apply leaves the code list, the
    // list and the caption as they were.
    const std::string rezultat = app::primenenieFiltrov(sost, okna());
    TForm1& glavnoe = *sost.okna.Form1;
    glavnoe.setCaption(glavnoe.Caption() + " (Применен фильтр)");
    if (rezultat.empty()) {
        ShowMessage("Фильтр не дал результатов! Будут показаны все записи");
        // "-1" is the code list that shows every record. The cancel button and the message both
        // use it.
        sost.spisokKodov = "-1";
    } else {
        sost.spisokKodov = rezultat;
    }
    obnovlenieSpiska();
    Close();
    glavnoe.StringGrid1->Repaint();
}

// Shows all records again and clears every box completely: field, value controls, and the stored
// criteria for all fields. It then restores the plain caption and closes.
void TForm3::Button9Click(TObject*)
{
    sost.spisokKodov = "-1";
    obnovlenieSpiska();
    for (size_t i = 0; i < okna_.size(); ++i) {
        okna_[i].polja->setItemIndex(-1);
        okna_[i].znachenie->setVisible(false);
        skrytieZnachenij(static_cast<int>(i));
        // The criteria are cleared for every field, so a field chosen later starts empty.
        filtrZnach[i].fill(std::string());
    }
    sost.okna.Form1->setCaption("Перечень сотрудников");
    Close();
}

namespace {

// Box 1 filters on "Работает или нет" with the given choice of the pair.
void predustanovka(TForm1& glavnoe, TForm3& f, int vybor)
{
    // N1_3Click refills the boxes, so boxes 2 and 3 have no field and contribute nothing. The
    // change handler is called directly so box 1 shows the pair of choices before one is set.
    glavnoe.N1_3Click(&glavnoe);
    f.ComboBox2->setItemIndex(app::pfUvolen);
    f.ComboBox2Change(f.ComboBox2);
    f.RadioGroup3->setItemIndex(vybor);
    // Runs the apply through the button, as a user's click would.
    f.Button3->Click();
}

}  // namespace

void TForm1::N1_6Click(TObject*)
{
    // Choice 0 is "Работает", which vyborPary stores as "0".
    predustanovka(*this, *sost.okna.servis(), 0);
}

void TForm1::N1_7Click(TObject*)
{
    // Choice 1 is "Не работает", which vyborPary stores as "1".
    predustanovka(*this, *sost.okna.servis(), 1);
}
