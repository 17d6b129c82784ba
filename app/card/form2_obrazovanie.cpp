// The card's education grid and editor: thin handlers over the rules of obrazovanie.h, each
// acting on the record the editor was opened for. "Отмена" after "+" removes the blank record
// that "+" appended, as the member editor's does.
#include "app/card/form2.h"
#include "app/card/obrazovanie.h"
#include "app/model/spiski_kodov.h"
#include "platform/vcl/bind.h"
#include "platform/vcl/layout.h"

using namespace app;

void TForm2::postroenieRedaktoraObrazovanija()
{
    TGroupBox* g = GroupBox2;
    Edit14 = placeLabeled<TEdit>(g, "Учебное заведение", {8, 17}, {128, 14, 322, 22});
    Button17 = place<TButton>(g, "О К", {456, 12, 54, 26});
    Button18 = place<TButton>(g, "Отмена", {514, 12, 54, 26});
    Edit15 = placeLabeled<TEdit>(g, "Специальность", {8, 43}, {128, 40, 176, 22});
    Edit11 = placeLabeled<TEdit>(g, "Квалификация", {312, 43}, {406, 40, 162, 22});
    // The document row keeps each box right after its label, so that the longest kind,
    // "Удостоверение", and a document number of seven digits read whole.
    Edit24 = placeLabeled<TEdit>(g, "Год окончания", {8, 69}, {98, 66, 36, 22});
    ComboBox3 =
        placeLabeled<TComboBox>(g, "Документ об образовании", {138, 69}, {294, 66, 119, 22});
    ComboBox3->setStyle(csDropDownList);
    ComboBox3->Items().Assign({kDokumentyObObrazovanii.begin(), kDokumentyObObrazovanii.end()});
    Edit20 = placeLabeled<TEdit>(g, "серия", {417, 69}, {455, 66, 32, 22});
    Edit23 = placeLabeled<TEdit>(g, "№", {491, 69}, {508, 66, 60, 22});

    StringGrid3->OnSelectCell = handler(this, &TForm2::StringGrid3SelectCell);
    StringGrid3->OnDblClick = handler(this, &TForm2::StringGrid3DblClick);
    Button14->OnClick = handler(this, &TForm2::Button14Click);
    Button15->OnClick = handler(this, &TForm2::Button15Click);
    Button16->OnClick = handler(this, &TForm2::Button16Click);
    Button17->OnClick = handler(this, &TForm2::Button17Click);
    Button18->OnClick = handler(this, &TForm2::Button18Click);
}

TForm2::RedaktorKarty TForm2::redaktorObrazovanija()
{
    return {sost.tablObraz,
            "об образовании",
            indeksObraz,
            tekStrokaObraz,
            GroupBox2,
            celObraza_,
            &TForm2::zapolnenietablitsyObraz};
}

void TForm2::zapolnenietablitsyObraz()
{
    indeksObraz = pokazObrazovanija(sost, kod_.value_or(0), *StringGrid3, StringGrid3->Width());
    tekStrokaObraz = StringGrid3->Row();
}

void TForm2::StringGrid3SelectCell(TObject*, int, int ARow, bool&)
{
    tekStrokaObraz = ARow;
}

void TForm2::StringGrid3DblClick(TObject* Sender)
{
    Button16Click(Sender);
}

void TForm2::otkrytieRedaktoraObrazovanija()
{
    GroupBox2->setLeft(0);
    GroupBox2->setTop(104);
    GroupBox2->setVisible(true);
    GroupBox2->BringToFront();
}

void TForm2::Button14Click(TObject*)
{
    const RedaktorTablicy r = redaktor(redaktorObrazovanija());
    for (TEdit* e : {Edit14, Edit15, Edit11, Edit24, Edit20, Edit23})
        e->setText("");
    ComboBox3->setItemIndex(-1);
    celObraza_ = novajaZapis(r);
    zapolnenietablitsyObraz();
    StringGrid3->setRow(StringGrid3->RowCount() - 1);
    tekStrokaObraz = StringGrid3->Row();
    otkrytieRedaktoraObrazovanija();
}

void TForm2::Button16Click(TObject*)
{
    const CelRedaktora cel = celVybrannojStroki(redaktorObrazovanija());
    // A document kind that does not convert stops here: the editor is not opened.
    const ZapisObrazovanija z = zapisObrazovanija(sost.tablObraz, cel.zapis);
    Edit14->setText(z.ucheb);
    Edit15->setText(z.spec);
    Edit11->setText(z.kvalifik);
    Edit24->setText(z.godOkonchanija);
    // No stored kind shows none, so that "О К" does not give this entry another one's kind.
    ComboBox3->setItemIndex(z.dokument);
    Edit20->setText(z.serija);
    Edit23->setText(z.nomer);
    celObraza_ = cel;
    otkrytieRedaktoraObrazovanija();
}

void TForm2::Button17Click(TObject*)
{
    if (!GroupBox2->Visible())
        return;
    const RedaktorTablicy r = redaktor(redaktorObrazovanija());
    ZapisObrazovanija z;
    z.ucheb = Edit14->Text();
    z.spec = Edit15->Text();
    z.kvalifik = Edit11->Text();
    z.godOkonchanija = Edit24->Text();
    z.dokument = ComboBox3->ItemIndex();
    z.serija = Edit20->Text();
    z.nomer = Edit23->Text();
    zapisVCel(r, celObraza_, poljaObrazovanija(z));
    celObraza_ = CelRedaktora{};
    zapolnenietablitsyObraz();
    StringGrid3->setRow(StringGrid3->RowCount() - 1);
    GroupBox2->setVisible(false);
}

void TForm2::Button18Click(TObject*)
{
    if (!GroupBox2->Visible())
        return;
    otmenaRedaktora(redaktorObrazovanija());
    zapolnenietablitsyObraz();
    GroupBox2->setVisible(false);
}

void TForm2::Button15Click(TObject*)
{
    udalenieVybrannojStroki(redaktorObrazovanija());
}
