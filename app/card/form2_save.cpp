// The card's save, cancel and dismissal toggle: thin handlers over the rules in karta.cpp.
#include "app/card/form2.h"

#include "app/main/form1.h"

using namespace app;

void TForm2::Button2Click(TObject*)
{
    // A damaged table is named before anything else: it may be why no employee could be shown.
    proverkaTablicKarty(sost);
    if (!zagruzhena_ || !kod_)
        throw OtkazKarty("Карточка не связана с сотрудником (он не был выбран в перечне или его "
                         "запись не найдена). Карточка не сохранена.");
    const BusyCursor zanjat;
    sohranenieKarty(sost, dannyeKarty());
    // The card's own history record is the one it now stands on: a save repeated after a failed
    // write is not taken for another window's change.
    istorijaKarty_ = snimokIstorii(sost, *kod_);
    // The dismissal is in the history now: a save repeated after a failed write records it once.
    LabelUvol->setCaption("LU");
    TForm1* glavnoe = sost.okna.Form1;
    if (glavnoe != nullptr)
        glavnoe->zapolnenieOsnovnojTablitsy(sost.spisokKodov);
    // A failed write raises here: no file is replaced, the card stays open.
    // Every table of the set is loaded (checked above), so none is skipped.
    zapisTablic(tablicyKarty(sost));
    if (glavnoe != nullptr)
        glavnoe->setCaption("Перечень сотрудников");
    Close();
    if (glavnoe != nullptr) {
        glavnoe->StringGrid1->setVisible(true);
        glavnoe->StringGrid1->Repaint();
    }
}

void TForm2::Button3Click(TObject*)
{
    if (novyjSotrudnik() && kod_) {
        otmenaNovogoSotrudnika(sost, *kod_);
        if (sost.okna.Form1 != nullptr)
            sost.okna.Form1->zapolnenieOsnovnojTablitsy(sost.spisokKodov);
    }
    Close();
}

void TForm2::Button13Click(TObject*)
{
    const bool uvolit = Button13->Caption() == "Уволить";
    pokazUvolnenija(uvolit);
    CheckBox1->setChecked(uvolit);
    LabelUvol->setCaption(LabelUvol->Caption() == "Измен" ? "LU" : "Измен");
}
