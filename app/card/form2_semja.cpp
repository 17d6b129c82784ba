// The card's family grid and member editor: thin handlers over the rules of semja.h, each acting
// on the record the editor was opened for.
#include "app/card/form2.h"
#include "app/card/semja.h"
#include "platform/vcl/bind.h"
#include "platform/vcl/layout.h"

using namespace app;

namespace {

// The caption the member editor opens with for a new record; editing an existing one uses its own
// caption in Button9Click.
const char* const kNovyjChlen = "Введение нового члена семьи";

}  // namespace

// Creates the member editor's controls inside GroupBox4 at fixed positions and wires the grid and
// buttons to their handlers. Every other family handler reads these controls, so this must run
// before any of them. The closing CheckBox4Click call sets the first split between the date picker
// and the year box.
void TForm2::postroenieRedaktoraSemji()
{
    TGroupBox* g = GroupBox4;
    RadioGroup2 = place<TRadioGroup>(g, "Тип родства", {8, 14, 360, 50});
    RadioGroup2->setColumns(4);
    RadioGroup2->Items().Assign({"Родитель", "Супруг(а)", "Дети", "Другое"});
    Edit21 =
        placeLabeled<TEdit>(g, "Кто именно? (жена, отец и т.п.)", {376, 14}, {376, 32, 192, 22});
    LabeledEdit1 = place<TLabeledEdit>(g, {8, 86, 560, 22});
    LabeledEdit1->EditLabel()->setCaption("Фамилия Имя Отчество");
    LabeledEdit2 = place<TLabeledEdit>(g, {8, 126, 526, 22});
    LabeledEdit2->EditLabel()->setCaption("Адрес проживания");
    Button12 = place<TButton>(g, "<=>", {538, 126, 30, 22});
    Button12->setHint("Скопировать адрес прописки");
    CheckBox4 = place<TCheckBox>(g, "Точная дата рождения", {8, 162, 160, 20});
    EditData6 = place<TDateTimePicker>(g, {172, 160, 100, 22});
    Edit28 =
        placeLabeled<TEdit>(g, "Год рождения", {172, 163}, {260, 160, 50, 22}, &LabelGodRozhdenija);
    Button10 = place<TButton>(g, "О К", {406, 158, 78, 26});
    Button11 = place<TButton>(g, "Отмена", {490, 158, 78, 26});
    CheckBox4Click(CheckBox4);

    StringGrid1->OnSelectCell = handler(this, &TForm2::StringGrid1SelectCell);
    StringGrid1->OnDblClick = handler(this, &TForm2::StringGrid1DblClick);
    Button7->OnClick = handler(this, &TForm2::Button7Click);
    Button8->OnClick = handler(this, &TForm2::Button8Click);
    Button9->OnClick = handler(this, &TForm2::Button9Click);
    Button10->OnClick = handler(this, &TForm2::Button10Click);
    Button11->OnClick = handler(this, &TForm2::Button11Click);
    Button12->OnClick = handler(this, &TForm2::Button12Click);
    CheckBox4->OnClick = handler(this, &TForm2::CheckBox4Click);
}

// Bundles what the shared editor methods need: the family table, the subject text for messages,
// the grid's row index and selected row, the editor panel, the target record, and the refill used
// when another window changed the table.
TForm2::RedaktorKarty TForm2::redaktorSemji()
{
    return {sost.tablSemja,
            "о семье",
            indeksSemja,
            tekStrokaSemja,
            GroupBox4,
            celSemji_,
            &TForm2::zapolnenietablitsySemja};
}

// Refills the grid for the card's employee, or for code 0 when the card has none. It keeps the row
// index pokazSemji returns and takes the grid's current row as the selected one.
void TForm2::zapolnenietablitsySemja()
{
    Edit28->setText("");
    indeksSemja = pokazSemji(sost, kod_.value_or(0), *StringGrid1);
    tekStrokaSemja = StringGrid1->Row();
}

void TForm2::StringGrid1SelectCell(TObject*, int, int ARow, bool&)
{
    // The editor methods read tekStrokaSemja, not the grid, so each cell selection updates it.
    tekStrokaSemja = ARow;
}

void TForm2::StringGrid1DblClick(TObject* Sender)
{
    Button9Click(Sender);
}

void TForm2::otkrytieRedaktoraSemji(const char* zagolovok)
{
    GroupBox4->setCaption(zagolovok);
    GroupBox4->setLeft(0);
    GroupBox4->setTop(0);
    PanelObraz->setVisible(false);
    GroupBox4->setVisible(true);
    GroupBox4->BringToFront();
}

void TForm2::zakrytieRedaktoraSemji()
{
    zapolnenietablitsySemja();
    PanelObraz->setVisible(true);
    GroupBox4->setVisible(false);
}

void TForm2::Button7Click(TObject*)
{
    // redaktor raises OtkazKarty before any control is cleared when the card has no loaded
    // employee. The kinship then defaults to item 1, "Супруг(а)".
    const RedaktorTablicy r = redaktor(redaktorSemji());
    Edit21->setText("");
    LabeledEdit1->setText("");
    LabeledEdit2->setText("");
    EditData6->setDate(os::today());
    RadioGroup2->setItemIndex(1);
    // The new target record is created first, so the refill below shows it as the grid's last row,
    // which is then selected.
    celSemji_ = novajaZapis(r);
    zapolnenietablitsySemja();
    otkrytieRedaktoraSemji(kNovyjChlen);
    StringGrid1->setRow(StringGrid1->RowCount() - 1);
    tekStrokaSemja = StringGrid1->Row();
}

void TForm2::Button9Click(TObject*)
{
    // If another window changed the family table, celVybrannojStroki refills the grid before
    // taking the selected row's record.
    const CelRedaktora cel = celVybrannojStroki(redaktorSemji());
    // A birth date that does not convert stops here: the editor is not opened.
    const ChlenSemji c = chlenSemji(sost.tablSemja, cel.zapis);
    RadioGroup2->setItemIndex(c.rodstvo);
    Edit21->setText(c.kto);
    LabeledEdit1->setText(c.fio);
    LabeledEdit2->setText(c.adres);
    // An empty birth date opens as an empty year, so that "О К" keeps it empty.
    EditData6->setDate(c.rozhdenie.tochnaja.value_or(os::today()));
    Edit28->setText(c.rozhdenie.god);
    // The box is ticked only for an exact date. Its handler is called directly, so the picker or
    // year box shown matches the record even when setChecked raised no click.
    CheckBox4->setChecked(c.rozhdenie.tochnaja.has_value());
    CheckBox4Click(CheckBox4);
    celSemji_ = cel;
    otkrytieRedaktoraSemji("Редактирование данных члена семьи");
}

void TForm2::Button10Click(TObject*)
{
    // OK and Cancel act only while the editor panel is shown.
    if (!GroupBox4->Visible())
        return;
    const RedaktorTablicy r = redaktor(redaktorSemji());
    ChlenSemji c;
    c.rodstvo = RadioGroup2->ItemIndex();
    c.kto = Edit21->Text();
    c.fio = LabeledEdit1->Text();
    c.adres = LabeledEdit2->Text();
    // The visible control decides what is stored: the picker's date, or the year text as typed.
    // The other part stays empty.
    if (EditData6->Visible())
        c.rozhdenie.tochnaja = EditData6->Date();
    else
        c.rozhdenie.god = Edit28->Text();
    zapisVCel(r, celSemji_, poljaChlenaSemji(c));
    // Once written, the target is cleared, as otmenaRedaktora also does after a cancel.
    celSemji_ = CelRedaktora{};
    zakrytieRedaktoraSemji();
}

void TForm2::Button11Click(TObject*)
{
    if (!GroupBox4->Visible())
        return;
    // The target is handed to otmenaCeli and cleared; closing then refills the grid.
    otmenaRedaktora(redaktorSemji());
    zakrytieRedaktoraSemji();
}

void TForm2::Button8Click(TObject*)
{
    udalenieVybrannojStroki(redaktorSemji());
}

void TForm2::Button12Click(TObject*)
{
    // Edit6 is bound to the passport record's ADRESS, so this copies the registered address into
    // the member's address.
    LabeledEdit2->setText(Edit6->Text());
}

void TForm2::CheckBox4Click(TObject*)
{
    const bool tochnaja = CheckBox4->Checked();
    EditData6->setVisible(tochnaja);
    LabelGodRozhdenija->setVisible(!tochnaja);
    Edit28->setVisible(!tochnaja);
}
